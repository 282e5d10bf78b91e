// Perception steps already recorded in the perceived bits are not repeated, so preparing a
// molecule twice is harmless. Stereo comes from coordinates in 3D, otherwise from the marks an MDL
// reader left (wedges first, then parities).
#include "chem/formats/screentargetprep/qzscreentargetprep.h"

#include <vector>  // for std::vector

#include "chem/formats/mdl/qzmdlmarkstereo.h"               // for QZChem::QZMDLStereoFromBondStereo
#include "chem/formats/mdl/qzmdlparity.h"                   // for QZChem::QZGetAtomMDLParity
#include "chem/model/qzatombase.h"                          // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"                     // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                           // for QZChem::QZPerceived
#include "chem/model/qzringperception.h"                    // for QZChem::QZPerceiveRings
#include "chem/perception/qzaromaticity.h"                  // for QZChem::QZAssignAromaticFlags
#include "chem/perception/qzhybridization.h"                // for QZChem::QZAssignHybridization
#include "chem/perception/qzhydrogenfold.h"                 // for QZChem::QZFoldHydrogensIntoCounts
#include "chem/search/screencreators/qzscreentargethook.h"  // for QZChem::QZInstallScreenTargetPreparation
#include "chem/stereo/qzstereoperception.h"                 // for QZChem::QZ3DToAtomStereo
#include "foundation/qziterhandle.h"                        // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                              // for QZSystem::QZTagRegistry

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t kScreenAromaticModel = 2;

bool AnyBondHasMDLMark(const QZMolBase& mol) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->HasData(QZSystem::QZTagRegistry::BondStereoTag)) return true;
  }
  return false;
}

void PerceiveAtomStereo(QZMolBase& mol) {
  if (mol.HasPerceived(QZPerceived::AtomStereo)) return;
  if (mol.GetDimension() == 3) {
    QZ3DToAtomStereo(mol);
  } else if (AnyBondHasMDLMark(mol)) {
    QZMDLStereoFromBondStereo(mol, false);
  } else if (QZScreenHasMDLAtomParity(mol)) {
    QZMDLStereoFromParity(mol);
  } else {
    mol.SetPerceived(QZPerceived::AtomStereo, true);
  }
}

void PrepareTarget(QZMolBase& mol) {
  QZScreenSuppressHydrogens(mol);
  QZScreenPerceiveTarget(mol);
}

const bool kInstalled = QZInstallScreenTargetPreparation(PrepareTarget);

}  // namespace

void QZScreenSuppressHydrogens(QZMolBase& mol) {
  QZFoldHydrogensIntoCounts(mol, false, false, false);
  // What the fold leaves (charged, isotopic, bridging or lone hydrogens) goes too; collected first
  // because deleting invalidates the atom iterator.
  std::vector<QZAtomBase*> hydrogens;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == QZAtomicNum::Hydrogen) hydrogens.push_back(*atom);
  }
  for (QZAtomBase* hydrogen : hydrogens) {
    for (QZIterHandle<QZAtomBase> nbr(hydrogen->GetAtoms()); nbr; ++nbr) {
      nbr->SetImplicitHCount(nbr->GetImplicitHCount() + 1);
    }
    mol.DeleteAtom(hydrogen);
  }
}

bool QZScreenPerceiveTarget(QZMolBase& mol) {
  QZPerceiveRings(mol);
  if (QZGetAromaticModel(mol) != kScreenAromaticModel) {
    QZAssignAromaticFlags(mol, kScreenAromaticModel, true, 0, false);
  }
  QZAssignHybridization(mol);
  PerceiveAtomStereo(mol);
  if (mol.HasPerceived(QZPerceived::BondStereo)) return true;
  const uint32_t dimension = mol.GetDimension();
  if (dimension == 2 || dimension == 3) return QZ3DToBondStereo(mol);
  return mol.SetPerceived(QZPerceived::BondStereo, true);
}

bool QZScreenHasMDLAtomParity(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t parity = QZGetAtomMDLParity(**atom);
    if (parity == QZMDLAtomParity::Odd || parity == QZMDLAtomParity::Even) return true;
  }
  return false;
}

}  // namespace QZChem
