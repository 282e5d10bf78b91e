// Strict text-to-number and text-to-bool conversion: the surrounding rules, the 32-bit limits in
// every base (checked against Python's int), strtod's acceptance in the C locale, the bool words.
#include "foundation/qzparse.h"

#include <cmath>    // for std::isnan, std::isinf
#include <cstdlib>  // for std::strtod
#include <limits>   // for std::numeric_limits
#include <random>   // for std::mt19937
#include <sstream>  // for std::ostringstream
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qznumbertext.h"           // for QZIntToString
#include "tests/foundation/qzlocaletesting.h"  // for CommaDecimalLocale
#include "tests/foundation/qzpythonoracle.h"   // for RunPython

namespace qzparse_test {

using namespace QZSystem;

namespace {

struct IntRow {
  std::string text;
  int base;
  bool ok;
  // Looked at only when ok is true; CheckInts expects 0 for a refused text whatever stands here.
  long long value;
};

// Runs each row through QZParseInt and checks both the verdict and the output.
void CheckInts(const std::vector<IntRow>& rows) {
  for (const IntRow& row : rows) {
    SCOPED_TRACE("'" + row.text + "' base " + std::to_string(row.base));
    // Starts at neither 0 nor an expected value, so a refusal that left the output untouched would
    // show up as 99 where 0 is due.
    int value = 99;
    EXPECT_EQ(QZParseInt(row.text, value, row.base), row.ok);
    EXPECT_EQ(value, row.ok ? row.value : 0);
  }
}

}  // namespace

// Blanks and tabs may stand on both sides, but a newline on neither, and a single sign must touch
// the first digit. Leading zeros don't switch to octal: "007" is 7 and not a base 8 number.
TEST(QZParseInt, DecimalLimitsAndSurroundings) {
  // The row with the explicit length 2 holds a NUL as its second character. A reader that stopped
  // at the NUL would see just "1" and accept it, so the row proves that the string's full length
  // counts.
  CheckInts({
      {" -2147483648 ", 10, true, -2147483648LL},
      {"\t2147483647\t", 10, true, 2147483647},
      {"+17", 10, true, 17},
      {"007", 10, true, 7},
      {"-0", 10, true, 0},
      {"2147483648", 10, false, 0},
      {"-2147483649", 10, false, 0},
      {"99999999999999999999999", 10, false, 0},
      {"12abc", 10, false, 0},
      {"-", 10, false, 0},
      {"+-1", 10, false, 0},
      {"1 2", 10, false, 0},
      {"", 10, false, 0},
      {"  ", 10, false, 0},
      {"- 1", 10, false, 0},
      {"1\n", 10, false, 0},
      {"\n1", 10, false, 0},
      {std::string("1\0", 2), 10, false, 0},
      {"1.0", 10, false, 0},
  });
}

TEST(QZParseInt, OtherBases) {
  // Letters count as digits from 10 up in either case, so "zz" in base 36 is 35 * 36 + 35 = 1295.
  // A "0x" prefix is refused even in base 16. Bases outside 2 to 36 fail for any digit, including
  // 0, which strtol would take as a request to detect the base.
  CheckInts({
      {"ff", 16, true, 255},
      {"FF", 16, true, 255},
      {"7fffffff", 16, true, 2147483647},
      {"80000000", 16, false, 0},
      {"0xff", 16, false, 0},
      {"17", 8, true, 15},
      {"8", 8, false, 0},
      {"18", 8, false, 0},
      {"101", 2, true, 5},
      {"2", 2, false, 0},
      {"zz", 36, true, 1295},
      {"Zz", 36, true, 1295},
      {"a", 10, false, 0},
      {"1", 1, false, 0},
      {"1", 0, false, 0},
      {"1", 37, false, 0},
  });
}

// The limit test of a digit-by-digit reader that compares with 2147483647 / base and allows
// (2147483647 mod base) + 1 for a negative number misses -2147483648 in the bases that are powers
// of two, where that remainder is already the largest digit.
TEST(QZParseInt, TheMostNegativeValueInEveryBase) {
  // In base 16 the reader described above would stop at 2147483647 / 16 = 134217727, but the
  // digits of -2147483648 before the last one already make 134217728, so it would refuse a valid
  // number.
  for (int base = 2; base <= 36; ++base) {
    SCOPED_TRACE(base);
    std::string text;
    ASSERT_TRUE(QZIntToString(-2147483648LL, text, base));
    int value = 0;
    EXPECT_TRUE(QZParseInt(text, value, base)) << text;
    EXPECT_EQ(value, std::numeric_limits<int>::min());
    // The neighbours one step outside the range, -2147483649 and 2147483648, must fail in the same
    // base, so a reader can't pass by merely loosening its limit.
    ASSERT_TRUE(QZIntToString(-2147483649LL, text, base));
    EXPECT_FALSE(QZParseInt(text, value, base)) << text;
    ASSERT_TRUE(QZIntToString(2147483648LL, text, base));
    EXPECT_FALSE(QZParseInt(text, value, base)) << text;
  }
}

// A minus sign is refused outright, even in "-0", where QZParseInt accepts it and gives 0. A plus
// sign and surrounding blanks are still allowed.
TEST(QZParseUnsigned, LimitsAndSigns) {
  struct Row {
    std::string text;
    int base;
    bool ok;
    // Compared directly, without regard to ok, so rows that expect a refusal must hold 0 here.
    unsigned value;
  };
  const Row rows[] = {
      {"4294967295", 10, true, 4294967295u},
      {"4294967296", 10, false, 0},
      {"ffffffff", 16, true, 4294967295u},
      {"100000000", 16, false, 0},
      {" +12 ", 10, true, 12},
      {"-1", 10, false, 0},
      {"-0", 10, false, 0},
      {"1-", 10, false, 0},
      {"", 10, false, 0},
      {"1", 40, false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    unsigned value = 99;
    EXPECT_EQ(QZParseUnsigned(row.text, value, row.base), row.ok);
    EXPECT_EQ(value, row.value);
  }
}

// Random texts over digits, letters, signs and blanks in random bases, judged by Python's int(),
// which reads the same forms (blanks around, one sign, digits of the base) except for the 0b, 0o
// and 0x prefixes it takes in their own bases; those rows are left out.
TEST(QZParseInt, AgreesWithPythonsInt) {
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no Python";
  // No newline or '|' is in the alphabet, since both frame a case in the script's input. The
  // underscore is absent too: Python's int accepts it between digits.
  const std::string alphabet = "0123456789acdefzACDEFZ +-\t";
  // The fixed seed yields the same cases on every run, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::vector<std::pair<std::string, int>> cases;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    // Lengths run from 0 to 11, so the empty text is among the cases; the bases below run from 2
    // to 36.
    const size_t length = random() % 12;
    for (size_t j = 0; j < length; ++j) text.push_back(alphabet[random() % alphabet.size()]);
    cases.push_back({text, static_cast<int>(2 + random() % 35)});
  }
  // Values near the limits, written in their base.
  for (int i = 0; i < 2000; ++i) {
    // The offset runs from -200 to 199 around the largest int, the smallest int, the largest
    // unsigned and zero in turn, so both sides of each limit are hit. For i = 1 a draw of 199
    // gives -2147483649, just outside.
    const long long value = static_cast<long long>(random() % 400) - 200 +
                            (i % 4 == 0   ? 2147483647LL
                             : i % 4 == 1 ? -2147483648LL
                             : i % 4 == 2 ? 4294967295LL
                                          : 0);
    const int base = static_cast<int>(2 + random() % 35);
    std::string text;
    QZIntToString(value, text, base);
    cases.push_back({text, base});
  }
  std::ostringstream input;
  // The base comes first and the text ends in '|', so blanks at either end survive the trip: "12 "
  // in base 10 is sent as "10 12 |". The script cuts the last two characters and splits at the
  // first space only.
  for (const auto& c : cases) input << c.second << ' ' << c.first << "|\n";
  // Python's integers have no size limit, so the script applies the 32-bit ranges itself. It
  // answers each case with one line, either "skip" or the signed and the unsigned result, each a
  // number or "fail". Testing the text for '-' makes "-0" fail as unsigned, which the value 0
  // alone would not.
  const std::string script = R"(import re, sys
prefixes = {2: "bB", 8: "oO", 16: "xX"}
for line in sys.stdin:
    base, text = line[:-2].split(" ", 1)
    base = int(base)
    if base in prefixes and re.match(r"[ \t]*[+-]?0[" + prefixes[base] + "]", text):
        print("skip"); continue
    try:
        value = int(text, base)
    except ValueError:
        print("fail fail"); continue
    signed_ok = -2**31 <= value < 2**31
    unsigned_ok = 0 <= value < 2**32 and "-" not in text
    print(value if signed_ok else "fail", value if unsigned_ok else "fail")
)";
  std::vector<std::string> lines;
  ASSERT_TRUE(QZPythonOracle::RunPython(script, input.str(), lines));
  // Answers are matched to cases by index, so a lost or extra line would shift the rest.
  ASSERT_EQ(lines.size(), cases.size());
  size_t compared = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    if (lines[i] == "skip") continue;
    SCOPED_TRACE("'" + cases[i].first + "' base " + std::to_string(cases[i].second));
    int value = 0;
    unsigned unsignedValue = 0;
    const bool ok = QZParseInt(cases[i].first, value, cases[i].second);
    const bool unsignedOk = QZParseUnsigned(cases[i].first, unsignedValue, cases[i].second);
    // Built in the script's format, so a single string comparison covers both parsers.
    const std::string mine = (ok ? std::to_string(value) : "fail") + " " +
                             (unsignedOk ? std::to_string(unsignedValue) : "fail");
    EXPECT_EQ(mine, lines[i]);
    ++compared;
  }
  // Guards against a run that skips its way to success: of the 5000 cases more than 4500 must
  // really have been compared.
  EXPECT_GT(compared, cases.size() * 9 / 10);
}

