// QZSubSearch: a substructure search over one query pattern that it owns; the recursive SMARTS
// leaf holds one and asks it whether the pattern can be found with its first atom on a given
// atom.
#ifndef QZ_CHEM_SEARCH_QZSUBSEARCH_H
#define QZ_CHEM_SEARCH_QZSUBSEARCH_H

#include <memory>  // for std::unique_ptr

namespace QZChem {

class QZAtomBase;
class QZQMolBase;

class QZSubSearch {
 public:
  // Copies the pattern, expressions included; the caller keeps its query.
  explicit QZSubSearch(const QZQMolBase& pattern);
  // An independent search over a copy of other's pattern.
  QZSubSearch(const QZSubSearch& other);
  QZSubSearch& operator=(const QZSubSearch&) = delete;
  ~QZSubSearch();

  // The query molecule inside, read-only.
  const QZQMolBase& GetPattern() const { return *pattern_; }

  // Whether the pattern occurs in the atom's own molecule with the pattern's first atom placed on
  // the atom (one match is enough). A pattern without atoms never matches; an atom with no
  // molecule never matches.
  bool AtomMatch(const QZAtomBase& atom) const;

 private:
  struct Plan;

  std::unique_ptr<QZQMolBase> pattern_;
  // The placement order over pattern_, made once; null when the pattern can never match.
  std::unique_ptr<const Plan> plan_;
};

}  // namespace QZChem

#endif
