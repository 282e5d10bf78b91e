// What the toolkit's own mmCIF text shares with gemmi's writers, whose code (and its number
// formatting, stb_sprintf) is compiled in one unit: numbers printed as they print them.
#ifndef QZ_CHEM_FORMATS_CIF_QZGEMMIWRITERS_H
#define QZ_CHEM_FORMATS_CIF_QZGEMMIWRITERS_H

#include <cstddef>  // for size_t

namespace QZChem {

// The bytes the longest number text takes.
constexpr size_t kGemmiNumberRoom = 32;

// value as gemmi's to_str gives a double ("%.9g") and a float ("%.6g"), written at out, which has
// kGemmiNumberRoom bytes of room (the bytes after the text, within it, may be overwritten);
// returns the end of the text (no terminating zero).
char* QZPutGemmiNumber(char* out, double value);
char* QZPutGemmiNumber(char* out, float value);

}  // namespace QZChem

#endif
