// Typed four-byte items of QZB payloads: a type byte, then a 32-bit integer or float. The type
// byte's low five bits are the item kind (only 1 exists); bit 0x40 says an integer, bit 0x80 a
// float, was stored in the other byte order.
//
// A payload is read or written as a sequence of items that share one running status (and, when
// reading, one count of payload bytes left): the first failure stays in the status and every later
// item of the sequence does nothing, so the caller checks the status once at the end.
#ifndef QZ_GRID_QZBITEM_H
#define QZ_GRID_QZBITEM_H

#include <cstdint>  // for uint8_t, uint32_t

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZSystem {

// The running status of an item sequence (not a QZBReturn: callers turn it into their own result).
namespace QZBItemStatus {
inline constexpr uint32_t Ok = 0;
inline constexpr uint32_t WrongKind = 1;  // a type byte whose kind is not 1
inline constexpr uint32_t ShortStream = 4;  // the stream gave or took fewer bytes than asked
inline constexpr uint32_t LengthUsedUp = 5;  // no room left in the payload for the item
}  // namespace QZBItemStatus

// Read one item into the 4 bytes at destination and return the bytes taken from the stream (5 for
// a whole item). A refused kind or a payload without 4 bytes left after the type byte has consumed
// that byte (return 1) and leaves destination untouched. The integer reader reverses the value
// for bit 0x40, the float reader for bit 0x80.
uint32_t QZBReadIntItem(QZPlatform::qzistream& stream, void* destination, uint32_t* status,
                        uint32_t* remaining);
uint32_t QZBReadFloatItem(QZPlatform::qzistream& stream, void* destination, uint32_t* status,
                          uint32_t* remaining);

// Writes the type byte 1 + 32 * flag and the 4 bytes at source as they lie in memory; returns the
// bytes written. Every writer of the system passes flag 0.
uint32_t QZBWriteItem(QZPlatform::qzostream& stream, const void* source, uint32_t* status,
                      uint8_t flag);

}  // namespace QZSystem

#endif
