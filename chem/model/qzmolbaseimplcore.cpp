// QZMolBaseImplCore: creation, deferred deletion, lookups, iterators and the scalar properties of
// the molecule record.
#include "chem/model/qzmolbaseimplcore.h"

#include <atomic>            // for std::atomic, std::memory_order_relaxed
#include <initializer_list>  // for std::initializer_list
#include <utility>           // for std::swap

#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzliveiter.h"    // for QZChem::QZLiveIter
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase, QZChem::QZBondRequest
#include "chem/model/qzmoltags.h"     // for QZChem::QZFixedTag, QZChem::QZPerceived, QZCountKind
#include "chem/model/qztitlelength.h"  // for QZChem::QZKeptTitleLength
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// The first entry of a vector with deferred deletions that pred accepts.
template <class T>
T* FirstAccepted(const std::vector<T*>& entries, uint32_t deletedCount,
                 const QZSystem::QZUnaryPredicate<T>& pred) {
  for (T* entry : entries) {
    if (deletedCount != 0 && entry->IsDeleted()) continue;
    if (pred(*entry)) return entry;
  }
  return nullptr;
}

// Whether element is one of entries, with an index below their number. The indices of the entries
// are a permutation of their positions, so an element can only be at the position of its index
// or, after a reordering that no Sweep has followed yet, at the position positions gives for it
// (empty while the entries are in index order).
template <class T>
bool Holds(const std::vector<T*>& entries, const std::vector<uint32_t>& positions,
           const T* element, const QZMolBase* owner) {
  if (!element || element->GetParent() != owner) return false;
  const uint32_t index = element->GetIdx();
  if (index >= entries.size()) return false;
  if (entries[index] == element) return true;
  return index < positions.size() && entries[positions[index]] == element;
}

// Stamps go to each thread in blocks, so that readers filling molecules on many threads do not
// contend for one counter. The first block starts at 1: 0 stays the answer of molecules that keep
// no stamp.
constexpr uint64_t StampBlock = uint64_t{1} << 16;
std::atomic<uint64_t> nextStampBlock{1};

uint64_t NewChangeStamp() {
  thread_local uint64_t next = 0;
  thread_local uint64_t blockEnd = 0;
  if (next == blockEnd) {
    next = nextStampBlock.fetch_add(StampBlock, std::memory_order_relaxed);
    blockEnd = next + StampBlock;
  }
  return next++;
}

}  // namespace

QZMolBaseImplCore::QZMolBaseImplCore(QZMolBase* owner)
    : owner_(owner), changeStamp_(NewChangeStamp()) {}

QZMolBaseImplCore::~QZMolBaseImplCore() = default;

void QZMolBaseImplCore::TakeNewStamp() {
  changeStamp_ = NewChangeStamp();
  stampRead_.store(false, std::memory_order_relaxed);
}

bool QZMolBaseImplCore::HoldsAtom(const QZAtomBase* atom) const {
  return Holds(atoms_, atomPositions_, atom, owner_);
}

bool QZMolBaseImplCore::HoldsBond(const QZBondBase* bond) const {
  // Bonds are renumbered whenever they are reordered: their vector is always in index order.
  return Holds(bonds_, {}, bond, owner_);
}

void QZMolBaseImplCore::DestroyObjects() {
  for (QZAtomBase* atom : atoms_) DestroyAtom(atom);
  for (QZBondBase* bond : bonds_) DestroyBond(bond);
  atoms_.clear();
  atomPositions_.clear();
  bonds_.clear();
}

void QZMolBaseImplCore::Clear() {
  const bool hadAtoms = !atoms_.empty();
  const bool hadBonds = !bonds_.empty();
  DestroyObjects();
  NoteChange();
  if (DestroyKeptAtoms() || hadAtoms) ResetAtomCells();
  if (hadBonds) ResetBondCells();
  ResetScalars();
  coords_.Free();
}

