// The fixed table of well-known QZB record names and their one-byte tag codes.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBTAGS_H
#define QZ_CHEM_FORMATS_BINARY_QZBTAGS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

namespace QZSystem {

// Codes 1 and 10-56 name records; 0 announces an explicit name, and every other code is a record
// without a known name. No name outside the table ever gets a code byte.
inline constexpr size_t QZBMaxTagLength = 1023;
inline constexpr size_t QZBTagBufferSize = QZBMaxTagLength + 1;

// The name of a code, or null for 0 and the unnamed codes.
const char* QZBWellKnownTag(uint8_t code);
// Writes the name of code into name (a buffer of QZBTagBufferSize bytes): the empty text when the
// code has none.
void QZBTagNameFromCode(uint8_t code, char* name);
// The code of the first length bytes of name compared whole and case-sensitively; 0 when the name
// is not in the table.
uint8_t QZBTagCodeFromName(const char* name, size_t length);
// True for a length of 1 to 1023 whose name has a code.
bool QZBIsWellKnownTag(const char* name, size_t length);

}  // namespace QZSystem

#endif
