#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzmmcifperception.h"

#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/cif/qzchemcompreader.h"  // for QZChem::QZChemCompReadMark
#include "chem/formats/qzreadperception.h"  // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/perception/qzbondflags.h"    // for QZChem::QZMMCIFSpecialBondFlag
#include "chem/perception/qzconnectivity.h"  // for QZChem::QZClearMMCIFSpecialBondFlags
#include "chem/perception/qzstatedcharges.h"  // for QZChem::QZAssignChargedStateImplicitHCounts
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle
#include "foundation/qztags.h"              // for QZSystem::QZGetTag

namespace QZChem {

namespace {

// What the block states of the molecule, which bond-order perception from 3D would overwrite: the
// order and aromatic flag of each bond a component table made (it carries the special-bond flag
// until the perception ends) and, when the sites state them, every atom's formal charge.
struct Stated {
  std::vector<std::pair<QZBondBase*, std::pair<uint32_t, bool>>> orders;
  std::vector<std::pair<QZAtomBase*, int>> charges;
};

Stated TakeStated(QZMolBase& mol, bool charges) {
  Stated stated;
  const uint32_t flag = QZSystem::QZGetTag(QZMMCIFSpecialBondFlag);
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->HasData(flag)) {
      stated.orders.push_back({*bond, {bond->GetOrder(), bond->IsAromatic()}});
    }
  }
  if (!charges) return stated;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    stated.charges.emplace_back(*atom, atom->GetFormalCharge());
  }
  return stated;
}

void Restore(const Stated& stated) {
  for (const auto& entry : stated.orders) {
    entry.first->SetOrder(entry.second.first);
    entry.first->SetAromatic(entry.second.second);
  }
  for (const auto& entry : stated.charges) entry.first->SetFormalCharge(entry.second);
}

}  // namespace

void QZPerceiveMMCIFRead(QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::MMCIF;
  // Bonds from the idealised coordinates, orders from their geometry and charges from valences
  // would replace what a component's table states (metal bonds, C#O, charged ligands).
  if (mol.DeleteDataByName(QZChemCompReadMark)) {
    flavor &= ~(Connectivity | BondOrders | FormalCharges);
  }
  // Distances would join atoms the block states are not bonded (sites that overlap, close
  // contacts).
  if (mol.DeleteDataByName(QZMMCIFStatedBondsMark)) flavor &= ~Connectivity;
  // Nor can the flat sites of a drawing, or the sites of a molecule written without coordinates:
  // the bonds and orders are then the ones the block states.
  if (mol.GetDimension() != 3) flavor &= ~(Connectivity | BondOrders);
  // Stated charges decide the hydrogens: the pH model would protonate an amine stated neutral
  // (and then charge it), as no mmCIF column carries hydrogen counts.
  const bool stated = mol.DeleteDataByName(QZMMCIFStatedChargesMark);
  const bool chargedStateHydrogens = stated && (flavor & ImplicitHydrogens);
  if (stated) flavor &= ~(ImplicitHydrogens | FormalCharges);
  // The block's orders and charges are the chemistry: the orders from 3D fill in only the bonds
  // no component table states (those from distances, links and the polymer search).
  const Stated kept = (flavor & BondOrders) ? TakeStated(mol, stated) : Stated();
  QZPerceiveAsFlavorAsks(mol, flavor, {Connectivity, Rings, BondOrders, 0, 0, 0});
  Restore(kept);
  QZPerceiveAsFlavorAsks(mol, flavor,
                         {0, 0, 0, ImplicitHydrogens, FormalCharges, SecondaryStructure});
  if (chargedStateHydrogens) QZAssignChargedStateImplicitHCounts(mol);
  QZClearMMCIFSpecialBondFlags(mol);
  mol.Sweep();
}

}  // namespace QZChem
