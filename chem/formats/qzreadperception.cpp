/*
 * Runs up to six perception steps in place on one molecule, each when the flavor word shares a bit
 * with that step's mask. A mask of 0 matches no flavor, which is how a format leaves a step out.
 */
#include "chem/formats/qzreadperception.h"

#include "chem/model/qzringperception.h"           // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorders3d.h"        // for QZChem::QZAssignBondOrdersFrom3D
#include "chem/perception/qzconnectivity.h"        // for QZChem::QZDetermineConnectivity
#include "chem/perception/qzformalcharges.h"       // for QZChem::QZAssignFormalChargesFromValence
#include "chem/perception/qzimplicith.h"           // for QZChem::QZAssignImplicitHCounts
#include "chem/perception/qzsecondarystructure.h"  // for QZChem::QZPerceiveSecondaryStructure

namespace QZChem {

void QZPerceiveAsFlavorAsks(QZMolBase& mol, uint32_t flavor, const QZPerceptionFlavorBits& bits) {
  if (flavor & bits.connectivity) QZDetermineConnectivity(mol, true);
  // Rings are found over bonds, so the bonds the step above may add must be there first.
  if (flavor & bits.rings) QZPerceiveRings(mol);
  if (flavor & bits.bondOrders) QZAssignBondOrdersFrom3D(mol);
  // Hydrogen counts depend on bond orders, so this follows the step that assigns them.
  if (flavor & bits.implicitHydrogens) QZAssignImplicitHCounts(mol);
  if (flavor & bits.formalCharges) QZAssignFormalChargesFromValence(mol);
  if (flavor & bits.secondaryStructure) QZPerceiveSecondaryStructure(mol, true);
}

}  // namespace QZChem
