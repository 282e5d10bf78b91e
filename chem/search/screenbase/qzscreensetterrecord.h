// QZScreenSetterRecord: one bit of a counted screen feature, set when the count reaches the
// threshold.
#ifndef QZ_CHEM_SEARCH_SCREENBASE_QZSCREENSETTERRECORD_H
#define QZ_CHEM_SEARCH_SCREENBASE_QZSCREENSETTERRECORD_H

#include <cstdint>  // for int32_t
#include <string>   // for std::string

namespace QZChem {

struct QZScreenSetterRecord {
  int32_t bit;        // QZScreenNoBit when the layout had no room for the name
  int32_t threshold;  // compared unsigned with the count
  std::string name;   // the feature name the bit was registered under
};

}  // namespace QZChem

#endif
