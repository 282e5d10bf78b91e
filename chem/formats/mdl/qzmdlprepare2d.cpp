#include "chem/formats/mdl/qzmdlprepare2d.h"

#include "chem/depict/qzplace2dhydrogens.h"         // for QZChem::QZPlace2DHydrogens
#include "chem/depict/qzstereodepiction.h"          // for QZChem::QZCorrectStereoDepiction, ...
#include "chem/formats/mdl/qzmdlwedgeperception.h"  // for QZChem::QZMDLPerceiveBondStereo
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"           // for QZChem::QZClearBondStereoMarks
#include "chem/model/qzdimension.h"                 // for QZChem::QZCountCoordinateDimensions
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                   // for QZChem::QZStereo
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Clears the stereo of kind on every item whose drawing fails the check; the number cleared.
template <class T, class Check>
int ClearFailing(QZSystem::QZIterBase<T>* items, uint32_t kind, Check shows) {
  int cleared = 0;
  for (QZIterHandle<T> item(items); item; ++item) {
    if (item->HasStereoSpecified(kind) && !shows(item.operator->())) {
      item->SetUIntData(kind, 0);
      ++cleared;
    }
  }
  return cleared;
}

void ClearMisleadingStereo(QZMolBase& mol) {
  const int atoms = ClearFailing(mol.GetAtoms(), QZStereo::Tetrahedral, [](const QZAtomBase* atom) {
    return QZCheckAtomStereoDepiction(*atom);
  });
  if (atoms > 0) {
    QZSystem::QZErrorHandler::Warning(
        "Structure has misleading tetrahedral stereochemistry inferred from 2D layout, clearing "
        "%d stereo%s",
        atoms, atoms >= 2 ? "s" : "");
  }
  const int bonds = ClearFailing(mol.GetBonds(), QZStereo::CisTrans, QZCheckBondStereoDepiction);
  if (bonds > 0) {
    QZSystem::QZErrorHandler::Warning(
        "Structure has misleading E/Z stereochemistry inferred from 2D layout, clearing %d bond "
        "stereo%s",
        bonds, bonds >= 2 ? "s" : "");
  }
}

}  // namespace

void QZWarnLayoutOfZeroDimensionCoordinates() {
  QZSystem::QZErrorHandler::Warning(
      "QZWriteMolecule() : adding 2D coordinates to zero-dimension molecule that actually has "
      "coordinates, someone else should be calling mol.SetDimension() on this molecule");
}

void QZPrepare2DCoordinates(QZMolBase& mol, bool clearMisleading, bool stereoHydrogens) {
  if (stereoHydrogens && QZCountCoordinateDimensions(mol) == 2) {
    QZPlace2DHydrogens(mol);
  } else {
    QZCorrectStereoDepiction(mol);
  }
  if (clearMisleading) {
    if (mol.NumAtoms() > 0 && mol.GetDimension() == 2) ClearMisleadingStereo(mol);
  } else if (!QZHasCorrectAtomStereoDepiction(mol) || !QZHasCorrectBondStereoDepiction(mol)) {
    // A drawing that shows other stereo than the molecule's would be read as that stereo.
    mol.ClearCoords();
    QZClearBondStereoMarks(mol);
    return;
  }
  QZMDLPerceiveBondStereo(mol);
}

}  // namespace QZChem
