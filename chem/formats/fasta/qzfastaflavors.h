// The flavor bits of the FASTA format (format 12): what a bracketed field of the sequence may be.
#ifndef QZ_CHEM_FORMATS_FASTA_QZFASTAFLAVORS_H
#define QZ_CHEM_FORMATS_FASTA_QZFASTAFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace FASTA {
// A bracketed name of a registered custom residue (QZRegisterCustomResidue).
constexpr uint32_t CustomResidues = 0x1;
// A bracketed SMILES residue with numbered attachment atoms; bracketed names are read too.
constexpr uint32_t SmilesResidues = 0x2;
constexpr uint32_t ReaderBits = CustomResidues | SmilesResidues;
}  // namespace FASTA
}  // namespace QZIFlavor

}  // namespace QZChem

#endif
