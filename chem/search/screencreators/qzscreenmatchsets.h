// QZScreenMatchSets: the atom sets of the matches a shape walk finds, counted once each as a
// pattern's unique count does. Each set is kept as a key of a fixed number of words in one flat
// array, so that a walk allocates nothing per match once the array has grown. QZScreenWalkScratch:
// what the shape walks (qzscreentreeshapes.h, qzscreencycleshapes.h) write as they go, those sets
// among it, kept by their caller from walk to walk for the same reason.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMATCHSETS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMATCHSETS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t, uint64_t
#include <vector>   // for std::vector

namespace QZChem {

class QZScreenMatchSets {
 public:
  // Forgets every set; the sets to come have width atoms each, every atom below range.
  void Reset(uint32_t width, uint32_t range);
  // A set of width atoms, in any order.
  void Add(const uint32_t* atoms);
  // The sets added, alike or not.
  uint32_t Found() const { return found_; }
  // The distinct sets among them (sorts them).
  uint32_t CountDistinct();

 private:
  const uint64_t* Key(uint32_t k) const { return keys_.data() + size_t{k} * keyWords_; }

  uint32_t width_ = 0;
  // A set's key: a bit per atom where the range fits in a few words, else its sorted atoms.
  bool asBits_ = false;
  uint32_t keyWords_ = 0;
  uint32_t found_ = 0;
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> order_;
};

struct QZScreenWalkScratch {
  // A clear flag per atom index, handed back clear by every walk.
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
