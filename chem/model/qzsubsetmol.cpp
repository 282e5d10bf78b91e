// The subset copy: selection first, so that the predicate is asked before the destination is
// cleared; then atoms, bonds in two passes (to keep every atom's bond order), coordinates, stereo
// and groups through the source-to-copy maps.
#include "chem/model/qzsubsetmol.h"

#include <algorithm>  // for std::fill_n
#include <cstddef>    // for size_t
#include <cstdint>    // for uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzgroupcopy.h"   // for QZChem::QZCopyGroups
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZFixedTag, QZChem::QZStereo
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

// A source-to-copy map indexed by the source's atom (bond) index, null where nothing was made.
template <class T>
class CopyMap {
 public:
  explicit CopyMap(uint32_t size) : size_(size), entries_(size) {
    std::fill_n(entries_.Data(), size, nullptr);
  }
  T* Of(const T* original) const {
    return original && original->GetIdx() < size_ ? entries_[original->GetIdx()] : nullptr;
  }
  void Set(const T* original, T* copy) { entries_[original->GetIdx()] = copy; }
  T* const* Data() { return entries_.Data(); }

 private:
  uint32_t size_;
  QZScratchArray<T*> entries_;
};

// The first neighbour of atom, in its bond order, that was copied and is not other.
QZAtomBase* FirstCopiedNeighbour(const QZAtomBase& atom, const QZAtomBase* other,
                                 const CopyMap<QZAtomBase>& atomMap) {
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (*neighbour != other && atomMap.Of(*neighbour)) return *neighbour;
  }
  return nullptr;
}

// Tetrahedral stereo read through the copied neighbours and set through their copies, so the value
// survives whatever neighbours were left out; with fewer than three it cannot be expressed.
void CopyAtomStereo(const QZAtomBase& original, QZAtomBase& copy,
                    const CopyMap<QZAtomBase>& atomMap) {
  std::vector<QZAtomBase*> originalRefs;
  std::vector<QZAtomBase*> copyRefs;
  for (QZIterHandle<QZAtomBase> neighbour(original.GetAtoms()); neighbour; ++neighbour) {
    if (QZAtomBase* mapped = atomMap.Of(*neighbour)) {
      originalRefs.push_back(*neighbour);
      copyRefs.push_back(mapped);
    }
  }
  if (copyRefs.size() >= 3) {
    const uint32_t value = original.GetStereo(originalRefs, QZStereo::Tetrahedral);
    if (value != QZStereo::None && copy.SetStereo(copyRefs, QZStereo::Tetrahedral, value)) return;
  }
  copy.DeleteData(QZFixedTag::AtomStereo);
}

void CopyBondStereo(const QZBondBase& original, QZBondBase& copy,
                    const CopyMap<QZAtomBase>& atomMap) {
  QZAtomBase* begin = original.GetBgn();
  QZAtomBase* end = original.GetEnd();
  QZAtomBase* beginRef = begin ? FirstCopiedNeighbour(*begin, end, atomMap) : nullptr;
  QZAtomBase* endRef = end ? FirstCopiedNeighbour(*end, begin, atomMap) : nullptr;
  if (beginRef && endRef) {
    const uint32_t value = original.GetStereo({beginRef, endRef}, QZStereo::CisTrans);
    if (value != QZStereo::None &&
        copy.SetStereo({atomMap.Of(beginRef), atomMap.Of(endRef)}, QZStereo::CisTrans, value)) {
      return;
    }
  }
  copy.DeleteData(QZFixedTag::BondStereo);
}

}  // namespace

void QZCopyMolHeader(QZMolBase& destination, const QZMolBase& source) {
  if (&destination == &source) return;
  static_cast<QZSystem::QZBase&>(destination) = source;
  destination.SetTitle(source.GetTitle());
  destination.SetRxn(source.IsRxn());
  destination.SetDimension(source.GetDimension());
}

