// Every simple cycle of one size through a molecule's ring bonds, listed by a walk of its own
// instead of a substructure search: the screens list rings of many sizes for every molecule, and
// a search pays its set-up for each size even where no ring of it exists.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLEWALK_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLEWALK_H

#include <cstdint>   // for uint32_t, uint64_t
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/model/qzatombondset.h"  // for QZChem::QZAtomBondSet

namespace QZChem {

class QZMolBase;

// The walks below read the molecule's ring bonds from its flat graph (qzscreenpathgraph.h), the
// one an open QZScreenMoleculeMemo keeps for all of them.
struct QZScreenCycleWalkLimits {
  uint32_t maxRings;  // the walk gives up on reaching this many rings
  uint64_t maxSteps;  // and after this many bonds tried
};

// On success rings holds each cycle of size atoms once, its atoms in ring order and its bonds in
// the same order (each bond shares an atom with the one before, the last closes on the first),
// in no particular order of rings, and no two rings have the same atoms. False, with rings
// emptied, when the walk reaches a limit or when some atoms hold two cycles, which a list of one
// ring per atom set could not tell apart. Sizes below 3 list nothing.
bool QZScreenWalkCyclesOfSize(const QZMolBase& mol, uint32_t size,
                              const QZScreenCycleWalkLimits& limits,
                              std::vector<QZAtomBondSet>& rings);

// Whether some simple cycle of size atoms runs through the molecule's ring bonds, from a walk that
// stops at the first one; nothing when it tries maxSteps bonds before it can tell. Sizes below 3
// have none.
std::optional<bool> QZScreenHasCycleOfSize(const QZMolBase& mol, uint32_t size, uint64_t maxSteps);

}  // namespace QZChem

#endif
