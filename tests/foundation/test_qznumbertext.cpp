// Number-to-text: the printf conversions built from letter, precision and modifier (checked against
// Python's format and under a comma locale), and integers in every base (checked against Python).
#include "foundation/qznumbertext.h"

#include <cmath>    // for std::isfinite, std::pow
#include <cstdint>  // for int64_t, uint64_t
#include <cstdio>   // for std::snprintf
#include <cstring>  // for memcpy
#include <limits>   // for std::numeric_limits
#include <random>   // for std::mt19937_64
#include <sstream>  // for std::ostringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "tests/foundation/qzlocaletesting.h"  // for CommaDecimalLocale
#include "tests/foundation/qzpythonoracle.h"   // for RunPython

namespace qznumbertext_test {

using namespace QZSystem;

TEST(QZFormatDouble, PrecisionAndLetter) {
  struct Row {
    double value;
    char letter;
    uint32_t precision;
    const char* modifier;
    const char* text;
  };
  const Row rows[] = {
      {2.5, 'f', 2, "", "2.50"},
      {2.5, 'f', 0, "", "2.500000"},
      {1e-10, 'e', 3, "", "1.000e-10"},
      {1e-10, 'E', 3, "", "1.000E-10"},
      {0.0001, 'g', 0, "", "0.0001"},
      {123456789, 'G', 3, "", "1.23E+08"},
      {-0.0, 'f', 1, "", "-0.0"},
      {1.0 / 0.0, 'F', 2, "", "INF"},
      {0.1, 'f', 20, "l", "0.10000000000000000555"},
      {0.1, 'f', 20, "L", "0.10000000000000000555"},
      {2.5, 'f', 2, nullptr, "2.50"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string text = "old";
    EXPECT_TRUE(QZFormatDoubleWithFormat(row.value, text, row.letter, row.precision, row.modifier));
    EXPECT_EQ(text, row.text);
  }
  std::string text;
  EXPECT_TRUE(QZFormatDouble(2.5, text, 'f', 2));
  EXPECT_EQ(text, "2.50");
  EXPECT_EQ(QZFloatToString(0.25f, 'e', 1), "2.5e-01");
}

// A modifier is spliced into the format, so one that would read the double as another type ("ll",
// "q": long double in glibc) or add conversions ("f%s") is refused like a wrong letter.
TEST(QZFormatDouble, RefusedLettersModifiersAndPrecisions) {
  struct Row {
    char letter;
    uint32_t precision;
    const char* modifier;
  };
  const Row rows[] = {{'d', 2, ""},           {'a', 2, ""},          {'s', 0, ""},
                      {'\0', 1, ""},          {'f', 2, "ll"},        {'f', 2, "q"},
                      {'f', 2, "h"},          {'f', 0, "f%s"},       {'f', 2, "3"},
                      {'f', 2147483648U, ""}, {'f', 4294967295U, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(1, row.letter) + " " + row.modifier + " " +
                 std::to_string(row.precision));
    std::string text = "unchanged";
    EXPECT_FALSE(QZFormatDoubleWithFormat(2.5, text, row.letter, row.precision, row.modifier));
    EXPECT_EQ(text, "unchanged");
  }
  std::string text = "unchanged";
  EXPECT_FALSE(QZFormatDouble(2.5, text, 'd', 2));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(QZFloatToString(2.5f, 'd', 2), "");
}

TEST(QZFormatDouble, IgnoresTheProcessLocale) {
  const QZLocaleTesting::CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a comma decimal point";
  char reference[32];
  std::snprintf(reference, sizeof reference, "%.2f", 2.5);
  ASSERT_STREQ(reference, "2,50") << "the locale is in force for the C library";
  std::string text;
  EXPECT_TRUE(QZFormatDouble(2.5, text, 'f', 2));
  EXPECT_EQ(text, "2.50");
  EXPECT_TRUE(QZFormatDoubleWithFormat(1e-10, text, 'e', 3, "L"));
  EXPECT_EQ(text, "1.000e-10");
  EXPECT_EQ(QZFloatToString(0.5f, 'g', 0), "0.5");
}

// Doubles from random bit patterns (all magnitudes, subnormals included) and from short decimals,
// in every letter and precisions 0 to 25, against Python's format(), which rounds the exact binary
// value correctly as glibc does. Precision 0 means printf's default of six.
TEST(QZFormatDouble, AgreesWithPythonsFormat) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no Python";
  std::mt19937_64 random(7);
  const char letters[] = {'e', 'f', 'g', 'E', 'F', 'G'};
  struct Case {
    double value;
    char letter;
    uint32_t precision;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 3000; ++i) {
    double value = 0;
    if (i % 2 == 0) {
      uint64_t bits = random();
      if (i % 10 == 0) bits &= ~(uint64_t{0x7FF} << 52);  // a subnormal
      std::memcpy(&value, &bits, sizeof value);
      if (!std::isfinite(value)) continue;
    } else {
      value = static_cast<double>(static_cast<int64_t>(random() % 2000001) - 1000000) /
              std::pow(10.0, static_cast<double>(random() % 8));
    }
    const char letter = letters[random() % 6];
    const uint32_t precision = static_cast<uint32_t>(random() % 26);
    cases.push_back({value, letter, precision});
  }
  std::ostringstream input;
  for (const Case& c : cases) {
    input << std::hexfloat << c.value << ' ' << c.letter << ' ' << c.precision << '\n';
  }
  const std::string script = R"(import sys
for line in sys.stdin:
    value, letter, precision = line.split()
    precision = int(precision) or 6
    print(format(float.fromhex(value), "." + str(precision) + letter))
)";
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(script, input.str(), lines));
  ASSERT_EQ(lines.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    std::string text;
    ASSERT_TRUE(QZFormatDouble(cases[i].value, text, cases[i].letter, cases[i].precision));
    EXPECT_EQ(text, lines[i]) << std::hexfloat << cases[i].value << ' ' << cases[i].letter << ' '
                              << cases[i].precision;
  }
}

