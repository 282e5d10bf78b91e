/*
 * Turns a byte stream into CDX values, reporting a read that comes up short with the position
 * where it began. Multi-byte numbers are assembled from single bytes, so the result does not
 * depend on the host's byte order. Property values go through a second layer that counts the bytes
 * used against the announced length and skips the remainder, leaving the stream at the next tag.
 * Each property object serves one value, since that final skip is not added to its count. The
 * functions at the end work between values: header, padding and whole objects.
 */
#include "chem/formats/cdx/qzcdxinput.h"

#include <algorithm>  // for std::min
#include <cstring>    // for std::memcmp
#include <cstdlib>    // for std::abs
#include <utility>    // for std::move

#include "chem/formats/cdx/qzcdxtags.h"  // for QZChem::QZCDXTag, QZCDXHeaderSize
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qzstream.h"         // for QZPlatform::qzistream

namespace QZChem {

using QZSystem::QZErrorHandler;

// The stream is held by reference, so it must outlive this reader.
QZCDXInput::QZCDXInput(QZPlatform::qzistream& stream, std::string name)
    : stream_(stream), name_(std::move(name)) {}

void QZCDXInput::ReportFailure(const char* read, long long position) const {
  QZErrorHandler::Warning("Error: %s failed at position: %lld reading %s", read, position,
                          name_.c_str());
}

void QZReportCDXZeroParameter(const char* operation) {
  QZErrorHandler::Warning("Error: %s failed due to 0 valued parameter", operation);
}

bool QZCDXInput::ReadData(void* buffer, size_t size) {
  // Refused before the stream is touched, so a caller whose size may be zero has to test first, as
  // the loop in ReadString does.
  if (size == 0) {
    QZReportCDXZeroParameter("ReadData");
    return false;
  }
  // Taken before the read, so that the message gives the start of the failed value and not where
  // the input ran out.
  const long long position = stream_.Tell();
  if (stream_.Read(buffer, size) == size) return true;
  ReportFailure("ReadData", position);
  return false;
}

bool QZCDXInput::ReadUInt8(uint8_t& value) { return ReadData(&value, 1); }

bool QZCDXInput::ReadUInt16(uint16_t& value) {
  unsigned char bytes[2];
  if (!ReadData(bytes, sizeof bytes)) return false;
  value = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool QZCDXInput::ReadUInt32(uint32_t& value) {
  unsigned char bytes[4];
  if (!ReadData(bytes, sizeof bytes)) return false;
  value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
          (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool QZCDXInput::ReadInt32(int32_t& value) {
  uint32_t bits = 0;
  if (!ReadUInt32(bits)) return false;
  value = static_cast<int32_t>(bits);
  return true;
}

// The bytes FF FF 00 00 01 00 give 65536. A length of exactly 65535 also needs the long form, as
// its short form is the marker.
bool QZCDXInput::ReadLength(uint32_t& length) {
  uint16_t shortLength = 0;
  if (!ReadUInt16(shortLength)) return false;
  if (shortLength != QZCDXTag::LongLength) {
    length = shortLength;
    return true;
  }
  return ReadUInt32(length);
}

bool QZCDXInput::Skip(uint64_t count) {
  const long long position = stream_.Tell();
  if (stream_.Skip(static_cast<int64_t>(count))) return true;
  // The name users know from the format's messages: a skip is a read of the document.
  ReportFailure("ReadCDX", position);
  return false;
}

bool QZCDXInput::Exhausted() { return !stream_.Refill(); }

QZCDXValue QZCDXPropertyData::Fits(size_t size, const char* what) {
  // Compared with what remains, not by adding to used_, which could wrap. used_ never exceeds
  // length_, so the subtraction cannot.
  if (size <= length_ - used_) return QZCDXValue::Read;
  QZErrorHandler::Warning(
      "CDX property 0x%04X announces %u bytes, too few for its %s, at position %lld reading %s; "
      "the property is skipped",
      tag_, length_, what, static_cast<long long>(in_.Stream().Tell()), in_.Name().c_str());
  // Skipped lets the caller go on with the next property; Failed means that even the skip ran out
  // of input.
  return Finish() == QZCDXValue::Read ? QZCDXValue::Skipped : QZCDXValue::Failed;
}

template <class Read>
QZCDXValue QZCDXPropertyData::ReadSized(size_t size, Read read) {
  const QZCDXValue fits = Fits(size, size > 4 ? "values" : "value");
  if (fits != QZCDXValue::Read) return fits;
  if (!read()) return QZCDXValue::Failed;
  // Counted before Finish, which skips length_ - used_: two 4-byte values in a property of 10
  // bytes leave 2 to skip.
  used_ += static_cast<uint32_t>(size);
  return Finish();
}

QZCDXValue QZCDXPropertyData::ReadUInt8(uint8_t& value) {
  return ReadSized(1, [&] { return in_.ReadUInt8(value); });
}

QZCDXValue QZCDXPropertyData::ReadUInt16(uint16_t& value) {
  return ReadSized(2, [&] { return in_.ReadUInt16(value); });
}

QZCDXValue QZCDXPropertyData::ReadUInt32(uint32_t& value) {
  return ReadSized(4, [&] { return in_.ReadUInt32(value); });
}

QZCDXValue QZCDXPropertyData::ReadInt32s(int32_t* values, size_t count) {
  return ReadSized(4 * count, [&] {
    for (size_t i = 0; i < count; ++i) {
      if (!in_.ReadInt32(values[i])) return false;
    }
    return true;
  });
}

QZCDXValue QZCDXPropertyData::ReadString(std::string& text) {
  QZCDXValue fits = Fits(2, "style-run count");
  if (fits != QZCDXValue::Read) return fits;
  uint16_t runs = 0;
  if (!in_.ReadUInt16(runs)) return QZCDXValue::Failed;
  used_ += 2;
  fits = Fits(static_cast<size_t>(runs) * QZCDXStyleRunSize, "style runs");
  if (fits != QZCDXValue::Read) return fits;
  if (!in_.Skip(static_cast<uint64_t>(runs) * QZCDXStyleRunSize)) return QZCDXValue::Failed;
  used_ += runs * QZCDXStyleRunSize;
  // Read in blocks: a length announced by a tiny hostile file must not become an allocation.
  text.clear();
  char block[4096];
  // The loop ends with the whole length used, so no Finish is needed. With no bytes after the runs
  // it does not start, and the text is empty.
  while (used_ < length_) {
    const size_t want = std::min<size_t>(sizeof block, length_ - used_);
    if (!in_.ReadData(block, want)) return QZCDXValue::Failed;
    text.append(block, want);
    used_ += static_cast<uint32_t>(want);
  }
  return QZCDXValue::Read;
}

QZCDXValue QZCDXPropertyData::ReadInt32List(std::vector<int32_t>& values) {
  values.clear();
  while (length_ - used_ >= 4) {
    int32_t value = 0;
    if (!in_.ReadInt32(value)) return QZCDXValue::Failed;
    values.push_back(value);
    used_ += 4;
  }
  return Finish();
}

QZCDXValue QZCDXPropertyData::SkipElementList() {
  QZCDXValue fits = Fits(2, "element count");
  if (fits != QZCDXValue::Read) return fits;
  uint16_t bits = 0;
  if (!in_.ReadUInt16(bits)) return QZCDXValue::Failed;
  used_ += 2;
  // The sign is dropped: 0xFFFD is -3, so three elements, 6 bytes, follow. Widening to int before
  // abs lets -32768 become 32768.
  const size_t count = static_cast<size_t>(std::abs(static_cast<int>(static_cast<int16_t>(bits))));
  if (count == 0) {
    QZReportCDXZeroParameter("ReadData");
    return QZCDXValue::Failed;
  }
  fits = Fits(2 * count, "elements");
  if (fits != QZCDXValue::Read) return fits;
  if (!in_.Skip(2 * count)) return QZCDXValue::Failed;
  used_ += static_cast<uint32_t>(2 * count);
  return Finish();
}

bool QZCheckCDXHeader(QZCDXInput& in) {
  char header[QZCDXHeaderSize];
  // Read straight from the stream, because ReadData would report the ordinary end of the input as
  // an error.
  if (in.Stream().Read(header, sizeof header) != sizeof header) {
    // An input with nothing left is the ordinary end of a file of documents.
    if (in.Stream().LastCount() > 0) QZErrorHandler::Warning("CDX file header truncated!");
    return false;
  }
  if (std::memcmp(header, QZCDXMagic, 4) != 0) {
    QZErrorHandler::Warning("Incorrect CDX file magic number");
    return false;
  }
  if (std::memcmp(header + 4, QZCDXVersion, 4) != 0) {
    QZErrorHandler::Warning("Unrecognized CDX file version number\n");
  }
  return true;
}

bool QZSkipCDXPadding(QZPlatform::qzistream& stream) {
  while (stream.Refill()) {
    const char* byte = stream.BufferCurrent();
    while (byte != stream.BufferEnd() && *byte == '\0') ++byte;
    // Settled before Consume moves the stream's position. Only the zeros are consumed, so the byte
    // that ended the scan is still there for the next header; a block of nothing but zeros leads
    // to another Refill.
    const bool more = byte != stream.BufferEnd();
    stream.Consume(static_cast<size_t>(byte - stream.BufferCurrent()));
    if (more) return true;
  }
  return false;
}

bool QZSkipCDXObject(QZCDXInput& in) {
  if (!in.Skip(4)) return false;
  // Nesting is counted, not recursed into, so deep nesting costs no stack. One nested object takes
  // depth from 1 to 2, its end tag back to 1, and the outer end tag to 0, which ends the loop.
  for (uint64_t depth = 1; depth > 0;) {
    uint16_t tag = 0;
    if (!in.ReadUInt16(tag)) return false;
    if (tag & QZCDXTag::ObjectBit) {
      if (!in.Skip(4)) return false;
      ++depth;
    } else if (tag == QZCDXTag::EndObject) {
      --depth;
    } else {
      uint32_t length = 0;
      if (!in.ReadLength(length) || !in.Skip(length)) return false;
    }
  }
  return true;
}

}  // namespace QZChem
