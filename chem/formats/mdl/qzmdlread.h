// Reading one record of an MDL molfile, SD file or RD file: the header block with its SD, RD and RG
// wrapper lines, the counts line, the V2000 or V3000 connection table, and the SD data items up to
// "$$$$".
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLREAD_H
#define QZ_CHEM_FORMATS_MDL_QZMDLREAD_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZPlatform {
class qzistream;
}  // namespace QZPlatform

namespace QZChem {

class QZMolBase;
class qzmolistream;

// One record into the cleared molecule with the stream's current format (2, 8 or 17) and its flavor
// word; true when a connection table was read. A failed table inside an SD file is skipped to its
// "$$$$", so the next call starts with the next record. Every failure of a record that has text
// is reported (a counts line that does not parse, a table or header cut off by the end of input),
// and so is a data item cut off by the end of input, which is dropped.
bool QZReadMDL(qzmolistream& ims, QZMolBase& mol);

// Title, program and comment lines with the wrapper lines before them; sets title, dimension and
// comment. counts is filled only for a file without title line, whose counts line had to be read
// early. False at the end of input or for an incomplete wrapper.
bool QZReadMDLHeader(qzmolistream& ims, QZMolBase& mol, std::string& counts);

// Passes over the lines beginning with '$' that follow; true when one of them was a known RD line.
bool QZReadRDRecord(QZPlatform::qzistream& input);

// The data items up to "$$$$" (sdFile) or up to the first line that is no item (molfile, RD file).
// In an RD file the "$DTYPE" and "$DATUM" fields after a molecule record are stored as SD items and
// the next record's "$MFMT" line ends the data.
bool QZReadSDData(qzmolistream& ims, QZMolBase& mol, bool sdFile);

// How a data item ended.
enum class QZSDItemEnd { Failed, Item, Record };

// One item after its header line; Record when a "$$$$" line inside its value ended both the item
// and the record (so a damaged record cannot swallow the next one).
QZSDItemEnd QZReadSDDataItem(qzmolistream& ims, const std::string& header, QZMolBase& mol,
                             bool sdFile);

// SD files only: the rest of the record up to and including its "$$$$"; false otherwise.
bool QZSkipSDRecord(qzmolistream& ims);

// The molecule stream's reader of formats 2, 8 and 17.
bool QZReadMDLRecord(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
