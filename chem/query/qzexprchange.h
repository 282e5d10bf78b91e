// The reaction change markers: leaves that carry what a reaction changes on an atom (hydrogen
// count, formal charge, parity) and restrict a match only as each states; false on bonds.
#ifndef QZ_CHEM_QUERY_QZEXPRCHANGE_H
#define QZ_CHEM_QUERY_QZEXPRCHANGE_H

#include <cstdint>  // for int64_t

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzexpr.h"      // for QZChem::QZExprKind
#include "chem/query/qzexprleaf.h"  // for QZChem::QZAtomLeafExpr

namespace QZChem {

// A negative base (the SMARTS parser writes -1) accepts every atom; otherwise base plus change
// must equal the atom's total hydrogen count.
class QZHCountChangeExpr final
    : public QZAtomLeafExpr<QZHCountChangeExpr, QZExprKind::HCountChange> {
 public:
  QZHCountChangeExpr(int base, int change) : base_(base), change_(change) {}
  int GetBase() const { return base_; }
  int GetChange() const { return change_; }
  bool Matches(const QZAtomBase& atom) const {
    return base_ < 0 || static_cast<int64_t>(base_) + change_ == atom.GetTotalHCount();
  }

 private:
  int base_;
  int change_;
};

class QZFormalChargeChangeExpr final
    : public QZAtomLeafExpr<QZFormalChargeChangeExpr, QZExprKind::FormalChargeChange> {
 public:
  explicit QZFormalChargeChangeExpr(int change) : change_(change) {}
  int GetChange() const { return change_; }
  bool Matches(const QZAtomBase&) const { return true; }

 private:
  int change_;
};

// Parity codes 2 and 3, as the SMARTS parser writes them.
class QZAtomParityChangeExpr final
    : public QZAtomLeafExpr<QZAtomParityChangeExpr, QZExprKind::AtomParityChange> {
 public:
  explicit QZAtomParityChangeExpr(int parity) : parity_(parity) {}
  int GetParity() const { return parity_; }
  bool Matches(const QZAtomBase&) const { return true; }

 private:
  int parity_;
};

}  // namespace QZChem

#endif
