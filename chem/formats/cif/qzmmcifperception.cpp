#include "chem/formats/cif/qzmmcifperception.h"

#include "chem/formats/qzreadperception.h"  // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/perception/qzconnectivity.h"  // for QZChem::QZClearMMCIFSpecialBondFlags

namespace QZChem {

void QZPerceiveMMCIFRead(QZMolBase& mol, uint32_t flavor) {
  using namespace QZCIFReadBits;
  QZPerceiveAsFlavorAsks(mol, flavor,
                         {Connectivity, Rings, BondOrders, ImplicitHydrogens, FormalCharges,
                          SecondaryStructure});
  QZClearMMCIFSpecialBondFlags(mol);
  mol.Sweep();
}

}  // namespace QZChem
