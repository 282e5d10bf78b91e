// QZSubSearch: the substructure search over a query molecule it owns. It plans the matching order
// once and then finds all, unique or single matches in any number of targets, or tells whether the
// query can be found with its first atom on a given atom (the recursive SMARTS leaf's question).
// The SMARTS parser builds its recursive leaves with this search, so the search stands below the
// parser, and the constructor from SMARTS text is defined with the parser it calls
// (chem/smiles/qzsubsearchsmarts.cpp).
#ifndef QZ_CHEM_MATCH_QZSUBSEARCH_H
#define QZ_CHEM_MATCH_QZSUBSEARCH_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/query/qzexprrecurs.h"  // for QZChem::QZAnchoredSearch
#include "foundation/qziter.h"        // for QZSystem::QZIterBase

namespace QZChem {

class QZAtomBase;
class QZMatchBase;
class QZMolBase;
class QZQMolBase;
class QZSubSearchImpl;

class QZSubSearch final : public QZAnchoredSearch {
 public:
  // The largest number of matches Match stores unless SetMaxMatches says otherwise.
  static constexpr uint32_t DefaultMaxMatches = 1024;

  // Copies the query, expressions included; the caller keeps its own. A query without atoms or
  // with an atom or bond lacking an expression gives a search without a plan.
  explicit QZSubSearch(const QZQMolBase& query);
  // Parses the SMARTS text with the ring post-pass and the optimiser. A text that does not parse
  // gives a search that matches nothing and says so (HasParseError), with a warning; an empty or
  // null text gives a search without a plan.
  explicit QZSubSearch(const char* smarts);
  // An independent search with the same query, plans, constraints and limit.
  QZSubSearch(const QZSubSearch& other);
  QZSubSearch& operator=(const QZSubSearch&) = delete;
  ~QZSubSearch() override;

  // 0 means no limit. Always true.
  bool SetMaxMatches(uint32_t limit);
  uint32_t GetMaxMatches() const;
  // True when the search was made from SMARTS text that does not parse: it matches nothing, which
  // an answer of no match alone cannot tell from a pattern that is absent.
  bool HasParseError() const;
  // The search's own query molecule; matches point into it.
  const QZQMolBase& GetPattern() const override;

  // Every match (unique: only the first of each set of target atoms), in the order found, up to
  // the limit. The caller owns the iterator, the iterator owns the matches, and the matches must
  // not outlive this search or the target.
  QZSystem::QZIterBase<QZMatchBase>* Match(const QZMolBase& target, bool unique) const;
  // Whether there is at least one match.
  bool SingleMatch(const QZMolBase& target) const;
  // Whether the query matches in the atom's own molecule with its first atom on the atom.
  bool AtomMatch(const QZAtomBase& atom) const override;
  // A copy with the hydrogen check off, for the copies of a recursive leaf.
  std::unique_ptr<QZAnchoredSearch> CreateQuietCopy() const override;

  // Whether the hydrogen warnings of the target check are given; copies of recursive leaves turn
  // them off so that one pattern does not repeat them.
  void SetHydrogenCheck(bool check);

  // The prepared state (plans, constraints, element filter), read-only.
  const QZSubSearchImpl& GetImpl() const;

 private:
  std::unique_ptr<QZSubSearchImpl> impl_;
};

}  // namespace QZChem

#endif
