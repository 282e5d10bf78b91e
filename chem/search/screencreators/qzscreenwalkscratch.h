// QZScreenWalkScratch: what the shape walks (qzscreentreeshapes.h, qzscreencycleshapes.h) write
// as they go, kept by their caller from walk to walk, so that a walk allocates nothing once the
// vectors have grown.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENWALKSCRATCH_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENWALKSCRATCH_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenmatchsets.h"  // for QZChem::QZScreenMatchSets

namespace QZChem {

struct QZScreenWalkScratch {
  // A clear flag per atom index and per atom position, long enough for both, handed back clear
  // by every walk.
  std::vector<uint8_t> used;
  QZScreenMatchSets sets;
  // A match's atoms as a cycle walk lays them, and the positions of its ring in the cycle table.
  std::vector<uint32_t> matchAtoms;
  std::vector<uint32_t> ringImage;

  // Grows used to hold count flags.
  void Cover(size_t count) {
    if (used.size() < count) used.resize(count, 0);
  }
};

}  // namespace QZChem

#endif
