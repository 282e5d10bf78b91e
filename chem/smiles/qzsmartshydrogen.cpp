// The bare-H rule of bracket atoms: 'H' is a hydrogen count except where it can only mean the
// hydrogen atom itself ([H], [2H], [H+], [2H+], [2+H]).
#include <memory>  // for std::unique_ptr, std::make_unique

#include "chem/model/qzexpr.h"         // for QZChem::QZAndExpr, QZChem::QZExprKind
#include "chem/model/qzexprrebuild.h"  // for QZChem::QZRebuildExpr
#include "chem/query/qzexpratom.h"     // for QZChem::QZHCountExpr, QZChem::QZElementExpr
#include "chem/smiles/qzsmartssteps.h"

namespace QZChem {

namespace {

bool IsBareHydrogen(const QZExprBase* expr) {
  const auto* count = dynamic_cast<const QZHCountExpr*>(expr);
  return count && count->GetMinimum() < 0 && count->GetMaximum() < 0;
}

bool IsMassOrCharge(const QZExprBase* expr) {
  if (!expr) return false;
  const uint32_t kind = expr->GetKind();
  return kind == QZExprKind::Mass || kind == QZExprKind::Charge;
}

const QZAndExpr* AsAnd(const QZExprBase* expr) {
  return expr && expr->GetKind() == QZExprKind::And ? dynamic_cast<const QZAndExpr*>(expr)
                                                    : nullptr;
}

// The bare H of a pair of operands whose other one is a mass or a charge, or null.
const QZExprBase* BareHydrogenBesideMassOrCharge(const QZAndExpr& pair) {
  if (IsBareHydrogen(pair.GetLeft()) && IsMassOrCharge(pair.GetRight())) return pair.GetLeft();
  if (IsBareHydrogen(pair.GetRight()) && IsMassOrCharge(pair.GetLeft())) return pair.GetRight();
  return nullptr;
}

// The bare H that stands for a hydrogen atom in the bracket's tree, or null. Only the top two
// levels are looked at: the bracket forms that mean the atom have at most three primitives.
const QZExprBase* HydrogenAtomLeaf(const QZExprBase* expr) {
  if (IsBareHydrogen(expr)) return expr;
  const QZAndExpr* outer = AsAnd(expr);
  if (!outer) return nullptr;
  if (const QZExprBase* leaf = BareHydrogenBesideMassOrCharge(*outer)) return leaf;
  const QZAndExpr* inner = AsAnd(outer->GetLeft());
  if (!inner) return nullptr;
  const QZExprBase* second = outer->GetRight();
  if (IsMassOrCharge(second)) return BareHydrogenBesideMassOrCharge(*inner);
  if (IsBareHydrogen(second) && IsMassOrCharge(inner->GetLeft()) &&
      IsMassOrCharge(inner->GetRight()) &&
      inner->GetLeft()->GetKind() != inner->GetRight()->GetKind()) {
    return second;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<QZExprBase> QZSmartsResolveBareHydrogen(std::unique_ptr<QZExprBase> expr) {
  const QZExprBase* hydrogen = HydrogenAtomLeaf(expr.get());
  if (!hydrogen) return expr;
  return QZRebuildExpr(expr.get(),
                       [hydrogen](const QZExprBase& leaf) -> std::unique_ptr<QZExprBase> {
                         if (&leaf != hydrogen) return nullptr;
                         return std::make_unique<QZElementExpr>(1);
                       });
}

}  // namespace QZChem
