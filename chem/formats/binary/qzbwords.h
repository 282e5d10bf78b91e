// Small helpers of the QZB record readers: arrays of 2-, 4- and 8-byte elements read with optional
// byte reversal, and the checked conversion of an int to a char with its message texts.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBWORDS_H
#define QZ_CHEM_FORMATS_BINARY_QZBWORDS_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for QZPlatform::qzistream

namespace QZSystem {

// Reverses the bytes of each whole element of size bytes in place (count / size elements; trailing
// bytes stay as they are).
void QZBReverseElements(void* buffer, uint64_t byteCount, unsigned size);

// Reads byteCount bytes into buffer and, with swap, reverses each whole element; false when fewer
// bytes arrive (the buffer is then partly filled).
bool QZBReadInt16Words(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount, bool swap);
bool QZBReadInt32Words(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount, bool swap);
bool QZBReadInt64Words(QZPlatform::qzistream& stream, void* buffer, uint64_t byteCount, bool swap);

// True for -128 to 127; otherwise error is replaced by the matching text of
// chem/formats/qzrangechecktext.h and the result is
// false. Prints nothing.
bool QZBCheckedCharFromInt(int value, std::string& error);

}  // namespace QZSystem

#endif
