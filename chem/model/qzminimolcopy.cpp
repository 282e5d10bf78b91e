// QZMiniMol::CopyFrom: any molecule, seen through QZMolBase, becomes the content of a lean
// molecule, compacted in the source's iteration order, with coordinates, flags, stereo and groups.
#include <algorithm>  // for std::fill_n, std::any_of
#include <cstddef>    // for size_t
#include <vector>     // for std::vector

#include "chem/model/qzgroupcopy.h"     // for QZChem::QZCopyGroups
#include "chem/model/qzminilimits.h"    // for QZChem::QZMiniMaxAtoms and the other limits
#include "chem/model/qzminimol.h"       // for QZChem::QZMiniMol
#include "chem/model/qzmoltags.h"       // for QZChem::QZStereo
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"       // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

template <class T>
class ZeroedScratch : public QZSystem::QZScratchArray<T> {
 public:
  explicit ZeroedScratch(size_t count) : QZSystem::QZScratchArray<T>(count) {
    std::fill_n(this->Data(), count, T{});
  }
  // Entries of a source that numbers outside its own bound are neither kept nor found.
  void Put(uint32_t index, T value) {
    if (index < this->Size()) (*this)[index] = value;
  }
  T Find(uint32_t index) const { return index < this->Size() ? (*this)[index] : T{}; }
};

// Whether the source fits the 16-bit records; warns with the first limit it exceeds.
bool FitsLeanLimits(const QZMolBase& source) {
  constexpr char operation[] = "QZMiniMol::CopyFrom()";
  if (source.NumAtoms() > QZMiniMaxAtoms) {
    QZSystem::QZErrorHandler::Warning("%s : %u atoms exceed the lean molecule's %u", operation,
                                      source.NumAtoms(), QZMiniMaxAtoms);
    return false;
  }
  if (source.NumBonds() > QZMiniMaxBonds) {
    QZSystem::QZErrorHandler::Warning("%s : %u bonds exceed the lean molecule's %u", operation,
                                      source.NumBonds(), QZMiniMaxBonds);
    return false;
  }
  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    if (atom->GetExplicitDegree() > QZMiniMaxDegree) {
      QZSystem::QZErrorHandler::Warning("%s : atom %u has %u bonds, more than a lean atom's %u",
                                        operation, atom->GetIdx(), atom->GetExplicitDegree(),
                                        QZMiniMaxDegree);
      return false;
    }
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    if (bond->GetBgn() && bond->GetBgn() == bond->GetEnd()) {
      QZSystem::QZErrorHandler::Warning("%s : bond %u joins atom %u to itself", operation,
                                        bond->GetIdx(), bond->GetBgn()->GetIdx());
      return false;
    }
  }
  return true;
}

// The first neighbour of atom other than partner, or null.
QZAtomBase* OtherNeighbour(const QZAtomBase* atom, const QZAtomBase* partner) {
  if (!atom) return nullptr;
  for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
    if (*neighbour != partner) return *neighbour;
  }
  return nullptr;
}

}  // namespace

