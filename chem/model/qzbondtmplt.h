// QZBondTmplt<R>: the graph bond class, QZBondBase answered by one embedded record R
// (QZBondBaseImpl), with its type identity and free-standing copy.
#ifndef QZ_CHEM_MODEL_QZBONDTMPLT_H
#define QZ_CHEM_MODEL_QZBONDTMPLT_H

#include <cstdint>  // for uint32_t, uint64_t

#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzbondrecordslots.h"  // for QZChem::QZBondRecordSlots
#include "foundation/qztypeid.h"           // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

template <class R>
class QZBondTmplt : public QZBondRecordSlots<R, QZBondBase> {
  using Slots = QZBondRecordSlots<R, QZBondBase>;

 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZBondTmplt<") + QZSystem::QZTypeName<R>::text);

  QZBondTmplt(QZMolBase* parent, QZAtomBase* begin, QZAtomBase* end, uint32_t index)
      : Slots(parent, begin, end, index) {}

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZBondTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZBondTmplt> || QZBondBase::IsDataType(id);
  }
  // Same parent, ends and fields, listed by neither end.
  QZBondTmplt* CreateCopy() const override {
    auto* copy = new QZBondTmplt(this->GetParent(), nullptr, nullptr, this->GetIdx());
    this->CopyInto(*copy);
    return copy;
  }
};

}  // namespace QZChem

#endif
