// The CSV molecule format (format 22): one molecule per line, its SMILES, its title and its SD
// data items in further columns, with an optional first line naming the columns. The column list
// lives in the molecule stream, so one header serves every line of a file. Multi-line values are
// kept on one line as pieces separated by '|'.
#ifndef QZ_CHEM_FORMATS_QZCSV_H
#define QZ_CHEM_FORMATS_QZCSV_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;
class qzmolostream;

// Flavor bit 0 of the CSV flavor word: header detection on input, a header line on output.
inline constexpr uint32_t QZCSVHeaderFlavor = 0x1;

// The next line into mol. On the first read the columns come from a header line (with bit 0, a
// first line whose first field is no SMILES) or are generated: "SMILES", "TITLE",
// "QZ_CSV_COLUMN_1", ... An empty cell adds no SD item. False for an empty line, a SMILES that does
// not parse, or a SMILES field that also holds a title (the molecule is still read then). A line
// with fewer fields than columns is read with a warning that names the line.
bool QZReadCSV(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);

// One line of mol in the stream's columns, which the first molecule written fixes ("SMILES",
// "TITLE" and its SD keys); with bit 0 the header line goes first. Items whose key names no column
// are not written.
bool QZWriteCSV(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor);

// The SMILES of column 0: of a copy with aromaticity model 2 and, for 3D molecules, stereo from
// the coordinates; CXSMILES with the stereo groups, and with the flag "r" for a stored chiral flag
// of 0 on a molecule with stereocentres, so that reading the column back keeps both.
std::string QZCSVSmilesOfMolecule(const QZMolBase& mol);

}  // namespace QZChem

#endif
