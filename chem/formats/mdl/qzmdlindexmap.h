// The numbers a V3000 table gives its atoms (and, separately, its bonds) mapped to positions in
// reading order. Numbers that run 1, 2, 3 ... need no map; the first one out of that run moves
// every number into an ordered map.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLINDEXMAP_H
#define QZ_CHEM_FORMATS_MDL_QZMDLINDEXMAP_H

#include <cstdint>  // for uint32_t
#include <map>      // for std::map

namespace QZChem {

class QZMDLIndexMap {
 public:
  // False for 0 and for any number before the first Add.
  bool Contains(uint32_t number) const;
  // False for 0 or a number already present.
  bool Add(uint32_t number, uint32_t position);
  // The position of a present number.
  uint32_t Find(uint32_t number) const;
  void Clear();
  // Whether the numbers so far left the run 1, 2, 3 ...
  bool UsesMap() const { return mapped_; }

 private:
  uint32_t last_ = 0;  // the last number of the run; 0 before the first Add
  bool mapped_ = false;
  std::map<uint32_t, uint32_t> map_;
};

}  // namespace QZChem

#endif
