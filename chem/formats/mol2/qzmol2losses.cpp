#include "chem/formats/mol2/qzmol2losses.h"

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/formats/qzwritestereo.h"  // for QZChem::QZFindStereoAtomWithoutDepth
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzdimension.h"      // for QZChem::QZCoordinatesCoincide
#include "chem/model/qzelements.h"       // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qzstringprintf.h"   // for QZSystem::QZStringPrintf

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZStringPrintf;

// The number of atom in atom order, from 1.
uint32_t AtomNumber(const QZMolBase& mol, const QZAtomBase& atom) {
  uint32_t number = 0;
  for (QZIterHandle<QZAtomBase> at(mol.GetAtoms()); at; ++at) {
    ++number;
    if (*at == &atom) break;
  }
  return number;
}

std::string IsotopeLoss(const QZMolBase& mol) {
  uint32_t number = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    ++number;
    if (atom->GetIsotope() == 0) continue;
    return QZStringPrintf("the mass number of atom %u (%u%s), which a record cannot hold", number,
                          atom->GetIsotope(), QZGetElementSymbol(atom->GetAtomicNum()));
  }
  return "";
}

std::string StereoLoss(const QZMolBase& mol) {
  if (QZCoordinatesCoincide(mol)) return "";
  const QZAtomBase* atom = QZFindStereoAtomWithoutDepth(mol);
  if (!atom) return "";
  return QZStringPrintf(
      "the tetrahedral stereo of atom %u, which a record keeps only in 3D coordinates",
      AtomNumber(mol, *atom));
}

}  // namespace

void QZWarnMOL2Losses(const QZMolBase& mol) {
  const std::string isotope = IsotopeLoss(mol);
  const std::string stereo = StereoLoss(mol);
  if (isotope.empty() && stereo.empty()) return;
  const std::string lost =
      isotope.empty() ? stereo : stereo.empty() ? isotope : isotope + ", and " + stereo;
  QZSystem::QZErrorHandler::Warning("Tripos MOL2: '%s' is written without %s.", mol.GetTitle(),
                                    lost.c_str());
}

}  // namespace QZChem
