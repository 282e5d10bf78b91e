// The flavor bits of the PDB reader and writer (bits 0-13 of the PDB flavor word of a stream).
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBFLAVORS_H
#define QZ_CHEM_FORMATS_PDB_QZPDBFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace PDB {
constexpr uint32_t TER = 0x1;    // a TER record ends the molecule
constexpr uint32_t END = 0x2;    // an END record ends the molecule
constexpr uint32_t ENDM = 0x4;   // an ENDMDL record ends the molecule
constexpr uint32_t ALTLOC = 0x8;  // keep every atom record: no alternate-location or dummy filter
constexpr uint32_t DATA = 0x10;  // keep every non-structural record (else only CRYST1); ANISOU
constexpr uint32_t BFactorCharge = 0x20;     // B-factor column as partial charge
constexpr uint32_t OccupancyRadius = 0x40;   // occupancy column as radius
constexpr uint32_t FormalCharge = 0x80;      // columns 79-80 as formal charge
}  // namespace PDB
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace PDB {
constexpr uint32_t CONECTAll = 0x1;
constexpr uint32_t BondOrders = 0x2;  // orders 2-4 always listed, once per order
constexpr uint32_t CONECTBothWays = 0x4;
constexpr uint32_t ChargeAsBFactor = 0x8;
constexpr uint32_t RadiusAsOccupancy = 0x10;
constexpr uint32_t TERNotEND = 0x20;
constexpr uint32_t ElementColumn = 0x40;
constexpr uint32_t ChargeColumn = 0x80;
constexpr uint32_t CONECTHetero = 0x100;
constexpr uint32_t RenameNonCompliant = 0x200;
// Any of these asks for CONECT records.
constexpr uint32_t AnyCONECT = CONECTAll | BondOrders | CONECTHetero;
}  // namespace PDB
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
