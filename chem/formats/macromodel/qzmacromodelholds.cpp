// The checks of QZMacroModelHolds, one per thing the fixed columns cannot carry.
#include "chem/formats/macromodel/qzmacromodelholds.h"

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/macromodel/qzmacromodel.h"       // for QZChem::QZMacroModelConnections
#include "chem/formats/macromodel/qzmacromodeltypes.h"  // for QZChem::QZFindMacroModelTypeMeaning
#include "chem/formats/qzwritestereo.h"                 // for QZChem::QZFindStereoAtomWithoutDepth
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzdimension.h"                     // for QZChem::QZDetermineDimension, ...
#include "chem/model/qzelements.h"                      // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"                       // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"                       // for QZChem::QZStereo
#include "foundation/qzerrorhandler.h"                  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "foundation/qzstringprintf.h"                  // for QZSystem::QZStringPrintf

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using QZSystem::QZStringPrintf;

// The largest order the one-digit order column holds.
constexpr uint32_t kLargestOrder = 9;

std::string Symbol(uint32_t atomicNumber) {
  const char* symbol = QZGetElementSymbol(atomicNumber);
  return symbol && symbol[0] != '\0' ? symbol : "element " + std::to_string(atomicNumber);
}

std::string Describe(uint32_t element, int charge, uint32_t hydrogens) {
  return QZStringPrintf("%s, charge %d, %u implicit hydrogens", Symbol(element).c_str(), charge,
                        hydrogens);
}

// Atom numbers as the writer gives them (1, 2, ... in atom order), by atom index.
std::vector<uint32_t> AtomNumbers(const QZMolBase& mol) {
  std::vector<uint32_t> numbers(mol.GetMaxAtomIdx(), 0);
  uint32_t number = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    numbers[atom->GetIdx()] = ++number;
  }
  return numbers;
}

// What the atom's line of its type reads back as differs from the atom: the problem, or "".
std::string TypeProblem(const QZAtomBase& atom) {
  QZMacroModelTypeMeaning meaning{atom.GetAtomicNum(), 0, 0};
  QZFindMacroModelTypeMeaning(atom.GetIntType(), meaning);
  const uint32_t hydrogens = atom.GetImplicitHCount();
  if (meaning.atomicNumber == atom.GetAtomicNum() &&
      meaning.formalCharge == atom.GetFormalCharge() && meaning.implicitHydrogens == hydrogens) {
    return "";
  }
  return QZStringPrintf("(%s) has type %d, which reads back as %s",
                        Describe(atom.GetAtomicNum(), atom.GetFormalCharge(), hydrogens).c_str(),
                        atom.GetIntType(),
                        Describe(meaning.atomicNumber, meaning.formalCharge,
                                 meaning.implicitHydrogens)
                            .c_str());
}

// The first problem of an atom, or "".
std::string AtomProblem(const QZAtomBase& atom) {
  const uint32_t bonds = atom.GetExplicitDegree();
  if (bonds > QZMacroModelConnections) {
    return QZStringPrintf("has %u bonds, and an atom line holds %d", bonds,
                          QZMacroModelConnections);
  }
  if (atom.GetIsotope() != 0) {
    return QZStringPrintf("is the isotope %u of %s, and the format holds no mass numbers",
                          atom.GetIsotope(), Symbol(atom.GetAtomicNum()).c_str());
  }
  return TypeProblem(atom);
}

// The first atom with tetrahedral stereo while the coordinates are flat (a reader takes it from 3D
// coordinates alone), or the first bond with cis/trans stereo while there are no coordinates (a
// reader takes it from a drawing too): "atom N" or "bond N", or "" when there is none.
std::string LostStereo(const QZMolBase& mol, const std::vector<uint32_t>& numbers) {
  if (const QZAtomBase* atom = QZFindStereoAtomWithoutDepth(mol)) {
    return "atom " + std::to_string(numbers[atom->GetIdx()]);
  }
  const uint32_t dimension = QZDetermineDimension(mol);
  if (dimension != 0 && !QZCoordinatesCoincide(mol)) return "";
  uint32_t number = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    ++number;
    if (bond->HasStereoSpecified(QZStereo::CisTrans)) return "bond " + std::to_string(number);
  }
  return "";
}

}  // namespace

bool QZMacroModelHolds(const QZMolBase& mol) {
  const std::vector<uint32_t> numbers = AtomNumbers(mol);
  std::string problem;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom && problem.empty(); ++atom) {
    const std::string found = AtomProblem(**atom);
    if (!found.empty()) problem = "atom " + std::to_string(numbers[atom->GetIdx()]) + " " + found;
  }
  uint32_t number = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond && problem.empty(); ++bond) {
    ++number;
    const uint32_t order = bond->GetOrder();
    if (order == 0 || order > kLargestOrder) {
      problem = QZStringPrintf("bond %u has order %u, and the order column holds 1 to 9", number,
                               order);
    }
  }
  if (problem.empty()) {
    const std::string holder = LostStereo(mol, numbers);
    if (!holder.empty()) {
      problem = holder + " has stereo, which the format keeps only in its coordinates, and they "
                         "do not show it";
    }
  }
  if (problem.empty()) return true;
  QZErrorHandler::Warning("MacroModel: '%s' is not written: %s", mol.GetTitle(), problem.c_str());
  return false;
}

}  // namespace QZChem
