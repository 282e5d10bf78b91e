// The MDL creator's ring sizes over its slots: the run the SMARTS creator shares, with bond orders
// in some of the paths round five and six atoms.
#include <cstddef>  // for size_t
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreentype.h"                 // for QZChem::QZScreenTypeId
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"   // for QZChem::QZMDLSubSearchScreenCreator
#include "chem/search/screencreators/mdl/qzmdlscreenroutines.h"  // for QZChem::QZMDLScreenRingSizes
#include "chem/search/screencreators/qzscreentablenames.h"       // for QZChem::QZScreenTableNames

namespace QZChem {

namespace {

QZScreenRingPath Bonds(const std::vector<int>& elements, const std::vector<int>& orders) {
  QZScreenRingPath path;
  for (size_t i = 0; i < elements.size() && i < orders.size(); ++i) {
    path.insert(path.end(), {elements[i], orders[i]});
  }
  return path;
}

// The creator's own paths by bond orders, then those both creators run by any bonds.
std::vector<QZScreenRingPath> Then(std::vector<QZScreenRingPath> paths,
                                   const std::vector<QZScreenRingPath>& anyBond) {
  paths.insert(paths.end(), anyBond.begin(), anyBond.end());
  return paths;
}

constexpr uint32_t NoSlot = QZScreenRingSizeLayout::NoSlot;

}  // namespace

// Slots 47 to 52 for three atoms, 53 to 58 for four, 125 to 135 for seven, eight and nine, 136 to
// 140 for the larger sizes. No aromatic ring with exactly one nitrogen is counted among the
// six-membered rings.
const QZScreenRingSizes& QZMDLScreenRingSizes() {
  using namespace QZScreenTableNames;
  static const QZScreenRingSizes sizes{
      QZScreenTypeId::MDL,
      47,
      53,
      {5, 59, 2, 61, 65, 66, 70, 1, 71, 72, 75, 78, 1, 79, 90},
      Then({Bonds({C, C, C, C, C}, {1, 1, 1, 1, 1}),   // C-C-C-C-C
            Bonds({N, C, C, C, C}, {1, 1, 1, 1, 1}),   // N-C-C-C-C
            Bonds({N, C, C, C, C}, {1, 2, 1, 2, 1})},  // N-C=C-C=C
           QZScreenAnyBondFiveRingPaths()),
      {6, 91, 3, 94, 98, 99, 103, 2, NoSlot, 105, 108, 111, 2, 113, 124},
      Then({Bonds({C, C, C, C, C, C}, {1, 1, 1, 1, 1, 1}),   // C-C-C-C-C-C
            Bonds({C, C, C, C, C, C}, {2, 1, 1, 1, 1, 1}),   // C=C-C-C-C-C
            Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 1, 1}),   // C=C-C=C-C-C
            Bonds({C, C, C, C, C, C}, {2, 1, 2, 1, 2, 1}),   // C=C-C=C-C=C
            Bonds({N, C, C, C, C, C}, {1, 1, 1, 1, 1, 1})},  // N-C-C-C-C-C
           QZScreenAnyBondSixRingPaths()),
      125,
      136};
  return sizes;
}

void QZMDLSubSearchScreenCreator::SetRingSizeBits(QZSubSearchScreen& screen,
                                                  const QZScreenSide& side) const {
  QZScreenSetRingSizesBits(screen, side, [this](uint32_t slot) { return SlotBit(slot); },
                           QZMDLScreenRingSizes(),
                           {threeRingCommon_, fourRingCommon_, fiveRingCommon_, sixRingCommon_});
}

}  // namespace QZChem
