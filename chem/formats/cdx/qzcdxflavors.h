// The CDX input and output flavor bits.
#ifndef QZ_CHEM_FORMATS_CDX_QZCDXFLAVORS_H
#define QZ_CHEM_FORMATS_CDX_QZCDXFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace CDX {
// Abbreviation nodes (a node holding a fragment with an external connection point) are replaced
// by their fragment; without it the node stays an atom of atomic number 0 beside its fragment.
constexpr uint32_t ExpandAbbreviations = 0x1;
constexpr uint32_t All = ExpandAbbreviations;
}  // namespace CDX
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace CDX {
// Molecules that are not 2D get a new 2D drawing before they are written.
constexpr uint32_t Depict2D = 0x1;
constexpr uint32_t All = Depict2D;
}  // namespace CDX
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
