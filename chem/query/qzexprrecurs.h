// QZRecursExpr: the recursive SMARTS leaf, true on an atom where its whole sub-pattern can be found
// starting at that atom.
#ifndef QZ_CHEM_QUERY_QZEXPRRECURS_H
#define QZ_CHEM_QUERY_QZEXPRRECURS_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzexpr.h"        // for QZChem::QZExprBase, QZChem::QZExprKind
#include "chem/search/qzsubsearch.h"  // for QZChem::QZSubSearch

namespace QZChem {

class QZRecursExpr final : public QZExprBase {
 public:
  // Owns the search from now on; the search must not be null.
  explicit QZRecursExpr(std::unique_ptr<QZSubSearch> search);
  ~QZRecursExpr() override;

  // Always false: a sub-pattern is anchored on an atom.
  const QZTriState& IsEquivalent(const QZBondBase* bond) const override;
  // True or false, never maybe.
  const QZTriState& IsEquivalent(const QZAtomBase* atom) const override;
  // A leaf with its own copy of the search.
  QZExprBase* CreateCopy() const override;
  uint32_t GetKind() const override { return QZExprKind::Recurs; }

  const QZSubSearch& GetSearch() const { return *search_; }

 private:
  std::unique_ptr<QZSubSearch> search_;
};

}  // namespace QZChem

#endif
