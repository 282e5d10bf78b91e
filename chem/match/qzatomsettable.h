// QZAtomSetTable: the sets of target atoms that unique matching has stored, as sorted arrays of
// atom indices of one width in a flat open-addressed table, so that telling a new set from a seen
// one costs a hash and a comparison, not an allocation per stored match.
#ifndef QZ_CHEM_MATCH_QZATOMSETTABLE_H
#define QZ_CHEM_MATCH_QZATOMSETTABLE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomSetTable {
 public:
  // Forgets every set; the next sets have `width` indices each. The storage stays allocated, and
  // forgetting costs nothing however many sets there were.
  void Reset(uint32_t width);
  // Adds the sorted set of `width` indices; false when an equal set was added before.
  bool Insert(const uint32_t* set);

 private:
  uint64_t Hash(const uint32_t* set) const;
  bool Equal(uint32_t stored, const uint32_t* set) const;
  void Grow();

  uint32_t width_ = 0;
  uint32_t count_ = 0;
  std::vector<uint32_t> sets_;   // width_ indices per stored set, in the order added
  std::vector<uint32_t> slots_;  // 0 empty, else 1 + the stored set's number
};

}  // namespace QZChem

#endif
