// Flood fills over live bonds (components) and over ring bonds (ring systems), with a work list
// instead of recursion.
#include "chem/model/qzcomponents.h"

#include <algorithm>  // for std::fill_n
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Which bonds a fill crosses; a ring-system fill also starts only at ring atoms.
enum class BondWalk { AllBonds, RingBonds };

// Gives label to every atom reachable from start through the bonds of the walk whose entry is still
// 0. An atom may sit on the list more than once; it is labelled when first taken.
void FloodFill(QZAtomBase* start, uint32_t label, BondWalk walk, uint32_t* labels,
               uint32_t maxAtomIdx, std::vector<QZAtomBase*>& work) {
  work.assign(1, start);
  while (!work.empty()) {
    QZAtomBase* atom = work.back();
    work.pop_back();
    if (labels[atom->GetIdx()] != 0) continue;
    labels[atom->GetIdx()] = label;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (walk == BondWalk::RingBonds && !bond->IsInRing()) continue;
      QZAtomBase* far = bond->GetNbr(atom);
      if (far && far->GetIdx() < maxAtomIdx && labels[far->GetIdx()] == 0) work.push_back(far);
    }
  }
}

uint32_t Label(const QZMolBase& mol, uint32_t* labels, BondWalk walk) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  std::fill_n(labels, maxAtomIdx, 0u);
  uint32_t count = 0;
  std::vector<QZAtomBase*> work;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() >= maxAtomIdx || labels[atom->GetIdx()] != 0) continue;
    if (walk == BondWalk::RingBonds && !atom->IsInRing()) continue;
    FloodFill(*atom, ++count, walk, labels, maxAtomIdx, work);
  }
  return count;
}

}  // namespace

uint32_t QZDetermineComponents(const QZMolBase& mol, uint32_t* labels) {
  return Label(mol, labels, BondWalk::AllBonds);
}

uint32_t QZDetermineRingSystems(const QZMolBase& mol, uint32_t* labels) {
  return Label(mol, labels, BondWalk::RingBonds);
}

}  // namespace QZChem
