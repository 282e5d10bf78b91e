// Molecule merging. The bonds are made between the images of their source ends in the source's
// orientation; the groups and the display styles follow through the maps.
#include "chem/styles/qzmolmerge.h"

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzgroupcopy.h"   // for QZChem::QZCopyGroupsThroughMaps
#include "chem/model/qzgrouplist.h"   // for QZChem::QZDeleteGroupTagData
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/styles/qzstylelist.h"  // for QZChem::QZMergeStyleLists
#include "foundation/qzcontainer.h"   // for QZSystem::QZContainer
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

uint32_t PerceivedBits(const QZMolBase& mol) {
  uint32_t bits = 0;
  for (uint32_t bit = 0; bit < 32; ++bit) {
    if (mol.HasPerceived(1u << bit)) bits |= 1u << bit;
  }
  return bits;
}

}  // namespace

bool QZMergeMolInto(QZMolBase& target, const QZMolBase& source, const char* separator,
                    QZAtomBase** atomMap, QZBondBase** bondMap) {
  std::vector<QZAtomBase*> ownAtomMap;
  std::vector<QZBondBase*> ownBondMap;
  if (!atomMap) {
    ownAtomMap.resize(source.GetMaxAtomIdx());
    atomMap = ownAtomMap.data();
  }
  if (!bondMap) {
    ownBondMap.resize(source.GetMaxBondIdx());
    bondMap = ownBondMap.data();
  }
  for (uint32_t i = 0; i < source.GetMaxAtomIdx(); ++i) atomMap[i] = nullptr;
  for (uint32_t i = 0; i < source.GetMaxBondIdx(); ++i) bondMap[i] = nullptr;

  // The groups and the style list come through the maps below, not as data.
  QZSystem::QZContainer data;
  data.AddDataFrom(source);
  QZDeleteGroupTagData(data);
  QZDeleteStyleList(data);
  target.AddDataFrom(data);

  target.SetEnergy(target.GetEnergy() + source.GetEnergy());
  if (separator) {
    const std::string own = target.GetTitle() ? target.GetTitle() : "";
    const std::string other = source.GetTitle() ? source.GetTitle() : "";
    if (!own.empty() || !other.empty()) target.SetTitle(own + separator + other);
  }
  const uint32_t shared = PerceivedBits(target) & PerceivedBits(source);
  target.ClearPerceived();

  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    QZAtomBase* made = target.NewAtom(atom->GetAtomicNum());
    made->CopyProperties(**atom);
    atomMap[atom->GetIdx()] = made;
  }
  for (QZIterHandle<QZAtomBase> atom(source.GetAtoms()); atom; ++atom) {
    float coords[3] = {0, 0, 0};
    source.GetCoords(*atom, coords);
    target.SetCoords(atomMap[atom->GetIdx()], coords);
  }
  for (QZIterHandle<QZBondBase> bond(source.GetBonds()); bond; ++bond) {
    QZAtomBase* begin = bond->GetBgn() ? atomMap[bond->GetBgn()->GetIdx()] : nullptr;
    QZAtomBase* end = bond->GetEnd() ? atomMap[bond->GetEnd()->GetIdx()] : nullptr;
    if (!begin || !end) continue;
    QZBondBase* made = target.NewBond(begin, end, 0);
    if (!made) continue;
    made->CopyProperties(**bond);
    bondMap[bond->GetIdx()] = made;
  }

  if (shared != 0) target.SetPerceived(shared, true);
  if (target.GetDimension() == 0) target.SetDimension(source.GetDimension());
  QZCopyGroupsThroughMaps(target, source, atomMap, bondMap);
  QZMergeStyleLists(target, source, atomMap);
  return true;
}

bool QZMergeMolIntoUnderscore(QZMolBase& target, const QZMolBase& source, QZAtomBase** atomMap,
                              QZBondBase** bondMap) {
  return QZMergeMolInto(target, source, "_", atomMap, bondMap);
}

}  // namespace QZChem
