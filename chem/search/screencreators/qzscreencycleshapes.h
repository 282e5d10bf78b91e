// Ring patterns of the screen tables with atoms hanging off the ring, single ones such as
// "*1~*~*(~*)~*(~*)~*~1" or "[#7]1~[#6]~[#6]~[#6]~[#6]~1", or trees such as
// "*1~*~*~*~*~1~*~*~[#7]" (qzscreenshapetext.h), counted over the memo's list of every cycle of
// the ring's size instead of by a search.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLESHAPES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENCYCLESHAPES_H

#include <cstddef>   // for size_t
#include <cstdint>   // for uint32_t, uint64_t
#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/search/screencreators/qzscreenneighbourkinds.h"  // for QZChem::QZScreenKindCounts
#include "chem/search/screencreators/qzscreenshapetext.h"       // for QZChem::QZScreenShapeAtom
#include "chem/search/screencreators/qzscreentreeshapes.h"      // for QZChem::QZScreenShapeMolecule

namespace QZChem {

class QZMolBase;
struct QZScreenWalkScratch;

struct QZScreenCycleShape {
  static constexpr uint32_t OnRing = UINT32_MAX;
  struct Pendant {
    uint32_t position;  // the ring atom it hangs off, for a pendant whose parent is OnRing
    uint32_t parent;    // the earlier pendant it hangs off, or OnRing
    QZScreenShapeAtom atom;
    QZScreenShapeBond bond;
    // Its bonds in the shape, and the kinds of neighbours they need (qzscreenneighbourkinds.h):
    // an atom must have both to take a pendant that others hang off.
    uint32_t degree = 1;
    QZScreenKindCounts neighbourNeeds = 0;
  };
  // Around the ring: each atom and the bond from it to the next.
  std::vector<QZScreenShapeAtom> atoms;
  std::vector<QZScreenShapeBond> bonds;
  // Each after the one it hangs off.
  std::vector<Pendant> pendants;
  bool hasTrees = false;  // some pendant hangs off another
  // A second path between ring atom 0 and ring atom across, no shorter than either way round
  // the ring: its inner atoms (none for two rings fused on a bond) and its bonds, from atom 0
  // on. No bonds: no bridge.
  struct Bridge {
    uint32_t across = 0;
    std::vector<QZScreenShapeAtom> atoms;
    std::vector<QZScreenShapeBond> bonds;
  };
  Bridge bridge;
  // By laying of the ring on a cycle (2 * start atom + 1 for backward): false for one that a
  // symmetry of the shape turns into an earlier laying, which finds the same matches.
  std::vector<bool> laysFirst;
  // Read once from the atoms above for every walk: a bit per atomic number below 64 that the
  // ring names, and that the pendants on the ring name; and whether the ring admits every cycle
  // laid in any way, as "*1~*~*~*~*~1" does, so that a walk need not test its layings.
  uint64_t ringNeeds = 0;
  uint64_t pendantNeeds = 0;
  bool openRing = false;
  // A bit per ring atom that a pendant hangs off, for a ring of up to 32 atoms, and the same
  // read backward round the ring (bit i for atom -i): a laying puts each on a cycle atom with
  // a neighbour off the cycle, or has no match.
  uint32_t anchors = 0;
  uint32_t anchorsBackward = 0;
};

// The shape of a text of that form: one ring of at least three atoms, perhaps with a bridge (a
// second ring fused or bridged onto it), and trees hanging off the ring, no atom asking a ring
// size, which the cycle tables do not hold; nothing for any other text.
std::optional<QZScreenCycleShape> QZScreenReadCycleShape(const std::string& smarts);

// Every cycle of one size as flat arrays: cycle c holds atoms [c * size, (c + 1) * size).
struct QZScreenCycleTable {
  struct Atom {
    uint32_t index;
    QZScreenBondFacts nextBond;  // the bond to the cycle's next atom
  };
  // Per cycle, a bit per atomic number below 64 on it and among its neighbours off it, and for a
  // size up to 32 a bit per atom with a neighbour off it (QZScreenCycleShape::anchors).
  struct Cycle {
    uint64_t ringElements;
    uint64_t neighbourElements;
    uint32_t substituted;
  };
  uint32_t size = 0;
  bool listed = false;  // false when the memo holds no list of every cycle of the size
  std::vector<Atom> atoms;
  std::vector<Cycle> cycles;
};

// The table of the molecule's cycles of the size, from the list of every cycle that an open
// QZScreenMoleculeMemo of it keeps (searched when not known yet). used holds a clear flag per
// atom index and is handed back clear.
QZScreenCycleTable QZScreenListCycles(const QZMolBase& molecule, uint32_t size,
                                      const QZScreenShapeMolecule& atoms,
                                      std::vector<uint8_t>& used);

// The unique matches of the shape over a listed table of its ring size; nothing when the walk
// found more than limit matches before telling them apart. The scratch's used flags cover every
// atom index.
std::optional<uint32_t> QZScreenCountCycleShape(const QZScreenCycleShape& shape,
                                                const QZScreenCycleTable& table,
                                                const QZScreenShapeMolecule& atoms,
                                                QZScreenWalkScratch& scratch, size_t limit);

}  // namespace QZChem

#endif
