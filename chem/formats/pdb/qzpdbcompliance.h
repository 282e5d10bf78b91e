// PDB columns hold three characters of residue name and one of chain ID; residue records read
// from other formats can carry longer ones. Before a molecule is written they are checked, and
// either the molecule is refused or the long names get free short replacements.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBCOMPLIANCE_H
#define QZ_CHEM_FORMATS_PDB_QZPDBCOMPLIANCE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// Without QZOFlavor::PDB::RenameNonCompliant the first residue name longer than three
// characters, or chain ID longer than one, refuses the molecule (a warning, false). With it every
// long name gets one replacement over the whole molecule: its first three characters when those
// are free, else the next free " 01" to " 99"; every long chain ID the next free of "A"-"Z",
// "a"-"z", "0"-"9", and the stored CIF metadata is made to follow (its entities and components
// regenerated). False when a table runs out (some records may be renamed already then).
bool QZMakePDBCompliant(QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
