// QZMolBaseImplCore: compaction (Sweep) and the reordering of the atom and bond vectors.
#include "chem/model/qzmolbaseimplcore.h"

#include <algorithm>   // for std::is_sorted, std::sort, std::lower_bound
#include <cstring>     // for std::memset
#include <functional>  // for std::less
#include <utility>     // for std::move

#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "chem/model/qzgroupcopy.h"  // for QZChem::QZSweepGroups
#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase
#include "foundation/qzscratch.h"   // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

template <class T>
bool InIndexOrder(const std::vector<T*>& entries) {
  for (size_t position = 0; position < entries.size(); ++position) {
    if (entries[position]->GetIdx() != position) return false;
  }
  return true;
}

// Destroys the deleted entries (destroy gives their cells back, so the last destroyed is the
// first reused) and renumbers the others from 0 in vector order.
template <class T, class Destroy>
void Compact(std::vector<T*>& entries, uint32_t& deletedCount, Destroy destroy) {
  std::vector<T*> kept;
  kept.reserve(entries.size() - deletedCount);
  for (T* entry : entries) {
    if (deletedCount != 0 && entry->IsDeleted()) {
      destroy(entry);
    } else {
      entry->SetIdx(static_cast<uint32_t>(kept.size()));
      kept.push_back(entry);
    }
  }
  entries.swap(kept);
  deletedCount = 0;
}

// The listed entries of current, each once, in list order, then the rest of current in its
// order. Entries are found by address, so pointers that are not in current (of other molecules,
// or stale) are never read.
template <class T>
std::vector<T*> ListedFirst(const std::vector<T*>& current, const std::vector<T*>& listed) {
  struct Slot {
    const T* entry;
    uint32_t position;
  };
  const std::less<const T*> before;
  const size_t count = current.size();
  QZSystem::QZScratchArray<Slot> byAddress(count);
  for (size_t position = 0; position < count; ++position) {
    byAddress[position] = Slot{current[position], static_cast<uint32_t>(position)};
  }
  Slot* const first = byAddress.Data();
  Slot* const last = first + count;
  const auto byEntry = [&](const Slot& a, const Slot& b) { return before(a.entry, b.entry); };
  // Entries made one after another from a pool mostly lie in address order already.
  if (!std::is_sorted(first, last, byEntry)) std::sort(first, last, byEntry);
  QZSystem::QZScratchArray<unsigned char> taken(count);
  if (count != 0) std::memset(taken.Data(), 0, count);

  std::vector<T*> result;
  result.reserve(count);
  for (T* entry : listed) {
    const Slot* found = std::lower_bound(
        first, last, entry, [&](const Slot& slot, const T* key) { return before(slot.entry, key); });
    if (found == last || found->entry != entry || taken[found->position]) continue;
    taken[found->position] = 1;
    result.push_back(entry);
  }
  for (size_t position = 0; position < count; ++position) {
    if (!taken[position]) result.push_back(current[position]);
  }
  return result;
}

}  // namespace

bool QZMolBaseImplCore::Sweep() {
  NoteChange();
  QZSweepGroups(*owner_);
  if (deletedBonds_ != 0) {
    for (QZAtomBase* atom : atoms_) {
      if (deletedAtoms_ == 0 || !atom->IsDeleted()) atom->Sweep();
    }
  }
  SweepAtoms();
  SweepBonds();
  return true;
}

void QZMolBaseImplCore::SweepAtoms() {
  // Afterwards every atom is at the position of its index.
  atomPositions_.clear();
  if (deletedAtoms_ == 0 && InIndexOrder(atoms_)) return;
  if (coords_.Capacity() != 0) {
    // Each survivor's triple moves from its old index to its new position in the vector.
    QZCoordArray moved;
    moved.Replace(NumAtoms());
    uint32_t position = 0;
    for (const QZAtomBase* atom : atoms_) {
      if (deletedAtoms_ != 0 && atom->IsDeleted()) continue;
      float xyz[3];
      coords_.Load(atom->GetIdx(), xyz);
      moved.Store(position++, xyz);
    }
    coords_ = std::move(moved);
  }
  Compact(atoms_, deletedAtoms_, [this](QZAtomBase* atom) { DestroyAtom(atom); });
}

void QZMolBaseImplCore::SweepBonds() {
  if (deletedBonds_ == 0 && InIndexOrder(bonds_)) return;
  Compact(bonds_, deletedBonds_, [this](QZBondBase* bond) { DestroyBond(bond); });
}

bool QZMolBaseImplCore::OrderAtoms(const std::vector<QZAtomBase*>& atoms) {
  if (atoms.empty() || atoms_.empty()) return true;
  NoteChange();
  atoms_ = ListedFirst(atoms_, atoms);
  atomPositions_.resize(atoms_.size());
  for (size_t position = 0; position < atoms_.size(); ++position) {
    atomPositions_[atoms_[position]->GetIdx()] = static_cast<uint32_t>(position);
  }
  return true;
}

bool QZMolBaseImplCore::OrderBonds(const std::vector<QZBondBase*>& bonds) {
  NoteChange();
  bonds_ = ListedFirst(bonds_, bonds);
  for (size_t position = 0; position < bonds_.size(); ++position) {
    bonds_[position]->SetIdx(static_cast<uint32_t>(position));
  }
  return true;
}

}  // namespace QZChem
