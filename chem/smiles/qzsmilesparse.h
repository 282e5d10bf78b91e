// Reading SMILES text into a molecule: the parse options and the entry points that run the parser
// and then turn the written bond classes into bond orders.
#ifndef QZ_CHEM_SMILES_QZSMILESPARSE_H
#define QZ_CHEM_SMILES_QZSMILESPARSE_H

#include <cstdint>  // for uint8_t
#include <string>   // for std::string

namespace QZChem {

class QZMolBase;

// Four one-byte switches, all off by default.
struct QZSmilesParseOptions {
  // Bond orders are the written bond classes (5 for aromatic); no Kekule assignment.
  uint8_t skipKekulization = 0;
  // Refuses the lenient forms: leading blanks, doubled bond symbols, attachment points,
  // annotations, organic H, D, T, b, BR, CL, bracket D, T and R atoms, leading zeros in numbers.
  uint8_t strict = 0;
  // No parse error report and no Kekule messages; the stereo and extension warnings still appear.
  uint8_t quiet = 0;
  // White space followed by '|' starts an enhanced-stereo extension before the title.
  uint8_t cxExtension = 0;
};

// Adds the atoms and bonds of the text to mol, which is never cleared: atoms it held before keep
// their implicit hydrogens. Problems are reported as warnings through the error handler; false on
// failure, when mol keeps whatever was built (with its orders set as far as the Kekule step got).
// The title after the SMILES replaces mol's title only when it is not empty. A null text gives
// false without a message.
bool QZParseSmiles(QZMolBase& mol, const char* text, const QZSmilesParseOptions& opts);
bool QZParseSmiles(QZMolBase& mol, const std::string& text, const QZSmilesParseOptions& opts);
// skipKekulization and strict as in the options; quiet and cxExtension off.
bool QZParseSmiles(QZMolBase& mol, const std::string& text, bool skipKekulization, bool strict);

}  // namespace QZChem

#endif
