// QZMolTmplt<R>: the graph molecule class, QZMolBase answered by one embedded molecule record R
// (a QZMolBaseImpl), with its type identity, constructors and copy.
#ifndef QZ_CHEM_MODEL_QZMOLTMPLT_H
#define QZ_CHEM_MODEL_QZMOLTMPLT_H

#include <cstdint>  // for uint64_t

#include "chem/model/qzmolbase.h"         // for QZChem::QZMolBase
#include "chem/model/qzmolrecordslots.h"  // for QZChem::QZMolRecordSlots
#include "foundation/qztypeid.h"          // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

template <class R>
class QZMolTmplt : public QZMolRecordSlots<R, QZMolBase> {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZCloseTemplate(
      QZSystem::QZNameText("class QZChem::QZMolTmplt<") + QZSystem::QZTypeName<R>::text);

  QZMolTmplt() = default;
  // A copy of any molecule with its coordinates, groups and generic data.
  explicit QZMolTmplt(const QZMolBase& source) { this->CopyFrom(source); }
  QZMolTmplt(const QZMolTmplt& other) : QZMolTmplt(static_cast<const QZMolBase&>(other)) {}
  QZMolTmplt& operator=(const QZMolTmplt& other) {
    this->CopyFrom(other);
    return *this;
  }

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZMolTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZMolTmplt> || QZMolBase::IsDataType(id);
  }
  QZMolTmplt* CreateCopy() const override { return new QZMolTmplt(*this); }
};

}  // namespace QZChem

#endif
