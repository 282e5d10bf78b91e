// libFuzzer target over the 2D layout: the input is one SMILES (at most kMaxBytes of it, so that
// an input costs milliseconds), laid out with the ordinary layout and again with the macrocycle
// layout allowed. Every layout that reports success must leave finite coordinates on every atom;
// a crash, a hang, a sanitizer report or a coordinate that is not finite is a finding.
#include <cmath>    // for std::isfinite
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <cstdlib>  // for std::abort
#include <string>   // for std::string

#include "chem/depict/qzgenerate2d.h"       // for QZChem::QZGenerate2DCoordinates
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"      // for QZChem::QZParseSmiles
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace {

constexpr size_t kMaxBytes = 2000;

void RequireFiniteCoordinates(const QZChem::QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3];
    mol.GetCoords(atom.operator->(), xyz);
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2])) std::abort();
  }
}

void LayOut(const std::string& smiles, bool useMacrocycleLayout) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZSmilesParseOptions options;
  options.quiet = 1;
  if (!QZChem::QZParseSmiles(mol, smiles, options)) return;
  if (QZChem::QZGenerate2DCoordinates(mol, useMacrocycleLayout)) RequireFiniteCoordinates(mol);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxBytes) return 0;
  const std::string smiles(reinterpret_cast<const char*>(data), size);
  LayOut(smiles, false);
  LayOut(smiles, true);
  return 0;
}
