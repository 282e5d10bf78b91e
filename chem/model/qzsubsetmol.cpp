// The subset copy: selection first, so that the predicate is asked before the destination is
// cleared; then atoms, bonds in two passes (to keep every atom's bond order), coordinates, stereo
// and groups through the source-to-copy maps. The part copier sorts every part's atoms and bonds
// once and keeps its maps across copies, so that each copy costs its part only.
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

// A source-to-copy map over entries indexed by the source's atom (bond) index, null where nothing
// was made. It does not own the entries, so that a part copier can keep one set across copies.
template <class T>
class CopyMap {
 public:
  CopyMap(T** entries, uint32_t size) : entries_(entries), size_(size) {}
  T* Of(const T* original) const {
    return original && original->GetIdx() < size_ ? entries_[original->GetIdx()] : nullptr;
  }
  void Set(const T* original, T* copy) { entries_[original->GetIdx()] = copy; }
  T* const* Data() const { return entries_; }

 private:
  T** entries_;
  uint32_t size_;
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

// Copies the listed atoms and bonds of source (each in source order, every bond between two listed
// atoms) into the cleared destination through maps that are all null on entry.
void CopySelection(QZMolBase& destination, const QZMolBase& source,
                   const QZAtomBase* const* atoms, uint32_t numAtoms,
                   const QZBondBase* const* bonds, uint32_t numBonds,
                   CopyMap<QZAtomBase>& atomMap, CopyMap<QZBondBase>& bondMap) {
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

  // The source's coordinates are read atom by atom: reading them all would cost the whole
  // molecule for every part copied out of it.
  const uint32_t destinationMax = destination.GetMaxAtomIdx();
  QZScratchArray<float> coords(size_t(destinationMax) * 3);
  std::fill_n(coords.Data(), size_t(destinationMax) * 3, 0.0f);
  for (uint32_t i = 0; i < numAtoms; ++i) {
    const QZAtomBase* copy = atomMap.Of(atoms[i]);
    if (!copy || copy->GetIdx() >= destinationMax) continue;
    source.GetCoords(atoms[i], coords.Data() + 3 * size_t(copy->GetIdx()));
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
  QZScratchArray<QZAtomBase*> atomEntries(maxAtomIdx);
  QZScratchArray<QZBondBase*> bondEntries(maxBondIdx);
  std::fill_n(atomEntries.Data(), maxAtomIdx, nullptr);
  std::fill_n(bondEntries.Data(), maxBondIdx, nullptr);
  CopyMap<QZAtomBase> atomMap(atomEntries.Data(), maxAtomIdx);
  CopyMap<QZBondBase> bondMap(bondEntries.Data(), maxBondIdx);
  CopySelection(destination, source, atoms.Data(), numAtoms, bonds.Data(), numBonds, atomMap,
                bondMap);
  return true;
}

QZPartCopier::QZPartCopier(const QZMolBase& source, const uint32_t* parts, uint32_t count)
    : source_(source),
      atoms_(count),
      bonds_(count),
      atomEntries_(source.GetMaxAtomIdx(), nullptr),
      bondEntries_(source.GetMaxBondIdx(), nullptr) {
  const uint32_t maxAtomIdx = source.GetMaxAtomIdx();
  const auto partOf = [&](const QZAtomBase* atom) -> uint32_t {
    return atom && atom->GetIdx() < maxAtomIdx ? parts[atom->GetIdx()] : 0;
  };
  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    const uint32_t part = partOf(*atom);
    if (part >= 1 && part <= count) atoms_[part - 1].push_back(*atom);
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    const uint32_t part = partOf(bond->GetBgn());
    if (part >= 1 && part <= count && partOf(bond->GetEnd()) == part) {
      bonds_[part - 1].push_back(*bond);
    }
  }
}

bool QZPartCopier::Copy(QZMolBase& destination, uint32_t part) {
  if (&destination == &source_) return false;
  static const std::vector<const QZAtomBase*> noAtoms;
  static const std::vector<const QZBondBase*> noBonds;
  const bool known = part >= 1 && part <= atoms_.size();
  const std::vector<const QZAtomBase*>& atoms = known ? atoms_[part - 1] : noAtoms;
  const std::vector<const QZBondBase*>& bonds = known ? bonds_[part - 1] : noBonds;
  CopyMap<QZAtomBase> atomMap(atomEntries_.data(), static_cast<uint32_t>(atomEntries_.size()));
  CopyMap<QZBondBase> bondMap(bondEntries_.data(), static_cast<uint32_t>(bondEntries_.size()));
  CopySelection(destination, source_, atoms.data(), static_cast<uint32_t>(atoms.size()),
                bonds.data(), static_cast<uint32_t>(bonds.size()), atomMap, bondMap);
  // Only this part's entries were set: clearing them readies the maps for the next part.
  for (const QZAtomBase* atom : atoms) atomMap.Set(atom, nullptr);
  for (const QZBondBase* bond : bonds) bondMap.Set(bond, nullptr);
  return true;
}

}  // namespace QZChem
