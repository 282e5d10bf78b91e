// The permutation table of the type-1 screen: entry n is the bit of the n-th feature name the
// creator registers (generated data, scripts/generate_screen_tables.py).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_MOLECULE_QZMOLECULESCREENPERMUTATION_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_MOLECULE_QZMOLECULESCREENPERMUTATION_H

#include <cstdint>  // for int32_t

namespace QZChem {

extern const int32_t QZMoleculeScreenPermutation[768];

}  // namespace QZChem

#endif
