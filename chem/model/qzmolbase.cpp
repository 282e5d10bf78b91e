// The defaults of the abstract molecule (the group slots live with the groups) and the test of a
// perceived flag together with the flags it rests on.
#include "chem/model/qzmolbase.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZFixedTag, QZChem::QZPerceived
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

QZMolBase::~QZMolBase() = default;

size_t QZMolBase::NewBonds(const QZBondRequest* bonds, size_t count) {
  size_t made = 0;
  for (size_t k = 0; k < count; ++k) {
    if (NewBond(bonds[k].begin, bonds[k].end, bonds[k].order)) ++made;
  }
  return made;
}

bool QZMolBase::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMolBase> || QZBase::IsDataType(id);
}

void QZMolBase::ClearData() {
  QZBase::Clear();
}

bool QZMolBase::Compress() {
  return false;
}

bool QZMolBase::UnCompress() {
  return false;
}

QZMolBase::operator bool() const {
  return NumAtoms() != 0;
}

const char* QZMolBase::GetTitle() const {
  return "";
}

QZBondBase* QZMolBase::GetBond(const QZAtomBase* first, const QZAtomBase* second) const {
  return first ? first->GetBond(second) : nullptr;
}

bool QZMolBase::SetRxn(bool isReaction) {
  return SetBoolData(QZFixedTag::Rxn, isReaction);
}

bool QZMolBase::IsRxn() const {
  return GetBoolData(QZFixedTag::Rxn);
}

uint64_t QZMolBase::GetChangeStamp() const { return 0; }

void QZMolBase::NoteChange() {}

namespace {

// The flag that a perceived flag rests on, or 0 when it stands alone.
uint32_t PrerequisiteOf(uint32_t flag) {
  switch (flag) {
    case QZPerceived::Aromaticity:
      return QZPerceived::Rings;
    case QZPerceived::AtomStereo:
    case QZPerceived::BondStereo:
      return QZPerceived::Chirality;
    case QZPerceived::Chirality:
    case QZPerceived::Hybridization:
      return QZPerceived::Aromaticity;
    default:
      return 0;
  }
}

}  // namespace

bool QZMolBase::IsPerceivedWithPrerequisites(uint32_t flag) const {
  if (!HasPerceived(flag)) return false;
  for (uint32_t needed = PrerequisiteOf(flag); needed != 0; needed = PrerequisiteOf(needed)) {
    if (!HasPerceived(needed)) return false;
  }
  return true;
}

}  // namespace QZChem
