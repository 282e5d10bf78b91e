// The sheet test over heavy-degree counts of carbons.
#include "chem/perception/qzgridshape.h"

#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"           // for QZChem::QZAtomBase
#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineRingSystems
#include "chem/model/qzmolbase.h"            // for QZChem::QZMolBase
#include "chem/perception/qzatomfunctors.h"  // for QZChem::QZIsHeavy
#include "foundation/qzerrorhandler.h"       // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle

namespace QZChem {

// Tallies heavy atoms by heavy degree in one pass, stopping at the first that cannot belong to a
// carbon lattice, then compares the tallies. The skip decision applies this test to the target
// first, so the pattern's ring systems are determined only for grid-shaped targets.
bool QZIsGridShapedMolecule(const QZMolBase& mol) {
  if (mol.NumAtoms() <= 120) return false;
  uint32_t byDegree[5] = {0, 0, 0, 0, 0};
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms(QZIsHeavy())); atom; ++atom) {
    const uint32_t degree = atom->GetHvyDegree();
    // The range check must come before the increment, since degree indexes the five-slot array.
    if (!atom->IsCarbon() || degree < 2 || degree > 4) return false;
    ++byDegree[degree];
  }
  if (byDegree[2] != 4) return false;
  // An 11 by 11 lattice has 36 edge and 81 inner atoms: quarter is 9, square 81, within 72.9 to
  // 89.1.
  const uint32_t quarter = byDegree[3] / 4;
  const double square = static_cast<double>(quarter) * quarter;
  return 0.9 * byDegree[4] <= square && square <= 1.1 * byDegree[4];
}

bool QZShouldSkipRingSubsearch(const QZMolBase& target, const QZMolBase& pattern) {
  if (!QZIsGridShapedMolecule(target)) return false;
  std::vector<uint32_t> systems(pattern.GetMaxAtomIdx(), 0);
  // Only the returned count matters here; the filled buffer is discarded.
  if (QZDetermineRingSystems(pattern, systems.data()) == 0) return false;
  QZSystem::QZErrorHandler::Warning("Skipping subsearch for ring in 2D grid shaped molecule");
  return true;
}

}  // namespace QZChem
