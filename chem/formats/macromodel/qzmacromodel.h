// Reading and writing MacroModel records: a header line with the atom count and the title, then
// one fixed-column line per atom with its MacroModel type, up to six connections with bond
// orders, coordinates, residue columns, partial charge and atom name.
#ifndef QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODEL_H
#define QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODEL_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;
class qzmolistream;
class qzmolostream;

// The columns a writer fills and a reader reads: six connections.
constexpr int QZMacroModelConnections = 6;
// The atom count of the header and the atom numbers of the connections have five columns; the
// format's row refuses a molecule of more atoms before the writer runs.
constexpr uint32_t QZMacroModelMaxAtoms = 99999;

// One record; the dimension from the coordinates (a record whose z are all 0 is a drawing, whose
// double bonds give cis/trans stereo). False for a missing or short (under 6 characters) header, a
// negative count (with a warning), or a missing or short atom line: the molecule then keeps the
// atoms read so far and gets no bonds. A type without a meaning takes the element of the atom-name
// column (" C  ", "HG  "); where that gives none it warns and gives an atom of atomic number 0; a
// bond order that is no digit warns and gives no bond.
bool QZReadMacroModel(qzmolistream& ims, QZMolBase& mol);
// The atom lines of a record of count atoms (0: up to a line of 3 characters or fewer), into mol
// and atoms in line order, then the bonds and the residue serial numbers.
bool QZReadMacroModelAtoms(qzmolistream& ims, QZMolBase& mol, std::vector<QZAtomBase*>& atoms,
                           int count);
// Digits of the field accumulate, a '-' anywhere makes the value negative, every other character
// is passed over; the field ends at width characters or at the end of the text. A field of more
// than nine digits stops growing just past a billion rather than overflowing.
int QZParseMacroModelInt(const char* text, int width);
// One record of mol. The atom-name column holds the residue atom name, or the element (" C  ",
// "HG  ") for atoms without residue data and atoms of a type without a meaning (0), whose element
// a reader takes from it. Coordinates that do not fit their column are written as the column's
// extreme (9999.999999 or -999.999999) with a warning. False, with a warning and nothing written,
// for a molecule the record cannot hold (QZMacroModelHolds). mol has at most
// QZMacroModelMaxAtoms atoms.
bool QZWriteMacroModel(qzmolostream& oms, const QZMolBase& mol);

}  // namespace QZChem

#endif
