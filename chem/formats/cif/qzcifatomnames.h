// The four-character PDB-style atom names that mmCIF and chemical-component atoms get, and the
// comparison of a molecule's atom with an mmCIF atom name.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFATOMNAMES_H
#define QZ_CHEM_FORMATS_CIF_QZCIFATOMNAMES_H

#include <string>  // for std::string

namespace QZChem {

class QZAtomBase;

// The atom-name field of a PDB record: for a one-letter element a name of at most three characters
// starts in the second column; then blanks fill it to four characters (a longer name stays whole).
std::string QZMakePDBAtomName(const QZAtomBase& atom, const std::string& name);
void QZSetAtomNameFromCIF(QZAtomBase& atom, const std::string& name);
// The atom's name equals QZMakePDBAtomName of name, blanks and length included.
bool QZAtomNameMatchesCIF(const QZAtomBase& atom, const std::string& name);

}  // namespace QZChem

#endif
