// QZMiniMol: creating and deleting atoms and bonds in uncompressed mode, with the 16-bit limits of
// the records, and Sweep, which drops the deleted ones and renumbers the rest.
#include <cstddef>  // for size_t
#include <vector>   // for std::vector

#include "chem/model/qzgroupcopy.h"     // for QZChem::QZSweepGroups
#include "chem/model/qzminilimits.h"    // for QZChem::QZMiniMaxAtoms and the other limits
#include "chem/model/qzminimol.h"       // for QZChem::QZMiniMol
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzscratch.h"       // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

// Spare slots are added in fixed steps rather than by a growth factor, which keeps the unused
// capacity of small molecules low.
constexpr size_t GrowthStep = 64;

template <class T>
void GrowForOneMore(std::vector<T>& entries) {
  // An empty vector reserves 64 slots and the 65th entry raises that to 128. The entries are
  // pointers, so regrowth never moves the atoms or bonds themselves.
  if (entries.size() == entries.capacity()) entries.reserve(entries.capacity() + GrowthStep);
}

// True means the bond must be refused. A null atom is a free end and has no degree to exceed.
bool WarnDegreeFull(const char* operation, const QZMiniAtom* atom) {
  if (!atom || atom->GetExplicitDegree() < QZMiniMaxDegree) return false;
  QZSystem::QZErrorHandler::Warning("%s : atom %u already has %u bonds", operation, atom->GetIdx(),
                                    QZMiniMaxDegree);
  return true;
}

}  // namespace

// The pointers member is in use only in uncompressed mode, so callers must have passed
// RefuseWhenCompressed first.
QZMiniAtom* QZMiniMol::AppendAtom(const char* operation) {
  if (!atoms_.pointers) atoms_.pointers = new std::vector<QZMiniAtom*>;
  std::vector<QZMiniAtom*>& atoms = *atoms_.pointers;
  // Indices are 16-bit; a larger molecule would wrap them and alias earlier atoms.
  if (atoms.size() >= QZMiniMaxAtoms) {
    QZSystem::QZErrorHandler::Warning("%s : a lean molecule holds at most %u atoms", operation,
                                      QZMiniMaxAtoms);
    return nullptr;
  }
  GrowForOneMore(atoms);
  auto* atom = new QZMiniAtom;
  atom->parent_ = this;
  // The index is the atom's slot. Deleted atoms keep their slots, and so count towards the limit
  // until Sweep.
  atom->index_ = static_cast<uint16_t>(atoms.size());
  atoms.push_back(atom);
  return atom;
}

QZAtomBase* QZMiniMol::NewAtom(const QZAtomBase& source) {
  static constexpr char operation[] = "QZMiniMol::NewAtom(const QZAtomBase&)";
  if (RefuseWhenCompressed(operation)) return nullptr;
  QZMiniAtom* atom = AppendAtom(operation);
  if (!atom) return nullptr;
  // Properties that do not fit only cause a warning; the atom is still added.
  if (!atom->CopyProperties(source)) {
    QZSystem::QZErrorHandler::Warning("%s : properties of atom %u do not fit a lean atom",
                                      operation, source.GetIdx());
  }
  if (const QZMolBase* sourceMol = source.GetParent()) {
    float xyz[3] = {0, 0, 0};
    sourceMol->GetCoords(&source, xyz);
    // A position at the origin is not stored, since missing coordinates read as zeros anyway and
    // no record has to be created for them.
    if (xyz[0] != 0 || xyz[1] != 0 || xyz[2] != 0) SetCoords(atom, xyz);
  }
  ClearPerceived();
  return atom;
}

QZAtomBase* QZMiniMol::NewAtom(uint32_t atomicNumber) {
  static constexpr char operation[] = "QZMiniMol::NewAtom(unsigned int)";
  if (RefuseWhenCompressed(operation)) return nullptr;
  // Checked before AppendAtom, so a refused number leaves the molecule unchanged.
  if (atomicNumber > 255) {
    QZSystem::QZErrorHandler::Warning("%s : atomic number %u does not fit a lean atom", operation,
                                      atomicNumber);
    return nullptr;
  }
  QZMiniAtom* atom = AppendAtom(operation);
  if (atom) atom->SetAtomicNum(atomicNumber);
  return atom;
}

