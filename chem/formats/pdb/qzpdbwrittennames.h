// The atom names the PDB writer prints: the atom's own name when the reader's element rules read
// the written line back as the atom's element, else a name made of the element alone.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBWRITTENNAMES_H
#define QZ_CHEM_FORMATS_PDB_QZPDBWRITTENNAMES_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Columns 77-78 of an atom: the element symbol right-justified in upper case, " X" for an atom
// of atomic number 0 (R groups, lone pairs, unknown elements).
std::string QZPDBElementText(const QZAtomBase& atom);

// The name an atom without a name of its own gets: its element text and two blanks, " UNK" for
// atomic number 0.
std::string QZDefaultPDBAtomName(const QZAtomBase& atom);

// The four-character name of each atom, indexed by atom index, for a write with the given
// QZOFlavor::PDB bits (whether element columns are written changes what the reader decides). An
// atom whose own name the reader would take for another element (a CIF label such as "O-H2", a
// lone pair "LP1" in a residue whose element columns the reader ignores) is written with the
// default name, and one warning says how many were. False, with a warning naming the atom, when
// neither name reads back as the atom's element; names is then incomplete.
bool QZChoosePDBAtomNames(const QZMolBase& mol, uint32_t flavor, std::vector<std::string>& names);

}  // namespace QZChem

#endif
