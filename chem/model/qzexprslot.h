// QZExprSlot: the owned match expression of a query atom or bond, replaced by deep copies.
#ifndef QZ_CHEM_MODEL_QZEXPRSLOT_H
#define QZ_CHEM_MODEL_QZEXPRSLOT_H

#include <memory>   // for std::unique_ptr
#include <utility>  // for std::move

#include "chem/model/qzexpr.h"  // for QZChem::QZExprBase

namespace QZChem {

class QZExprSlot {
 public:
  QZExprSlot() = default;
  QZExprSlot(const QZExprSlot&) = delete;
  QZExprSlot& operator=(const QZExprSlot&) = delete;

  // The copy is made before the held expression goes, so storing the held expression itself (or
  // a part of it) copies live memory. False, and nothing held, for null.
  bool Set(const QZExprBase* expr) {
    std::unique_ptr<QZExprBase> copy(expr ? expr->CreateCopy() : nullptr);
    held_ = std::move(copy);
    return held_ != nullptr;
  }
  const QZExprBase* Get() const { return held_.get(); }
  QZExprBase* Get() { return held_.get(); }

 private:
  std::unique_ptr<QZExprBase> held_;
};

}  // namespace QZChem

#endif
