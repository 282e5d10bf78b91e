// The flavor bits of the PDB format (format 3): the reader's and the writer's, and those of the
// perception after reading and the preparation before writing.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBFLAVORS_H
#define QZ_CHEM_FORMATS_PDB_QZPDBFLAVORS_H

#include <cstdint>  // for uint32_t

#include "chem/formats/pdb/qzpdbtokenizer.h"  // for QZChem::QZPDBTokenizer

namespace QZChem {

namespace QZIFlavor {
namespace PDB {
// The reader's bits. The record ends are the PDB tokenizer's flags too.
constexpr uint32_t TER = QZPDBTokenizer::EndAtTER;    // a TER record ends the molecule
constexpr uint32_t END = QZPDBTokenizer::EndAtEND;    // an END record ends the molecule
constexpr uint32_t ENDM = QZPDBTokenizer::EndAtENDM;  // an ENDMDL record ends the molecule
constexpr uint32_t ALTLOC = 0x8;  // keep every atom record: no alternate-location or dummy filter
constexpr uint32_t DATA = 0x10;  // keep every non-structural record (else only CRYST1); ANISOU
constexpr uint32_t BFactorCharge = 0x20;     // B-factor column as partial charge
constexpr uint32_t OccupancyRadius = 0x40;   // occupancy column as radius
constexpr uint32_t FormalCharge = 0x80;      // columns 79-80 as formal charge
constexpr uint32_t ReaderBits =
    TER | END | ENDM | ALTLOC | DATA | BFactorCharge | OccupancyRadius | FormalCharge;
// The perception after a read, run in the order connectivity, rings, bond orders, implicit
// hydrogens, formal charges, secondary structure.
constexpr uint32_t PerceiveFormalCharges = 0x100;     // from the valences
constexpr uint32_t PerceiveImplicitHydrogens = 0x200;
constexpr uint32_t PerceiveBondOrders = 0x400;        // from the 3D geometry
constexpr uint32_t PerceiveRings = 0x800;
constexpr uint32_t PerceiveConnectivity = 0x1000;     // bonds from the coordinates
constexpr uint32_t PerceiveSecondaryStructure = 0x2000;
// The format bits of the default word: a molecule ends at END or ENDMDL, every non-structural
// record kept, and every perception step.
constexpr uint32_t Default = END | ENDM | DATA | PerceiveFormalCharges | PerceiveImplicitHydrogens |
                             PerceiveBondOrders | PerceiveRings | PerceiveConnectivity |
                             PerceiveSecondaryStructure;
}  // namespace PDB
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace PDB {
// The writer's bits.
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
constexpr uint32_t WriterBits = CONECTAll | BondOrders | CONECTBothWays | ChargeAsBFactor |
                                RadiusAsOccupancy | TERNotEND | ElementColumn | ChargeColumn |
                                CONECTHetero | RenameNonCompliant;
// Any of these asks for CONECT records.
constexpr uint32_t AnyCONECT = CONECTAll | BondOrders | CONECTHetero;
// The preparation's bits: residues perceived when the molecule has none, or else all residue
// records removed; atoms ordered by residue.
constexpr uint32_t PerceiveResidues = 0x400;
constexpr uint32_t ClearResidues = 0x800;
constexpr uint32_t OrderAtomsByResidue = 0x2000;
// The writer bits a word without any gets, for molecules of dimension 3 and below it.
constexpr uint32_t WriterBits3D = CONECTBothWays | ElementColumn | CONECTHetero;
constexpr uint32_t WriterBitsFlat = CONECTAll | BondOrders;
// The format bits of the default word: residues ordered (or perceived when there are none), and
// the writer bits of a 3D molecule, with all CONECT records for a flat one.
constexpr uint32_t Default =
    OrderAtomsByResidue | PerceiveResidues | RenameNonCompliant | WriterBits3D;
}  // namespace PDB
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
