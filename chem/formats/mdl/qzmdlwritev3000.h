// The V3000 connection table as the writer makes it: the CTAB, COUNTS, atom, bond and collection
// blocks, with long collection lines folded at 80 columns.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLWRITEV3000_H
#define QZ_CHEM_FORMATS_MDL_QZMDLWRITEV3000_H

#include <cstdint>      // for uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZChem {

class QZMolBase;

// Appends the whole V3000 table (without "M  END") to text; nothing for a molecule without atoms.
void QZWriteMDLV3000(std::string& text, const QZMolBase& mol, uint32_t flags);
// The atom block fills positions (1-based, by atom index).
void QZWriteMDLV3000Atoms(std::string& text, const QZMolBase& mol, std::vector<uint32_t>& positions);
void QZWriteMDLV3000Bonds(std::string& text, const QZMolBase& mol,
                          const std::vector<uint32_t>& positions);
// writeRest adds a collection for the stereocentres outside every MDL stereo group.
void QZWriteMDLV3000Collections(std::string& text, const QZMolBase& mol,
                                const std::vector<uint32_t>& positions, bool writeRest);
// One logical line after prefix, broken after the last blank that keeps each physical line within
// 80 columns, with "-" ending every line but the last; false (nothing written) for an empty text.
bool QZWriteMDLV3000Line(std::string& text, std::string_view prefix, std::string_view line);

}  // namespace QZChem

#endif
