/*
 * Codes the data lengths and tags that frame records in a QZBinary stream. A length is cut into
 * 7-bit groups, lowest first, with the high bit set on the last byte; stream writers, string
 * builders and the reader share that scheme. A tag is one non-zero code byte, or a zero byte
 * followed by a length and the name's text, so the tag functions rest on the length functions. No
 * state is kept between calls except the stream's position.
 */
#include "chem/formats/binary/qzbframing.h"

#include <cstring>  // for std::strlen
#include <string>   // for std::string

#include "chem/formats/binary/qzbtags.h"  // for QZSystem::QZBTagCodeFromName, QZBTagNameFromCode
#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler

namespace QZSystem {

using QZPlatform::qzistream;
using QZPlatform::qzostream;

namespace {

// Nine groups cover 63 bits, so a 64-bit value can need a tenth for its top bit.
constexpr unsigned kMaxLengthBytes = 10;

bool CorruptLength() {
  QZErrorHandler::Warning("data size corrupt in QZBinary file");
  return false;
}

// Hands the coded bytes of length to put, one by one; false as soon as put refuses one.
template <unsigned MaxBytes, class Put>
bool CodeLength(uint64_t length, Put put) {
  // For 300 the first group is 0x2C and 2 remains, so 0x2C goes out plain and the next pass ends
  // with 0x82. Length 0 still gives one byte, 0x80, because the test comes after the shift.
  for (unsigned i = 0; i < MaxBytes; ++i) {
    const auto group = static_cast<uint8_t>(length & 0x7F);
    length >>= 7;
    if (length == 0) return put(static_cast<char>(group | 0x80));
    if (!put(static_cast<char>(group))) return false;
  }
  return true;  // not reached: MaxBytes groups hold every value of the type
}

template <unsigned MaxBytes>
bool WriteLength(qzostream& stream, uint64_t length) {
  return CodeLength<MaxBytes>(length, [&stream](char byte) { return stream.PutByte(byte); });
}

template <unsigned MaxBytes>
std::string LengthBytes(uint64_t length) {
  std::string bytes;
  CodeLength<MaxBytes>(length, [&bytes](char byte) {
    bytes.push_back(byte);
    return true;
  });
  return bytes;
}

}  // namespace

bool QZBAtEnd(qzistream& stream) { return !stream.Refill(); }

bool QZBReadDataLengthChecked(qzistream& stream, uint64_t maximum, uint64_t& length) {
  length = 0;
  uint64_t value = 0;
  for (unsigned i = 0; i < kMaxLengthBytes; ++i) {
    const int byte = stream.GetChar();
    if (byte < 0) {
      QZErrorHandler::Warning("end of file reached in QZBReadDataLength(QZPlatform::qzistream &)");
      return false;
    }
    // The tenth group holds bit 63 alone; anything above it cannot be a 64-bit value.
    if (i == kMaxLengthBytes - 1 && (byte & 0x7E) != 0) return CorruptLength();
    value |= static_cast<uint64_t>(byte & 0x7F) << (7 * i);
    if (byte & 0x80) {
      if (value > maximum) return CorruptLength();
      length = value;
      return true;
    }
  }
  return CorruptLength();
}

// A failed read and a stored length of 0 both come back as 0; QZBReadDataLengthChecked tells them
// apart.
uint64_t QZBReadDataLength(qzistream& stream, uint64_t maximum) {
  uint64_t length = 0;
  return QZBReadDataLengthChecked(stream, maximum, length) ? length : 0;
}

bool QZBWriteDataLength(qzostream& stream, uint32_t length) {
  return WriteLength<5>(stream, length);
}

bool QZBWriteDataLength64(qzostream& stream, uint64_t length) {
  return WriteLength<kMaxLengthBytes>(stream, length);
}

std::string QZBDataLengthBytes(uint32_t length) { return LengthBytes<5>(length); }

std::string QZBDataLengthBytes64(uint64_t length) { return LengthBytes<kMaxLengthBytes>(length); }

// Counts by the same shifts as CodeLength: 127 takes one byte, 128 two.
unsigned QZBDataLengthSize(uint32_t length) {
  unsigned size = 1;
  while (length >>= 7) ++size;
  return size;
}

// name needs room for QZBMaxTagLength + 1 bytes, as a zero is put after the text. code stays
// untouched when the stream has already ended.
bool QZBReadWholeTag(qzistream& stream, char* name, uint8_t& code) {
  name[0] = '\0';
  const int byte = stream.GetChar();
  if (byte < 0) return false;
  code = static_cast<uint8_t>(byte);
  if (code != 0) {
    QZBTagNameFromCode(code, name);
    return true;
  }
  if (QZBAtEnd(stream)) return false;
  const uint64_t length = QZBReadDataLength(stream, QZBMaxDataLength);
  // Zero also stands for a length that failed to read. The upper bound must be tested before the
  // text is copied into the caller's buffer.
  if (length == 0 || length > QZBMaxTagLength) {
    QZErrorHandler::Warning("error occurred while reading tag in QZBinary file (len = %d)",
                            static_cast<int>(length));
    return false;
  }
  const uint64_t got = stream.Read(name, length);
  name[got] = '\0';
  return got == length;
}

// A tag with nothing after it gives false too, though it has been consumed and name and code are
// filled.
bool QZBReadTag(qzistream& stream, char* name, uint8_t& code) {
  return QZBReadWholeTag(stream, name, code) && !QZBAtEnd(stream);
}

bool QZBReadTagName(qzistream& stream, char* name) {
  uint8_t code = 0;
  return QZBReadTag(stream, name, code);
}

bool QZBPeekTag(qzistream& stream, char* name) {
  name[0] = '\0';
  if (QZBAtEnd(stream)) return false;
  // Whether anything follows the code byte is left to the read that follows: a code byte that is
  // the last buffered byte cannot be looked past without consuming it.
  const auto code = static_cast<uint8_t>(*stream.BufferCurrent());
  // A spelled-out tag has code 0, which leaves name empty with a true result.
  if (code != 0) QZBTagNameFromCode(code, name);
  return true;
}

bool QZBWriteTag(qzostream& stream, const char* name) {
  const size_t length = name ? std::strlen(name) : 0;
  if (length == 0 || length > QZBMaxTagLength) return false;
  const uint8_t code = QZBTagCodeFromName(name, length);
  if (code != 0) return stream.PutByte(static_cast<char>(code));
  return stream.PutByte(0) && QZBWriteDataLength(stream, static_cast<uint32_t>(length)) &&
         stream.Write(name, length) == length;
}

bool QZBWriteTagWithCode(qzostream& stream, const char* name, uint8_t code) {
  const size_t length = name ? std::strlen(name) : 0;
  // Tested before the code byte goes out, so an overlong name leaves the stream unchanged.
  if (length > QZBMaxTagLength) return false;
  if (!stream.PutByte(static_cast<char>(code))) return false;
  if (code != 0 || length == 0) return true;
  return QZBWriteDataLength(stream, static_cast<uint32_t>(length)) &&
         stream.Write(name, length) == length;
}

}  // namespace QZSystem
