// Base85 with the RFC 1924 digits, the text form of blob values in record JSON: four bytes, first
// most significant, become five digits, and a last group of k bytes gives k + 1 digits, with no
// filler and no separators.
#ifndef QZ_DATAFLOW_QZBASE85_H
#define QZ_DATAFLOW_QZBASE85_H

#include <optional>     // for std::optional
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "dataflow/qzcompactcodec.h"  // for QZBytes

namespace QZDataFlow {

std::string QZBase85Encode(const QZBytes& bytes);
// The bytes of the text; a last group of a digits (2 to 4) gives a - 1 bytes, a single trailing
// digit none. Nothing for a character outside the digit set and for a group (a short one filled
// up with the highest digit) above 2^32 - 1, which no encoder writes.
std::optional<QZBytes> QZBase85Decode(std::string_view text);

}  // namespace QZDataFlow

#endif
