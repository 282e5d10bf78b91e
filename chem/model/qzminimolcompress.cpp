// QZMiniMol: switching between the editable pointer vectors and the packed value arrays, and the
// copy of a compressed molecule, which stays compressed.
#include <algorithm>  // for std::fill_n
#include <cstddef>    // for size_t
#include <vector>     // for std::vector

#include "chem/model/qzgroup.h"         // for QZChem::QZGroupBase, QZChem::QZIsMDLStereoGroup
#include "chem/model/qzgroupcopy.h"     // for QZChem::QZCopyGroups
#include "chem/model/qzgrouplist.h"     // for QZChem::QZGetLiveGroups
#include "chem/model/qzminimol.h"       // for QZChem::QZMiniMol
#include "chem/model/qzmoltags.h"       // for QZChem::QZFixedTag
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzscratch.h"       // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

// Atom maps from the current atom indices to the atoms of the new storage.
class AtomMap {
 public:
  explicit AtomMap(uint32_t bound) : entries_(bound) {
    std::fill_n(entries_.Data(), bound, nullptr);
  }
  QZAtomBase* const* Data() { return entries_.Data(); }
  void Set(uint32_t index, QZMiniAtom* atom) { entries_[index] = atom; }
  QZMiniAtom* Get(uint32_t index) const { return static_cast<QZMiniAtom*>(entries_[index]); }

 private:
  QZSystem::QZScratchArray<QZAtomBase*> entries_;
};

}  // namespace

void QZMiniMol::RemapGroupsForMode(QZAtomBase* const* atomMap) {
  if (!FindGroupList()) return;
  // A group whose members are all deleted is not live, but it still points at them: the copy
  // below replaces the whole list, so that no group outlives the storage.
  const std::vector<QZGroupBase*> groups = QZGetLiveGroups(*this);
  bool groupsLost = false;
  bool bondsLost = false;
  const QZIsMDLStereoGroup isStereoGroup;
  for (QZGroupBase* group : groups) {
    if (!isStereoGroup(*group)) {
      group->SetBoolData(QZFixedTag::Deleted, true);
      groupsLost = true;
    } else if (group->NumBonds() > 0) {
      bondsLost = true;
    }
  }
  if (groupsLost)
    QZSystem::QZErrorHandler::Warning("QZGroup information will be lost: %s", GetTitle());
  if (bondsLost) {
    QZSystem::QZErrorHandler::Warning("QZGroup bond information will be lost: %s", GetTitle());
  }
  // Without a bond map the remaining groups keep only their atoms.
  QZCopyGroups(*this, *this, atomMap, nullptr);
}

bool QZMiniMol::Compress() {
  if (IsCompressed()) return true;
  AtomMap atomMap(GetMaxAtomIdx());
  std::vector<QZMiniAtom>* atomValues = nullptr;
  std::vector<QZMiniBond>* bondValues = nullptr;
  if (NumAtoms() != 0) {
    const std::vector<QZMiniAtom*>& atoms = *atoms_.pointers;
    // Reserved once: the value array never grows again, so the atoms' addresses stay put.
    atomValues = new std::vector<QZMiniAtom>;
    atomValues->reserve(atoms.size());
    for (const QZMiniAtom* atom : atoms) {
      if (atom->IsDeleted()) continue;
      QZMiniAtom& copy = atomValues->emplace_back(*atom);
      copy.Sweep();
      copy.SetIdx(static_cast<uint32_t>(atomValues->size() - 1));
      copy.degree_ = 0;
      atomMap.Set(atom->index_, &copy);
    }
    uint32_t length = 0;
    if (const float* coords = StoredCoords(length); coords && atomValues->size() != atoms.size()) {
      std::vector<float> kept(atomValues->size() * 3, 0.0f);
      for (const QZMiniAtom* atom : atoms) {
        const QZMiniAtom* copy = atomMap.Get(atom->index_);
        if (!copy) continue;
        for (size_t axis = 0; axis < 3; ++axis) {
          const size_t from = size_t{atom->index_} * 3 + axis;
          kept[size_t{copy->index_} * 3 + axis] = from < length ? coords[from] : 0.0f;
        }
      }
      StoreCoords(kept.data(), static_cast<uint32_t>(kept.size()));
    }
    if (NumBonds() != 0) {
      const std::vector<QZMiniBond*>& bonds = *bonds_.pointers;
      bondValues = new std::vector<QZMiniBond>;
      bondValues->reserve(bonds.size());
      for (const QZMiniBond* bond : bonds) {
        if (bond->IsDeleted()) continue;
        QZMiniBond& copy = bondValues->emplace_back(*bond);
        copy.SetIdx(static_cast<uint32_t>(bondValues->size() - 1));
        // A bond may have a free end.
        if (bond->begin_) copy.Link(atomMap.Get(bond->begin_->index_), QZMiniBond::End::Begin);
        if (bond->end_) copy.Link(atomMap.Get(bond->end_->index_), QZMiniBond::End::End);
      }
    }
  } else if (uint32_t length = 0; StoredCoords(length)) {
    // Values of atoms that are all gone would come back as the next new atoms' coordinates.
    StoreCoords(nullptr, 0);
  }
  // The groups point at the old atoms, which go with the old storage.
  RemapGroupsForMode(atomMap.Data());
  ReleaseStorage();
  flags_ |= CompressedBit;
  atoms_.values = atomValues;
  bonds_.values = bondValues;
  return true;
}

