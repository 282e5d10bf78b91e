// QZMiniMol: construction, release of either storage mode, counts, lookups, iteration and the
// perceived-flags word.
#include "chem/model/qzminimol.h"

#include "chem/model/qzisrotor.h"       // for QZChem::QZIsRotor
#include "chem/model/qzminimoliters.h"  // for QZChem::QZCompressedIter, QZChem::QZUnCompressedIter
#include "chem/model/qzmoltags.h"       // for QZChem::QZCountKind
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterempty.h"     // for QZSystem::QZEmptyIter
#include "foundation/qziterfilter.h"    // for QZSystem::QZPredIter
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterBase;
using QZSystem::QZUnaryPredicate;

// The members start at their defaults, null storage and no flags, so CopyFrom works on an empty
// uncompressed molecule. Its result is not passed on.
QZMiniMol::QZMiniMol(const QZMolBase& source) { CopyFrom(source); }

QZMiniMol::QZMiniMol(const QZMiniMol& source) : QZMolBase(source), title_(source.title_) {
  if (source.IsCompressed()) {
    // The mode bit comes over with the flags; without it the value arrays would later be read as
    // pointer vectors.
    flags_ = source.flags_;
    CopyCompressed(source);
  } else {
    CopyFrom(source);
  }
}

QZMiniMol::~QZMiniMol() {
  // The groups hold pointers to the atoms and bonds: they go first.
  ClearData();
  ReleaseStorage();
}

void QZMiniMol::Clear() {
  ClearData();
  ReleaseStorage();
  // The flags are reset only after ReleaseStorage, which needs the mode bit to tell which kind of
  // vector to delete.
  flags_ = 0;
  // With the mode bit gone, pointers is the union member in use, so it is the one set to null.
  atoms_.pointers = nullptr;
  bonds_.pointers = nullptr;
  title_.clear();
}

void QZMiniMol::ReleaseStorage() {
  if (IsCompressed()) {
    // Deleting the vector destroys the atoms stored in it, so they must not be deleted one by one
    // as in the other mode.
    delete atoms_.values;
    delete bonds_.values;
    atoms_.values = nullptr;
    bonds_.values = nullptr;
    return;
  }
  if (atoms_.pointers) {
    // The vector holds plain pointers, so each object is deleted first. Deleted atoms still in
    // their slots are freed here too.
    for (QZMiniAtom* atom : *atoms_.pointers) delete atom;
    delete atoms_.pointers;
  }
  if (bonds_.pointers) {
    for (QZMiniBond* bond : *bonds_.pointers) delete bond;
    delete bonds_.pointers;
  }
  atoms_.pointers = nullptr;
  bonds_.pointers = nullptr;
}

uint64_t QZMiniMol::GetDataType() const { return QZSystem::QZTypeId<QZMiniMol>; }

bool QZMiniMol::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMiniMol> || QZMolBase::IsDataType(id);
}

QZMiniMol* QZMiniMol::CreateCopy() const { return new QZMiniMol(*this); }

// True means refused: the caller has to stop, and the warning has already been given.
bool QZMiniMol::RefuseWhenCompressed(const char* operation) const {
  if (!IsCompressed()) return false;
  QZSystem::QZErrorHandler::Warning("%s method is not allowed in compressed mode!", operation);
  return true;
}

// The compressed array holds live atoms only, so its size is the count. Uncompressed, every slot
// is visited on each call: 5 slots with 2 deleted atoms give 3, while GetMaxAtomIdx gives 5.
uint32_t QZMiniMol::NumAtoms() const {
  if (IsCompressed()) return atoms_.values ? static_cast<uint32_t>(atoms_.values->size()) : 0;
  if (!atoms_.pointers) return 0;
  uint32_t count = 0;
  for (const QZMiniAtom* atom : *atoms_.pointers) count += atom->IsDeleted() ? 0 : 1;
  return count;
}

uint32_t QZMiniMol::NumBonds() const {
  if (IsCompressed()) return bonds_.values ? static_cast<uint32_t>(bonds_.values->size()) : 0;
  if (!bonds_.pointers) return 0;
  uint32_t count = 0;
  for (const QZMiniBond* bond : *bonds_.pointers) count += bond->IsDeleted() ? 0 : 1;
  return count;
}

uint32_t QZMiniMol::Count(uint32_t kind) const {
  switch (kind) {
    case QZCountKind::Atoms:
      return NumAtoms();
    case QZCountKind::Bonds:
      return NumBonds();
    case QZCountKind::Rotors: {
      uint32_t count = 0;
      // Rotors are not stored anywhere; each call walks the bonds again through the filter.
      for (QZSystem::QZIterHandle<QZBondBase> bond(GetBonds(QZIsRotor(false))); bond; ++bond)
        ++count;
      return count;
    }
    // An unknown kind counts as 0 and gives no message.
    default:
      return 0;
  }
}

bool QZMiniMol::SetTitle(const std::string& title) {
  title_ = title;
  return true;
}

bool QZMiniMol::SetTitle(const char* title) {
  // Assigning a null pointer to a std::string is undefined, so null becomes the empty title.
  title_ = title ? title : "";
  return true;
}

// This is the number of slots, one above the highest index. Arrays indexed by atom need this size,
// because NumAtoms is smaller while deleted atoms wait for Sweep.
uint32_t QZMiniMol::GetMaxAtomIdx() const {
  if (IsCompressed()) return atoms_.values ? static_cast<uint32_t>(atoms_.values->size()) : 0;
  return atoms_.pointers ? static_cast<uint32_t>(atoms_.pointers->size()) : 0;
}

