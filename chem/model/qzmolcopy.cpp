// QZMolBaseImplCore::CopyFrom: the one place where a molecule of any class, seen only through
// QZMolBase, becomes the content of a graph record.
#include "chem/model/qzmolbaseimplcore.h"

#include <algorithm>  // for std::fill_n

#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzgroupcopy.h"   // for QZChem::QZCopyGroups
#include "chem/model/qzgrouplist.h"   // for QZChem::QZClearGroups
#include "chem/model/qzlivewalks.h"   // for QZChem::QZForEachLiveAtom, QZChem::QZForEachLiveBond
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

// The caller's map, or a scratch one, with bound entries, all null.
template <class T>
class CopyMap {
 public:
  CopyMap(T** callerMap, uint32_t bound)
      : own_(callerMap ? 0 : bound), entries_(callerMap ? callerMap : own_.Data()), bound_(bound) {
    std::fill_n(entries_, bound_, nullptr);
  }
  T** Data() { return entries_; }
  // Entries of a source that numbers outside its own bound are neither kept nor found.
  void Set(uint32_t index, T* entry) {
    if (index < bound_) entries_[index] = entry;
  }
  T* Get(uint32_t index) const { return index < bound_ ? entries_[index] : nullptr; }

 private:
  QZSystem::QZScratchArray<T*> own_;
  T** entries_;
  uint32_t bound_;
};

}  // namespace

bool QZMolBaseImplCore::CopyFrom(const QZMolBase& source, bool copyCoords, bool copyGroups,
                                 QZAtomBase** atomMap, QZBondBase** bondMap) {
  // Clearing first would destroy the source itself.
  if (&source == owner_) return true;
  const uint32_t atomBound = source.GetMaxAtomIdx();
  const uint32_t bondBound = source.GetMaxBondIdx();
  Clear();
  static_cast<QZSystem::QZBase&>(*owner_) = source;
  dimension_ = source.GetDimension();
  energy_ = static_cast<float>(source.GetEnergy());
  const char* title = source.GetTitle();
  title_ = title ? title : "";
  atoms_.reserve(source.NumAtoms());
  bonds_.reserve(source.NumBonds());

  CopyMap<QZAtomBase> newAtoms(atomMap, atomBound);
  QZForEachLiveAtom(source, [&](const QZAtomBase* atom) {
    QZAtomBase* copy = owner_->NewAtom(atom->GetAtomicNum());
    copy->CopyProperties(*atom);
    newAtoms.Set(atom->GetIdx(), copy);
  });

  if (copyCoords && atomBound > 0) {
    QZSystem::QZScratchArray<float> sourceCoords(size_t{atomBound} * 3);
    if (!source.GetCoords(sourceCoords.Data())) std::fill_n(sourceCoords.Data(), sourceCoords.Size(), 0.0f);
    // Every value is written afresh, so a too small array is replaced without copying.
    const uint32_t atomCount = GetMaxAtomIdx();
    if (atomCount >= coords_.Capacity()) {
      coords_.Replace(QZCoordArray::CapacityFor(atomCount));
    } else {
      coords_.ZeroAll();
    }
    for (uint32_t index = 0; index < atomBound; ++index) {
      if (const QZAtomBase* copy = newAtoms.Get(index)) {
        coords_.Store(copy->GetIdx(), &sourceCoords[size_t{index} * 3]);
      }
    }
  }

  CopyMap<QZBondBase> newBonds(bondMap, bondBound);
  QZForEachLiveBond(source, [&](const QZBondBase* bond) {
    QZBondBase* copy = owner_->NewBond(nullptr, nullptr, 0);
    newBonds.Set(bond->GetIdx(), copy);
    copy->CopyProperties(*bond);
  });

  // Each bond gets its begin atom when that atom is visited and its end atom likewise, so every
  // new atom lists its bonds in the order of its source atom's bond list. The new bonds and atoms
  // are this record's own and fresh, so of SetBgn's checks only the deleted mark, which a copy
  // atom takes over from its source, can refuse an end; it is read once per atom.
  QZForEachLiveAtom(source, [&](const QZAtomBase* atom) {
    QZAtomBase* copy = newAtoms.Get(atom->GetIdx());
    if (!copy || copy->IsDeleted()) return;
    QZForEachLiveBond(*atom, [&](const QZBondBase* bond) {
      QZBondBase* newBond = newBonds.Get(bond->GetIdx());
      if (!newBond) return;
      if (!newBond->GetBgn() && bond->GetBgn() == atom) {
        AttachCopiedEnd(newBond, copy, true);
      } else if (!newBond->GetEnd() && bond->GetEnd() == atom) {
        AttachCopiedEnd(newBond, copy, false);
      }
    });
  });

  perceived_ = 0;
  for (uint32_t bit = 0; bit < 32; ++bit) {
    const uint32_t mask = uint32_t{1} << bit;
    if (source.HasPerceived(mask)) perceived_ |= mask;
  }

  if (copyGroups) {
    QZCopyGroups(*owner_, source, newAtoms.Data(), newBonds.Data());
  } else {
    QZClearGroups(*owner_);
  }
  return true;
}

}  // namespace QZChem
