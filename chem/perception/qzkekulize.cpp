// Kekule form: integer types to orders, which atoms on aromatic bonds need a double bond, and the
// orders that the Kekule core chooses written back.
#include "chem/perception/qzkekulize.h"

#include <cstdint>           // for int32_t, uint8_t, uint32_t
#include <initializer_list>  // for std::initializer_list

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZPerceived
#include "chem/perception/qzkekulebonds.h"  // for QZChem::QZSolveKekuleBonds
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"           // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

constexpr uint32_t NoTarget = 0;

// The valence an atom reaches with its double bond, from its element and charge; valence is its
// current one with the aromatic bonds counted single, which picks the hypervalent states of N, P
// and S. NoTarget for elements and charges that never take one.
uint32_t KekuleTargetValence(uint32_t atomicNumber, int charge, uint32_t valence) {
  switch (atomicNumber) {
    case 5:
    case 13:
    case 31:
    case 49:
    case 53:
    case 81:
      return charge == 0 ? 3 : NoTarget;
    case 6:
    case 14:
    case 32:
    case 50:
    case 82:
      return charge == 0 ? 4 : (charge == -1 || charge == 1) ? 3 : NoTarget;
    case 7:
    case 15:
    case 51:
    case 83:
      if (charge == -1) return 2;
      if (charge == 1) return 4;
      return charge == 0 ? (valence <= 3 ? 3 : 5) : NoTarget;
    case 8:
      return charge == 0 ? 2 : charge == 1 ? 3 : NoTarget;
    case 16:
    case 34:
    case 52:
    case 84:
      if (charge == -1 || charge == 1) return 3;
      if (charge != 0) return NoTarget;
      return valence <= 2 ? 2 : valence <= 4 ? 4 : 6;
    case 33:
      return charge == 0 || charge == 1 ? 3 : charge == -1 ? 2 : NoTarget;
    default:
      return NoTarget;
  }
}

bool NeedsDoubleBond(const QZAtomBase& atom) {
  const uint32_t valence = atom.GetValence();
  const uint32_t target = KekuleTargetValence(atom.GetAtomicNum(), atom.GetFormalCharge(), valence);
  return target != NoTarget && valence < target;
}

}  // namespace

bool QZKekulize(QZMolBase& mol) {
  const uint32_t atomCount = mol.GetMaxAtomIdx();
  const uint32_t bondCount = mol.GetMaxBondIdx();
  QZScratchArray<QZBondBase*> candidates(bondCount);
  QZScratchArray<int32_t> need(atomCount);
  QZScratchArray<int32_t> settled(bondCount);
  QZScratchArray<uint8_t> orders(bondCount);
  for (uint32_t i = 0; i < bondCount; ++i) {
    candidates[i] = nullptr;
    settled[i] = 0;
    orders[i] = 0;
  }
  for (uint32_t i = 0; i < atomCount; ++i) need[i] = -1;

  // Setting an order clears these perceived bits in the molecule; the form leaves them as found.
  const bool aromaticity = mol.HasPerceived(QZPerceived::Aromaticity);
  const bool bondStereo = mol.HasPerceived(QZPerceived::BondStereo);
  auto restorePerceived = [&] {
    mol.SetPerceived(QZPerceived::Aromaticity, aromaticity);
    mol.SetPerceived(QZPerceived::BondStereo, bondStereo);
  };

  bool anyAromatic = false;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t index = bond->GetIdx();
    const uint32_t type = bond->GetIntType();
    if (type < 1 || type > QZBondOrder::Aromatic) {
      QZSystem::QZErrorHandler::Warning("QZKekulize invalid integer bond type!");
      restorePerceived();
      return false;
    }
    bond->SetOrder(type == QZBondOrder::Aromatic ? 1 : type);
    if (index >= bondCount) continue;
    if (type != QZBondOrder::Aromatic) {
      orders[index] = static_cast<uint8_t>(type);
      settled[index] = 1;
      continue;
    }
    anyAromatic = true;
    candidates[index] = *bond;
    orders[index] = 1;
    for (const QZAtomBase* end : {bond->GetBgn(), bond->GetEnd()}) {
      if (end && end->GetIdx() < atomCount) need[end->GetIdx()] = 0;
    }
  }
  if (!anyAromatic) {
    restorePerceived();
    return true;
  }

  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= atomCount) continue;
    need[index] = need[index] == 0 && NeedsDoubleBond(**atom) ? 0 : 1;
  }
  for (uint32_t i = 0; i < bondCount; ++i) {
    const QZBondBase* bond = candidates[i];
    if (!bond) continue;
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    const bool bothNeed = begin && end && begin->GetIdx() < atomCount &&
                          end->GetIdx() < atomCount && need[begin->GetIdx()] == 0 &&
                          need[end->GetIdx()] == 0;
    if (bothNeed) continue;
    candidates[i] = nullptr;
    settled[i] = 1;
  }

  bool solved = QZSolveKekuleBonds(candidates.Data(), need.Data(), atomCount, settled.Data(),
                                   bondCount, orders.Data());
  for (uint32_t i = 0; i < bondCount; ++i) {
    if (candidates[i]) candidates[i]->SetOrder(orders[i]);
  }
  // An atom whose aromatic bonds all lead to atoms that need nothing has no bond to take its
  // double bond from; it is in no set of candidates, so only this check sees it.
  for (uint32_t i = 0; i < atomCount; ++i) {
    if (need[i] == 0) solved = false;
  }
  restorePerceived();
  return solved;
}

bool QZAtomLacksKekuleDoubleBond(const QZAtomBase& atom) {
  bool onAromatic = false;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetIntType() != QZBondOrder::Aromatic) continue;
    if (bond->GetOrder() == 2) return false;
    onAromatic = true;
  }
  // With every type-5 bond single, the valence is the one the form started from.
  return onAromatic && NeedsDoubleBond(atom);
}

}  // namespace QZChem
