// Writing and reading the compact value codec.
#include "dataflow/qzcompactcodec.h"

#include <algorithm>  // for std::min

#include "foundation/qzbitcast.h"     // for QZPlatform::QZBitCast
#include "foundation/qzhighestbit.h"  // for QZSystem::QZHighestBitIndex

namespace QZDataFlow {

namespace {

constexpr unsigned char kFirstHeader = 0x81;
constexpr unsigned char kLastHeader = 0x88;

// Tells codes that carry a value from null (0x80) and the invalid headers above 0x88. Callers also
// use it after a failed Decode, which leaves the header at null.
bool IsNumberHeader(unsigned char header) {
  return header < QZCompactNull || (header >= kFirstHeader && header <= kLastHeader);
}

void AppendInteger(QZBytes& out, int64_t value) {
  // As unsigned, a negative value becomes huge, so the one comparison below selects exactly 0 to
  // 127.
  const uint64_t bits = static_cast<uint64_t>(value);
  if (bits <= 127) {
    out.push_back(static_cast<unsigned char>(bits));
    return;
  }
  const int width = QZCompactIntegerWidth(value);
  // For example, 200 has 8 magnitude bits and takes two bytes: 0x82 0xC8 0x00. -1 takes one: 0x81
  // 0xFF.
  out.push_back(static_cast<unsigned char>(QZCompactNull + width));
  for (int i = 0; i < width; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

void AppendLittleEndian(QZBytes& out, uint64_t bits) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

}  // namespace

int QZCompactIntegerWidth(int64_t value) {
  // Negating this value would overflow, so it is answered before the magnitude is taken.
  if (value == INT64_MIN) return 8;
  const uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-value) : static_cast<uint64_t>(value);
  const int bitLength =
      magnitude == 0 ? 0 : static_cast<int>(QZSystem::QZHighestBitIndex(magnitude)) + 1;
  // The added byte leaves room for the sign bit: 127 (7 bits) gives 1, while 128 (8 bits) gives 2,
  // because 0x80 alone would read back as -128.
  return std::min(bitLength / 8 + 1, 8);
}

int64_t QZCompactSignExtend(const unsigned char* bytes, size_t count) {
  // Starts with all ones or all zeros according to the sign, and the loop then replaces the low
  // count bytes. The bytes 0x38 0xFF thus give -200. With a count of 0 this line would read before
  // the array.
  uint64_t bits = (bytes[count - 1] & 0x80) ? ~uint64_t{0} : 0;
  for (size_t i = 0; i < count; ++i) {
    bits &= ~(uint64_t{0xFF} << (8 * i));
    bits |= uint64_t{bytes[i]} << (8 * i);
  }
  return static_cast<int64_t>(bits);
}

void QZCompactWriter::WriteInteger(int64_t value) { AppendInteger(payload, value); }

void QZCompactWriter::WriteDouble(double value) {
  AppendLittleEndian(payload, QZPlatform::QZBitCast<uint64_t>(value));
}

void QZCompactWriter::WriteNullDouble() { AppendLittleEndian(payload, QZCompactNullDoubleBits); }

void QZCompactWriter::WriteString(std::string_view text) {
  AppendInteger(payload, static_cast<int64_t>(text.size()));
  payload.insert(payload.end(), text.begin(), text.end());
}

void QZCompactWriter::WriteBlob(const QZBytes& bytes) {
  AppendInteger(payload, static_cast<int64_t>(bytes.size()));
  WriteRaw(bytes);
}

void QZCompactWriter::WriteRaw(const QZBytes& bytes) {
  payload.insert(payload.end(), bytes.begin(), bytes.end());
}

// The order written here is the one ReadSection and ReadRawSection expect. A section "a" with the
// payload byte 5 becomes 0x01 0x61 0x01 0x05.
void QZCompactWriter::WriteSection(QZBytes& out, QZEmptySection empty) const {
  if (payload.empty() && empty == QZEmptySection::Skip) return;
  AppendInteger(out, static_cast<int64_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  AppendInteger(out, static_cast<int64_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

QZCompactReader QZCompactReader::Init(const QZBytes& bytes) {
  // Empty input gives a reader without data that has not failed, so it counts as a clean end.
  if (bytes.empty()) return QZCompactReader();
  return QZCompactReader(bytes.data(), bytes.data() + bytes.size());
}

void QZCompactReader::Fail() {
  failed_ = true;
  // With the cursor at the end HasData is false, so later reads that need a byte fail too.
  cursor_ = end_;
}

int64_t QZCompactReader::Decode(unsigned char& header) {
  // Preset so that every failing path reports null, and callers testing the header need no
  // separate check for failure.
  header = QZCompactNull;
  if (!HasData()) {
    Fail();
    return 0;
  }
  const unsigned char read = *cursor_++;
  if (read < QZCompactNull) {
    header = read;
    return read;
  }
  // A null or invalid header uses up its own byte and does not fail the reader.
  if (!IsNumberHeader(read)) {
    header = read;
    return 0;
  }
  const size_t width = read - QZCompactNull;
  if (Remaining() < width) {
    Fail();
    return 0;
  }
  // Set only once the value bytes are known to be there. An integer cut short keeps the null
  // header.
  header = read;
  const int64_t value = QZCompactSignExtend(cursor_, width);
  cursor_ += width;
  return value;
}

bool QZCompactReader::AcceptLength(int64_t length) {
  // A negative length turns into at least 2^63 and so exceeds the maximum. Passing both tests also
  // keeps the caller's later cursor step inside the buffer.
  const uint64_t asUnsigned = static_cast<uint64_t>(length);
  if (asUnsigned <= QZCompactMaxLength && asUnsigned <= Remaining()) return true;
  Fail();
  return false;
}

int64_t QZCompactReader::ReadInt() {
  unsigned char header;
  return Decode(header);
}

int64_t QZCompactReader::ReadIntChecked(bool& null) {
  unsigned char header;
  const int64_t value = Decode(header);
  null = !IsNumberHeader(header);
  return value;
}

// Unlike AcceptLength, a bad length here returns -1 without failing the reader, and the cursor
// stays just after the integer code.
int64_t QZCompactReader::ReadLength() {
  unsigned char header;
  const int64_t length = Decode(header);
  if (!IsNumberHeader(header)) return 0;
  const uint64_t asUnsigned = static_cast<uint64_t>(length);
  return asUnsigned <= QZCompactMaxLength && asUnsigned <= Remaining() ? length : -1;
}

bool QZCompactReader::ReadBool(bool& null) {
  null = false;
  if (!HasData()) {
    Fail();
    null = true;
    return false;
  }
  const unsigned char byte = *cursor_++;
  if (byte == QZCompactNull) {
    null = true;
    return false;
  }
  return byte != 0;
}

double QZCompactReader::ReadDouble(bool* null) {
  if (null) *null = false;
  if (Remaining() < 8) {
    Fail();
    if (null) *null = true;
    return 0.0;
  }
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t{cursor_[i]} << (8 * i);
  cursor_ += 8;
  if (bits == QZCompactNullDoubleBits) {
    if (null) *null = true;
    return 0.0;
  }
  return QZPlatform::QZBitCast<double>(bits);
}

std::string QZCompactReader::ReadString(size_t maximum, bool* null) {
  if (null) *null = false;
  unsigned char header;
  const int64_t length = Decode(header);
  // The order matters: an invalid length fails the reader, whereas a valid one above the maximum
  // only sets null and leaves the cursor at the first text byte.
  if (!IsNumberHeader(header) || !AcceptLength(length) ||
      (maximum != 0 && static_cast<uint64_t>(length) > maximum)) {
    if (null) *null = true;
    return std::string();
  }
  std::string text(reinterpret_cast<const char*>(cursor_), static_cast<size_t>(length));
  cursor_ += length;
  return text;
}

QZBytes QZCompactReader::ReadBlob(bool* null) {
  if (null) *null = false;
  unsigned char header;
  const int64_t length = Decode(header);
  if (!IsNumberHeader(header) || !AcceptLength(length)) {
    if (null) *null = true;
    return QZBytes();
  }
  QZBytes bytes(cursor_, cursor_ + length);
  cursor_ += length;
  return bytes;
}

bool QZCompactReader::ReadSection(std::string& name, QZCompactReader& payload) {
  bool null = false;
  name = ReadString(QZCompactMaxSectionName, &null);
  if (null) return false;
  unsigned char header;
  const int64_t length = Decode(header);
  if (!IsNumberHeader(header) || !AcceptLength(length)) return false;
  // The payload reader has its own cursor and failure flag. This reader skips the whole payload
  // however much of it is read, and damage inside it does not show in this reader's Failed. The
  // buffer must outlive both.
  payload = QZCompactReader(cursor_, cursor_ + length);
  cursor_ += length;
  return true;
}

QZBytes QZCompactReader::TakeRaw(const unsigned char* start, size_t n) {
  // Checked before the cursor moves. The copy runs from start to the new cursor, so start must be
  // the current cursor for it to hold exactly n bytes.
  if (Remaining() < n) {
    Fail();
    return QZBytes();
  }
  cursor_ += n;
  return QZBytes(start, cursor_);
}

QZBytes QZCompactReader::ReadRawSection() {
  const unsigned char* start = cursor_;
  bool null = false;
  // Read only to move past the name. The maximum of 0 lifts the limit that ReadSection sets, so
  // sections with longer names are copied too.
  ReadString(0, &null);
  if (null) return QZBytes();
  unsigned char header;
  int64_t length = Decode(header);
  // A header that could not be read and a real null header both come back as 0x80, and only
  // failed_ tells them apart. The real one is kept as an empty payload.
  if (failed_) return QZBytes();
  if (!IsNumberHeader(header)) length = 0;
  if (!AcceptLength(length)) return QZBytes();
  cursor_ += length;
  return QZBytes(start, cursor_);
}

QZBytes QZCompactReader::ReadRawInteger() {
  if (!HasData()) {
    Fail();
    return QZBytes();
  }
  // Looks at the header without consuming it, so that TakeRaw copies it with its value: 0x82 gives
  // 3 bytes, and a plain, null or invalid byte gives 1.
  const unsigned char header = *cursor_;
  const size_t width = header >= kFirstHeader && header <= kLastHeader ? header - QZCompactNull : 0;
  return TakeRaw(cursor_, 1 + width);
}

QZBytes QZCompactReader::ReadRawDouble() { return TakeRaw(cursor_, 8); }

QZBytes QZCompactReader::ReadRawBlob() {
  const unsigned char* start = cursor_;
  unsigned char header;
  const int64_t length = Decode(header);
  if (failed_) return QZBytes();
  // The null or invalid header byte is itself the copy, so writing it back reproduces the null.
  if (!IsNumberHeader(header)) return QZBytes(start, cursor_);
  if (!AcceptLength(length)) return QZBytes();
  cursor_ += length;
  return QZBytes(start, cursor_);
}

}  // namespace QZDataFlow
