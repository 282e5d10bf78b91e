// Bit fields over byte streams, most significant bit first, and the small helpers of the record
// readers: element arrays read with byte reversal and the checked char conversion.
#include <gtest/gtest.h>

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "chem/formats/binary/qzbitstream.h"  // for QZSystem::QZBitOStream, QZBitIStream
#include "chem/formats/binary/qzbwords.h"     // for QZSystem::QZBReadInt16Words
#include "chem/formats/qzrangechecktext.h"    // for QZSystem::QZRangeCheckTooLargeText
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbitstream_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBitIStream;
using QZSystem::QZBitOStream;

namespace {

TEST(QZBitStreams, ThreeBitsThenSevenMakeA040) {
  auto out = Writing();
  {
    QZBitOStream bits(*out);
    // 101 followed by 0000001 is 1010 0000 01 in stream order. The first eight bits make A0; the
    // last two are filled with six zeros to 0100 0000, which is 40.
    ASSERT_TRUE(bits.WriteBits(0b101, 3));
    ASSERT_TRUE(bits.WriteBits(0b0000001, 7));
    ASSERT_TRUE(bits.Flush());
  }
  EXPECT_EQ(Hex(out->Str()), "A0 40");

  auto in = Reading(out->Str());
  QZBitIStream bits(*in);
  // A start value that no read returns shows that each read replaces the whole variable and does
  // not merge bits into it.
  uint64_t value = 99;
  EXPECT_EQ(bits.ReadBits(value, 3), 3u);
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(bits.ReadBits(value, 7), 7u);
  EXPECT_EQ(value, 1u);
  // The padding: the 6 bits lie inside the second byte.
  EXPECT_EQ(bits.ReadBits(value, 6), 6u);
  EXPECT_EQ(value, 0u);
  // 3, 7 and 6 bits have used up both bytes, so the next read obtains nothing and says so by
  // returning 0.
  EXPECT_EQ(bits.ReadBits(value, 1), 0u);
}

TEST(QZBitStreams, WritingCases) {
  struct Case {
    const char* what;
    uint64_t value;
    uint64_t nbits;
    const char* beforeFlush;
    const char* afterFlush;
  };
  // Whole bytes leave at once and the rest waits for Flush. Nine one bits give FF immediately and
  // keep one bit, which Flush pads to 1000 0000, or 80. With nothing pending Flush adds no byte,
  // as the C3 row shows.
  const Case cases[] = {
      {"three bits pad to one byte", 5, 3, "", "A0"},
      {"nine bits write one byte at once", 0x1FF, 9, "FF", "FF 80"},
      {"no bits write nothing", 0, 0, "", ""},
      {"a whole byte needs no flush", 0xC3, 8, "C3", "C3"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    auto out = Writing();
    QZBitOStream bits(*out);
    ASSERT_TRUE(bits.WriteBits(row.value, row.nbits));
    EXPECT_EQ(Hex(out->Str()), row.beforeFlush);
    ASSERT_TRUE(bits.Flush());
    EXPECT_EQ(Hex(out->Str()), row.afterFlush);
  }
}

TEST(QZBitStreams, AtMost57BitsAtOnce) {
  QZBTesting::Messages messages;
  auto out = Writing();
  QZBitOStream bits(*out);
  // The refused call leaves no bits pending either: the 7 and 57 bits written next fill exactly
  // eight bytes of FF.
  EXPECT_FALSE(bits.WriteBits(0, 58));
  EXPECT_TRUE(messages.Has("Unable to write more than 57 bits at once to QZBitOStream::WriteBits"));
  EXPECT_EQ(out->Str(), "");
  // With 7 bits pending, 57 more still fit the accumulator: 64 bits, 8 whole bytes.
  ASSERT_TRUE(bits.WriteBits(0x7F, 7));
  ASSERT_TRUE(bits.WriteBits((uint64_t{1} << 57) - 1, 57));
  EXPECT_EQ(Hex(out->Str()), "FF FF FF FF FF FF FF FF");

  auto in = Reading(Bytes("FF FF FF FF FF FF FF FF"));
  QZBitIStream reader(*in);
  uint64_t value = 7;
  // A refused read returns 0 and leaves value alone, so the old 7 is still there; the return value
  // has to be checked before value is used.
  EXPECT_EQ(reader.ReadBits(value, 58), 0u);
  EXPECT_EQ(value, 7u);
  EXPECT_TRUE(
      messages.Has("Unable to read more than 57 bits at once from QZBitIStream::ReadBits"));
  EXPECT_EQ(reader.ReadBits(value, 57), 57u);
  EXPECT_EQ(value, (uint64_t{1} << 57) - 1);
}

TEST(QZBitStreams, ShortReadsReturnTheBitsObtained) {
  auto two = Reading(Bytes("AB CD"));
  QZBitIStream bits(*two);
  uint64_t value = 0;
  EXPECT_EQ(bits.ReadBits(value, 12), 12u);
  EXPECT_EQ(value, 0xABCu);
  // The first 12 bits took A, B and C, so four are left. They come back right-aligned as 0xD and
  // not shifted up to the width of 8 that was asked for.
  EXPECT_EQ(bits.ReadBits(value, 8), 4u);
  EXPECT_EQ(value, 0xDu);

  auto one = Reading(Bytes("FF"));
  QZBitIStream short_bits(*one);
  EXPECT_EQ(short_bits.ReadBits(value, 9), 8u);
  EXPECT_EQ(value, 0xFFu);
}

TEST(QZBitStreams, RoundTripOfMixedWidths) {
  // The widths add up to 161 bits, so most fields straddle byte borders and the last byte holds a
  // single bit and seven bits of padding.
  const uint64_t widths[] = {1, 5, 13, 57, 2, 31, 8, 44};
  auto out = Writing();
  {
    QZBitOStream bits(*out);
    uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (uint64_t width : widths) {
      // The shift keeps the top width bits of the seed, so the value has no bits above its field.
      // It needs a width of at least 1, because shifting a 64-bit value by 64 is undefined; the
      // multiplication wraps, which unsigned arithmetic allows.
      seed = seed * 6364136223846793005ull + 1;
      ASSERT_TRUE(bits.WriteBits(seed >> (64 - width), width));
    }
  }  // the destructor flushes
  // Has to come after the block: until the writer is destroyed the 161st bit is still pending and
  // missing from the output.
  auto in = Reading(out->Str());
  QZBitIStream bits(*in);
  // The same seed and step repeat the sequence of written values, so they need not be stored.
  uint64_t seed = 0x9E3779B97F4A7C15ull;
  for (uint64_t width : widths) {
    SCOPED_TRACE(width);
    seed = seed * 6364136223846793005ull + 1;
    uint64_t value = 0;
    ASSERT_EQ(bits.ReadBits(value, width), width);
    EXPECT_EQ(value, seed >> (64 - width));
  }
}

TEST(QZBitStreams, AFullSinkIsReported) {
  auto full = QZBTesting::Refusing();
  QZBitOStream bits(*full);
  // Three bits stay in the accumulator, so the refusing stream goes unnoticed. Five more complete
  // a byte, and the attempt to write it fails.
  EXPECT_TRUE(bits.WriteBits(1, 3));
  EXPECT_FALSE(bits.WriteBits(1, 5));
  // One more bit completes no byte and succeeds again, so a true from WriteBits does not prove
  // that the data arrived; Flush has to be checked too.
  EXPECT_TRUE(bits.WriteBits(1, 1));
  EXPECT_FALSE(bits.Flush());
}

TEST(QZBWords, ElementsAreReversedWholeAndTrailingBytesKept) {
  struct Case {
    unsigned size;
    const char* input;
    const char* swapped;
  };
  // Five bytes read as 2-byte elements are two whole pairs and a rest: 01 02 and 03 04 are turned
  // round, and 05 stays where it is.
  const Case cases[] = {
      {2, "01 02 03 04 05", "02 01 04 03 05"},
      {4, "01 02 03 04 05 06", "04 03 02 01 05 06"},
      {8, "01 02 03 04 05 06 07 08 09", "08 07 06 05 04 03 02 01 09"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.size);
    const std::string input = Bytes(row.input);
    // The readers fill memory supplied by the caller, so the buffer is given its full size
    // beforehand.
    std::string buffer(input.size(), '\0');
    auto in = Reading(input);
    bool read = false;
    if (row.size == 2) read = QZSystem::QZBReadInt16Words(*in, &buffer[0], input.size(), true);
    if (row.size == 4) read = QZSystem::QZBReadInt32Words(*in, &buffer[0], input.size(), true);
    if (row.size == 8) read = QZSystem::QZBReadInt64Words(*in, &buffer[0], input.size(), true);
    ASSERT_TRUE(read);
    EXPECT_EQ(Hex(buffer), row.swapped);
    auto shortInput = Reading(input);
    EXPECT_FALSE(QZSystem::QZBReadInt32Words(*shortInput, &buffer[0], input.size() + 1, false));
  }
}

TEST(QZBWords, CheckedCharConversion) {
  std::string error = "untouched";
  // Both ends of the range, 127 and -128, are still accepted, and success leaves the error text as
  // it was, so a caller can pass one string through several checks.
  EXPECT_TRUE(QZSystem::QZBCheckedCharFromInt(127, error));
  EXPECT_TRUE(QZSystem::QZBCheckedCharFromInt(-128, error));
  EXPECT_EQ(error, "untouched");
  EXPECT_FALSE(QZSystem::QZBCheckedCharFromInt(128, error));
  EXPECT_EQ(error, "(int)128 is greater than the maximum (char)127");
  EXPECT_FALSE(QZSystem::QZBCheckedCharFromInt(-129, error));
  EXPECT_EQ(error, "(int)-129 is less than the minimum (char)-128");
  // The text helpers take the bound as an argument and compare nothing; they word the message for
  // a check that has already failed.
  EXPECT_EQ(QZSystem::QZRangeCheckTooLargeText(300, 127),
            "(int)300 is greater than the maximum (char)127");
  EXPECT_EQ(QZSystem::QZRangeCheckTooSmallText(-300, -128),
            "(int)-300 is less than the minimum (char)-128");
}

}  // namespace

}  // namespace qzbitstream_test
