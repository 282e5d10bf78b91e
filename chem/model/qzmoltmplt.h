// QZMolTmplt<R>: the graph molecule class, QZMolBase answered by one embedded molecule record R
// (a QZMolBaseImpl), with its type identity, constructors and copy.
#ifndef QZ_CHEM_MODEL_QZMOLTMPLT_H
#define QZ_CHEM_MODEL_QZMOLTMPLT_H

#include <cstdint>           // for uint64_t
#include <initializer_list>  // for std::initializer_list

#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmolbaseimplcore.h"  // for QZChem::QZSwapTells
#include "chem/model/qzmolrecordslots.h"   // for QZChem::QZMolRecordSlots
#include "foundation/qztypeid.h"           // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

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

  void ClearForRefill() override {
    this->Record().ClearForRefill();
    this->ClearData();
  }

  uint64_t GetChangeStamp() const override { return this->Record().GetChangeStamp(); }
  void NoteChange() override { this->Record().NoteChange(); }
  void NoteFlaggedAtom() override { this->Record().NoteFlaggedAtom(); }
  bool MayHoldFlaggedAtoms() const override { return this->Record().MayHoldFlaggedAtoms(); }

  uint64_t GetDataType() const override { return QZSystem::QZTypeId<QZMolTmplt>; }
  bool IsDataType(uint64_t id) const override {
    return id == QZSystem::QZTypeId<QZMolTmplt> || QZMolBase::IsDataType(id);
  }
  QZMolTmplt* CreateCopy() const override { return new QZMolTmplt(*this); }

  // Exchanges the whole content with other's (atoms, bonds, coordinates, title, counters and
  // generic data) without copying it; the atoms and bonds keep their addresses and change
  // molecule (told so as tells says, see QZSwapTells). False, with both unchanged, when an atom or
  // bond of either lives inside its molecule object (see QZMolBaseImpl::ReserveHeapCells) or
  // either has groups, which name their molecule.
  bool SwapContent(QZMolTmplt& other, QZSwapTells tells = QZSwapTells::kBoth) {
    for (const QZMolTmplt* mol : {this, &other}) {
      const QZMolBase::GroupList* groups = mol->FindGroupList();
      if (groups && !groups->empty()) return false;
    }
    if (!this->Record().SwapContent(other.Record(), tells)) return false;
    if (&other != this) this->SwapData(other);
    return true;
  }
};

}  // namespace QZChem

#endif
