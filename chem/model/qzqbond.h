// The query bond: the interface QZQBondBase (a bond that carries a match expression and names the
// bond it was made from) and its class QZQBondTmplt<R> over the graph bond's record.
#ifndef QZ_CHEM_MODEL_QZQBOND_H
#define QZ_CHEM_MODEL_QZQBOND_H

#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzbondrecordslots.h"  // for QZChem::QZBondRecordSlots
#include "chem/model/qzqbase.h"            // for QZChem::QZQBase
#include "chem/model/qzqueryslots.h"       // for QZChem::QZQuerySlots
#include "foundation/qziter.h"             // for QZSystem::QZIterBase
#include "foundation/qztypeid.h"           // for QZSystem::QZNameText, QZSystem::QZTypeId

namespace QZChem {

class QZQBondBase : public QZBondBase, public QZQBase {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZQBondBase");

  bool IsDataType(uint64_t id) const override;
  // The bond this one was made from (not owned; valid only while its molecule lives), or null.
  virtual const QZBondBase* GetSourceBond() const = 0;

 protected:
  QZQBondBase() = default;
};

// Takes ownership of an iterator over bonds that all are query bonds and presents them as such.
QZSystem::QZIterBase<QZQBondBase>* QZAsQueryBonds(QZSystem::QZIterBase<QZBondBase>* bonds);

// Lives in a query molecule's cells.
template <class R>
class QZQBondTmplt final
    : public QZQuerySlots<QZBondRecordSlots<R, QZQBondBase>, QZBondBase> {
  using Slots = QZQuerySlots<QZBondRecordSlots<R, QZQBondBase>, QZBondBase>;

 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZQBondTmplt<") + QZSystem::QZTypeName<R>::text);

  QZQBondTmplt(QZMolBase* parent, QZAtomBase* begin, QZAtomBase* end, uint32_t index)
      : Slots(parent, begin, end, index) {}

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZQBondTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZQBondTmplt> || QZQBondBase::IsDataType(id);
  }
  // Same parent, ends and fields, listed by neither end, with a copy of the expression, made from
  // this bond.
  QZQBondTmplt* CreateCopy() const override {
    std::unique_ptr<QZQBondTmplt> copy(
        new QZQBondTmplt(this->GetParent(), nullptr, nullptr, this->GetIdx()));
    this->CopyInto(*copy);
    copy->TakeQueryPartsOf(*this);
    return copy.release();
  }
  const QZBondBase* GetSourceBond() const override { return this->Source(); }
};

}  // namespace QZChem

#endif
