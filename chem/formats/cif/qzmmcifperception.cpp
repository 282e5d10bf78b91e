#include "chem/formats/cif/qzcifflavors.h"  // for QZChem::QZIFlavor::CIF, MMCIF
#include "chem/formats/cif/qzmmcifperception.h"

#include "chem/formats/cif/qzchemcompreader.h"  // for QZChem::QZChemCompReadMark
#include "chem/formats/qzreadperception.h"  // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/perception/qzconnectivity.h"  // for QZChem::QZClearMMCIFSpecialBondFlags
#include "chem/perception/qzstatedcharges.h"  // for QZChem::QZAssignChargedStateImplicitHCounts

namespace QZChem {

void QZPerceiveMMCIFRead(QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::MMCIF;
  // Bonds from the idealised coordinates, orders from their geometry and charges from valences
  // would replace what a component's table states (metal bonds, C#O, charged ligands).
  if (mol.DeleteDataByName(QZChemCompReadMark)) {
    flavor &= ~(Connectivity | BondOrders | FormalCharges);
  }
  // Nor can the flat sites of a drawing, or the sites of a molecule written without coordinates:
  // the bonds and orders are then the ones the block states.
  if (mol.GetDimension() != 3) flavor &= ~(Connectivity | BondOrders);
  // Stated charges decide the hydrogens: the pH model would protonate an amine stated neutral
  // (and then charge it), as no mmCIF column carries hydrogen counts.
  const bool stated = mol.DeleteDataByName(QZMMCIFStatedChargesMark);
  const bool chargedStateHydrogens = stated && (flavor & ImplicitHydrogens);
  if (stated) flavor &= ~(ImplicitHydrogens | FormalCharges);
  QZPerceiveAsFlavorAsks(mol, flavor,
                         {Connectivity, Rings, BondOrders, ImplicitHydrogens, FormalCharges,
                          SecondaryStructure});
  if (chargedStateHydrogens) QZAssignChargedStateImplicitHCounts(mol);
  QZClearMMCIFSpecialBondFlags(mol);
  mol.Sweep();
}

}  // namespace QZChem
