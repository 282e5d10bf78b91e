// Molecules from InChI lines: the IUPAC InChI library turns the InChI into atoms, bonds and 0D
// stereo, which become the molecule's atoms, isotopes, hydrogens, bonds, stereo and stereo group.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHIPARSE_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHIPARSE_H

#include <string>  // for std::string

namespace QZChem {

class QZMolBase;

// Reads one line into mol (expected cleared): the InChI, then after a blank the title, and from
// "AuxInfo" to the end the auxiliary information, kept as the text datum "InChIAuxInfo". False
// when the InChI is refused, by the library or before it by QZFindInChIProblem (nothing but title
// and AuxInfo set), when the line holds AuxInfo but no InChI before it, and when stereo had to be
// ignored (allenes, cumulenes: the molecule is complete all the same). Safe to call from several
// threads.
bool QZParseInChI(QZMolBase& mol, const std::string& line);

}  // namespace QZChem

#endif
