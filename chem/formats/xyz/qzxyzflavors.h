// The flavor bits of the XYZ format (format 11): the perception after reading, and the columns and
// coordinate precision of writing.
#ifndef QZ_CHEM_FORMATS_XYZ_QZXYZFLAVORS_H
#define QZ_CHEM_FORMATS_XYZ_QZXYZFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace XYZ {
// Run in the order connectivity, rings, bond orders, implicit hydrogens, formal charges.
constexpr uint32_t PerceiveFormalCharges = 0x1;  // from the valences
constexpr uint32_t PerceiveImplicitHydrogens = 0x2;
constexpr uint32_t PerceiveBondOrders = 0x4;     // from the 3D geometry
constexpr uint32_t PerceiveRings = 0x8;
constexpr uint32_t PerceiveConnectivity = 0x10;  // bonds from the coordinates
constexpr uint32_t All = PerceiveFormalCharges | PerceiveImplicitHydrogens | PerceiveBondOrders |
                         PerceiveRings | PerceiveConnectivity;
}  // namespace XYZ
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace XYZ {
constexpr uint32_t Charges = 0x1;          // the partial-charge column
constexpr uint32_t Symbols = 0x2;          // element symbols rather than atomic numbers
constexpr uint32_t SinglePrecision = 0x4;  // coordinates "%10.5f" (also without either bit)
constexpr uint32_t DoublePrecision = 0x8;  // coordinates "%23.18f"
constexpr uint32_t All = Charges | Symbols | SinglePrecision | DoublePrecision;
}  // namespace XYZ
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
