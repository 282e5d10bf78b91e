// The ring-size routines of the MDL and SMARTS creators: for five and six atoms one sequence of
// counts (rings, hetero and element contents, aromatic, saturated and all-carbon rings, element
// sequences round the ring, the uncommon composition) over each creator's slot layout of a ring
// size, and the whole run of ring sizes from three to thirty over a creator's slots.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGSIZEBITS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGSIZEBITS_H

#include <cstdint>  // for int32_t, uint32_t, UINT32_MAX
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenpattern.h"       // for QZChem::QZScreenPatternList
#include "chem/search/screencreators/qzscreenringpathbits.h"  // for QZChem::QZScreenRingPath
#include "chem/search/screencreators/qzscreenslots.h"         // for QZChem::QZScreenSlotBits

namespace QZChem {

class QZScreenSide;
class QZSubSearchScreen;

// Where a size's features sit; counted slots run on for each further threshold, and the content
// slots are consecutive in the order of the counts.
struct QZScreenRingSizeLayout {
  static constexpr uint32_t NoSlot = UINT32_MAX;

  uint32_t size;
  uint32_t ringSlot;  // rings of the size, thresholds 1 to ringThresholds
  uint32_t ringThresholds;
  uint32_t heteroSlot;    // hetero rings: 1X, 2X, two and three hetero atoms
  uint32_t carbonsSlot;   // a ring with at least four carbons
  uint32_t elementSlot;   // rings with N, two N, O, S
  uint32_t aromaticSlot;  // aromatic rings, thresholds 1 to aromaticThresholds
  uint32_t aromaticThresholds;
  uint32_t oneNitrogenSlot;      // an aromatic ring with exactly one N, or NoSlot
  uint32_t aromaticElementSlot;  // aromatic rings with N, O, S
  uint32_t saturatedSlot;        // saturated rings, then those with N and with O
  uint32_t carbocycleSlot;       // all-carbon rings, thresholds 1 to carbocycleThresholds
  uint32_t carbocycleThresholds;
  uint32_t pathSlot;  // one slot per path from here
  uint32_t uncommonSlot;
};

// Nothing of the size is looked at when the structure has no ring of it, and each element count
// waits for a ring that could hold the element. typeId is the creator's screen type, which decides
// what the aromatic counters take for an aromatic ring; paths run round the rings of the size in
// slot order, and common holds the size's common compositions, only counted. On the query side
// only certain elements and orders count, and a query with an atom of open element gets no
// uncommon bit.
void QZScreenSetRingSizeBits(QZSubSearchScreen& screen, const QZScreenSide& side, int32_t typeId,
                             const QZScreenSlotBits& slotBits, const QZScreenRingSizeLayout& layout,
                             const std::vector<QZScreenRingPath>& paths,
                             const QZScreenPatternList& common);

// The element sequences round five and round six atoms that both creators run by any bonds, in
// slot order.
std::vector<QZScreenRingPath> QZScreenAnyBondFiveRingPaths();
std::vector<QZScreenRingPath> QZScreenAnyBondSixRingPaths();

// Where a creator's rings of three to thirty atoms sit: six slots each for three and four atoms
// (qzscreensmallrings.h), the layouts and paths of five and six, QZScreenMediumRingSlotCount slots
// for seven to nine atoms and one slot for each of the five ranges of larger sizes.
struct QZScreenRingSizes {
  int32_t typeId;
  uint32_t threeRingSlot;
  uint32_t fourRingSlot;
  QZScreenRingSizeLayout five;
  std::vector<QZScreenRingPath> fivePaths;
  QZScreenRingSizeLayout six;
  std::vector<QZScreenRingPath> sixPaths;
  uint32_t mediumRingSlot;
  uint32_t largeRingSlot;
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