void QZMolBaseImplCore::ClearForRefill() {
  KeepAtomsForRefill();
  atoms_.clear();
  atomPositions_.clear();
  NoteChange();
  DestroyBonds();
  ResetScalars();
  // The coordinate block stays as the atom list does, read as zeros until written: the next
  // molecule takes it without a reallocation.
  coords_.ZeroAll();
}

void QZMolBaseImplCore::DestroyBonds() {
  for (QZBondBase* bond : bonds_) DestroyBond(bond);
  bonds_.clear();
}

void QZMolBaseImplCore::ResetScalars() {
  energy_ = 0;
  title_.clear();
  deletedAtoms_ = 0;
  deletedBonds_ = 0;
  dimension_ = 0;
  perceived_ = 0;
  flaggedAtoms_ = false;
}

void QZMolBaseImplCore::SwapFields(QZMolBaseImplCore& other) {
  std::swap(energy_, other.energy_);
  std::swap(coords_, other.coords_);
  title_.swap(other.title_);
  std::swap(deletedAtoms_, other.deletedAtoms_);
  std::swap(deletedBonds_, other.deletedBonds_);
  std::swap(dimension_, other.dimension_);
  std::swap(perceived_, other.perceived_);
  // Both may hold flagged atoms when either may: the objects of a hand-over between threads
  // (QZSwapTells::kNeither) that name the receiving molecule already note their flags to it,
  // not to the record that holds them until the exchange.
  flaggedAtoms_ = other.flaggedAtoms_ = flaggedAtoms_ || other.flaggedAtoms_;
  atoms_.swap(other.atoms_);
  atomPositions_.swap(other.atomPositions_);
  bonds_.swap(other.bonds_);
  // The stamps stay: each record's content is new to it.
  NoteChange();
  other.NoteChange();
}

void QZMolBaseImplCore::AppendAtom(QZAtomBase* atom) {
  // A new atom's index is its position.
  if (!atomPositions_.empty()) atomPositions_.push_back(static_cast<uint32_t>(atoms_.size()));
  atoms_.push_back(atom);
}

QZAtomBase* QZMolBaseImplCore::NewAtom(uint32_t atomicNumber) {
  QZAtomBase* atom = ConstructAtom(GetMaxAtomIdx(), atomicNumber);
  perceived_ = 0;
  NoteChange();
  AppendAtom(atom);
  return atom;
}

QZAtomBase* QZMolBaseImplCore::NewAtom(const QZAtomBase& source) {
  const uint32_t index = GetMaxAtomIdx();
  float xyz[3] = {0, 0, 0};
  // Read before the new atom exists: source may be an atom of this molecule.
  const QZMolBase* sourceMol = source.GetParent();
  if (!sourceMol || !sourceMol->GetCoords(&source, xyz)) QZCoordArray::LoadZeros(xyz);
  QZAtomBase* atom = ConstructAtom(index, source);
  atom->DeleteData(QZFixedTag::Deleted);
  perceived_ = 0;
  NoteChange();
  AppendAtom(atom);
  coords_.GrowToHold(index, GetMaxAtomIdx());
  coords_.Store(index, xyz);
  ClearCoordFlags();
  return atom;
}

QZBondBase* QZMolBaseImplCore::NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) {
  if (!MayBond(begin) || !MayBond(end)) return nullptr;
  QZBondBase* bond = ConstructBond(begin, end, GetMaxBondIdx());
  bond->SetOrder(order);
  perceived_ = 0;
  NoteChange();
  if (begin) begin->AddBond(bond);
  if (end) end->AddBond(bond);
  bonds_.push_back(bond);
  return bond;
}

// The requests' bonds are made as NewBond makes them; the molecule notes the change once.
size_t QZMolBaseImplCore::NewBonds(const QZBondRequest* bonds, size_t count) {
  const size_t before = bonds_.size();
  bonds_.reserve(before + count);
  ConstructBonds(bonds, count);
  const size_t made = bonds_.size() - before;
  if (made != 0) {
    perceived_ = 0;
    NoteChange();
  }
  return made;
}

