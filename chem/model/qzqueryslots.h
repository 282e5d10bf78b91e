// QZQuerySlots<Slots,Element>: what the query atom and the query bond add to their record slots in
// the same way: the owned match expression and the element they were made from.
#ifndef QZ_CHEM_MODEL_QZQUERYSLOTS_H
#define QZ_CHEM_MODEL_QZQUERYSLOTS_H

#include "chem/model/qzexprslot.h"  // for QZChem::QZExprSlot

namespace QZChem {

class QZExprBase;

// Slots is QZAtomRecordSlots<R,QZQAtomBase> (Element QZAtomBase) or
// QZBondRecordSlots<R,QZQBondBase> (Element QZBondBase). The expression is left alone by Clear and
// CopyProperties; CopyProperties records its argument as the source.
template <class Slots, class Element>
class QZQuerySlots : public Slots {
 public:
  bool CopyProperties(const Element& source) override {
    source_ = &source;
    return Slots::CopyProperties(source);
  }

  bool SetExpr(const QZExprBase& expr) override { return expr_.Set(&expr); }
  bool SetExpr(const QZExprBase* expr) override { return expr_.Set(expr); }
  const QZExprBase* GetExpr() const override { return expr_.Get(); }
  QZExprBase* GetExpr() override { return expr_.Get(); }

 protected:
  using Slots::Slots;

  // The element this one was made from (not owned), or null.
  const Element* Source() const { return source_; }
  // Completes a CreateCopy of original: a copy of its expression, and original as the source, as
  // every other way of making an element from another (CopyProperties, NewAtom with a source
  // atom) records the element it was made from.
  void TakeQueryPartsOf(const QZQuerySlots& original) {
    expr_.Set(original.expr_.Get());
    source_ = &original;
  }

 private:
  QZExprSlot expr_;
  const Element* source_ = nullptr;
};

}  // namespace QZChem

#endif
