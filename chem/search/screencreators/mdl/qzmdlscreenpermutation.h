// The permutation table of the type-2 screen: entry n is the bit of the n-th feature name the
// creator registers (generated data, scripts/generate_screen_tables.py).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENPERMUTATION_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MDL_QZMDLSCREENPERMUTATION_H

#include <cstdint>  // for int32_t

namespace QZChem {

extern const int32_t QZMDLScreenPermutation[896];

}  // namespace QZChem

#endif
