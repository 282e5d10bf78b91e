// QZScreenMatchSets: the atom sets of the matches a shape walk finds, counted once each as a
// pattern's unique count does. Each set is kept as its sorted atom indices in one flat array, so
// that a walk allocates nothing per match once the array has grown.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMATCHSETS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENMATCHSETS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZScreenMatchSets {
 public:
  // Forgets every set; the sets to come have width atoms each.
  void Reset(uint32_t width);
  // A set of width atom indices, in any order.
  void Add(const uint32_t* atoms);
  // The sets added, alike or not.
  uint32_t Found() const { return found_; }
  // The distinct sets among them (sorts them).
  uint32_t CountDistinct();

 private:
  const uint32_t* Set(uint32_t k) const { return sets_.data() + size_t{k} * width_; }

  uint32_t width_ = 0;
  uint32_t found_ = 0;
  std::vector<uint32_t> sets_;
  std::vector<uint32_t> order_;
};

}  // namespace QZChem

#endif
