// Tag names of QZB records: their length limits and the one-byte codes of the well-known names
// (whose table is foundation/qzrecordnames.h).
#ifndef QZ_CHEM_FORMATS_BINARY_QZBTAGS_H
#define QZ_CHEM_FORMATS_BINARY_QZBTAGS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "foundation/qzrecordnames.h"  // for QZSystem::QZBWellKnownTag, QZBTagCodeFromName

namespace QZSystem {

inline constexpr size_t QZBMaxTagLength = 1023;
inline constexpr size_t QZBTagBufferSize = QZBMaxTagLength + 1;

// Writes the name of code into name (a buffer of QZBTagBufferSize bytes): the empty text when the
// code has none.
void QZBTagNameFromCode(uint8_t code, char* name);
// True for a length of 1 to 1023 whose name has a code.
bool QZBIsWellKnownTag(const char* name, size_t length);

}  // namespace QZSystem

#endif
