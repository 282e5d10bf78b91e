// What the toolkit's own mmCIF text shares with gemmi's writers, whose code (and its number
// formatting, stb_sprintf) is compiled in one unit: numbers printed as they print them.
#ifndef QZ_CHEM_FORMATS_CIF_QZGEMMIWRITERS_H
#define QZ_CHEM_FORMATS_CIF_QZGEMMIWRITERS_H

#include <string>  // for std::string

namespace QZChem {

// value as gemmi's to_str gives a double ("%.9g") and a float ("%.6g"), into text.
void QZSetGemmiNumberText(std::string& text, double value);
void QZSetGemmiNumberText(std::string& text, float value);

}  // namespace QZChem

#endif
