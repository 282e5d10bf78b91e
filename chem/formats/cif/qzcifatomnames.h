// The four-character PDB-style atom names that mmCIF and chemical-component atoms get, the
// comparison of a molecule's atom with an mmCIF atom name, an atom's name as mmCIF writes it, and
// the type symbol CIF atoms get.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFATOMNAMES_H
#define QZ_CHEM_FORMATS_CIF_QZCIFATOMNAMES_H

#include <cstdint>      // for uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view

namespace QZChem {

class QZAtomBase;

// The atom-name field of a PDB record: for a one-letter element a name of at most three characters
// starts in the second column; then blanks fill it to four characters (a longer name stays whole).
std::string QZMakePDBAtomName(const QZAtomBase& atom, const std::string& name);
void QZSetAtomNameFromCIF(QZAtomBase& atom, const std::string& name);
// The atom's name equals QZMakePDBAtomName of name, blanks and length included.
bool QZAtomNameMatchesCIF(const QZAtomBase& atom, const std::string& name);
// The atom's name without the blanks and TABs around it (the PDB columns' padding), as a view of
// the atom's own text, valid until its name changes: the writer asks it several times of every
// atom.
std::string_view QZTrimmedAtomName(const QZAtomBase& atom);
// The element symbol, or "X" for an atomic number without one (0: an R group, a lone pair, an
// unknown element). gemmi and our readers take "X" as an atom of unknown element; an empty value
// would leave a loop's row a column short.
std::string QZCIFTypeSymbol(uint32_t atomicNumber);

}  // namespace QZChem

#endif