void QZMolBaseImplCore::DeleteBondUnchecked(QZBondBase* bond) {
  if (QZAtomBase* begin = bond->GetBgn()) begin->RemoveBond(bond);
  if (QZAtomBase* end = bond->GetEnd()) end->RemoveBond(bond);
  bond->SetBoolData(QZFixedTag::Deleted, true);
  ++deletedBonds_;
}

bool QZMolBaseImplCore::DeleteBond(QZBondBase* bond) {
  perceived_ = 0;
  NoteChange();
  if (!HoldsBond(bond) || bond->IsDeleted()) return false;
  DeleteBondUnchecked(bond);
  return true;
}

bool QZMolBaseImplCore::DeleteAtom(QZAtomBase* atom) {
  perceived_ = 0;
  NoteChange();
  if (!HoldsAtom(atom) || atom->IsDeleted()) return false;
  // The atom's own bond list is only counted, not changed, by each deletion, so the walk is safe.
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
    if (!bond->IsDeleted()) DeleteBondUnchecked(*bond);
  }
  atom->SetBoolData(QZFixedTag::Deleted, true);
  ++deletedAtoms_;
  return true;
}

bool QZMolBaseImplCore::IsDeleted(const QZAtomBase* atom) const {
  return atom && atom->IsDeleted();
}

bool QZMolBaseImplCore::IsDeleted(const QZBondBase* bond) const {
  return bond && bond->IsDeleted();
}

uint32_t QZMolBaseImplCore::Count(uint32_t kind) const {
  switch (kind) {
    case QZCountKind::Atoms:
      return NumAtoms();
    case QZCountKind::Bonds:
      return NumBonds();
    case QZCountKind::Rotors: {
      uint32_t rotors = 0;
      for (const QZBondBase* bond : bonds_) {
        if ((deletedBonds_ == 0 || !bond->IsDeleted()) && bond->IsRotor()) ++rotors;
      }
      return rotors;
    }
    default:
      return 0;
  }
}

bool QZMolBaseImplCore::SetEnergy(float energy) {
  energy_ = energy;
  perceived_ |= QZPerceived::Energy;
  return true;
}

bool QZMolBaseImplCore::SetTitle(const char* title, size_t length) {
  if (!title) length = 0;
  title_.assign(title ? title : "", QZKeptTitleLength(title, length));
  return true;
}

bool QZMolBaseImplCore::SetDimension(uint32_t dimension) {
  dimension_ = dimension;
  return true;
}

bool QZMolBaseImplCore::SetPerceived(uint32_t mask, bool value) {
  perceived_ = value ? perceived_ | mask : perceived_ & ~mask;
  return true;
}

void QZMolBaseImplCore::ClearCoordFlags() {
  SetPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo, false);
}

bool QZMolBaseImplCore::ClearCoords() {
  dimension_ = 0;
  const uint32_t count = GetMaxAtomIdx();
  if (count == 0) return true;
  if (count >= coords_.Capacity()) coords_.GrowToHold(count, count);
  coords_.ZeroAll();
  ClearCoordFlags();
  return true;
}

QZAtomBase* QZMolBaseImplCore::GetAtom(const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const {
  return FirstAccepted(atoms_, deletedAtoms_, pred);
}

QZBondBase* QZMolBaseImplCore::GetBond(const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const {
  return FirstAccepted(bonds_, deletedBonds_, pred);
}

QZSystem::QZIterBase<QZAtomBase>* QZMolBaseImplCore::GetAtoms(
    const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) const {
  return QZLiveIter(&atoms_, deletedAtoms_, pred);
}

QZSystem::QZIterBase<QZAtomBase>* QZMolBaseImplCore::GetAtoms() const {
  return QZLiveIter(&atoms_, deletedAtoms_);
}

QZSystem::QZIterBase<QZBondBase>* QZMolBaseImplCore::GetBonds(
    const QZSystem::QZUnaryPredicate<QZBondBase>& pred) const {
  return QZLiveIter(&bonds_, deletedBonds_, pred);
}

QZSystem::QZIterBase<QZBondBase>* QZMolBaseImplCore::GetBonds() const {
  return QZLiveIter(&bonds_, deletedBonds_);
}

}  // namespace QZChem
