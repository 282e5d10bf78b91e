// The stored bytes of the plain built-in values: integers without header, the inverted bool, the
// vector forms with absent elements, and damaged stored bytes read as failures.
#include <climits>  // for LLONG_MIN, LLONG_MAX
#include <limits>   // for std::numeric_limits
#include <string>   // for std::string

#include <gtest/gtest.h>

#include "dataflow/qzvaluebytes.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Hex, HexOf

namespace qzvaluebytes_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Hex;
using QZDataFlowTesting::HexOf;

// Pins the exact stored form of values by comparing it with known hex, then reads bytes back
// through the matching function. Readers return a bool and fill an out-parameter, so several tests
// preload that variable to see that a failed read leaves it alone and a good one replaces it.
// Vectors begin with a count, and 80 marks an absent element except among doubles.
TEST(QZValueBytes, Integers) {
  // Low byte first, with the sign in the top bit of the last byte: 128 needs a second byte 00,
  // since 80 alone has that bit set. -128 takes two bytes as well, 80 FF.
  const struct {
    long long value;
    const char* bytes;
  } rows[] = {
      {0, "00"},
      {127, "7F"},
      {128, "80 00"},
      {-1, "FF"},
      {-64, "C0"},
      {-128, "80 FF"},
      {-129, "7F FF"},
      {65535, "FF FF 00"},
      {LLONG_MAX, "FF FF FF FF FF FF FF 7F"},
      {LLONG_MIN, "00 00 00 00 00 00 00 80"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(HexOf(QZIntToBytes(row.value)), row.bytes);
    long long read = 0;
    ASSERT_TRUE(QZIntFromBytes(Hex(row.bytes), read));
    EXPECT_EQ(read, row.value);
  }
  EXPECT_EQ(HexOf(QZIntToBytes(-2)), "FE");
  long long unchanged = 9;
  EXPECT_FALSE(QZIntFromBytes(QZBytes(), unchanged));
  // Nine bytes are one more than a long long holds, so even all zeros are refused.
  EXPECT_FALSE(QZIntFromBytes(QZBytes(9, 0), unchanged));
  EXPECT_EQ(unchanged, 9);
}

TEST(QZValueBytes, DoublesBoolsTexts) {
  EXPECT_EQ(HexOf(QZDoubleToBytes(2.5)), "00 00 00 00 00 00 04 40");
  double value = 0;
  EXPECT_FALSE(QZDoubleFromBytes(Hex("00 00 00"), value));
  // Eight bytes are needed; the ninth, FF, is ignored rather than refused.
  ASSERT_TRUE(QZDoubleFromBytes(Hex("00 00 00 00 00 00 04 40 FF"), value));
  EXPECT_EQ(value, 2.5);

  EXPECT_EQ(QZBoolToBytes(true), QZBytes{0x00});
  EXPECT_EQ(QZBoolToBytes(false), QZBytes{0x01});
  bool flag = false;
  ASSERT_TRUE(QZBoolFromBytes(QZBytes{0x00}, flag));
  EXPECT_TRUE(flag);
  // Zero is true and a non-zero byte such as 02 is false, the reverse of the elements in a bool
  // vector.
  ASSERT_TRUE(QZBoolFromBytes(QZBytes{0x02}, flag));
  EXPECT_FALSE(flag);
  EXPECT_FALSE(QZBoolFromBytes(QZBytes(), flag));

  std::string text = "old";
  // No bytes are a valid empty text, unlike for the integer and the bool, so the old content must
  // go.
  EXPECT_TRUE(QZStringFromBytes(QZBytes(), text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(QZStringToBytes(std::string("a\0b", 3)), (QZBytes{'a', 0, 'b'}));
}

TEST(QZValueBytes, VectorsWithAbsentElements) {
  EXPECT_EQ(HexOf(QZIntVecToBytes({})), "00");
  // Count 3, then 01 as its own byte, 80 for the absent element, and 82 announcing the two bytes
  // 2C 01, which are 0x012C = 300.
  EXPECT_EQ(HexOf(QZIntVecToBytes({1, std::nullopt, 300})), "03 01 80 82 2C 01");
  EXPECT_EQ(HexOf(QZStringVecToBytes({"ab", std::nullopt})), "02 02 61 62 80");
  EXPECT_EQ(HexOf(QZBlobVecToBytes({QZBytes{7}})), "01 01 07");
  EXPECT_EQ(HexOf(QZBoolVecToBytes({true, false, std::nullopt})), "03 01 00 80");
  // A double has no length byte, so absence is one particular NaN, 0x7FF80E0000000000, stored low
  // byte first.
  EXPECT_EQ(HexOf(QZFloatVecToBytes({std::nullopt})), "01 00 00 00 00 00 0E F8 7F");

  QZOptionalVector<long long> ints{9, 9, 9, 9};
  ASSERT_TRUE(QZIntVecFromBytes(Hex("00"), ints));
  EXPECT_TRUE(ints.empty());
  ASSERT_TRUE(QZIntVecFromBytes(QZIntVecToBytes({1, std::nullopt, 3}), ints));
  EXPECT_EQ(ints, (QZOptionalVector<long long>{1, std::nullopt, 3}));

  const QZOptionalVector<double> doubles{1.5, std::nullopt,
                                         -std::numeric_limits<double>::infinity()};
  QZOptionalVector<double> readDoubles;
  ASSERT_TRUE(QZFloatVecFromBytes(QZFloatVecToBytes(doubles), readDoubles));
  EXPECT_EQ(readDoubles, doubles);

  const QZOptionalVector<QZBytes> blobs{QZBytes{}, std::nullopt, QZBytes{1, 2}};
  QZOptionalVector<QZBytes> readBlobs;
  ASSERT_TRUE(QZBlobVecFromBytes(QZBlobVecToBytes(blobs), readBlobs));
  EXPECT_EQ(readBlobs, blobs);

  QZOptionalVector<bool> bools;
  ASSERT_TRUE(QZBoolVecFromBytes(Hex("03 01 02 80"), bools));
  EXPECT_EQ(bools, (QZOptionalVector<bool>{true, true, std::nullopt}));
}

TEST(QZValueBytes, DamagedVectorsAreFailedReads) {
  const char* damaged[] = {
      "",                      // nothing at all
      "03 01 02",              // three counted, two there
      "02 82 01",              // a cut element
      "81 FF",                 // a negative count
      "86 00 00 00 00 00 01",  // a count beyond anything stored
  };
  for (const char* bytes : damaged) {
    SCOPED_TRACE(bytes);
    QZOptionalVector<long long> ints{4};
    QZOptionalVector<double> doubles{4.0};
    EXPECT_FALSE(QZIntVecFromBytes(Hex(bytes), ints));
    // Doubles take eight bytes each, so 82 01 is too short here as well: two bytes where the count
    // of 2 asks for sixteen.
    EXPECT_FALSE(QZFloatVecFromBytes(Hex(bytes), doubles));
    EXPECT_EQ(ints, QZOptionalVector<long long>{4});
    EXPECT_EQ(doubles, QZOptionalVector<double>{4.0});
  }
  // Texts and blobs whose length runs past the end read as failures, not exceptions.
  for (const char* bytes : {"02 05 61 62", "01 84 FF FF FF 7F 61", "01 81 FF 61"}) {
    // The lengths are 5 with two bytes left, 84 FF FF FF 7F = 2147483647 with one left, and 81 FF
    // = -1.
    SCOPED_TRACE(bytes);
    QZOptionalVector<std::string> texts{std::string("kept")};
    QZOptionalVector<QZBytes> blobs;
    ASSERT_NO_THROW(EXPECT_FALSE(QZStringVecFromBytes(Hex(bytes), texts)));
    ASSERT_NO_THROW(EXPECT_FALSE(QZBlobVecFromBytes(Hex(bytes), blobs)));
    EXPECT_EQ(texts, QZOptionalVector<std::string>{std::string("kept")});
  }
}

}  // namespace qzvaluebytes_test
