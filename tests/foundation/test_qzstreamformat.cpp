// Formatted extraction and insertion: the exact number conversions, locale independence (checked
// against the C library under a comma-decimal locale), bytes, bools and texts.
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"
#include "foundation/qzsstream.h"
#include "tests/foundation/qzlocaletesting.h"
#include "tests/foundation/qzstreamtesting.h"

namespace qzstreamformat_test {

using namespace QZPlatform;
using QZLocaleTesting::CommaDecimalLocale;
using QZStreamTesting::ChunkedInput;

namespace {

// Reads count values one after another from a single input that refills every 3 bytes, so a token
// longer than that crosses a refill. The slots start at zero, so an expected 0 does not show by
// itself whether the extraction stored it or left the slot alone.
template <class T>
std::vector<T> ExtractAll(const std::string& input, size_t count) {
  ChunkedInput in(input, 3);
  std::vector<T> values(count);
  for (T& value : values) in >> value;
  return values;
}

// T is deduced by value, so a string literal arrives as const char* and the argument's exact type
// picks the insertion operator under test.
template <class T>
std::string Inserted(T value) {
  qzosstream out;
  out << value;
  return out.Str();
}

// printf's "%f" in the C locale: the independent oracle for the insertion of floating-point values.
std::string PrintfFixed(double value) {
  // The longest value compared here, -1.7976931348623157e308, takes 317 characters: a sign, 309
  // digits, the point and six decimals.
  char text[1024];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

}  // namespace

TEST(QZStreamExtraction, IntegersAreReadAs32BitValues) {
  struct Row {
    const char* input;
    std::vector<int> values;
    const char* why;
  };
  const Row rows[] = {
      {" 42", {0, 42}, "a leading blank is an empty token, then the number"},
      {"99999999999 7", {0, 7}, "overflow gives 0; the next number reads normally"},
      {"-17xyz 3", {-17, 3}, "leading digits count, the rest of the token is consumed"},
      {"abc 5", {0, 5}, "no digits"},
      {"2147483647 -2147483648 2147483648", {2147483647, -2147483647 - 1, 0}, "the 32-bit range"},
      {"", {0}, "no input"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(ExtractAll<int>(row.input, row.values.size()), row.values);
    // The same 32-bit results are expected in a long, even where long is wider: 2147483648 still
    // reads as 0.
    std::vector<long> longs(row.values.begin(), row.values.end());
    EXPECT_EQ(ExtractAll<long>(row.input, row.values.size()), longs);
  }
}

TEST(QZStreamExtraction, ShortAndUnsignedSlotsKeepTheLowBits) {
  // The number is read as a 32-bit value and then narrowed: 65537 - 65536 = 1 and 40000 - 65536 =
  // -25536.
  EXPECT_EQ(ExtractAll<short>("65537 -1 40000", 3), (std::vector<short>{1, -1, -25536}));
  EXPECT_EQ(ExtractAll<unsigned short>("70000 -1", 2), (std::vector<unsigned short>{4464, 65535}));
  // 4000000000 would fit an unsigned slot but exceeds the signed 32-bit range, so it reads as 0,
  // while -1 keeps its bit pattern.
  EXPECT_EQ(ExtractAll<unsigned>("-1 4000000000 12", 3), (std::vector<unsigned>{4294967295u, 0, 12}));
  EXPECT_EQ(ExtractAll<unsigned long>("-1", 1), std::vector<unsigned long>{4294967295ul})
      << "the 32-bit pattern, as where long has 32 bits";
}

TEST(QZStreamExtraction, FloatingPointReadsLikeAtofInTheCLocale) {
  struct Row {
    const char* input;
    double value;
    const char* why;
  };
  const Row rows[] = {
      {"1.5", 1.5, "plain"},
      {"+2.5", 2.5, "plus sign"},
      {"-3.25e2xyz", -325, "leading valid prefix"},
      {".5", 0.5, "no integer digits"},
      {"0x1p3", 8, "hexadecimal"},
      {"abc", 0, "no number"},
      {"+-5", 0, "two signs"},
      {"1e400", 0, "overflow is a range error"},
      {"1e-310", 0, "underflow is a range error"},
      {"1,5", 1, "a comma is no decimal point"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input);
    EXPECT_EQ(ExtractAll<double>(row.input, 1)[0], row.value);
  }
  // NaN compares unequal even to itself, so it needs isnan and cannot be a row of the table.
  const std::vector<double> special = ExtractAll<double>("-inf nan", 2);
  EXPECT_EQ(special[0], -std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(special[1]));
  EXPECT_EQ(ExtractAll<float>("0.1", 1)[0], 0.1f) << "a float is the narrowed double";
  // The rows 1e400 and 1e-310 are the ones whose conversion would leave ERANGE behind.
  EXPECT_EQ(errno, 0) << "the range error does not leak";
}

TEST(QZStreamExtraction, BytesBoolsAndTheRestOfTheInput) {
  ChunkedInput in(std::string("0\xFF", 2), 1);
  bool flag = false;
  in >> flag;
  EXPECT_TRUE(flag) << "the character 0 is a byte, so true";
  unsigned char high = 0;
  in >> high;
  EXPECT_EQ(high, 0xFF);
  // Starts at 0, so the 0xFF checked below must come from the extraction at the end of the input.
  // The value alone cannot be told from the real 0xFF byte read just before.
  char atEnd = 0;
  in >> atEnd;
  EXPECT_EQ(static_cast<unsigned char>(atEnd), 0xFF);
  in >> flag;
  // The flag was still true from the first extraction, so the end of the input stores false rather
  // than leaving the old value.
  EXPECT_FALSE(flag);

  ChunkedInput rest(QZStreamTesting::PatternBytes(100000), 7);
  char first = 0;
  std::string text = "stale";
  // A std::string takes all that remains, not one token: 100000 bytes less the one in first leaves
  // 99999, and the old text is replaced.
  rest >> first >> text;
  EXPECT_EQ(text, QZStreamTesting::PatternBytes(100000).substr(1));
  EXPECT_EQ(rest.LastCount(), 99999u);
}

TEST(QZStreamInsertion, NumbersAsPrintfFormatsThem) {
  EXPECT_EQ(Inserted(1.5), "1.500000");
  EXPECT_EQ(Inserted(-2.5f), "-2.500000");
  EXPECT_EQ(Inserted(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
  EXPECT_EQ(Inserted(-5), "-5");
  EXPECT_EQ(Inserted(4294967295u), "4294967295");
  EXPECT_EQ(Inserted(static_cast<short>(-3)), "-3");
  EXPECT_EQ(Inserted(static_cast<unsigned short>(65535)), "65535");
  // The width of long depends on the platform, so the expected text is computed.
  EXPECT_EQ(Inserted(std::numeric_limits<long>::min()), std::to_string(std::numeric_limits<long>::min()));
  EXPECT_EQ(Inserted(123ul), "123");

  // 5e-7 and 2.5e-6 lie at the rounding edge of the sixth decimal, where the digit depends on the
  // exact binary value. Comparing texts also covers the sign of -0.0 and NaN.
  for (const double value : {0.1, -0.0, 123456.789, 5e-7, 2.5e-6, 1e300, -1.7976931348623157e308,
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Inserted(value), PrintfFixed(value));
  }
}

TEST(QZStreamInsertion, NumberTextIgnoresTheProcessLocale) {
  const CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a comma decimal point";
  ASSERT_EQ(PrintfFixed(1.5), "1,500000") << "the locale is in force for the C library";
  // PrintfFixed now writes a comma and cannot serve as the reference, so the expected texts are
  // spelled out.
  EXPECT_EQ(Inserted(1.5), "1.500000");
  EXPECT_EQ(Inserted(-0.25f), "-0.250000");
  EXPECT_EQ(ExtractAll<double>("1.5 2,5", 2), (std::vector<double>{1.5, 2}));
}

TEST(QZStreamInsertion, BoolsBytesAndTexts) {
  EXPECT_EQ(Inserted(true), "1");
  EXPECT_EQ(Inserted(false), "0");
  EXPECT_EQ(Inserted('x'), "x");
  EXPECT_EQ(Inserted(static_cast<unsigned char>(0xE9)), "\xE9");
  EXPECT_EQ(Inserted(static_cast<signed char>(-1)), "\xFF");
  // Unlike WriteString, which writes embedded zero bytes too.
  EXPECT_EQ(Inserted(std::string("ab\0cd", 5)), "ab") << "a std::string up to its first zero byte";
  EXPECT_EQ(Inserted("text"), "text");
  EXPECT_EQ(Inserted(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(Inserted(reinterpret_cast<const unsigned char*>("u")), "u");
  EXPECT_EQ(Inserted(reinterpret_cast<const signed char*>("s")), "s");

  qzosstream chained;
  chained << "n=" << 3 << ' ' << 2.0 << qzends;
  // Twelve visible characters and the zero byte from qzends make 13; without the explicit length
  // the expected string would stop before that zero.
  EXPECT_EQ(chained.Str(), std::string("n=3 2.000000\0", 13));
}

TEST(QZStreamInsertion, AClosedStreamDropsTheCharacters) {
  qzofstream closed(-1);
  closed << "abc" << 12345 << 1.5 << 'x' << true;
  // Dropped characters do not advance the position, whichever insertion operator they came
  // through.
  EXPECT_EQ(closed.Tell(), 0);
  EXPECT_EQ(closed.Write("abc", 3), 0u);
  EXPECT_TRUE(closed.Failed());
}

}  // namespace qzstreamformat_test
