// The compact text form of bit vectors: the letters after the digits, line breaks, reading in both
// digit orders and as a plain hexadecimal number (checked against strtoull), skipped characters,
// and round trips of random vectors.
#include "foundation/qzbitvector.h"

#include <algorithm>  // for std::reverse
#include <cstdint>    // for uint32_t, uint64_t
#include <cstdio>     // for std::snprintf
#include <cstdlib>    // for std::strtoull
#include <random>     // for std::mt19937_64, std::uniform_int_distribution
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "tests/foundation/qzbitvectortesting.h"  // for WithBits, SetBitsOf

namespace qzbitvectortext_test {

using QZBitVectorTesting::SetBitsOf;
using QZBitVectorTesting::WithBits;
using QZSystem::QZBitVector;

namespace {

using Bits = std::vector<uint32_t>;

std::string CompactText(const QZBitVector& vector, uint32_t lineWidth = 0) {
  std::string text = "left over";
  EXPECT_TRUE(vector.ToCompactText(text, lineWidth));
  return text;
}

QZBitVector WithWord(uint32_t word) {
  QZBitVector vector;
  for (uint32_t bit = 0; bit < 32; ++bit) {
    if ((word >> bit) & 1u) vector.SetBit(bit);
  }
  return vector;
}

}  // namespace

TEST(QZBitVectorText, WritesDigitsLowBitsFirstAndTheLetterForTheLastGroup) {
  struct Row {
    const char* text;
    QZBitVector vector;
  };
  const Row rows[] = {
      {"312H", WithBits(10, {0, 1, 4, 9})},
      {"E78F0000J", WithWord(0x0000F87E)},
      {"J", WithBits(0, {})},
      {"1I", WithBits(1, {0})},
      {"3H", WithBits(2, {0, 1})},
      {"4G", WithBits(3, {2})},
      {"01I", WithBits(5, {4})},
      {"F7J", WithBits(8, {0, 1, 2, 3, 4, 5, 6})},
      {"000000001I", WithBits(33, {32})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(CompactText(row.vector), row.text);
  }
}

TEST(QZBitVectorText, LineWidthBreaksBeforeTheCharacterThatWouldOverflow) {
  struct Row {
    uint32_t width;
    const char* text;
  };
  for (const Row& row : {Row{0, "00000000J"}, Row{9, "00000000J"}, Row{8, "00000000\nJ"},
                         Row{4, "0000\n0000\nJ"}, Row{1, "0\n0\n0\n0\n0\n0\n0\n0\nJ"}}) {
    SCOPED_TRACE(row.width);
    EXPECT_EQ(CompactText(QZBitVector(), row.width), row.text);
  }
  EXPECT_EQ(CompactText(WithBits(0, {}), 1), "J");
}

TEST(QZBitVectorText, ReadsBothDigitOrdersAndSkipsOtherCharacters) {
  struct Row {
    const char* name;
    std::string text;
    bool read;
    uint64_t size;
    Bits set;
  };
  const Row rows[] = {
      {"first digit low", "312H", true, 10, {0, 1, 4, 9}},
      {"last digit low, same bits", "213L", true, 10, {0, 1, 4, 9}},
      {"full groups", "E78F0000J", true, 32, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15}},
      {"plain number", "0000F87E", true, 32, {1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15}},
      {"plain number, blank and newline skipped", "1 2\nF", true, 12, {0, 1, 2, 3, 5, 8}},
      {"lower-case digits", "ffJ", true, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"lower-case j is no letter", "ffj", true, 8, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"other characters take no place", "1Z-2J", true, 8, {0, 5}},
      {"an embedded NUL is skipped", std::string("1\0002J", 4), true, 8, {0, 5}},
      {"letter alone J", "J", true, 0, {}},
      {"letter alone N", "N", true, 0, {}},
      {"only skipped characters", "xyz!", true, 0, {}},
      {"letter G alone", "G", false, 0, {}},
      // Without digits the letter's bit cannot be taken off: all clear, 4 bits per position.
      {"letter I after two blanks", "  I", false, 8, {}},
      {"one bit of one digit", "1I", true, 1, {0}},
      {"padding drops set bits", "FG", true, 3, {0, 1, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZBitVector vector = WithBits(70, {5, 69});
    EXPECT_EQ(vector.SetFromString(row.text), row.read);
    EXPECT_EQ(vector.GetSize(), row.size);
    EXPECT_EQ(SetBitsOf(vector), row.set);
  }
}

TEST(QZBitVectorText, EmptyOrNullTextChangesNothing) {
  const QZBitVector before = WithBits(70, {5, 69});
  QZBitVector vector = before;
  EXPECT_TRUE(vector.SetFromString(""));
  EXPECT_EQ(vector, before);
  EXPECT_TRUE(vector.SetFromText(nullptr));
  EXPECT_EQ(vector, before);
  EXPECT_TRUE(vector.SetFromText(""));
  EXPECT_EQ(vector, before);
  EXPECT_TRUE(vector.SetFromText("312H"));
  EXPECT_EQ(vector, WithBits(10, {0, 1, 4, 9}));
}

// A long text of characters that are skipped gives a size from its digits alone.
TEST(QZBitVectorText, SkippedCharactersCostNoBits) {
  QZBitVector vector;
  EXPECT_TRUE(vector.SetFromString(std::string(1000000, ' ') + "1J"));
  EXPECT_EQ(vector, WithBits(4, {0}));
  EXPECT_TRUE(vector.SetFromString(std::string(1000000, '\n') + "8" + std::string(999, 'x')));
  EXPECT_EQ(vector, WithBits(4, {3}));
}

// A plain hexadecimal number reads with its last digit as bits 0 to 3: strtoull is the oracle.
TEST(QZBitVectorText, PlainHexadecimalNumbersMatchStrtoull) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digits(1, 16);
  for (int i = 0; i < 500; ++i) {
    const int count = digits(random);
    const uint64_t number = random() >> (64 - 4 * count);
    char text[32];
    std::snprintf(text, sizeof text, i % 2 ? "%0*llx" : "%0*llX", count,
                  static_cast<unsigned long long>(number));
    SCOPED_TRACE(text);
    const uint64_t expected = std::strtoull(text, nullptr, 16);
    QZBitVector vector;
    ASSERT_TRUE(vector.SetFromText(text));
    ASSERT_EQ(vector.GetSize(), 4u * count);
    for (uint32_t bit = 0; bit < 64; ++bit) {
      ASSERT_EQ(vector.IsBitSet(bit), ((expected >> bit) & 1u) != 0) << "bit " << bit;
    }
  }
}

// Random vectors: the text is checked digit by digit against the bits, then read back in writing
// order and, with its digits reversed and the matching K to N letter, in number order.
TEST(QZBitVectorText, RandomVectorsRoundTrip) {
  std::mt19937_64 random(11);
  std::uniform_int_distribution<uint32_t> sizes(0, 300);
  std::uniform_int_distribution<uint32_t> widths(0, 7);
  for (int i = 0; i < 400; ++i) {
    const uint32_t size = sizes(random);
    QZBitVector vector = WithBits(size, {});
    for (uint32_t bit = 0; bit < size; ++bit) {
      if (random() % 3 == 0) vector.SetBit(bit);
    }
    SCOPED_TRACE(testing::Message() << "size " << size);

    std::string expected;
    for (uint32_t group = 0; group * 4 < size; ++group) {
      uint32_t value = 0;
      for (uint32_t k = 0; k < 4; ++k) value |= uint32_t{vector.IsBitSet(group * 4 + k)} << k;
      expected += "0123456789ABCDEF"[value];
    }
    const char letter = "JIHG"[size % 4];
    ASSERT_EQ(CompactText(vector), expected + letter);

    const uint32_t width = widths(random);
    QZBitVector read;
    ASSERT_TRUE(read.SetFromString(CompactText(vector, width)));
    ASSERT_EQ(read, vector);

    std::string reversed = expected;
    std::reverse(reversed.begin(), reversed.end());
    QZBitVector readReversed;
    ASSERT_TRUE(readReversed.SetFromString(reversed + static_cast<char>(letter + 4)));
    ASSERT_EQ(readReversed, vector);
  }
}

}  // namespace qzbitvectortext_test
