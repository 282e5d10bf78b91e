// QZAtomTmplt<R>: the graph atom class, QZAtomBase answered by one embedded record R
// (QZAtomBaseImpl), with its type identity and free-standing copy.
#ifndef QZ_CHEM_MODEL_QZATOMTMPLT_H
#define QZ_CHEM_MODEL_QZATOMTMPLT_H

#include <cstdint>  // for uint32_t, uint64_t

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzatomrecordslots.h"  // for QZChem::QZAtomRecordSlots
#include "foundation/qztypeid.h"           // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

template <class R>
class QZAtomTmplt : public QZAtomRecordSlots<R, QZAtomBase> {
  using Slots = QZAtomRecordSlots<R, QZAtomBase>;

 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZAtomTmplt<") + QZSystem::QZTypeName<R>::text);

  QZAtomTmplt(QZMolBase* parent, uint32_t index) : Slots(parent, index) {}
  // An atom with source's generic data and properties, without bonds.
  QZAtomTmplt(QZMolBase* parent, uint32_t index, const QZAtomBase& source)
      : Slots(parent, index, source) {
    Slots::CopyProperties(source);
  }

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZAtomTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZAtomTmplt> || QZAtomBase::IsDataType(id);
  }
  // The molecule record's reuse of an atom object for a new atom (QZAtomBaseImpl::Refill).
  void Refill(QZMolBase* parent, uint32_t index) { this->Record().Refill(*this, parent, index); }

  // Same parent and index, in no molecule's atom vector.
  QZAtomTmplt* CreateCopy() const override {
    return new QZAtomTmplt(this->GetParent(), this->GetIdx(), *this);
  }
};

}  // namespace QZChem

#endif
