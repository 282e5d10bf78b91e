#include "chem/formats/qzwritestereo.h"

#include <cstdint>  // for uint8_t, uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"           // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"    // for QZChem::QZClearBondStereoMarks
#include "chem/model/qzdimension.h"          // for QZChem::QZDetermineDimension, ...
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"            // for QZChem::QZPerceived, QZStereo
#include "chem/stereo/qzstereoperception.h"  // for QZChem::QZ3DToAtomStereo
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

void QZPrepareStereoForWrite(QZMolBase& mol, bool resetChiral, const char* caller) {
  if (mol.GetDimension() != 3) return;
  if (resetChiral) mol.SetPerceived(QZPerceived::Chirality, false);
  QZPerceiveStereocenters(mol, false);
  if (!QZ3DToBondStereo(mol)) {
    QZSystem::QZErrorHandler::Warning("QZ3DToBondStereo had a problem during %s when writing '%s'",
                                      caller, mol.GetTitle());
  }
  if (!QZ3DToAtomStereo(mol)) {
    QZSystem::QZErrorHandler::Warning("QZ3DToAtomStereo had a problem during %s when writing '%s'",
                                      caller, mol.GetTitle());
  }
}

const QZAtomBase* QZFindStereoAtomWithoutDepth(const QZMolBase& mol) {
  using QZSystem::QZIterHandle;
  const bool depth = QZDetermineDimension(mol) == 3;
  bool marked = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && !marked; ++atom) {
    marked = atom->HasStereoSpecified(QZStereo::Tetrahedral);
  }
  if (!marked) return nullptr;
  QZGraphMolecule copy(mol);
  const std::vector<uint8_t> canCarry = QZGetTetrahedralStereoAtoms(copy);
  // The copy holds the atoms in the same order, under indices of its own.
  QZIterHandle<QZAtomBase> same(copy.GetAtoms());
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && same; ++atom, ++same) {
    const uint32_t index = same->GetIdx();
    if (index < canCarry.size() && canCarry[index] &&
        atom->HasStereoSpecified(QZStereo::Tetrahedral) &&
        !(depth && QZCoordinatesShowTetrahedralHand(mol, **atom))) {
      return *atom;
    }
  }
  return nullptr;
}

namespace {

// A double bond without cis/trans stereo whose ends could carry it: the cheap test before the copy
// (the C=O bonds of a protein fail it).
bool MayGainCisTrans(const QZBondBase& bond) {
  return bond.GetOrder() == 2 && !bond.IsAromatic() &&
         !bond.HasStereoSpecified(QZStereo::CisTrans) && QZCanBeStereoBondEnd(*bond.GetBgn()) &&
         QZCanBeStereoBondEnd(*bond.GetEnd());
}

}  // namespace

const QZBondBase* QZFindUnspecifiedStereoBondTheCoordinatesShow(const QZMolBase& mol) {
  using QZSystem::QZIterHandle;
  bool candidate = false;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond && !candidate; ++bond) {
    candidate = MayGainCisTrans(**bond);
  }
  if (!candidate || QZCoordinatesCoincide(mol)) return nullptr;
  QZGraphMolecule copy(mol);
  // A reader perceives which bonds are stereogenic afresh, and such a format has no "either" mark
  // to stop it taking a bond's configuration from the coordinates.
  QZClearBondStereoMarks(copy);
  copy.SetPerceived(QZPerceived::Chirality, false);
  copy.SetPerceived(QZPerceived::BondStereo, false);
  QZ3DToBondStereo(copy);
  // The copy holds the bonds in the same order, under indices of its own.
  QZIterHandle<QZBondBase> same(copy.GetBonds());
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond && same; ++bond, ++same) {
    if (MayGainCisTrans(**bond) && same->HasStereoSpecified(QZStereo::CisTrans)) return *bond;
  }
  return nullptr;
}

}  // namespace QZChem
