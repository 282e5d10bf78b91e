// QZAtomBaseImpl: property storage, the bond list with its deferred deletions, and the atom's
// bond and neighbour iterators.
#include "chem/model/qzatombaseimpl.h"

#include <algorithm>  // for std::count, std::find, std::remove_if

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "chem/model/qzliveiter.h"       // for QZChem::QZLiveIter
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "chem/model/qzmolpredicates.h"  // for QZChem::QZGetNbrAtom
#include "chem/model/qzmoltags.h"        // for QZChem::QZFixedTag, QZChem::QZPerceived
#include "foundation/qziterderef.h"      // for QZSystem::QZDerefPtrIter, QZDerefVectorPtrIter
#include "foundation/qziterfilter.h"     // for QZSystem::QZPredIter

namespace QZChem {

namespace {

using BondPredicate = QZSystem::QZUnaryPredicate<QZBondBase>;
using AtomPredicate = QZSystem::QZUnaryPredicate<QZAtomBase>;

// Gives the name and type setters an empty string in place of null. A std::string_view cannot be
// built from a null pointer, so SetName depends on this.
const char* TextOrEmpty(const char* text) {
  return text ? text : "";
}

}  // namespace

// bondRoom is narrowed to one byte, so it must not exceed 255. Nothing is allocated here;
// ListNewBond uses the value when the second bond arrives.
QZAtomBaseImpl::QZAtomBaseImpl(QZMolBase* parent, uint32_t index, size_t bondRoom)
    : parent_(parent), index_(index), bondRoom_(static_cast<uint8_t>(bondRoom)) {}

size_t QZAtomBaseImpl::BondRoomFor(const QZAtomBase& atom) {
  return atom.IsHydrogen() ? 1 : 4;
}

// The parent stays the same and is told of the change. The qualified call runs the base class's
// Clear and not an override of the owner's class, and that drops the generic data.
void QZAtomBaseImpl::Clear(QZAtomBase& owner) {
  NoteParentChange();
  ResetProperties();
  owner.QZBase::Clear();
}

// parent_ is replaced before NoteParentChange, so the new parent is told and the previous one is
// not. bondRoom_ keeps its value from the atom's earlier use.
void QZAtomBaseImpl::Refill(QZAtomBase& owner, QZMolBase* parent, uint32_t index) {
  ResetProperties();
  owner.RetireData();
  parent_ = parent;
  index_ = index;
  NoteParentChange();
}

// Tells the parent nothing, so callers do that themselves. The bond list and deletedBonds_ have to
// be emptied together, because GetExplicitDegree subtracts one from the other.
void QZAtomBaseImpl::ResetProperties() {
  mapIndex_ = 0;
  symmetryClass_ = 0;
  atomicNumber_ = 0;
  isotope_ = 0;
  formalCharge_ = 0;
  implicitHCount_ = 0;
  hybridization_ = 0;
  aromatic_ = 0;
  inRing_ = 0;
  deletedBonds_ = 0;
  bonds_.clear();
}

// The bond list is connectivity, not a property: the bonds that name this atom as an end keep
// being listed, so deleting one later still finds it here.
bool QZAtomBaseImpl::CopyProperties(QZAtomBase& owner, const QZAtomBase& source) {
  // Copying an atom onto itself ends here, before the parent is told of a change.
  if (&source == &owner) return true;
  NoteParentChange();
  // Assigns the base part alone, which holds the generic data; the fields below follow one by one.
  // They are written directly and not through the setters, so these writes do not clear the
  // parent's perceived flags.
  static_cast<QZSystem::QZBase&>(owner) = source;
  mapIndex_ = source.GetMapIdx();
  symmetryClass_ = source.GetSymmetryClass();
  atomicNumber_ = source.GetAtomicNum();
  implicitHCount_ = static_cast<uint8_t>(source.GetImplicitHCount());
  hybridization_ = static_cast<uint8_t>(source.GetHyb());
  formalCharge_ = static_cast<int16_t>(source.GetFormalCharge());
  aromatic_ = source.IsAromatic() ? 1 : 0;
  inRing_ = source.IsInRing() ? 1 : 0;
  // The two flags were written without SetAromatic and SetInRing, so the parent has to be told
  // here that it may now hold a flagged atom.
  if (aromatic_ || inRing_) NoteParentFlagged();
  isotope_ = source.GetIsotope();
  // The room is a hint for a list still to be filled. An atom that already lists bonds keeps the
  // value it has.
  if (bonds_.empty()) bondRoom_ = static_cast<uint8_t>(BondRoomFor(source));
  if (source.GetDataType() != owner.GetDataType()) {
    SetPartialCharge(owner, static_cast<float>(source.GetPartialCharge()));
    SetIntType(owner, source.GetIntType());
    SetType(owner, source.GetType());
    SetName(owner, source.GetName());
    owner.SetChiral(source.IsChiral());
  }
  return true;
}

// Relies on the bonds themselves being marked deleted, not on which ones RemoveBond counted. With
// A, B, C listed and B deleted, the list becomes A, C and the count goes from 1 to 0. With a count
// of 0 it returns early, so the parent's change stamp is left alone.
bool QZAtomBaseImpl::Sweep() {
  if (deletedBonds_ == 0) return true;
  NoteParentChange();
  bonds_.erase(std::remove_if(bonds_.begin(), bonds_.end(),
                              [](const QZBondBase* bond) { return !bond || bond->IsDeleted(); }),
               bonds_.end());
  deletedBonds_ = 0;
  return true;
}

// There is no test for a repeat: a bond added twice is listed twice and adds twice to the valence
// and degree.
bool QZAtomBaseImpl::AddBond(QZBondBase* bond) {
  if (!bond) return false;
  NoteParentChange();
  ListNewBond(bond);
  return true;
}

// A bond that is not listed must not be counted: the live count is the list length minus this
// count and would wrap around.
bool QZAtomBaseImpl::RemoveBond(QZBondBase* bond) {
  // The entry stays in the list and only the count rises: with 3 bonds listed and 1 counted,
  // GetExplicitDegree gives 2. A second call for the same bond would count it again as long as the
  // count is below the list length, so call this once per deletion.
  const auto listed = std::count(bonds_.begin(), bonds_.end(), bond);
  if (listed == 0 || deletedBonds_ >= bonds_.size()) return false;
  NoteParentChange();
  ++deletedBonds_;
  return true;
}

// The deletion mark is read from the owner's generic data, not from a field of this record.
bool QZAtomBaseImpl::IsDeleted(const QZAtomBase& owner) const {
  return owner.GetBoolData(QZFixedTag::Deleted);
}

// An atom without a parent is allowed, and the call then does nothing. It is const because it
// changes the parent and not this record.
void QZAtomBaseImpl::ClearParentPerceived(uint32_t mask) const {
  if (parent_) parent_->SetPerceived(mask, false);
}

void QZAtomBaseImpl::NoteParentChange() const {
  if (parent_) parent_->NoteChange();
}

void QZAtomBaseImpl::NoteParentFlagged() const {
  if (parent_) parent_->NoteFlaggedAtom();
}

bool QZAtomBaseImpl::SetHyb(uint32_t hybridization) {
  NoteParentChange();
  hybridization_ = static_cast<uint8_t>(hybridization);
  return true;
}

bool QZAtomBaseImpl::SetAtomicNum(uint32_t atomicNumber) {
  NoteParentChange();
  // Giving an element to an atom that has none, 0 to 6 say, leaves the perceived flags alone.
  // Changing 6 to 7 clears all three, and so does setting 6 again, since the values are not
  // compared.
  if (atomicNumber_ != 0) {
    ClearParentPerceived(QZPerceived::Aromaticity | QZPerceived::Chirality |
                         QZPerceived::AtomStereo);
  }
  atomicNumber_ = atomicNumber;
  return true;
}

bool QZAtomBaseImpl::SetIsotope(uint32_t massNumber) {
  NoteParentChange();
  isotope_ = massNumber;
  return true;
}

// Aromaticity has to be perceived again after a charge change. The charge is stored in 16 bits, so
// it must lie between -32768 and 32767.
bool QZAtomBaseImpl::SetFormalCharge(int charge) {
  NoteParentChange();
  ClearParentPerceived(QZPerceived::Aromaticity);
  formalCharge_ = static_cast<int16_t>(charge);
  return true;
}

// The charge is generic data and not a field, so the parent's change stamp is not touched from
// here. The same holds for the integer type, type text and name.
bool QZAtomBaseImpl::SetPartialCharge(QZAtomBase& owner, float charge) {
  owner.SetFloatData(QZFixedTag::PartialCharge, charge);
  return true;
}

bool QZAtomBaseImpl::SetIntType(QZAtomBase& owner, int type) {
  owner.SetIntData(QZFixedTag::IntType, type);
  return true;
}

bool QZAtomBaseImpl::SetType(QZAtomBase& owner, const char* type) {
  return owner.SetTextData(QZFixedTag::AtomType, TextOrEmpty(type));
}

bool QZAtomBaseImpl::SetName(QZAtomBase& owner, const char* name) {
  // The explicit std::string_view selects the other overload; passing the pointer on would call
  // this one again.
  return SetName(owner, std::string_view(TextOrEmpty(name)));
}

bool QZAtomBaseImpl::SetName(QZAtomBase& owner, std::string_view name) {
  // A file's atoms repeat a few names: each is kept once, not once per atom.
  owner.SetSharedTextData(QZFixedTag::AtomName, name);
  return true;
}

// The count is stored in one byte, so it must not exceed 255. GetValence and GetDegree both add it
// to their explicit parts.
bool QZAtomBaseImpl::SetImplicitHCount(uint32_t count) {
  NoteParentChange();
  ClearParentPerceived(QZPerceived::Aromaticity);
  implicitHCount_ = static_cast<uint8_t>(count);
  return true;
}

bool QZAtomBaseImpl::SetIdx(uint32_t index) {
  NoteParentChange();
  index_ = index;
  return true;
}

bool QZAtomBaseImpl::SetMapIdx(uint32_t index) {
  NoteParentChange();
  mapIndex_ = index;
  return true;
}

bool QZAtomBaseImpl::SetSymmetryClass(uint32_t symmetryClass) {
  NoteParentChange();
  symmetryClass_ = symmetryClass;
  return true;
}

// The parent hears of a flag that is set but not of one that is cleared, apart from the general
// change note.
bool QZAtomBaseImpl::SetAromatic(bool aromatic) {
  NoteParentChange();
  if (aromatic) NoteParentFlagged();
  aromatic_ = aromatic ? 1 : 0;
  return true;
}

bool QZAtomBaseImpl::SetInRing(bool inRing) {
  NoteParentChange();
  if (inRing) NoteParentFlagged();
  inRing_ = inRing ? 1 : 0;
  return true;
}

double QZAtomBaseImpl::GetPartialCharge(const QZAtomBase& owner) const {
  return owner.GetTypedData<float>(QZFixedTag::PartialCharge);
}

int QZAtomBaseImpl::GetIntType(const QZAtomBase& owner) const {
  return owner.GetTypedData<int>(QZFixedTag::IntType);
}

const char* QZAtomBaseImpl::GetType(const QZAtomBase& owner) const {
  return owner.GetStringDataById(QZFixedTag::AtomType).c_str();
}

const char* QZAtomBaseImpl::GetName(const QZAtomBase& owner) const {
  return owner.GetStringDataById(QZFixedTag::AtomName).c_str();
}

// While no deletion is counted, the bond is taken as live without being read. This holds only if
// RemoveBond is called for each deleted bond that is still listed.
bool QZAtomBaseImpl::IsLive(const QZBondBase* bond) const {
  return deletedBonds_ == 0 || !bond->IsDeleted();
}

// Adds up bond orders: two single bonds and one double give 4, while GetExplicitDegree gives 3 for
// the same atom. Implicit hydrogens are added in GetValence.
uint32_t QZAtomBaseImpl::GetExplicitValence() const {
  uint32_t valence = 0;
  for (const QZBondBase* bond : bonds_) {
    if (IsLive(bond)) valence += bond->GetOrder();
  }
  return valence;
}

uint32_t QZAtomBaseImpl::GetExplicitHCount(const QZAtomBase& owner) const {
  uint32_t count = 0;
  for (const QZBondBase* bond : bonds_) {
    if (!IsLive(bond)) continue;
    // The neighbour is the end that is not the owner. The owner's address is needed for this, as
    // the record does not know which atom holds it.
    const QZAtomBase* neighbour = bond->GetBgn() == &owner ? bond->GetEnd() : bond->GetBgn();
    if (neighbour && neighbour->GetAtomicNum() == 1) ++count;
  }
  return count;
}

bool QZAtomBaseImpl::IsConnected(const QZAtomBase& owner, const QZAtomBase* other) const {
  if (!other) return false;
  for (const QZBondBase* bond : bonds_) {
    if (IsLive(bond) && bond->GetNbr(&owner) == other) return true;
  }
  return false;
}

// With A, B, C listed, a request for C, A gives C, A, B. The work is done on copies, so a refusal
// leaves the list as it was, although the parent has by then been told of a change. Deleted bonds
// take part like the others, so deletedBonds_ stays right.
bool QZAtomBaseImpl::OrderBonds(const std::vector<QZBondBase*>& bonds) {
  if (bonds.empty()) return true;
  NoteParentChange();
  std::vector<QZBondBase*> rest(bonds_.begin(), bonds_.end());
  std::vector<QZBondBase*> ordered;
  ordered.reserve(bonds_.size());
  for (QZBondBase* bond : bonds) {
    auto found = std::find(rest.begin(), rest.end(), bond);
    // Entries already taken are set to null in rest, so a bond named twice is not found the second
    // time and the request fails. The test for null is needed because a null request would
    // otherwise match one of those emptied entries.
    if (!bond || found == rest.end()) return false;
    ordered.push_back(bond);
    *found = nullptr;
  }
  for (QZBondBase* bond : rest) {
    if (bond) ordered.push_back(bond);
  }
  // As many bonds as before: the list keeps its room.
  bonds_.clear();
  for (QZBondBase* bond : ordered) bonds_.push_back(bond);
  return true;
}

QZSystem::QZIterBase<QZBondBase>* QZAtomBaseImpl::GetBonds() const {
  return QZLiveIter(&bonds_, deletedBonds_);
}

QZSystem::QZIterBase<QZBondBase>* QZAtomBaseImpl::GetBonds(const BondPredicate& pred) const {
  return QZLiveIter(&bonds_, deletedBonds_, pred);
}

QZSystem::QZIterBase<QZAtomBase>* QZAtomBaseImpl::GetAtoms(const QZAtomBase& owner) const {
  const QZGetNbrAtom neighbourOfThis(&owner);
  // With no deleted bonds the list is walked directly. Otherwise the walk goes through GetBonds,
  // which skips the deleted ones, at the cost of a second iterator.
  if (deletedBonds_ == 0) {
    return new QZSystem::QZDerefVectorPtrIter<QZGetNbrAtom, QZAtomBondList>(&bonds_,
                                                                            neighbourOfThis);
  }
  return new QZSystem::QZDerefPtrIter<QZGetNbrAtom>(GetBonds(), neighbourOfThis);
}

QZSystem::QZIterBase<QZAtomBase>* QZAtomBaseImpl::GetAtoms(const QZAtomBase& owner,
                                                           const AtomPredicate& pred) const {
  // The predicate is asked about neighbour atoms, not bonds, and only after deleted bonds have
  // been skipped.
  return new QZSystem::QZPredIter<AtomPredicate>(GetAtoms(owner), pred);
}

}  // namespace QZChem