uint32_t QZMiniMol::GetMaxBondIdx() const {
  if (IsCompressed()) return bonds_.values ? static_cast<uint32_t>(bonds_.values->size()) : 0;
  return bonds_.pointers ? static_cast<uint32_t>(bonds_.pointers->size()) : 0;
}

QZMiniAtom* QZMiniMol::AtomAt(uint32_t index) const {
  // Null storage gives a maximum of 0, so this test also keeps the lines below from dereferencing
  // a null vector. The atom returned may be a deleted one.
  if (index >= GetMaxAtomIdx()) return nullptr;
  return IsCompressed() ? &(*atoms_.values)[index] : (*atoms_.pointers)[index];
}

QZMiniBond* QZMiniMol::BondAt(int16_t index) const {
  // The sign is tested first so that the cast keeps the value.
  if (index < 0 || static_cast<uint32_t>(index) >= GetMaxBondIdx()) return nullptr;
  return IsCompressed() ? &(*bonds_.values)[index] : (*bonds_.pointers)[index];
}

// The index only finds the slot; the address decides. Another molecule's atom with index 3 leads
// to this molecule's atom 3, a different object, and gives null.
const QZMiniAtom* QZMiniMol::OwnAtom(const QZAtomBase* atom) const {
  if (!atom) return nullptr;
  const QZMiniAtom* own = AtomAt(atom->GetIdx());
  return own == atom ? own : nullptr;
}

// The cast to const selects the other overload; without it the function would call itself
// endlessly.
QZMiniAtom* QZMiniMol::OwnAtom(QZAtomBase* atom) {
  return const_cast<QZMiniAtom*>(static_cast<const QZMiniMol&>(*this).OwnAtom(atom));
}

QZAtomBase* QZMiniMol::GetAtom(const QZUnaryPredicate<QZAtomBase>& pred) const {
  QZSystem::QZIterHandle<QZAtomBase> atoms(GetAtoms(pred));
  return atoms ? *atoms : nullptr;
}

QZBondBase* QZMiniMol::GetBond(const QZAtomBase* first, const QZAtomBase* second) const {
  // GetNbr of a null atom is null, which would match a null second atom.
  if (!first || !second) return nullptr;
  // The search goes over all bonds of the molecule, not the first atom's list, so its cost grows
  // with the bond count. GetNbr works from either end, so the order of the two atoms does not
  // matter, and deleted bonds, having no atoms, never match.
  for (QZSystem::QZIterHandle<QZBondBase> bond(GetBonds()); bond; ++bond) {
    if (bond->GetNbr(first) == second) return *bond;
  }
  return nullptr;
}

QZBondBase* QZMiniMol::GetBond(const QZUnaryPredicate<QZBondBase>& pred) const {
  QZSystem::QZIterHandle<QZBondBase> bonds(GetBonds(pred));
  return bonds ? *bonds : nullptr;
}

// Compressed storage holds no deleted bonds, so the bond is not even looked at in that mode. A
// null bond counts as not deleted.
bool QZMiniMol::IsDeleted(const QZBondBase* bond) const {
  return !IsCompressed() && bond && bond->IsDeleted();
}

bool QZMiniMol::IsDeleted(const QZAtomBase* atom) const {
  return !IsCompressed() && atom && atom->IsDeleted();
}

bool QZMiniMol::OrderAtoms(const std::vector<QZAtomBase*>&) {
  QZSystem::QZErrorHandler::Error("%s method is not implemented yet!", "QZMiniMol::OrderAtoms()");
  return false;
}

bool QZMiniMol::OrderBonds(const std::vector<QZBondBase*>&) {
  QZSystem::QZErrorHandler::Error("%s method is not implemented yet!", "QZMiniMol::OrderBonds()");
  return false;
}

// The filter wraps the plain iterator, so the choice of storage mode and the empty case are
// settled in one place.
QZIterBase<QZAtomBase>* QZMiniMol::GetAtoms(const QZUnaryPredicate<QZAtomBase>& pred) const {
  return new QZSystem::QZPredIter<QZUnaryPredicate<QZAtomBase>>(GetAtoms(), pred);
}

QZIterBase<QZAtomBase>* QZMiniMol::GetAtoms() const {
  // Zero slots covers null storage in both modes, so the iterators below are given an existing
  // vector.
  if (GetMaxAtomIdx() == 0) return new QZSystem::QZEmptyIter<QZAtomBase>;
  if (IsCompressed()) return new QZCompressedIter<QZAtomBase, QZMiniAtom>(atoms_.values);
  return new QZUnCompressedIter<QZAtomBase, QZMiniAtom>(atoms_.pointers);
}

QZIterBase<QZBondBase>* QZMiniMol::GetBonds(const QZUnaryPredicate<QZBondBase>& pred) const {
  return new QZSystem::QZPredIter<QZUnaryPredicate<QZBondBase>>(GetBonds(), pred);
}

QZIterBase<QZBondBase>* QZMiniMol::GetBonds() const {
  if (GetMaxBondIdx() == 0) return new QZSystem::QZEmptyIter<QZBondBase>;
  // The mode decides which union member may be read, as for the atoms.
  if (IsCompressed()) return new QZCompressedIter<QZBondBase, QZMiniBond>(bonds_.values);
  return new QZUnCompressedIter<QZBondBase, QZMiniBond>(bonds_.pointers);
}

bool QZMiniMol::SetPerceived(uint32_t mask, bool value) {
  // Flipping the mode bit would make the storage be read as the other mode's vectors.
  mask &= ~CompressedBit;
  // With flags 0x10006, clearing mask 0x10004 leaves 0x10002: bit 0x4 goes and the mode bit stays.
  // A mask of the mode bit alone changes nothing and still returns true.
  flags_ = value ? flags_ | mask : flags_ & ~mask;
  return true;
}

}  // namespace QZChem
