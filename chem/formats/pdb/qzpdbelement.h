// The element of a PDB atom line, decided from the element columns 77-78, the four-character atom
// name of columns 13-16 and the residue name of columns 18-20, whose naming conventions differ by
// residue; hydrogen named D or T also gets its mass number.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBELEMENT_H
#define QZ_CHEM_FORMATS_PDB_QZPDBELEMENT_H

#include <cstdint>      // for uint32_t
#include <string_view>  // for std::string_view

namespace QZChem {

class QZAtomBase;
class QZPDBLine;

// The residue-name sets; each takes the three characters of columns 18-20 as they stand, blanks
// included, and compares them exactly.
bool QZIsPDBAminoAcid(std::string_view residue);
bool QZIsPDBNucleotide(std::string_view residue);
// Residues whose element columns are known to be unreliable: the atom name decides.
bool QZIgnorePDBElementColumn(std::string_view residue);
// Residues whose atom names start in column 13 with a one-letter element.
bool QZHasPDBColumn13Names(std::string_view residue);

// The two residue-specific tables: the atomic number for names with a blank column 13, and for
// names starting in column 13 of the residues of the special list; 0 when no row applies.
uint32_t QZPDBElementBlankColumnTable(const QZPDBLine& line);
uint32_t QZPDBElementSpecialTable(const QZPDBLine& line);

// The atomic number (0 when nothing decides) and, for hydrogen written D or T, mass number 2 or
// 3 (else 0) of an atom line, the tab-expanded record of at most 80 characters. They depend on
// columns 13-16, 18-20 and 77-79 and on whether the line reaches column 78, on nothing else.
struct QZPDBElement {
  uint32_t atomicNumber = 0;
  uint32_t massNumber = 0;
};
QZPDBElement QZDecidePDBElement(const QZPDBLine& line);
// Sets the atomic number, and the mass number when there is one.
void QZSetPDBElement(const QZPDBElement& element, QZAtomBase& atom);
// Both of the above.
void QZAssignPDBElement(const QZPDBLine& line, QZAtomBase& atom);

}  // namespace QZChem

#endif