bool QZMiniMol::UnCompress() {
  if (!IsCompressed()) return true;
  AtomMap atomMap(GetMaxAtomIdx());
  std::vector<QZMiniAtom*>* atomPointers = nullptr;
  std::vector<QZMiniBond*>* bondPointers = nullptr;
  if (atoms_.values) {
    atomPointers = new std::vector<QZMiniAtom*>;
    atomPointers->reserve(atoms_.values->size());
    for (const QZMiniAtom& atom : *atoms_.values) {
      auto* copy = new QZMiniAtom(atom);
      copy->degree_ = 0;
      atomPointers->push_back(copy);
      atomMap.Set(atom.index_, copy);
    }
  }
  if (bonds_.values) {
    bondPointers = new std::vector<QZMiniBond*>;
    bondPointers->reserve(bonds_.values->size());
    for (const QZMiniBond& bond : *bonds_.values) {
      auto* copy = new QZMiniBond(bond);
      bondPointers->push_back(copy);
      if (bond.begin_) copy->Link(atomMap.Get(bond.begin_->index_), QZMiniBond::End::Begin);
      if (bond.end_) copy->Link(atomMap.Get(bond.end_->index_), QZMiniBond::End::End);
    }
  }
  RemapGroupsForMode(atomMap.Data());
  ReleaseStorage();
  flags_ &= ~CompressedBit;
  atoms_.pointers = atomPointers;
  bonds_.pointers = bondPointers;
  return true;
}

void QZMiniMol::CopyCompressed(const QZMiniMol& source) {
  AtomMap atomMap(source.GetMaxAtomIdx());
  atoms_.values = nullptr;
  bonds_.values = nullptr;
  if (source.atoms_.values) {
    atoms_.values = new std::vector<QZMiniAtom>;
    atoms_.values->reserve(source.atoms_.values->size());
    for (const QZMiniAtom& atom : *source.atoms_.values) {
      QZMiniAtom& copy = atoms_.values->emplace_back(atom);
      copy.parent_ = this;
      copy.degree_ = 0;
      atomMap.Set(atom.index_, &copy);
    }
    if (source.GetDimension() != 0) SetDimension(source.GetDimension());
  }
  if (source.bonds_.values) {
    bonds_.values = new std::vector<QZMiniBond>;
    bonds_.values->reserve(source.bonds_.values->size());
    for (const QZMiniBond& bond : *source.bonds_.values) {
      QZMiniBond& copy = bonds_.values->emplace_back(bond);
      if (bond.begin_) copy.Link(atomMap.Get(bond.begin_->index_), QZMiniBond::End::Begin);
      if (bond.end_) copy.Link(atomMap.Get(bond.end_->index_), QZMiniBond::End::End);
    }
  }
  QZCopyGroups(*this, source, atomMap.Data(), nullptr);
}

}  // namespace QZChem
