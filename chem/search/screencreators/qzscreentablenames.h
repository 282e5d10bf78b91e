// The short names that the tables of screen tests are written in: the elements of their paths,
// rings and branches, and whether the neighbours of a branch must be ring atoms. A table source
// takes them in with `using namespace QZScreenTableNames;`.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENTABLENAMES_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENTABLENAMES_H

#include <cstdint>  // for uint32_t

namespace QZChem {
namespace QZScreenTableNames {

constexpr uint32_t C = 6;
constexpr uint32_t N = 7;
constexpr uint32_t O = 8;
constexpr uint32_t S = 16;

constexpr bool InRing = true;
constexpr bool AnyAtoms = false;

}  // namespace QZScreenTableNames
}  // namespace QZChem

#endif
