// The CSV molecule format (format 22): one molecule per line, its SMILES, its title and its SD
// data items in further columns, with an optional first line naming the columns. The column list
// lives in the molecule stream, so one header serves every line of a file. Multi-line values are
// kept on one line as pieces separated by '|'.
#ifndef QZ_CHEM_FORMATS_CSV_QZCSV_H
#define QZ_CHEM_FORMATS_CSV_QZCSV_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;
class qzmolostream;

// Bit 0 of the CSV flavor words: header detection on input, a header line on output.
namespace QZIFlavor {
namespace CSV {
constexpr uint32_t Header = 0x1;  // a first line whose first field is no SMILES names the columns
}  // namespace CSV
}  // namespace QZIFlavor
namespace QZOFlavor {
namespace CSV {
constexpr uint32_t Header = 0x1;  // the column names go first
}  // namespace CSV
}  // namespace QZOFlavor

// The next line into mol. On the first read the columns come from a header line (with
// QZIFlavor::CSV::Header, a first line whose first field is no SMILES) or are generated: "SMILES",
// "TITLE", "QZ_CSV_COLUMN_1", ... An empty cell adds no SD item. False for an empty line, a SMILES
// that does not parse, or a SMILES field that also holds a title (the molecule is still read then).
// A line with fewer fields than columns is read with a warning that names the line.
bool QZReadCSV(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);

// One line of mol in the stream's columns, which the first molecule written fixes ("SMILES",
// "TITLE" and its SD keys); with QZOFlavor::CSV::Header the header line goes first. Items whose
// key names no column are not written, with a warning naming the key and the molecule once per
// key and file.
bool QZWriteCSV(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor);

// The SMILES of column 0: of a copy with aromaticity model 2 and, for 3D molecules, stereo from
// the coordinates; CXSMILES with the stereo groups, and with the flag "r" for a stored chiral flag
// of 0 on a molecule with stereocentres, so that reading the column back keeps both.
std::string QZCSVSmilesOfMolecule(const QZMolBase& mol);

}  // namespace QZChem

#endif
