/*
 * Warns of what a molecule loses when written as a MOL2 record. QZWarnMOL2Losses collects a phrase
 * from each of three finders, where an empty string means no loss, and joins them into one warning
 * without reporting anything back to its caller. QZCheckMOL2HydrogensKept instead returns a
 * verdict, false when reading the record back would add hydrogens.
 */
#include "chem/formats/mol2/qzmol2losses.h"

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/formats/mol2/qzmol2typecharges.h"  // for QZChem::QZFindMOL2HydrogensReadOtherwise
#include "chem/formats/qzwritestereo.h"           // for QZChem::QZFindStereoAtomWithoutDepth, ...
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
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
  // A linear walk, run again on each call. An atom that is not in mol gets the atom count, not an
  // error value.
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
    // Zero means no mass number is set. The first other value ends the search, so labels on atoms
    // 3 and 7 report atom 3 alone.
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

// A double bond left without cis/trans stereo (a drawn "either" bond) is read back with the stereo
// its coordinates show: the record has no mark for "unspecified".
std::string CisTransLoss(const QZMolBase& mol) {
  const QZBondBase* bond = QZFindUnspecifiedStereoBondTheCoordinatesShow(mol);
  if (!bond) return "";
  return QZStringPrintf(
      "the unspecified cis/trans stereo of the double bond between atoms %u and %u, which a "
      "record cannot mark (a reader takes it from the coordinates)",
      AtomNumber(mol, *bond->GetBgn()), AtomNumber(mol, *bond->GetEnd()));
}

}  // namespace

void QZWarnMOL2Losses(const QZMolBase& mol) {
  std::string lost;
  // All three finders run before the loop starts, and their order here is the order of the phrases
  // in the warning.
  for (const std::string& loss : {IsotopeLoss(mol), StereoLoss(mol), CisTransLoss(mol)}) {
    if (loss.empty()) continue;
    // The separator goes in only once lost holds something: an isotope and a cis/trans loss read
    // "A, and B", a single loss just "A".
    lost += (lost.empty() ? "" : ", and ") + loss;
  }
  if (lost.empty()) return;
  QZSystem::QZErrorHandler::Warning("Tripos MOL2: '%s' is written without %s.", mol.GetTitle(),
                                    lost.c_str());
}

bool QZCheckMOL2HydrogensKept(const QZMolBase& mol, const QZMOL2RecordText& text,
                              bool chargesStated) {
  const QZMOL2ImpliedHydrogens gained = QZFindMOL2HydrogensReadOtherwise(mol, text, chargesStated);
  // A null atom means that no atom would gain hydrogens; past this point gained.atom can be
  // dereferenced for its number, element and type.
  if (!gained.atom) return true;
  QZSystem::QZErrorHandler::Warning(
      "Tripos MOL2: '%s' is not written: atom %u (%s) has no hydrogens, but a record without "
      "hydrogen atoms is read with the %u its type %s implies; MOL2 with H (mol2h) keeps them "
      "as given.",
      mol.GetTitle(), AtomNumber(mol, *gained.atom),
      QZGetElementSymbol(gained.atom->GetAtomicNum()), gained.count, text.typeColumn(*gained.atom));
  return false;
}

}  // namespace QZChem
