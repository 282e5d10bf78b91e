// QZB record framing: the base-128 data length, the record tag (a code byte, or 0 and an explicit
// name), the byte-order markers of numeric arrays, and the test for the end of a stream.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBFRAMING_H
#define QZ_CHEM_FORMATS_BINARY_QZBFRAMING_H

#include <cstdint>  // for uint8_t, uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream

namespace QZSystem {

// The largest data length any reader accepts: lengths above 32 bits can be written by the 64-bit
// writer but never read back.
inline constexpr uint64_t QZBMaxDataLength = 0xFFFFFFFFull;
// The largest payload a compressed record may unpack to. The compressed forms carry no size, and
// a few kilobytes of zstd or gzip can stand for gigabytes, so readers stop there and writers
// refuse to compress more.
inline constexpr uint64_t QZBMaxUncompressedLength = uint64_t{1} << 26;
inline constexpr uint8_t QZBIntArrayMarker = 1;

// True when no byte is buffered and the source has no more: the "stream at its end" of the record
// readers (it may load the next block to find out).
bool QZBAtEnd(QZPlatform::qzistream& stream);

// A length is cut into 7-bit groups, least significant first, and the LAST byte has bit 7 set (the
// opposite of the usual varint): 0 is 80, 127 is FF, 128 is 00 81. Readers take at most 10 bytes
// and refuse values above maximum with the warning "data size corrupt in QZBinary file"; the end of
// the stream gives "end of file reached in QZBReadDataLength(QZPlatform::qzistream &)". False on
// either, with the bytes read so far consumed.
bool QZBReadDataLengthChecked(QZPlatform::qzistream& stream, uint64_t maximum, uint64_t& length);
// The decoded length, or 0 on failure (a coded 0 reads as 0 too; callers treat 0 as failure where
// a length must be positive).
uint64_t QZBReadDataLength(QZPlatform::qzistream& stream, uint64_t maximum = QZBMaxDataLength);
// The shortest coding; false when the stream refused a byte.
bool QZBWriteDataLength(QZPlatform::qzostream& stream, uint32_t length);
bool QZBWriteDataLength64(QZPlatform::qzostream& stream, uint64_t length);
// The bytes that QZBWriteDataLength and QZBWriteDataLength64 write for length, for a record
// whose payload is put together before it is written.
std::string QZBDataLengthBytes(uint32_t length);
std::string QZBDataLengthBytes64(uint64_t length);
// The bytes (1 to 5) that QZBWriteDataLength writes for length.
unsigned QZBDataLengthSize(uint32_t length);

// Reads a tag into name (a buffer of QZBTagBufferSize bytes, zero-terminated) and hands back its
// code byte. The name is empty for the unnamed codes. An explicit name must be 1 to 1023 bytes
// ("error occurred while reading tag in QZBinary file (len = %d)" otherwise). False also when the
// stream ends right after the tag: a tag is always followed by a length.
bool QZBReadTag(QZPlatform::qzistream& stream, char* name, uint8_t& code);
bool QZBReadTagName(QZPlatform::qzistream& stream, char* name);
// The same without the test that something follows: for a tag that may end its stream, such as
// the entry name that is all a typed data record of an empty value holds.
bool QZBReadWholeTag(QZPlatform::qzistream& stream, char* name, uint8_t& code);
// The name of the next record's code byte without consuming anything: empty for an explicit name
// (which stays unread) and for the unnamed codes. False at the end of the stream.
bool QZBPeekTag(QZPlatform::qzistream& stream, char* name);
// The code byte of a well-known name, else 0, the name's length and its bytes. Refuses (writing
// nothing) an empty name or one of more than 1023 bytes; false when the stream refused a byte.
bool QZBWriteTag(QZPlatform::qzostream& stream, const char* name);
// The tag exactly as it was read: the code byte and, for code 0, the name. Refuses a name of 1024
// bytes or more.
bool QZBWriteTagWithCode(QZPlatform::qzostream& stream, const char* name, uint8_t code);

// A reader reverses the bytes of each element governed by a marker that is not the writer's.
inline bool QZBIntArrayNeedsSwap(uint8_t marker) { return marker != QZBIntArrayMarker; }
inline bool QZBFloatArrayNeedsSwap(uint8_t marker) { return marker != '?'; }
inline uint8_t QZBFloatArrayMarker() { return '?'; }

}  // namespace QZSystem

#endif
