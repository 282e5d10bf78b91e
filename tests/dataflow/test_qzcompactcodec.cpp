// The compact value codec: the bytes of every integer width, lengths at and past their limits,
// nulls, doubles, texts and sections, and reads of damaged data that stay inside their buffer.
#include <cmath>    // for std::isnan
#include <cstdint>  // for int64_t, INT64_MIN, INT64_MAX
#include <cstring>  // for std::memcpy
#include <limits>   // for std::numeric_limits
#include <random>   // for std::mt19937_64
#include <string>   // for std::string

#include <gtest/gtest.h>

#include "dataflow/qzcompactcodec.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Hex, HexOf, Text

namespace qzcompactcodec_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Hex;
using QZDataFlowTesting::HexOf;

// Pins the exact bytes that a QZCompactWriter appends to its payload, and the values, null flags
// and failure state that a QZCompactReader gives back for intact and damaged input. Expected bytes
// are written as hex texts and compared through HexOf and Hex. A reader made by Init consumes its
// buffer from the front, so reads have to follow the order of the writes. Damage is reported
// through Failed and through neutral results such as 0 or an empty text. The byte buffers stay in
// named variables for as long as their readers are in use.
QZBytes IntegerBytes(int64_t value) {
  QZCompactWriter writer;
  writer.WriteInteger(value);
  return writer.payload;
}

