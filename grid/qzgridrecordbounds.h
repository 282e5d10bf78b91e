// The bound every size that a grid's QZB record declares is held to: the bytes its input really has
// left. Readers compare a record length, a point count or a channel count with it before they
// allocate or read anything from it, so that a few hostile bytes cannot make a grid ask for
// gigabytes or leave it resized to a size that no values followed.
#ifndef QZ_GRID_QZGRIDRECORDBOUNDS_H
#define QZ_GRID_QZGRIDRECORDBOUNDS_H

#include <cstdint>  // for uint64_t

#include "foundation/qzstream.h"  // for QZPlatform::qzistream

namespace QZSystem {

// The bytes stream has left when it is an in-memory stream, as every payload that a record reader
// opens is; UINT64_MAX for a stream that does not know its end.
uint64_t QZBGridBytesLeft(QZPlatform::qzistream& stream);

// Whether the payload of the record named record, length bytes long, can still come from stream;
// false after the warning
// "QZB record "<record>" declares <length> bytes, but only <left> are left".
bool QZBGridRecordFits(QZPlatform::qzistream& stream, const char* record, uint64_t length);

}  // namespace QZSystem

#endif