TEST(QZParseDouble, WhatMayFollowTheNumber) {
  struct Row {
    std::string text;
    bool ok;
    double value;
  };
  // A newline may follow the number only once a blank or tab has come first: "1.5 \n" is read and
  // "1.5\n" is not. Before the number a newline is fine, and a carriage return after it is
  // refused.
  const Row rows[] = {
      {"1.5", true, 1.5},    {"1.5  ", true, 1.5},
      {"1.5 \n", true, 1.5}, {"1.5\t\n \n", true, 1.5},
      {" \n1.5", true, 1.5}, {"-2e3", true, -2000},
      {"1.5x", false, 0},    {"1.5\n", false, 0},
      {"1.5 x", false, 0},   {"1.5 \r\n", false, 0},
      {"", false, 0},        {"   ", false, 0},
      {"abc", false, 0},     {std::string("1.5\0", 4), false, 0},
      {"1,5", false, 0},     {"+-1", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // As with the integers, a refused text must overwrite the 99 with 0, here for the double and
    // below for the float.
    double value = 99;
    EXPECT_EQ(QZParseDouble(row.text, value), row.ok);
    EXPECT_EQ(value, row.value);
    float narrow = 99;
    EXPECT_EQ(QZParseFloat(row.text, narrow), row.ok);
    EXPECT_EQ(narrow, static_cast<float>(row.value));
  }
}

// The test process runs in the C locale, so strtod itself is the oracle for the forms it reads.
TEST(QZParseDouble, ReadsWhatStrtodReads) {
  // Some texts are read by strtod only in part: "1e" stops at the 'e', "0x" at the 'x' and
  // "infinit" after "inf". Values out of range are consumed whole, so "1e400" is accepted as
  // infinity.
  for (const char* text : {"0x1p3", "0X1.8P+1", "inf", "-Infinity", "1e400", "-1e400", "1e-320",
                           "1e-400", ".5", "5.", "1e", "0x", "infinit", "nan(123)"}) {
    SCOPED_TRACE(text);
    char* stop = nullptr;
    const double expected = std::strtod(text, &stop);
    double value = 0;
    const bool ok = QZParseDouble(text, value);
    // The parser must accept exactly those texts that strtod consumes to the end.
    EXPECT_EQ(ok, *stop == '\0');
    // NaN is unequal even to itself, so it needs its own check.
    if (ok && std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(value));
    } else if (ok) {
      EXPECT_EQ(value, expected);
    }
  }
  double value = 0;
  EXPECT_TRUE(QZParseDouble("NaN", value));
  EXPECT_TRUE(std::isnan(value));
}

