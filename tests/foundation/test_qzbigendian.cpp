// Element input and output with the most significant byte first, checked against byte strings built
// by shifting (independent of the host's byte order), and the counts of bytes actually moved.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"
#include "foundation/qzsstream.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzbigendian_test {

using namespace QZPlatform;
using QZStreamTesting::CaptureStandardError;

namespace {

// Takes each value apart by shifting, so the expected bytes do not depend on how the host stores
// integers. A uint16_t of 0x0102 gives 01 at shift 8, then 02 at shift 0.
template <class T>
std::string BigEndianBytes(const std::vector<T>& values) {
  std::string bytes;
  for (const T value : values) {
    // The counter is a signed int so that it can drop below zero and end the loop: for 4 bytes it
    // runs 24, 16, 8, 0 and stops at -8. An unsigned counter would wrap around and keep going.
    for (int shift = 8 * (sizeof(T) - 1); shift >= 0; shift -= 8) {
      bytes.push_back(static_cast<char>((static_cast<uint64_t>(value) >> shift) & 0xFF));
    }
  }
  return bytes;
}

// The product wraps modulo 2^64 and the cast keeps its low bytes: as uint16_t the first two values
// are 0x0708 and 0x0E10. Their two bytes differ, so a swapped order shows up in the comparison.
template <class T>
std::vector<T> Sequence(size_t count) {
  std::vector<T> values(count);
  for (size_t i = 0; i < count; ++i) values[i] = static_cast<T>(0x0102030405060708ull * (i + 1));
  return values;
}

// Writes values big-endian, checks the bytes, reads them back and checks the values.
template <class T>
void CheckRoundTrip(const std::vector<T>& values) {
  const auto count = static_cast<uint32_t>(values.size());
  qzosstream out;
  // The return value counts bytes, not elements: 5000 values of 2 bytes must report 10000.
  EXPECT_EQ(qzostream::WriteBigEndian(out, values.data(), sizeof(T), count), sizeof(T) * count);
  const std::string bytes = out.Str();
  EXPECT_EQ(bytes, BigEndianBytes(values));

  qzisstream in;
  in.OpenString(bytes);
  std::vector<T> back(values.size());
  EXPECT_EQ(qzistream::ReadBigEndian(in, back.data(), sizeof(T), count), sizeof(T) * count)
      << "the bytes read over all elements";
  EXPECT_EQ(back, values);
}

}  // namespace

TEST(QZBigEndian, SingleValueHasItsMostSignificantByteFirst) {
  const uint32_t value = 0x01020304;
  qzosstream out;
  qzostream::WriteBigEndian(out, &value, 4, 1);
  // A literal written out by hand pins the order without the shifting helper, so a mistake in
  // BigEndianBytes could not hide behind itself.
  EXPECT_EQ(out.Str(), std::string("\x01\x02\x03\x04", 4));
  CheckRoundTrip(std::vector<uint32_t>{0x01020304});
}

TEST(QZBigEndian, RoundTripsOfEveryElementSize) {
  {
    SCOPED_TRACE("2 bytes, across the reorder block");
    CheckRoundTrip(Sequence<uint16_t>(5000));
  }
  {
    SCOPED_TRACE("4 bytes, 12000 bytes");
    CheckRoundTrip(Sequence<uint32_t>(3000));
  }
  {
    SCOPED_TRACE("8 bytes, 160000 bytes across the stream buffer");
    CheckRoundTrip(Sequence<uint64_t>(20000));
  }
  {
    SCOPED_TRACE("1 byte, unchanged");
    CheckRoundTrip(Sequence<uint8_t>(300));
  }
  double pi = 3.141592653589793;
  qzosstream out;
  qzostream::WriteBigEndian(out, &pi, 8, 1);
  // Copying the 8 bytes keeps the bit pattern, which the shifting helper needs as an integer.
  // Converting the double to uint64_t would give the number 3 instead.
  uint64_t bits;
  memcpy(&bits, &pi, 8);
  EXPECT_EQ(out.Str(), BigEndianBytes(std::vector<uint64_t>{bits})) << "a double's bit pattern";
}

TEST(QZBigEndian, NothingToMove) {
  uint32_t value = 7;
  qzosstream out;
  // A null buffer, an element size of 0 and a count of 0 are each answered with 0 bytes, and the
  // output stays empty.
  EXPECT_EQ(qzostream::WriteBigEndian(out, nullptr, 4, 1), 0u);
  EXPECT_EQ(qzostream::WriteBigEndian(out, &value, 0, 1), 0u);
  EXPECT_EQ(qzostream::WriteBigEndian(out, &value, 4, 0), 0u);
  EXPECT_EQ(out.Str(), "");
  qzisstream in;
  in.OpenString("abcd");
  EXPECT_EQ(qzistream::ReadBigEndian(in, nullptr, 4, 1), 0u);
  EXPECT_EQ(qzistream::ReadBigEndian(in, &value, 0, 1), 0u);
  // The position is still 0, so the refused reads took nothing from the input.
  EXPECT_EQ(in.Tell(), 0);
}

TEST(QZBigEndian, AShortInputReturnsTheBytesThatCame) {
  // Two whole elements and two stray bytes make 10 bytes, while 3 * 4 = 12 are asked for. The
  // result includes the bytes of the incomplete third element, whose value is not checked.
  const std::string bytes = BigEndianBytes(std::vector<uint32_t>{0x0A0B0C0D, 0x01020304}) + "\x05\x06";
  qzisstream in;
  in.OpenString(bytes);
  uint32_t values[3] = {0, 0, 0};
  EXPECT_EQ(qzistream::ReadBigEndian(in, values, 4, 3), 10u);
  EXPECT_EQ(values[0], 0x0A0B0C0Du);
  EXPECT_EQ(values[1], 0x01020304u);
}

TEST(QZBigEndian, AFailingStreamReportsTheBytesActuallyWritten) {
  const std::vector<uint32_t> values = Sequence<uint32_t>(100000);
  qzofstream closed(-1);
  EXPECT_EQ(qzostream::WriteBigEndian(closed, values.data(), 4, 100000), 0u);

  qzofstream full;
  // On Linux this device can be opened, but writing to it fails for lack of space, so the error
  // appears during the write. The count is checked just to be below the full 4 * 100000 bytes.
  if (!full.Open("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const uint64_t written = qzostream::WriteBigEndian(full, values.data(), 4, 100000);
  EXPECT_LT(written, 400000u);
  EXPECT_TRUE(full.Failed());
}

TEST(QZBigEndian, AnUndefinedSizeMovesBytesUnchangedAndSaysSo) {
  const std::string bytes = "abcdef";
  qzosstream out;
  uint64_t written = 0;
  // The lambda hands the byte count out through a captured variable because CaptureStandardError
  // returns the text. Size 3 is reported, yet 2 * 3 = 6 bytes still move in their old order.
  const std::string writeMessage = CaptureStandardError(
      [&] { written = qzostream::WriteBigEndian(out, bytes.data(), 3, 2); });
  EXPECT_EQ(writeMessage, "Error: undefined block size - 3\n");
  EXPECT_EQ(written, 6u);
  EXPECT_EQ(out.Str(), bytes);

  qzisstream in;
  in.OpenString(bytes);
  char back[6];
  uint64_t read = 0;
  const std::string readMessage =
      CaptureStandardError([&] { read = qzistream::ReadBigEndian(in, back, 3, 2); });
  EXPECT_EQ(readMessage, "Error: undefined block size - 3\n");
  EXPECT_EQ(read, 6u);
  EXPECT_EQ(std::string(back, 6), bytes);
}

}  // namespace qzbigendian_test
