// The flavor bits of the CIF formats: small-molecule CIF (format 24), which also reads mmCIF and
// chemical-component blocks, and mmCIF (26).
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFFLAVORS_H
#define QZ_CHEM_FORMATS_CIF_QZCIFFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
// The perception after an mmCIF read; small-molecule CIF words use the first four.
namespace MMCIF {
constexpr uint32_t FormalCharges = 0x1;  // from the valences
constexpr uint32_t ImplicitHydrogens = 0x2;
constexpr uint32_t BondOrders = 0x4;  // from the 3D geometry
constexpr uint32_t Rings = 0x8;
constexpr uint32_t Connectivity = 0x10;  // bonds from the coordinates
constexpr uint32_t SecondaryStructure = 0x20;
// The mmCIF reader keeps every alternate location, not only the first.
constexpr uint32_t AllAltLocs = 0x40;
constexpr uint32_t ReaderBits = 0x7F;
}  // namespace MMCIF

// The sites a small-molecule CIF read filters. A CIF word has every bit of ReaderBits: the
// perception bits of MMCIF, which apply when a block turns out to be mmCIF, and these.
namespace CIF {
constexpr uint32_t DropPartialOccupancy = 0x10;  // occupancy at most 0.55
constexpr uint32_t DropDuplicates = 0x20;        // within 0.1 of an earlier site of its element
constexpr uint32_t UnoccupyQueried = 0x100;      // a label with "?" gets occupancy 0
constexpr uint32_t ReaderBits = 0x1FF;
}  // namespace CIF
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace MMCIF {
// Entities, chemical components, cell, symmetry and structure records perceived before writing.
constexpr uint32_t PerceiveMetadata = 0x1;
}  // namespace MMCIF
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