bool QZSubsetMol(QZMolBase& destination, const QZMolBase& source,
                 const QZSystem::QZUnaryPredicate<QZAtomBase>& accepts) {
  // Clearing the destination would clear the source as well.
  if (&destination == &source) return false;

  const uint32_t maxAtomIdx = source.GetMaxAtomIdx();
  const uint32_t maxBondIdx = source.GetMaxBondIdx();
  QZScratchArray<const QZAtomBase*> atoms(maxAtomIdx);
  QZScratchArray<const QZBondBase*> bonds(maxBondIdx);
  uint32_t numAtoms = 0;
  uint32_t numBonds = 0;
  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom && numAtoms < maxAtomIdx; ++atom) {
    if (accepts(**atom)) atoms[numAtoms++] = *atom;
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond && numBonds < maxBondIdx; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (begin && end && accepts(*begin) && accepts(*end)) bonds[numBonds++] = *bond;
  }
  CopyMap<QZAtomBase> atomMap(maxAtomIdx);
  CopyMap<QZBondBase> bondMap(maxBondIdx);
  QZScratchArray<float> sourceCoords(size_t(maxAtomIdx) * 3);
  source.GetCoords(sourceCoords.Data());

  destination.Clear();
  QZCopyMolHeader(destination, source);
  for (uint32_t i = 0; i < numAtoms; ++i) atomMap.Set(atoms[i], destination.NewAtom(*atoms[i]));

  // The bonds are made without atoms and attached atom by atom, so that each copy lists its bonds
  // in the order of its source atom.
  for (uint32_t i = 0; i < numBonds; ++i) {
    const QZBondBase* bond = bonds[i];
    if (!atomMap.Of(bond->GetBgn()) || !atomMap.Of(bond->GetEnd())) continue;
    QZBondBase* copy = destination.NewBond(nullptr, nullptr, 0);
    if (!copy) continue;
    bondMap.Set(bond, copy);
    copy->CopyProperties(*bond);
  }
  for (uint32_t i = 0; i < numAtoms; ++i) {
    const QZAtomBase* atom = atoms[i];
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZBondBase* copy = bondMap.Of(*bond);
      if (!copy) continue;
      if (!copy->GetBgn() && bond->GetBgn() == atom) {
        copy->SetBgn(atomMap.Of(atom));
      } else if (!copy->GetEnd() && bond->GetEnd() == atom) {
        copy->SetEnd(atomMap.Of(atom));
      }
    }
  }

  const uint32_t destinationMax = destination.GetMaxAtomIdx();
  QZScratchArray<float> coords(size_t(destinationMax) * 3);
  std::fill_n(coords.Data(), size_t(destinationMax) * 3, 0.0f);
  for (uint32_t i = 0; i < numAtoms; ++i) {
    const QZAtomBase* copy = atomMap.Of(atoms[i]);
    if (!copy || copy->GetIdx() >= destinationMax) continue;
    for (int axis = 0; axis < 3; ++axis) {
      const size_t from = 3 * size_t(atoms[i]->GetIdx()) + axis;
      coords[3 * size_t(copy->GetIdx()) + axis] = sourceCoords[from];
    }
  }
  destination.SetCoords(coords.Data());

  for (uint32_t i = 0; i < numAtoms; ++i) {
    QZAtomBase* copy = atomMap.Of(atoms[i]);
    if (copy && atoms[i]->HasStereoSpecified(QZStereo::Any)) {
      CopyAtomStereo(*atoms[i], *copy, atomMap);
    }
  }
  for (uint32_t i = 0; i < numBonds; ++i) {
    QZBondBase* copy = bondMap.Of(bonds[i]);
    if (copy && bonds[i]->HasStereoSpecified(QZStereo::Any)) {
      CopyBondStereo(*bonds[i], *copy, atomMap);
    }
  }
  destination.ClearPerceived();
  QZCopyGroups(destination, source, atomMap.Data(), bondMap.Data());
  return true;
}

}  // namespace QZChem
