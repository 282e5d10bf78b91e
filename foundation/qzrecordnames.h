// The names of the well-known records of the binary format QZB and their one-byte tag codes. They
// stand here, below the format, because the JSON form of generic data leaves data under these
// names out as well: such data only make sense in memory or in the binary format.
#ifndef QZ_FOUNDATION_QZRECORDNAMES_H
#define QZ_FOUNDATION_QZRECORDNAMES_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

namespace QZSystem {

// Codes 1 and 10-56 name records; 0 announces an explicit name, and every other code is a record
// without a known name. No name outside the table ever gets a code byte.

// The name of a code, or null for 0 and the unnamed codes.
const char* QZBWellKnownTag(uint8_t code);
// The code of the first length bytes of name compared whole and case-sensitively; 0 when the name
// is not in the table.
uint8_t QZBTagCodeFromName(const char* name, size_t length);

}  // namespace QZSystem

#endif