// Values from 0 to 127 are one bare byte. Others get a header of 0x80 plus the byte count, then
// the two's complement bytes, lowest first: 1000 is 0x03E8, hence 82 E8 03. 128 needs a second
// byte because 80 alone would carry a sign bit, and INT64_MIN still fits in eight bytes.
TEST(QZCompactCodec, IntegerBytesOfEveryWidth) {
  const struct {
    int64_t value;
    const char* bytes;
  } rows[] = {
      {0, "00"},
      {127, "7F"},
      {128, "82 80 00"},
      {255, "82 FF 00"},
      {1000, "82 E8 03"},
      {-1, "81 FF"},
      {-100, "81 9C"},
      // The width follows from the magnitude alone: two bytes, not one.
      {-128, "82 80 FF"},
      {-129, "82 7F FF"},
      {32767, "82 FF 7F"},
      {32768, "83 00 80 00"},
      {-32768, "83 00 80 FF"},
      {2147483647, "84 FF FF FF 7F"},
      {-2147483648LL, "85 00 00 00 80 FF"},
      {INT64_MAX, "88 FF FF FF FF FF FF FF 7F"},
      {INT64_MIN, "88 00 00 00 00 00 00 00 80"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(HexOf(IntegerBytes(row.value)), row.bytes);
    const QZBytes bytes = Hex(row.bytes);
    QZCompactReader reader = QZCompactReader::Init(bytes);
    // Starts as true, so the check below proves that a successful read clears the flag.
    bool null = true;
    EXPECT_EQ(reader.ReadIntChecked(null), row.value);
    EXPECT_FALSE(null);
    // Nothing may remain, which shows that the read took the header and exactly the bytes it
    // announces.
    EXPECT_FALSE(reader.HasData());
  }
}

TEST(QZCompactCodec, ThirtyTwoBitWriters) {
  QZCompactWriter writer;
  // The fifth byte, 00, keeps the value positive: FF FF FF FF behind a header of 84 would
  // sign-extend to -1.
  writer.WriteUInt32(4294967295u);
  EXPECT_EQ(HexOf(writer.payload), "85 FF FF FF FF 00");
  QZCompactWriter signedWriter;
  signedWriter.WriteInt32(-1);
  EXPECT_EQ(HexOf(signedWriter.payload), "81 FF");
}

// The reader takes its width from the header and does not insist on the form the writer would
// choose: 81 80 reads as -128, which the writer stores as 82 80 FF, and 82 05 00 reads as 5, which
// it stores as 05.
TEST(QZCompactCodec, ReadersAcceptLongerFormsAndNullsReadAsZero) {
  const struct {
    const char* bytes;
    int64_t value;
    bool null;
  } rows[] = {
      {"81 80", -128, false}, {"81 05", 5, false}, {"82 05 00", 5, false},
      {"80", 0, true},        {"89", 0, true},     {"FF", 0, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.bytes);
    // The trailing 07 is a marker. The next read gives 7 just when the value under test consumed
    // the right number of bytes.
    const QZBytes bytes = Hex(std::string(row.bytes) + " 07");
    QZCompactReader reader = QZCompactReader::Init(bytes);
    bool null = false;
    EXPECT_EQ(reader.ReadIntChecked(null), row.value);
    EXPECT_EQ(null, row.null);
    // A null or invalid header consumes only itself.
    EXPECT_EQ(reader.ReadInt(), 7);
    EXPECT_FALSE(reader.Failed());
  }
}

TEST(QZCompactCodec, RandomIntegersRoundTrip) {
  // The fixed seed gives the same values on each run, so a failure can be repeated.
  std::mt19937_64 random(7);
  QZCompactWriter writer;
  std::vector<int64_t> values;
  for (int i = 0; i < 2000; ++i) {
    // Every magnitude from 1 to 64 bits, both signs.
    const int bits = i % 64;
    // The shift keeps the low bits + 1 bits of the draw: with i = 0 it is 63 and leaves 0 or 1,
    // with i = 63 it is 0 and leaves all 64.
    int64_t value = static_cast<int64_t>(random() >> (63 - bits));
    if (i % 2) value = -value;
    values.push_back(value);
    writer.WriteInteger(value);
  }
  QZCompactReader reader = QZCompactReader::Init(writer.payload);
  // One reader walks the whole payload, so a single wrong width would shift every later value.
  // ASSERT stops at the first mismatch, since those after it would tell nothing new.
  for (const int64_t value : values) ASSERT_EQ(reader.ReadInt(), value);
  EXPECT_FALSE(reader.HasData());
  EXPECT_FALSE(reader.Failed());
}

TEST(QZCompactCodec, TextsAndSections) {
  QZCompactWriter writer;
  writer.WriteString("");
  writer.WriteString("abc");
  // A text is its length followed by its bytes. The empty text is therefore the length 00,
  // distinct from the null header 80.
  EXPECT_EQ(HexOf(writer.payload), "00 03 61 62 63");

  QZCompactWriter data;
  data.name = "data";
  QZBytes out;
  // With Skip, a writer without payload adds nothing at all, not even its name.
  data.WriteSection(out, QZEmptySection::Skip);
  EXPECT_TRUE(out.empty());
  // Force writes the empty section too: the name as a text, 04 64 61 74 61, then the payload
  // length 00. The buffer was still empty, so these bytes come from this call alone.
  data.FinishSection(out, QZEmptySection::Force);
  EXPECT_EQ(HexOf(out), "04 64 61 74 61 00");
}

TEST(QZCompactCodec, SectionNamesOfSixteenBytesAtMost) {
  for (const size_t length : {16, 17}) {
    SCOPED_TRACE(length);
    QZCompactWriter writer;
    writer.name = std::string(length, 'n');
    writer.WriteInteger(5);
    QZBytes bytes;
    writer.WriteSection(bytes, QZEmptySection::Skip);
    QZCompactReader reader = QZCompactReader::Init(bytes);
    std::string name;
    QZCompactReader payload;
    // ReadSection is where the name limit bites: 16 bytes pass and 17 are refused. On success the
    // second argument becomes a reader over the section's payload, from which the 5 is then read.
    EXPECT_EQ(reader.ReadSection(name, payload), length == 16);
    if (length == 16) {
      EXPECT_EQ(name, writer.name);
      EXPECT_EQ(payload.ReadInt(), 5);
    }
    // A raw copy passes any name through.
    QZCompactReader raw = QZCompactReader::Init(bytes);
    EXPECT_EQ(raw.ReadRawSection(), bytes);
  }
}

TEST(QZCompactCodec, LengthsUpToTheBytesThatRemain) {
  // A length equal to what remains is valid; one more byte is not.
  const QZBytes exact = Hex("03 61 62 63");
  QZCompactReader reader = QZCompactReader::Init(exact);
  // The length is compared with what follows it, not with the whole buffer: three bytes remain
  // after the 03.
  EXPECT_EQ(reader.ReadLength(), 3);
  const QZBytes over = Hex("04 61 62 63");
  QZCompactReader overReader = QZCompactReader::Init(over);
  EXPECT_EQ(overReader.ReadLength(), -1);
  // Negative and enormous lengths are invalid too.
  for (const char* bytes : {"81 FF 61", "86 00 00 00 00 01 01 61"}) {
    SCOPED_TRACE(bytes);
    const QZBytes data = Hex(bytes);
    QZCompactReader lengthReader = QZCompactReader::Init(data);
    EXPECT_EQ(lengthReader.ReadLength(), -1);
  }
}

TEST(QZCompactCodec, InvalidLengthsAreFlagsNotExceptions) {
  const QZBytes over = Hex("04 61 62 63");
  // Each pass gives a fresh reader a length of 4 with three bytes behind it. Whichever read meets
  // it returns an empty result, sets the null flag, marks the reader failed and leaves no data to
  // read.
  for (int read = 0; read < 4; ++read) {
    SCOPED_TRACE(read);
    QZCompactReader reader = QZCompactReader::Init(over);
    bool null = false;
    bool empty = false;
    ASSERT_NO_THROW({
      switch (read) {
        case 0:
          empty = reader.ReadString(0, &null).empty();
          break;
        case 1:
          empty = reader.ReadString(16, &null).empty();
          break;
        case 2:
          empty = reader.ReadBlob(&null).empty();
          break;
        default:
          empty = reader.ReadRawSection().empty();
          // The raw read has no null argument, so the flag is set by hand to satisfy the check
          // that all four cases share.
          null = true;
      }
    });
    EXPECT_TRUE(empty);
    EXPECT_TRUE(null);
    EXPECT_TRUE(reader.Failed());
    EXPECT_FALSE(reader.HasData());
  }
}

TEST(QZCompactCodec, StringsOverTheirMaximumStayUnread) {
  const QZBytes bytes = Hex("03 61 62 63");
  QZCompactReader reader = QZCompactReader::Init(bytes);
  bool null = false;
  // The length 3 is valid for the buffer but above the maximum of 2. The length byte is consumed
  // and the three text bytes stay, so the next read would start at 61. This is a null result, not
  // a failure.
  EXPECT_EQ(reader.ReadString(2, &null), "");
  EXPECT_TRUE(null);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(reader.Remaining(), 3u);
}

TEST(QZCompactCodec, NullDoubleAndOtherNaNs) {
  QZCompactWriter writer;
  // Doubles are eight raw bytes without a header, so null has to be one particular NaN bit
  // pattern. A reader must tell it from other NaNs by its bits.
  writer.WriteNullDouble();
  const double quiet = std::numeric_limits<double>::quiet_NaN();
  writer.WriteDouble(quiet);
  writer.WriteDouble(-0.0);
  EXPECT_EQ(HexOf(QZBytes(writer.payload.begin(), writer.payload.begin() + 8)),
            "00 00 00 00 00 0E F8 7F");
  QZCompactReader reader = QZCompactReader::Init(writer.payload);
  bool null = false;
  EXPECT_EQ(reader.ReadDouble(&null), 0.0);
  EXPECT_TRUE(null);
  const double read = reader.ReadDouble(&null);
  EXPECT_TRUE(std::isnan(read));
  // The flag was left true by the null before it, so this also shows that an ordinary NaN clears
  // it.
  EXPECT_FALSE(null);
  // A NaN never compares equal, not even to itself, so the bits are copied out and compared as
  // integers.
  uint64_t bits = 0;
  std::memcpy(&bits, &read, 8);
  uint64_t quietBits = 0;
  std::memcpy(&quietBits, &quiet, 8);
  EXPECT_EQ(bits, quietBits);
  // -0.0 equals 0.0 in a comparison; the sign bit is what shows that the value survived.
  EXPECT_TRUE(std::signbit(reader.ReadDouble(&null)));
}

TEST(QZCompactCodec, BoolBytes) {
  // 01 and 02 both read as true and 00 as false, while 80 is the null header, which reads as false
  // with the flag set.
  const QZBytes bytes = Hex("01 02 00 80");
  QZCompactReader reader = QZCompactReader::Init(bytes);
  bool null = false;
  EXPECT_TRUE(reader.ReadBool(null));
  EXPECT_TRUE(reader.ReadBool(null));
  EXPECT_FALSE(reader.ReadBool(null));
  EXPECT_FALSE(null);
  EXPECT_FALSE(reader.ReadBool(null));
  EXPECT_TRUE(null);
}

TEST(QZCompactCodec, RawReadsCopyEncodedValuesUnchanged) {
  QZCompactWriter writer;
  writer.WriteInteger(-300);
  writer.WriteDouble(2.5);
  writer.WriteString("xy");
  writer.WriteNull();
  QZCompactReader reader = QZCompactReader::Init(writer.payload);
  // -300 is 0xFED4 in two bytes, so the copy holds the header 82 and then D4 FE. Raw reads return
  // the header or length along with the content.
  EXPECT_EQ(HexOf(reader.ReadRawInteger()), "82 D4 FE");
  EXPECT_EQ(HexOf(reader.ReadRawDouble()), "00 00 00 00 00 00 04 40");
  EXPECT_EQ(HexOf(reader.ReadRawBlob()), "02 78 79");
  // A null has no content, so its raw copy is the header alone and the reader does not fail.
  EXPECT_EQ(HexOf(reader.ReadRawBlob()), "80");
  EXPECT_FALSE(reader.HasData());
  EXPECT_FALSE(reader.Failed());
}

// Every read of every cut-off form of a valid sequence stays inside the exact-size buffer (the
// sanitizers see any byte past it) and marks the reader failed when the data ran out.
TEST(QZCompactCodec, CutOffDataIsReadInsideTheBuffer) {
  QZCompactWriter writer;
  writer.WriteInteger(INT64_MIN);
  writer.WriteDouble(1.5);
  writer.WriteString("text");
  writer.WriteBlob(Hex("01 02 03"));
  writer.WriteByte(1);
  QZCompactWriter section;
  section.name = "inner";
  section.WriteInteger(1000);
  // The section is appended behind the plain values in the same payload, which makes it the last
  // thing in the sequence.
  section.WriteSection(writer.payload, QZEmptySection::Skip);
  const QZBytes& full = writer.payload;
  for (size_t size = 0; size < full.size(); ++size) {
    SCOPED_TRACE(size);
    // A copy of exactly this size puts the end of the allocation at the cut, so that a read past
    // the cut leaves the allocation.
    const QZBytes cut(full.begin(), full.begin() + size);
    // The first pass decodes the later values and the second copies them raw. Both follow the
    // order of the writes; the raw integer read matches WriteByte(1) because the byte 01 is also a
    // complete integer.
    for (int copy = 0; copy < 2; ++copy) {
      QZCompactReader reader = QZCompactReader::Init(cut);
      bool null = false;
      reader.ReadInt();
      reader.ReadDouble(&null);
      reader.ReadString(0, &null);
      if (copy == 0) {
        reader.ReadBlob(&null);
        reader.ReadBool(null);
        std::string name;
        QZCompactReader payload;
        reader.ReadSection(name, payload);
      } else {
        reader.ReadRawBlob();
        reader.ReadRawInteger();
        reader.ReadRawSection();
      }
      // Each cut removes at least the final byte of the section, which is read last, so no size
      // may end without a failure.
      EXPECT_TRUE(reader.Failed());
      EXPECT_FALSE(reader.HasData());
    }
  }
}

TEST(QZCompactCodec, DefaultAndEmptyReadersHoldNoData) {
  QZCompactReader reader;
  EXPECT_FALSE(reader.HasData());
  const QZBytes empty;
  QZCompactReader fromEmpty = QZCompactReader::Init(empty);
  EXPECT_FALSE(fromEmpty.HasData());
  // The 0 looks the same as a stored zero, so a caller needs Failed to tell the two apart.
  EXPECT_EQ(fromEmpty.ReadInt(), 0);
  EXPECT_TRUE(fromEmpty.Failed());
}

}  // namespace qzcompactcodec_test
