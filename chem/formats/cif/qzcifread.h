// The CIF read entry of formats 24 and 26: one data block from the stream, handed by its content
// to the small-molecule, the chemical-component or the mmCIF reader. The first block that is not a
// small molecule switches the stream to format 26 for good.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFREAD_H
#define QZ_CHEM_FORMATS_CIF_QZCIFREAD_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;
class qzmolistream;

bool QZReadCIF(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);
// A queued model when there is one, else the next block. False, with a warning, for a stream whose
// conformer test joins records; false at the end of the input.
bool QZReadCIFBlock(qzmolistream& ims, QZMolBase& mol, uint32_t flavor);
// The next data block: lines from one starting with "data_" (not "data_comp_list") up to the next
// such line, where the stream is left. The first line becomes "data_" and the name (up to a blank,
// else at most 32 characters); the space-group and deposition-number items have several-word
// values quoted. True when a block was found.
bool QZScanCIFDataBlock(qzmolistream& ims, std::string& name, std::string& text);
// line, with an unquoted value of several words after itemName put in apostrophes.
std::string QZQuoteCIFItemValue(const std::string& line, const std::string& itemName);

}  // namespace QZChem

#endif
