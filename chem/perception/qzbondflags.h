// The names of the generic-data flags that mark where a bond came from, read by connectivity
// perception and set by the PDB and mmCIF readers.
#ifndef QZ_CHEM_PERCEPTION_QZBONDFLAGS_H
#define QZ_CHEM_PERCEPTION_QZBONDFLAGS_H

namespace QZChem {

// Boolean true on both atoms and on the bond of a bond formed from a LINK record; a bond whose two
// atoms both carry it is never broken by the degree caps. It stays on the molecule.
constexpr const char* QZLinkBondFlag = "__LINK_BOND_FLAG__";

// On a bond the mmCIF reader made from a chemical-component bond record (its presence counts, not
// its value); a hydrogen with such a bond gets no distance bonds. Removed after the read.
constexpr const char* QZMMCIFSpecialBondFlag = "__MMCIF_SPEC_BOND_FLAG__";

}  // namespace QZChem

#endif
