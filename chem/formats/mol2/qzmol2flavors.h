// The flavor bits of the MOL2 formats, Tripos MOL2 (format 4) and MOL2 with all hydrogens (7).
#ifndef QZ_CHEM_FORMATS_MOL2_QZMOL2FLAVORS_H
#define QZ_CHEM_FORMATS_MOL2_QZMOL2FLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace MOL2 {
// Format 4 only; format 7 always reads with explicit hydrogens.
constexpr uint32_t ExplicitHydrogens = 0x1;  // no implicit hydrogens from the atom types
// Read from the word of format 4 for both formats: types kept as read, residues from the
// substructure columns.
constexpr uint32_t Substructures = 0x2;
constexpr uint32_t ReaderBits = ExplicitHydrogens | Substructures;
constexpr uint32_t ReaderBitsH = ExplicitHydrogens;
}  // namespace MOL2
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace MOL2 {
// The preparation before the writer, run in the order OrderAtoms, AtomTypes, BondTypes,
// AtomNames.
constexpr uint32_t AtomTypes = 0x1;   // Tripos atom type texts
constexpr uint32_t BondTypes = 0x2;   // Tripos bond type texts
constexpr uint32_t AtomNames = 0x4;   // unique names by element
constexpr uint32_t OrderAtoms = 0x8;  // residue order, when there are residue records
// Accepted for older callers: every implicit hydrogen is written as an atom whatever the flavor,
// since other readers take hydrogens from atom lines only.
constexpr uint32_t AllHydrogens = 0x10;
constexpr uint32_t SingleSubstructure = 0x20;      // the SUBSTRUCTURE section for one too
// Read from the word of format 4 whatever format is written.
constexpr uint32_t FiveDecimalCharges = 0x40;
constexpr uint32_t Forcefield = 0x80;  // every atom needs a type and a name
constexpr uint32_t WriterBits = 0xFF;
constexpr uint32_t WriterBitsH = 0x3F;
}  // namespace MOL2
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