bool QZMiniMol::CopyFrom(const QZMolBase& source) {
  // Releasing the storage first would destroy the source itself.
  if (&source == this) return true;
  if (!FitsLeanLimits(source)) return false;
  ReleaseStorage();
  ReplaceData(source);
  const bool leanSource = source.GetDataType() == GetDataType();
  // The copied store is laid out by the source's indices (deleted atoms included), and a record
  // that another class carries along is not that molecule's energy or dimension.
  DropCopiedRecord(!leanSource);
  const char* title = source.GetTitle();
  title_ = title ? title : "";
  const uint32_t atomCount = source.NumAtoms();
  if (atomCount == 0) return true;

  flags_ &= ~CompressedBit;
  atoms_.pointers = new std::vector<QZMiniAtom*>;
  bonds_.pointers = new std::vector<QZMiniBond*>;
  atoms_.pointers->reserve(atomCount);
  ZeroedScratch<QZAtomBase*> atomMap(source.GetMaxAtomIdx());
  ZeroedScratch<QZBondBase*> bondMap(source.GetMaxBondIdx());
  ZeroedScratch<float> coords(size_t{atomCount} * 3);

  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    const auto index = static_cast<uint32_t>(atoms_.pointers->size());
    auto* copy = new QZMiniAtom;
    if (!copy->CopyProperties(**atom)) {
      QZSystem::QZErrorHandler::Warning(
          "QZMiniMol::CopyFrom() : properties of atom %u do not fit a lean atom", atom->GetIdx());
    }
    copy->parent_ = this;
    copy->SetIdx(index);
    atoms_.pointers->push_back(copy);
    atomMap.Put(atom->GetIdx(), copy);
    source.GetCoords(*atom, &coords[size_t{index} * 3]);
  }
  if (std::any_of(coords.Data(), coords.Data() + coords.Size(), [](float v) { return v != 0; })) {
    SetCoords(coords.Data());
  }

  bonds_.pointers->reserve(source.NumBonds());
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    auto* copy = new QZMiniBond;
    copy->CopyProperties(**bond);
    copy->SetIdx(static_cast<uint32_t>(bonds_.pointers->size()));
    bonds_.pointers->push_back(copy);
    // A free end stays free; an end whose atom was not copied as well.
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (auto* atom = static_cast<QZMiniAtom*>(begin ? atomMap.Find(begin->GetIdx()) : nullptr)) {
      copy->Link(atom, QZMiniBond::End::Begin);
    }
    if (auto* atom = static_cast<QZMiniAtom*>(end ? atomMap.Find(end->GetIdx()) : nullptr)) {
      copy->Link(atom, QZMiniBond::End::End);
    }
    bondMap.Put(bond->GetIdx(), copy);
  }

  flags_ = 0;
  for (uint32_t bit = 0; bit < 32; ++bit) {
    const uint32_t mask = uint32_t{1} << bit;
    if (source.HasPerceived(mask)) flags_ |= mask;
  }
  flags_ &= ~CompressedBit;

  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    if (!atom->HasStereoSpecified(QZStereo::Any)) continue;
    std::vector<QZAtomBase*> neighbours;
    std::vector<QZAtomBase*> mappedNeighbours;
    for (QZIterHandle<QZAtomBase> neighbour(atom->GetAtoms()); neighbour; ++neighbour) {
      neighbours.push_back(*neighbour);
      mappedNeighbours.push_back(atomMap.Find(neighbour->GetIdx()));
    }
    const uint32_t value = atom->GetStereo(neighbours, QZStereo::Tetrahedral);
    if (QZAtomBase* copy = atomMap.Find(atom->GetIdx())) {
      // The value that came with the generic data is relative to the source's bond list, which
      // the copy threads in another order.
      copy->SetStereo({}, QZStereo::Tetrahedral, QZStereo::None);
      copy->SetStereo(mappedNeighbours, QZStereo::Tetrahedral, value);
    }
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    if (!bond->HasStereoSpecified(QZStereo::Any)) continue;
    QZAtomBase* first = OtherNeighbour(bond->GetBgn(), bond->GetEnd());
    QZAtomBase* second = OtherNeighbour(bond->GetEnd(), bond->GetBgn());
    QZBondBase* copy = bondMap.Find(bond->GetIdx());
    QZAtomBase* mappedFirst = first ? atomMap.Find(first->GetIdx()) : nullptr;
    QZAtomBase* mappedSecond = second ? atomMap.Find(second->GetIdx()) : nullptr;
    if (copy) copy->SetStereo({}, QZStereo::CisTrans, QZStereo::None);
    if (!copy || !mappedFirst || !mappedSecond) {
      QZSystem::QZErrorHandler::Warning("failed to set bond stereochem in QZMiniMol");
      continue;
    }
    const uint32_t value = bond->GetStereo({first, second}, QZStereo::CisTrans);
    copy->SetStereo({mappedFirst, mappedSecond}, QZStereo::CisTrans, value);
  }

  QZCopyGroups(*this, source, atomMap.Data(), bondMap.Data());
  if (source.GetDimension() != 0) SetDimension(source.GetDimension());
  // A lean source keeps its energy in the generic data copied above; any other keeps it in a
  // field, which would otherwise be lost.
  if (!leanSource && source.GetEnergy() != 0) {
    SetEnergy(source.GetEnergy());
  }
  return true;
}

}  // namespace QZChem
