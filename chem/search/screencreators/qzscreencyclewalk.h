// Every simple cycle of one size through a molecule's ring bonds, listed by a walk of its own
// instead of a substructure search: the screens list rings of many sizes for every molecule, and
// a search pays its set-up for each size even where no ring of it exists.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLEWALK_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLEWALK_H

#include <cstdint>   // for uint32_t, uint64_t
#include <memory>    // for std::unique_ptr
#include <optional>  // for std::optional
#include <vector>    // for std::vector

#include "chem/model/qzatombondset.h"  // for QZChem::QZAtomBondSet

namespace QZChem {

class QZMolBase;
class QZScreenRingBondGraph;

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

// The molecule's ring bonds read once, for walks that only tell whether a cycle of a size exists,
// size after size.
class QZScreenCycleFinder {
 public:
  explicit QZScreenCycleFinder(const QZMolBase& mol);
  QZScreenCycleFinder(const QZScreenCycleFinder&) = delete;
  QZScreenCycleFinder& operator=(const QZScreenCycleFinder&) = delete;
  ~QZScreenCycleFinder();

  // Whether some simple cycle of size atoms runs through the ring bonds; nothing when the walk
  // tries maxSteps bonds before it can tell. Sizes below 3 have none.
  std::optional<bool> HasCycleOfSize(uint32_t size, uint64_t maxSteps) const;

 private:
  std::unique_ptr<QZScreenRingBondGraph> graph_;
};

}  // namespace QZChem

#endif