// The range is not checked after narrowing: 1e300 is a valid double and turns into infinity as a
// float. 3.4028235e38 exceeds the largest float by less than half a step, so it rounds back to
// that float.
TEST(QZParseFloat, NarrowsTheDouble) {
  float value = 0;
  EXPECT_TRUE(QZParseFloat("0.1", value));
  EXPECT_EQ(value, 0.1f);
  EXPECT_TRUE(QZParseFloat("1e300", value)) << "out of float's range is no failure";
  EXPECT_TRUE(std::isinf(value));
  EXPECT_TRUE(QZParseFloat("3.4028235e38", value)) << "just above the largest float";
  EXPECT_EQ(value, std::numeric_limits<float>::max()) << "rounds down to it";
}

TEST(QZParseDouble, IgnoresTheProcessLocale) {
  const QZLocaleTesting::CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a comma decimal point";
  // Proves that a bare strtod would read the comma here; without this check the expectations below
  // could pass in a locale that changes nothing.
  ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale is in force for the C library";
  double value = 0;
  EXPECT_TRUE(QZParseDouble("1.5", value));
  EXPECT_EQ(value, 1.5);
  // The comma stays refused although the C library would now take it as the decimal point.
  EXPECT_FALSE(QZParseDouble("1,5", value));
  float narrow = 0;
  EXPECT_TRUE(QZParseFloat("-2.25 ", narrow));
  EXPECT_EQ(narrow, -2.25f);
}

// Case is ignored, but the whole text must be one word: unlike the number parsers, this one
// accepts no surrounding blanks. A refused text leaves the output alone instead of setting it to
// 0.
TEST(QZParseBool, TheWordTable) {
  struct Row {
    std::string text;
    bool ok;
    bool value;
  };
  const Row rows[] = {
      {"1", true, true},    {"0", true, false},       {"YES", true, true}, {"no", true, false},
      {"True", true, true}, {"fALSE", true, false},   {"on", true, true},  {"Off", true, false},
      {"y", true, true},    {"N", true, false},       {"T", true, true},   {"f", true, false},
      {"2", false, false},  {"yes no", false, false}, {"", false, false},  {" yes", false, false},
      {"01", false, false}, {"yess", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Both starting values are needed: with false alone, a refusal that stored false would go
    // unnoticed.
    for (const bool before : {false, true}) {
      bool value = before;
      EXPECT_EQ(QZParseBool(row.text, value), row.ok);
      EXPECT_EQ(value, row.ok ? row.value : before) << "a refused text leaves the output";
    }
  }
}

}  // namespace qzparse_test
