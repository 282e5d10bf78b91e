// The structure perception after an mmCIF read, as the input flavor word asks: distance bonds,
// rings, bond orders, hydrogens, charges and secondary structure, after which the component bonds
// lose the mark that only connectivity perception reads. A component's table, and atom sites that
// state every charge, are the chemistry the perception keeps.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFPERCEPTION_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// The input bits of the perception after a read; small-molecule CIF words have the first four.
namespace QZCIFReadBits {
constexpr uint32_t FormalCharges = 0x1;  // from the valences
constexpr uint32_t ImplicitHydrogens = 0x2;
constexpr uint32_t BondOrders = 0x4;  // from the 3D geometry
constexpr uint32_t Rings = 0x8;
constexpr uint32_t Connectivity = 0x10;  // bonds from the coordinates
constexpr uint32_t SecondaryStructure = 0x20;
// The mmCIF reader keeps every alternate location, not only the first.
constexpr uint32_t AllAltLocs = 0x40;
}  // namespace QZCIFReadBits

// The molecule datum (a bool) an mmCIF read leaves for the perception after it, which removes it,
// when every atom site states its formal charge: hydrogens then complete the stated charged
// states, and no charge is perceived from valences.
constexpr const char* QZMMCIFStatedChargesMark = "__MMCIF_STATED_CHARGES__";

void QZPerceiveMMCIFRead(QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
