// Rebuilding a conformer's groups from another molecule through the atom-walk correspondence.
#include "chem/model/qzconfgroups.h"

#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzgroup.h"       // for QZChem::QZGroupBase
#include "chem/model/qzgroupcopy.h"   // for QZChem::QZCopyGroups
#include "chem/model/qzgrouplist.h"   // for QZChem::QZClearGroups
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

using QZSystem::QZIterHandle;

// Pairs the atoms of source and target by their position in the two atom walks and the bonds by
// their paired ends, then lets QZCopyGroups translate the group members through the two tables.
// The tables are indexed by source's indices and hold target's atoms and bonds; a null entry means
// there is no counterpart.
bool QZRebuildGroupsInOrder(QZMolBase& target, const QZMolBase& source) {
  {
    std::unique_ptr<QZSystem::QZIterBase<QZGroupBase>> groups(source.GetGroups());
    if (!groups->IsValid()) return QZClearGroups(target);
  }
  const uint32_t atomBound = source.GetMaxAtomIdx();
  const uint32_t bondBound = source.GetMaxBondIdx();
  QZSystem::QZScratchArray<QZAtomBase*> atomMap(atomBound);
  QZSystem::QZScratchArray<QZBondBase*> bondMap(bondBound);
  // Entries that the walks below do not reach must read as null, such as unused indices.
  for (size_t i = 0; i < atomBound; ++i) atomMap[i] = nullptr;
  for (size_t i = 0; i < bondBound; ++i) bondMap[i] = nullptr;

  QZIterHandle<QZAtomBase> mine(target.GetAtoms());
  // Position counts here, not index: source indices 0, 2, 5 against target indices 0, 1, 2 fill
  // entries 0, 2 and 5. The shorter walk ends the pairing.
  for (QZIterHandle<QZAtomBase> theirs(source.GetAtoms()); theirs && mine; ++theirs, ++mine) {
    if (theirs->GetIdx() < atomBound) atomMap[theirs->GetIdx()] = *mine;
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    if (!begin || !end || bond->GetIdx() >= bondBound) continue;
    if (begin->GetIdx() >= atomBound || end->GetIdx() >= atomBound) continue;
    QZAtomBase* mappedBegin = atomMap[begin->GetIdx()];
    QZAtomBase* mappedEnd = atomMap[end->GetIdx()];
    // Looking the bond up by its ends makes target's bond order and bond indices irrelevant.
    if (mappedBegin && mappedEnd) bondMap[bond->GetIdx()] = target.GetBond(mappedBegin, mappedEnd);
  }
  return QZCopyGroups(target, source, atomMap.Data(), bondMap.Data());
}

}  // namespace QZChem
