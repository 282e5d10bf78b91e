#include "chem/formats/qzwritestereo.h"

#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                       // for QZChem::QZPerceived
#include "chem/stereo/qzstereoperception.h"             // for QZChem::QZ3DToAtomStereo
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler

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

}  // namespace QZChem
