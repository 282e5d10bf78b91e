// The ring-size routines of the MDL and SMARTS creators: for three and four atoms the rings, hetero
// rings and element sequences round them; for five and six atoms one sequence of counts (rings,
// hetero and element contents, aromatic, saturated and all-carbon rings, element sequences round
// the ring, the uncommon composition) over each creator's slot layout of a ring size; rings of
// seven to nine atoms and ranges of larger sizes; the steps several of them share (the hetero and
// element bits of a size, element sequences round its rings with the uncommon bit, ranges of
// sizes); and the whole run of ring sizes from three to thirty over a creator's slots.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGSIZEBITS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGSIZEBITS_H

#include <cstdint>  // for int32_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreenslots.h"         // for QZChem::QZScreenSlotBits

namespace QZChem {

class QZMolBase;
class QZScreenSide;
class QZSubSearchScreen;

// One (atomic number, bond order) pair per ring atom, in ring order; order 0 is any bond, and the
// last pair's bond closes the ring.
using QZScreenRingPath = std::vector<int>;

// Rings of the size as the side's hetero and element ring counts see them, in the slots from
// heteroSlot on (a ring with a hetero atom, two such rings, a ring with two and one with three
// hetero atoms) and from elementSlot on (a ring with a nitrogen, with two, with an oxygen, with a
// sulfur); no element is counted when no ring holds a hetero atom, nor two nitrogens when none
// holds one.
void QZScreenSetRingHeteroBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                               const QZScreenSlotBits& slotBits, uint32_t heteroSlot,
                               uint32_t elementSlot);

// Rings whose size lies in a range (10-12, 13-15 and so on); a ring is any cycle of the size, so
// the outer cycle of fused rings counts.
struct QZScreenRingSizeRange {
  int32_t bit;
  uint32_t smallest;  // ring sizes, both ends included
  uint32_t largest;
};

// Each range's bit when QZScreenHasRingOfSizes finds a ring of one of its sizes in the ring
// systems of the structure's ring flags. Ranges are tried in list order; a query molecule is
// screened by its own graph the same way.
void QZScreenSetRingSizeRangeBits(QZSubSearchScreen& screen, const QZMolBase& structure,
                                  const std::vector<QZScreenRingSizeRange>& ranges);

// The features of three or of four atoms (size 3 or 4: another size has no paths to run round its
// rings) in six slots from firstSlot: a ring, a ring with at least one atom other than carbon and
// hydrogen, C~C~C (C~C~C~C) round a ring, O~C~C (O~C~C~C), N~C~C (N~C~C~C), and some ring of none
// of the common compositions, which are only counted. On the query side the counts are the least
// over the alternatives of a one-atom query of recursive SMARTS, and a query with an atom of open
// element gets no uncommon bit.
void QZScreenSetSmallRingBits(QZSubSearchScreen& screen, const QZScreenSide& side, uint32_t size,
                              const QZScreenSlotBits& slotBits, uint32_t firstSlot,
                              const QZScreenPatternList& common);

// Rings of 10 to 30 atoms in the ranges 10-12, 13-15, 16-19, 20-24 and 25-30: bits[i] for the i-th
// range (entries past the list set nothing), as QZScreenSetRingSizeRangeBits sets them.
void QZScreenSetLargeRingBits(QZSubSearchScreen& screen, const QZMolBase& structure,
                              const std::vector<int32_t>& bits);

// A size's features sit in one run of slots, in the order of the counts: rings (thresholds 1 to
// ringThresholds), hetero rings (1X, 2X, two and three hetero atoms), a ring with at least four
// carbons, rings with N, two N, O and S, aromatic rings (thresholds 1 to aromaticThresholds), an
// aromatic ring with exactly one N when oneNitrogen, aromatic rings with N, O and S, saturated
// rings and those with N and with O, all-carbon rings (thresholds 1 to carbocycleThresholds), one
// slot per path and the uncommon composition.
struct QZScreenRingSizeLayout {
  uint32_t size;
  uint32_t ringThresholds;
  uint32_t aromaticThresholds;
  bool oneNitrogen;
  uint32_t carbocycleThresholds;
};

// The layouts of five and of six atoms that both creators use.
inline constexpr QZScreenRingSizeLayout QZScreenFiveRingLayout{5, 2, 1, true, 1};
inline constexpr QZScreenRingSizeLayout QZScreenSixRingLayout{6, 3, 2, false, 2};

// The size's run from firstSlot; returns the slot after it. Nothing of the size is looked at when
// the structure has no ring of it, and each element count waits for a ring that could hold the
// element. typeId is the creator's screen type, which decides what the aromatic counters take for
// an aromatic ring; paths run round the rings of the size in slot order, and common holds the
// size's common compositions, only counted. On the query side only certain elements and orders
// count, and a query with an atom of open element gets no uncommon bit.
uint32_t QZScreenSetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                                 int32_t typeId, const QZScreenSlotBits& slotBits,
                                 const QZScreenRingSizeLayout& layout, uint32_t firstSlot,
                                 const std::vector<QZScreenRingPath>& paths,
                                 const QZScreenPatternList& common);

// The element sequences round five and round six atoms that both creators run by any bonds, in
// slot order.
std::vector<QZScreenRingPath> QZScreenAnyBondFiveRingPaths();
std::vector<QZScreenRingPath> QZScreenAnyBondSixRingPaths();

// A creator's rings of three to thirty atoms sit in one run of slots from firstSlot: six slots
// each for three and four atoms, the runs of five and six atoms with their paths, eleven slots for
// seven to nine atoms (seven atoms: ring, at least one and at least two hetero atoms, aromatic,
// saturated; then eight and nine atoms: ring and the two hetero counts) and one slot for each of
// the five ranges of larger sizes.
struct QZScreenRingSizes {
  int32_t typeId;
  uint32_t firstSlot;
  std::vector<QZScreenRingPath> fivePaths;
  std::vector<QZScreenRingPath> sixPaths;
};

// The common compositions of rings of three to six atoms, only counted.
struct QZScreenCommonRings {
  const QZScreenPatternList& three;
  const QZScreenPatternList& four;
  const QZScreenPatternList& five;
  const QZScreenPatternList& six;
};

// Every size in turn, three atoms first.
void QZScreenSetRingSizesBits(QZSubSearchScreen& screen, const QZScreenSide& side,
                              const QZScreenSlotBits& slotBits, const QZScreenRingSizes& sizes,
                              const QZScreenCommonRings& common);

}  // namespace QZChem

#endif
