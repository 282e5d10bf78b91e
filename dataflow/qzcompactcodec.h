// The compact value codec under every binary form of the data-flow records: self-delimiting
// integers, lengths, nulls, bools, doubles, strings, blobs and named sections, appended by a writer
// and read back through a cursor that never leaves its buffer.
#ifndef QZ_DATAFLOW_QZCOMPACTCODEC_H
#define QZ_DATAFLOW_QZCOMPACTCODEC_H

#include <cstddef>      // for size_t
#include <cstdint>      // for int32_t, int64_t, uint32_t, uint64_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZDataFlow {

using QZBytes = std::vector<unsigned char>;

// Integers 0 to 127 are one byte. Any other integer is a header byte 0x80 + n followed by its n low
// two's-complement bytes, least significant first; 0x80 alone is null and 0x89 to 0xFF are invalid.
inline constexpr unsigned char QZCompactNull = 0x80;
// The bit pattern of the null double: a quiet NaN with a payload no arithmetic produces.
inline constexpr uint64_t QZCompactNullDoubleBits = 0x7FF80E0000000000ull;
// Lengths above this (2^43) are invalid, whatever bytes remain.
inline constexpr uint64_t QZCompactMaxLength = 0x80000000000ull;
// Names of sections that ReadSection accepts are at most this long.
inline constexpr size_t QZCompactMaxSectionName = 16;

// How many value bytes a header-coded integer takes: floor(L / 8) + 1 for a magnitude of L bits,
// at most 8 (the most negative value, whose magnitude has no 64-bit form, takes 8). The count
// follows from the magnitude alone, so -128 takes two bytes.
int QZCompactIntegerWidth(int64_t value);
// The value of count (1 to 8) little-endian bytes, sign-extended from the top bit of the last.
int64_t QZCompactSignExtend(const unsigned char* bytes, size_t count);

// Whether WriteSection writes a section whose payload is empty.
enum class QZEmptySection { Skip, Force };

// A named section under construction; every Write appends to payload. A caller that builds a
// bare value (a field's stored bytes) uses a writer with an empty name and takes the payload.
class QZCompactWriter {
 public:
  QZBytes payload;
  std::string name;

  void WriteInteger(int64_t value);
  void WriteInt(int64_t value) { WriteInteger(value); }
  void WriteInt32(int32_t value) { WriteInteger(value); }
  // Zero-extended, so ids and flags with the top bit set stay positive.
  void WriteUInt32(uint32_t value) { WriteInteger(static_cast<int64_t>(value)); }
  void WriteNull() { payload.push_back(QZCompactNull); }
  // The byte unchanged: bools as 0 or 1, flag bytes.
  void WriteByte(unsigned char byte) { payload.push_back(byte); }
  // The 8 bytes as stored, little-endian: NaNs and signed zeros pass unchanged.
  void WriteDouble(double value);
  void WriteNullDouble();
  void WriteString(std::string_view text);
  void WriteBlob(const QZBytes& bytes);
  // Bytes that are already encoded, without a length.
  void WriteRaw(const QZBytes& bytes);

  // Appends to out: the name's length and bytes, the payload's length and bytes; nothing when the
  // payload is empty unless forced. Names of any length are written.
  void WriteSection(QZBytes& out, QZEmptySection empty) const;
  // The same bytes; the outermost section of a record and re-encoded inner sections use it.
  void FinishSection(QZBytes& out, QZEmptySection empty) const { WriteSection(out, empty); }
};

// A cursor over bytes it does not own. Every read stays inside [cursor, end): a read that would
// cross the end, and a length that is not valid, consume what is left and mark the reader failed,
// so a loop over HasData ends and its caller can tell damaged data from data that ran out cleanly.
// A reader is a small value; the payload reader of a section points into the same buffer.
class QZCompactReader {
 public:
  QZCompactReader() = default;
  QZCompactReader(const unsigned char* begin, const unsigned char* end)
      : cursor_(begin), end_(end) {}
  static QZCompactReader Init(const QZBytes& bytes);

  // Bytes remain: the loop condition of every sequence of sections or entries.
  bool HasData() const { return cursor_ != nullptr && cursor_ < end_; }
  // A read crossed the end or met an invalid length; what was read since is not to be trusted.
  bool Failed() const { return failed_; }
  const unsigned char* Cursor() const { return cursor_; }
  size_t Remaining() const { return HasData() ? static_cast<size_t>(end_ - cursor_) : 0; }

  // The integer code; a null or invalid header gives 0 and consumes only itself.
  int64_t ReadInt();
  // As ReadInt; null is set for a null or an invalid header (and for a read that failed).
  int64_t ReadIntChecked(bool& null);
  // An integer validated as a length: -1 when above QZCompactMaxLength (every negative value is) or
  // above the bytes that remain after it; a null or invalid header gives 0.
  int64_t ReadLength();
  // One byte: 0x80 sets null and gives false; otherwise the byte is not 0.
  bool ReadBool(bool& null);
  // 8 bytes; the null pattern gives 0.0 and sets *null when given; other NaNs come back unchanged.
  double ReadDouble(bool* null = nullptr);
  // A length and its bytes. A null or invalid length header sets *null and gives the empty text.
  // With a maximum other than 0, a length above it sets *null and leaves the bytes unread. An
  // invalid length sets *null and fails the reader.
  std::string ReadString(size_t maximum = 0, bool* null = nullptr);
  QZBytes ReadBlob(bool* null = nullptr);
  // One named section: the name (at most QZCompactMaxSectionName bytes) and a reader over its
  // payload, which is not copied. False for a null, invalid or over-long name, a null or invalid
  // payload-length header and an invalid payload length.
  bool ReadSection(std::string& name, QZCompactReader& payload);

  // Encoded values copied unchanged, so that they can be written back byte for byte later. Each
  // gives an empty vector and fails the reader when the value would cross the end.
  // A whole named section; a null or invalid name header gives an empty vector (that byte read),
  // a null or invalid payload-length header counts as an empty payload.
  QZBytes ReadRawSection();
  // The header and, for 0x81 to 0x88, the value bytes that follow it.
  QZBytes ReadRawInteger();
  QZBytes ReadRawDouble();
  // A length (its own bytes included) and that many bytes; a null or invalid header alone.
  QZBytes ReadRawBlob();

 private:
  // Decodes one integer code; header is set to the header byte read (0x80 when none could be).
  int64_t Decode(unsigned char& header);
  // True when the length is valid for the bytes that remain; fails the reader otherwise.
  bool AcceptLength(int64_t length);
  // Fails the reader and consumes what is left.
  void Fail();
  // The next n bytes copied, or an empty vector and a failed reader when fewer remain.
  QZBytes TakeRaw(const unsigned char* start, size_t n);

  const unsigned char* cursor_ = nullptr;
  const unsigned char* end_ = nullptr;
  bool failed_ = false;
};

}  // namespace QZDataFlow

#endif
