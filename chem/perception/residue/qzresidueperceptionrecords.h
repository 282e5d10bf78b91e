// The results of residue perception on the atoms: names and residue records from the work records
// (keeping the fields the caller asks to keep), and atom serial numbers.
#ifndef QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONRECORDS_H
#define QZ_CHEM_PERCEPTION_RESIDUE_QZRESIDUEPERCEPTIONRECORDS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
struct QZResidueAtomWork;

// The fields of an atom's existing residue record that residue perception keeps: bits of its flag
// word (0 keeps nothing; QZKeepResidue::All everything).
namespace QZKeepResidue {
constexpr uint32_t Chain = 1;  // its first character
constexpr uint32_t Number = 2;
constexpr uint32_t Name = 4;
constexpr uint32_t Serial = 8;  // also completes serial numbers instead of renumbering
constexpr uint32_t AltLoc = 16;
constexpr uint32_t InsertCode = 32;
constexpr uint32_t Hetero = 64;
constexpr uint32_t AtomName = 128;  // atoms with a non-empty name keep it
constexpr uint32_t Fragment = 256;
constexpr uint32_t BFactor = 512;
constexpr uint32_t Occupancy = 1024;
constexpr uint32_t All = 4095;
}  // namespace QZKeepResidue

// Names every atom and stores its new residue record under the residue tag. Atoms of "UNL" and
// "UNK" residues get element-and-counter names from one counter over the molecule. An atom is
// hetero unless it has an atom code in a standard amino acid or one of the nucleotides "  A",
// "  C", "  G", "  T", "  U".
void QZWriteResidueRecords(QZMolBase& mol, const QZResidueAtomWork* work, uint32_t keepFlags);

// Serial numbers from 1 in molecule order. An atom without a residue record uses up a number (two
// after an atom with one), and a change of fragment number skips one, leaving room for the
// chain-terminating records of PDB-like output.
void QZNumberSerials(QZMolBase& mol);
// Gives every atom with a record but serial 0 the numbers after the largest serial, in molecule
// order; renumbers with QZNumberSerials when no atom has a serial (or the numbers would overflow).
void QZFillMissingSerials(QZMolBase& mol);

}  // namespace QZChem

#endif