QZBondBase* QZMiniMol::NewBond(QZAtomBase* begin, QZAtomBase* end, uint32_t order) {
  static constexpr char operation[] = "QZMiniMol::NewBond()";
  if (RefuseWhenCompressed(operation)) return nullptr;
  QZMiniAtom* first = OwnAtom(begin);
  QZMiniAtom* second = OwnAtom(end);
  // OwnAtom gives null for a foreign atom as well, so begin and end are tested themselves: a null
  // argument is a permitted free end, while an atom from elsewhere is refused.
  if ((begin && (!first || first->IsDeleted())) || (end && (!second || second->IsDeleted()))) {
    return nullptr;
  }
  // One bond cannot appear twice in one threaded list.
  if (first && first == second) return nullptr;
  if (WarnDegreeFull(operation, first) || WarnDegreeFull(operation, second)) return nullptr;
  if (!bonds_.pointers) bonds_.pointers = new std::vector<QZMiniBond*>;
  std::vector<QZMiniBond*>& bonds = *bonds_.pointers;
  if (bonds.size() >= QZMiniMaxBonds) {
    QZSystem::QZErrorHandler::Warning("%s : a lean molecule holds at most %u bonds", operation,
                                      QZMiniMaxBonds);
    return nullptr;
  }
  GrowForOneMore(bonds);
  auto* bond = new QZMiniBond;
  // The atoms' lists name bonds by index, so index and slot are settled before Link threads the
  // bond in.
  bond->index_ = static_cast<uint16_t>(bonds.size());
  bonds.push_back(bond);
  if (first) bond->Link(first, QZMiniBond::End::Begin);
  if (second) bond->Link(second, QZMiniBond::End::End);
  if (order != 0) bond->SetOrder(order);
  ClearPerceived();
  return bond;
}

bool QZMiniMol::DeleteAtom(QZAtomBase* atom) {
  if (RefuseWhenCompressed("QZMiniMol::DeleteAtom()")) return false;
  // The loop below always removes the head of the atom's list, and DeleteBondUnchecked moves
  // firstBond_ on: with bonds 4 and then 1, it goes from 4 to 1 to -1.
  QZMiniAtom* own = OwnAtom(atom);
  if (!own || own->IsDeleted()) return false;
  while (QZMiniBond* bond = BondAt(own->firstBond_)) DeleteBondUnchecked(bond);
  // The object and its slot stay until Sweep, so the other atoms' indices remain valid.
  own->parent_ = nullptr;
  own->firstBond_ = -1;
  ClearPerceived();
  return true;
}

bool QZMiniMol::DeleteBond(QZBondBase* bond) {
  if (RefuseWhenCompressed("QZMiniMol::DeleteBond()")) return false;
  if (!bond || bond->GetParent() != this || bond->IsDeleted()) return false;
  // The record found under the bond's index must be this very object before it is handled as a
  // lean bond.
  QZMiniBond* own = BondAt(static_cast<int16_t>(bond->GetIdx()));
  if (own != bond) return false;
  DeleteBondUnchecked(own);
  return true;
}

// Bonds form one singly linked list per atom, threaded through the bonds, so a bond with two ends
// is unhooked twice. Deleting 3 from the list 5, 3, 1 reads next as 1, walks to 5 and points it at
// 1.
void QZMiniMol::DeleteBondUnchecked(QZMiniBond* bond) {
  const auto index = static_cast<int16_t>(bond->index_);
  for (QZMiniAtom* atom : {bond->begin_, bond->end_}) {
    if (!atom) continue;
    // Read while begin_ and end_ are still set, because the atom decides which of the bond's two
    // links applies.
    const int16_t next = bond->NextFor(atom);
    if (atom->firstBond_ == index) {
      atom->firstBond_ = next;
    } else {
      // The list holds at most degree bonds, which bounds the walk even over a damaged list.
      QZMiniBond* at = BondAt(atom->firstBond_);
      for (uint32_t steps = 0; at && steps < atom->degree_; ++steps) {
        if (at->NextFor(atom) == index) {
          at->SetNextFor(atom, next);
          break;
        }
        at = BondAt(at->NextFor(atom));
      }
    }
    // Lowered only after the walk, which uses the old degree as its bound.
    if (atom->degree_ > 0) --atom->degree_;
  }
  // The links stay: deletion clears the atoms and marks the order byte.
  bond->begin_ = nullptr;
  bond->end_ = nullptr;
  bond->order_ = QZMiniBond::DeletedOrderByte;
  ClearPerceived();
}

