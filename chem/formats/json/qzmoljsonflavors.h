// The flavor bits of molecule JSON (format 23).
#ifndef QZ_CHEM_FORMATS_JSON_QZMOLJSONFLAVORS_H
#define QZ_CHEM_FORMATS_JSON_QZMOLJSONFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZOFlavor {
// The molecule JSON writer's flag word; bits from 0x8000 up select the aromaticity model that the
// stream applies before writing, which the writer itself ignores. Its default is the default
// output flavor of format 23 and the write flags of the molecule JSON handlers.
namespace JSON {
constexpr uint32_t Atoms = 0x1;        // perceived flags, atoms, bonds, groups
constexpr uint32_t Coordinates = 0x2;  // conformer dimension and coordinates, with Atoms
constexpr uint32_t Residues = 0x4;     // residue table and per-atom residue members
constexpr uint32_t PartialCharges = 0x8;
constexpr uint32_t AtomNames = 0x10;
constexpr uint32_t Styles = 0x20;
constexpr uint32_t RGroups = 0x80;  // the map index of atomic-number-0 atoms as "rgroup"
constexpr uint32_t SDData = 0x100;
constexpr uint32_t GenericData = 0x200;
constexpr uint32_t SMILES = 0x400;
constexpr uint32_t EscapeAngleBrackets = 0x800;
constexpr uint32_t Reaction = 0x4000;  // "rxn" and atom "rxnrole"
constexpr uint32_t Default = 17303;
}  // namespace JSON
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
