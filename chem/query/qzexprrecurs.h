// QZRecursExpr: the recursive SMARTS leaf, true on an atom where its whole sub-pattern can be found
// starting at that atom. The leaf asks its search only what QZAnchoredSearch states; the
// substructure search (chem/match/qzsubsearch.h) implements it, so the expressions stand
// below the search that plans and runs them.
#ifndef QZ_CHEM_QUERY_QZEXPRRECURS_H
#define QZ_CHEM_QUERY_QZEXPRRECURS_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzexpr.h"  // for QZChem::QZExprBase, QZChem::QZExprKind

namespace QZChem {

class QZAtomBase;
class QZQMolBase;

// A search over a pattern that tells whether the pattern can be found with its first atom on a
// given atom.
class QZAnchoredSearch {
 public:
  virtual ~QZAnchoredSearch() = default;

  // Whether the pattern matches in the atom's own molecule with its first atom on the atom.
  virtual bool AtomMatch(const QZAtomBase& atom) const = 0;
  // The search's own pattern.
  virtual const QZQMolBase& GetPattern() const = 0;
  // An independent search with the same pattern that gives no hydrogen warnings.
  virtual std::unique_ptr<QZAnchoredSearch> CreateQuietCopy() const = 0;
};

class QZRecursExpr final : public QZExprBase {
 public:
  // Owns the search from now on; the search must not be null.
  explicit QZRecursExpr(std::unique_ptr<QZAnchoredSearch> search);
  ~QZRecursExpr() override;

  // Always false: a sub-pattern is anchored on an atom.
  const QZTriState& IsEquivalent(const QZBondBase* bond) const override;
  // True or false, never maybe.
  const QZTriState& IsEquivalent(const QZAtomBase* atom) const override;
  // A leaf with its own copy of the search.
  QZExprBase* CreateCopy() const override;
  uint32_t GetKind() const override { return QZExprKind::Recurs; }

  const QZAnchoredSearch& GetSearch() const { return *search_; }

 private:
  std::unique_ptr<QZAnchoredSearch> search_;
};

}  // namespace QZChem

#endif