// Frees the deleted objects and renumbers the rest in their old order, so pointers to deleted
// atoms or bonds and any remembered indices are void afterwards. A compressed molecule needs
// nothing, as Compress has already skipped its deleted entries.
bool QZMiniMol::Sweep() {
  if (IsCompressed() || !atoms_.pointers) return true;
  // Groups go first, while the deleted atoms and bonds they may point at still exist.
  QZSweepGroups(*this);

  // Old bond index to new; -1 for a dropped bond. Empty when no bond was dropped.
  std::vector<int16_t> newBondIndex;
  if (bonds_.pointers && NumBonds() != bonds_.pointers->size()) {
    std::vector<QZMiniBond*>& bonds = *bonds_.pointers;
    // With bond 1 of four deleted the map becomes 0, -1, 1, 2, so a link to 3 turns into 2.
    newBondIndex.assign(bonds.size(), -1);
    std::vector<QZMiniBond*> kept;
    kept.reserve(bonds.size());
    for (QZMiniBond* bond : bonds) {
      if (bond->IsDeleted()) {
        delete bond;
        continue;
      }
      // Must precede SetIdx, which overwrites the old index used as the key here.
      newBondIndex[bond->index_] = static_cast<int16_t>(kept.size());
      bond->Sweep();
      bond->SetIdx(static_cast<uint32_t>(kept.size()));
      kept.push_back(bond);
    }
    const auto renumber = [&](int16_t& link) {
      // A negative link ends the list and must not be used as a subscript.
      if (link >= 0) link = newBondIndex[link];
    };
    // A separate pass, because a link may name a later bond whose new index was not known in the
    // first one.
    for (QZMiniBond* bond : kept) {
      renumber(bond->nextAtBegin_);
      renumber(bond->nextAtEnd_);
    }
    bonds.swap(kept);
  }

  bool stored = true;
  std::vector<QZMiniAtom*>& atoms = *atoms_.pointers;
  if (NumAtoms() != atoms.size()) {
    std::vector<QZMiniAtom*> kept;
    kept.reserve(atoms.size());
    uint32_t length = 0;
    const float* coords = StoredCoords(length);
    std::vector<float> keptCoords;
    for (QZMiniAtom* atom : atoms) {
      if (atom->IsDeleted()) {
        delete atom;
        continue;
      }
      if (coords) {
        // Uses the old index, so it has to run before SetIdx. With atom 1 of three deleted, atom 2
        // reads slots 6 to 8 and its values land in 3 to 5.
        const size_t at = size_t{atom->index_} * 3;
        for (size_t axis = 0; axis < 3; ++axis) {
          keptCoords.push_back(at + axis < length ? coords[at + axis] : 0.0f);
        }
      }
      atom->Sweep();
      atom->SetIdx(static_cast<uint32_t>(kept.size()));
      kept.push_back(atom);
    }
    atoms.swap(kept);
    // Stored through StoreCoords rather than SetCoords, because no atom has moved and perceived
    // stereo should stay.
    if (coords) stored = StoreCoords(keptCoords.data(), static_cast<uint32_t>(keptCoords.size()));
  }
  if (!newBondIndex.empty()) {
    // Runs even when no atom was dropped, since lost bonds alone shift the indices. After the swap
    // above only surviving atoms are visited.
    for (QZMiniAtom* atom : atoms) {
      if (atom->firstBond_ >= 0) atom->firstBond_ = newBondIndex[atom->firstBond_];
    }
  }
  return stored;
}

}  // namespace QZChem