TEST(QZIntToString, EdgeValues) {
  struct Row {
    int64_t value;
    int base;
    std::string text;
  };
  const Row rows[] = {
      {0, 10, "0"},
      {0, 2, "0"},
      {-255, 16, "-ff"},
      {-2147483648LL, 10, "-2147483648"},
      {-2147483648LL, 16, "-80000000"},
      {-2147483648LL, 2, "-1" + std::string(31, '0')},
      {std::numeric_limits<int64_t>::min(), 10, "-9223372036854775808"},
      {std::numeric_limits<int64_t>::min(), 2, "-1" + std::string(63, '0')},
      {std::numeric_limits<int64_t>::max(), 36, "1y2p0ij32e8e7"},
      {35, 36, "z"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::string text = "old";
    EXPECT_TRUE(QZIntToString(row.value, text, row.base));
    EXPECT_EQ(text, row.text);
  }
  EXPECT_EQ(QZIntToStringChecked(-2147483647 - 1, 16), "-80000000");
  EXPECT_EQ(QZIntToStringChecked(-1, 2), "-1");
}

TEST(QZUIntToString, EdgeValues) {
  std::string text;
  EXPECT_TRUE(QZUIntToString(18446744073709551615ULL, text, 10));
  EXPECT_EQ(text, "18446744073709551615");
  EXPECT_TRUE(QZUIntToString(18446744073709551615ULL, text, 36));
  EXPECT_EQ(text, "3w5e11264sgsf");
  EXPECT_TRUE(QZUIntToString(18446744073709551615ULL, text, 2));
  EXPECT_EQ(text, std::string(64, '1'));
  EXPECT_EQ(QZUIntToString(4294967295u, 16), "ffffffff");
  EXPECT_EQ(QZUIntToString(0u, 7), "0");
}

// Division by a base of 0 or 1 would fail or never end, and a base above 36 would index past the
// digits: such bases are refused.
TEST(QZIntToString, BasesOutsideTwoToThirtySixAreRefused) {
  for (const int base : {-10, 0, 1, 37, 1000}) {
    SCOPED_TRACE(base);
    std::string text = "unchanged";
    EXPECT_FALSE(QZIntToString(5, text, base));
    EXPECT_FALSE(QZUIntToString(uint64_t{5}, text, base));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(QZUIntToString(5u, base), "");
    EXPECT_EQ(QZIntToStringChecked(5, base), "");
  }
}

// Random values of all sizes in every base: Python's int(text, base) must give the value back, the
// text must be Python's own digits (no leading zeros, lower case), and for the bases Python's
// format() writes (2, 8, 10, 16) it must be that text.
TEST(QZIntToString, AgreesWithPython) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no Python";
  std::mt19937_64 random(11);
  std::ostringstream input;
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) {
    const int base = 2 + static_cast<int>(random() % 35);
    const uint64_t bits = random() >> (random() % 64);
    std::string text;
    if (i % 2 == 0) {
      const int64_t value = static_cast<int64_t>(bits);
      ASSERT_TRUE(QZIntToString(i % 4 == 0 ? value : -value, text, base));
      input << (i % 4 == 0 ? value : -value);
    } else {
      ASSERT_TRUE(QZUIntToString(bits | (i % 3 == 0 ? 1ULL << 63 : 0), text, base));
      input << (bits | (i % 3 == 0 ? 1ULL << 63 : 0));
    }
    input << ' ' << base << ' ' << text << '\n';
    texts.push_back(text);
  }
  const std::string script = R"(import sys
formats = {2: "b", 8: "o", 10: "d", 16: "x"}
for line in sys.stdin:
    value, base, text = line.split()
    value, base = int(value), int(base)
    ok = int(text, base) == value and text.lstrip("-") == text.lstrip("-").lower()
    ok = ok and (text.lstrip("-") == "0" or not text.lstrip("-").startswith("0"))
    if base in formats:
        ok = ok and text == format(value, formats[base])
    print("ok" if ok else "wrong")
)";
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(script, input.str(), lines));
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(lines[i], "ok") << texts[i];
}

}  // namespace qznumbertext_test
