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

class QZAtomBase;
class QZBondBase;
class QZMolBase;
class QZScreenMoleculeReading;

// The ring bonds of the molecule as neighbour lists by atom index, which the walks below read; an
// open QZScreenMoleculeMemo keeps the molecule's for all its walks.
class QZScreenRingBondGraph {
 public:
  struct Neighbour {
    uint32_t atom;  // index
    QZBondBase* bond;
  };

  explicit QZScreenRingBondGraph(const QZMolBase& mol);
  explicit QZScreenRingBondGraph(const QZScreenMoleculeReading& mol);

  uint32_t Size() const { return static_cast<uint32_t>(atoms_.size()); }
  QZAtomBase* Atom(uint32_t index) const { return atoms_[index]; }
  const Neighbour* Begin(uint32_t index) const { return neighbours_.data() + begin_[index]; }
  const Neighbour* End(uint32_t index) const { return neighbours_.data() + end_[index]; }

 private:
  std::vector<QZAtomBase*> atoms_;  // by index; null without an atom
  std::vector<uint32_t> begin_;     // by index: the atom's first neighbour
  std::vector<uint32_t> end_;       // by index: past its last one
  std::vector<Neighbour> neighbours_;
};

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
