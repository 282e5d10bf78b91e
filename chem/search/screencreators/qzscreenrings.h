// Ring perception for the screens: every simple cycle of one size (not only those of a smallest
// set: naphthalene has two six-rings and one ten-ring), found by matching cached n-cycle patterns;
// aromatic rings by the screen types' rules; the atoms and bonds on rings of one size and the ring
// systems they form; ring degrees and bridged systems. Each serves the target and the query graph
// alike, except the aromatic-ring pair.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombondset.h"  // for QZChem::QZAtomBondSet

namespace QZSystem {
class QZBitVector;
}

namespace QZChem {

class QZAtomBase;
class QZMolBase;
class QZQMolBase;
class QZSubSearch;

// The ring sizes that have a pattern.
inline constexpr uint32_t QZScreenMinRingSize = 3;
inline constexpr uint32_t QZScreenMaxRingSize = 30;
// Each ring pattern stops at this many rings.
inline constexpr uint32_t QZScreenRingMatchLimit = 4096;

// The shared search for "*1~*~...~*~1" of size atoms, built for all sizes on first use; null for
// a size outside QZScreenMinRingSize to QZScreenMaxRingSize.
const QZSubSearch* QZScreenRingPattern(uint32_t size);

// A ring holds its atoms around the ring and its bonds in the same order, each bond sharing an
// atom with the one before. The list is empty for a size without pattern. Each set of ring atoms
// gives one ring.
std::vector<QZAtomBondSet> QZScreenRingsOfSize(const QZMolBase& mol, uint32_t size);
// The rings of the size that an open screen memo of the molecule keeps (QZScreenMoleculeMemo),
// searched when not known yet, whether or not that search listed every ring: the list that
// QZScreenRingsOfSize returns a copy of. Null without a memo.
const std::vector<QZAtomBondSet>* QZScreenKeptRingsOfSize(const QZMolBase& mol, uint32_t size);
// The molecule's atoms that carry the ring flag, counted over the open memo's flat graph
// (qzscreenpathgraph.h) where there is one instead of through the model's iterators.
uint32_t QZScreenCountRingFlaggedAtoms(const QZMolBase& mol);
// The same list only when that search listed every ring; null without a memo or when
// the search stopped early, where a ring missing from the list may still be in the molecule.
const std::vector<QZAtomBondSet>* QZScreenCompleteRingsOfSize(const QZMolBase& mol, uint32_t size);
// The same list only when it holds every cycle of the size, not one ring per atom set
// (QZScreenMoleculeMemo::Rings::everyCycle).
const std::vector<QZAtomBondSet>* QZScreenEveryCycleOfSize(const QZMolBase& mol, uint32_t size);
// Whether a molecule's ring of the size is aromatic: when all its atoms are. Under the MDL screen
// type a six-ring also is when its bond orders alternate 1 and 2 all around, or else when it has
// an aromatic bond, three bonds that are aromatic or single and one that is aromatic or double.
bool QZScreenRingIsAromatic(const QZAtomBondSet& ring, uint32_t size, int screenType);
// The query's own rings whose expressions fix them aromatic: every atom under the Molecule and
// SMARTS types; under the MDL type all bonds but one, or all of them when, in six-rings, those
// not fixed aromatic may be.
std::vector<QZAtomBondSet> QZScreenQueryAromaticRingsOfSize(const QZQMolBase& query,
                                                            uint32_t size, int screenType);

// Both masks are cleared and sized to the atom and bond index bounds; a set bit marks an atom or
// bond on some ring of the size. True when any atom is marked.
bool QZScreenMarkRingsOfSize(const QZMolBase& mol, uint32_t size, QZSystem::QZBitVector& atoms,
                             QZSystem::QZBitVector& bonds);
bool QZScreenHasRingOfSize(const QZMolBase& mol, uint32_t size, QZSystem::QZBitVector& atoms);

// The ring systems that the rings of the size form: atoms and bonds on such rings, joined. Labels
// are indexed by atom and bond index (both vectors resized and cleared), 0 outside every system,
// else the system number from 1 in the order the atom walk meets them. A ring bond whose two
// atoms share a label carries it too, even when it lies on no ring of the size. Returns the number
// of systems.
uint32_t QZScreenLabelRingSystems(const QZMolBase& mol, uint32_t size,
                                  std::vector<uint32_t>& atomLabels,
                                  std::vector<uint32_t>& bondLabels);

// The atom's bonds that carry the ring flag.
uint32_t QZScreenCountRingBonds(const QZAtomBase& atom);
// Ring atoms with at least four ring bonds, and those with at least three.
uint32_t QZScreenCountHighRingDegreeAtoms(const QZMolBase& mol);
uint32_t QZScreenCountRingFusionAtoms(const QZMolBase& mol);
// A ring atom with more than four heavy neighbours, or one of the six bridged skeletons.
bool QZScreenHasBridgedRingSystem(const QZMolBase& mol);
// The same on the query graph, where a skeleton counts only when it lands on query atoms of
// certain element: a cage of open atoms may match molecules that have none.
bool QZScreenQueryHasBridgedRingSystem(const QZQMolBase& query);

// Whether the molecule has a ring of one of the sizes. labels are the ring-system labels of
// QZDetermineRingSystems and systems their number; the ring patterns run only for sizes that the
// ring-atom count and the largest system leave possible, and stop at the first that matches.
// False for an empty size list.
bool QZScreenHasRingOfSizes(const QZMolBase& mol, uint32_t systems,
                            const std::vector<uint32_t>& labels,
                            const std::vector<uint32_t>& sizes);

}  // namespace QZChem

#endif
