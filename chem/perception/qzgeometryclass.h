// The per-atom scratch values of bond-order perception from 3D coordinates: the geometry class that
// the angles at an atom give it, and the mark of an atom that still expects a multiple bond.
#ifndef QZ_CHEM_PERCEPTION_QZGEOMETRYCLASS_H
#define QZ_CHEM_PERCEPTION_QZGEOMETRYCLASS_H

#include <cstdint>  // for uint8_t

namespace QZChem {

// One byte per atom index. Terminal means fewer than two explicit neighbours.
namespace QZGeometryClass {
inline constexpr uint8_t Terminal = 0;
inline constexpr uint8_t Linear = 1;
inline constexpr uint8_t Trigonal = 2;
inline constexpr uint8_t Tetrahedral = 3;
}  // namespace QZGeometryClass

// The unsaturation mark, one byte per atom index: Marked while the atom still expects a multiple
// bond that no step has assigned; the step that assigns it sets Unmarked.
namespace QZUnsaturation {
inline constexpr uint8_t Unmarked = 0;
inline constexpr uint8_t Marked = 1;
}  // namespace QZUnsaturation

}  // namespace QZChem

#endif
