// Reading Maestro property texts back as int32 and double: what the C library's strtol and strtod
// accept as a whole text in the C locale (the oracle), except hexadecimal reals, and the same
// under a locale with a decimal comma.
#include <gtest/gtest.h>

#include <cerrno>   // for errno, ERANGE
#include <climits>  // for INT32_MAX, INT32_MIN
#include <cmath>    // for std::isnan, std::isinf, std::signbit
#include <cstdint>  // for int32_t
#include <cstdlib>  // for std::strtol, std::strtod
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "maestro/qzmaestrotypeddata.h"
#include "tests/foundation/qzlocaletesting.h"  // for QZLocaleTesting::CommaDecimalLocale

namespace qzmaestrotypeddata_test {

namespace {

using QZMaestro::ParseMaestroInteger;
using QZMaestro::ParseMaestroReal;

// strtol on the whole text (no NUL inside) as the converter's rule states it: a digit read,
// nothing after, no range error and a value within int32.
bool OracleInteger(const std::string& text, int32_t& value) {
  char* end = nullptr;
  // The C library sets errno on a range error but does not clear it on success, so without this
  // reset an ERANGE left by an earlier text would make a good one look refused.
  errno = 0;
  // Base 10 is fixed, so "007" gives 7 instead of being read as octal, and "0x10" stops at the x
  // after reading 0, which the end check then refuses.
  const long parsed = std::strtol(text.c_str(), &end, 10);
  // The first test is what refuses "", where nothing is read yet end already points at the closing
  // NUL. The second refuses leftovers such as "12abc" or "1 ". ERANGE covers values outside long
  // itself, such as 9223372036854775808 where long has 64 bits.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE) return false;
  // Where long has 64 bits, 2147483648 parses without ERANGE and is refused only here. Where long
  // has 32 bits, ERANGE has already caught it.
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

// Works like OracleInteger, with value written only on success. strtod follows the decimal point
// of the current locale, so the answers serve as a reference only while that point is '.'.
bool OracleReal(const std::string& text, double& value) {
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  // "1e400" overflows and is refused through ERANGE, while a spelled-out "inf" is an ordinary
  // result. For tiny values such as "1e-310" the C library decides whether ERANGE is set, so the
  // expected answer there is whatever the library in use reports.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE) return false;
  value = parsed;
  return true;
}

// The list is built on the first call and returned by reference. Entries must not contain a NUL,
// because the oracle reads them through c_str() and would see only the part before it. The int32
// limits appear in pairs: 2147483647 and -2147483648 fit, and the next value outward of each does
// not.
const std::vector<std::string>& IntegerTexts() {
  static const std::vector<std::string> texts = {"12",
                                                 "-3",
                                                 "+7",
                                                 "0",
                                                 " 42",
                                                 "\t\n\v\f\r5",
                                                 "007",
                                                 "-0",
                                                 "12abc",
                                                 "99999999999",
                                                 "2147483647",
                                                 "2147483648",
                                                 "-2147483648",
                                                 "-2147483649",
                                                 "",
                                                 " ",
                                                 "-",
                                                 "+",
                                                 "+-1",
                                                 "-+1",
                                                 "1 ",
                                                 "1\n",
                                                 "0x10",
                                                 "1.0",
                                                 "1e3",
                                                 "--1",
                                                 "١",
                                                 "12 3",
                                                 "9223372036854775808"};
  return texts;
}

TEST(ParseMaestroInteger, AgreesWithStrtol) {
  for (const std::string& text : IntegerTexts()) {
    // The quotes keep empty and blank texts visible in a failure message.
    SCOPED_TRACE("\"" + text + "\"");
    // No listed text means -99, so a parser that returned true without storing its result would
    // fail the comparison below.
    int32_t expected = -99, actual = -99;
    const bool oracle = OracleInteger(text, expected);
    EXPECT_EQ(ParseMaestroInteger(text, actual), oracle);
    if (oracle) {
      EXPECT_EQ(actual, expected);
    }
  }
}

// "12abc" begins with a readable number, so a parser that stored before checking the rest would
// leave 12 instead of 5. In the NUL case the explicit length 4 keeps the characters after the NUL,
// and the literal is split because "\03" would be read as one octal escape.
TEST(ParseMaestroInteger, FailureLeavesTheValue) {
  int32_t value = 5;
  EXPECT_FALSE(ParseMaestroInteger("12abc", value));
  EXPECT_EQ(value, 5);
  // strtol would stop at the NUL; the whole text counts here.
  EXPECT_FALSE(ParseMaestroInteger(std::string("12\0"
                                               "3",
                                               4),
                                   value));
}

// Hexadecimal forms must stay out of this list: strtod accepts them and ParseMaestroReal does not,
// so the comparison with the oracle would fail.
const std::vector<std::string>& RealTexts() {
  static const std::vector<std::string> texts = {"1.500000",
                                                 "-0.250000",
                                                 "+2.5",
                                                 "3",
                                                 ".5",
                                                 "5.",
                                                 "1e5",
                                                 "1E-05",
                                                 "-1.5e+3",
                                                 " \t1.25",
                                                 "0e500",
                                                 "-0.0",
                                                 "inf",
                                                 "-INF",
                                                 "Infinity",
                                                 "nan",
                                                 "-NaN",
                                                 "nan(x1)",
                                                 "1e308",
                                                 "1.7976931348623157e308",
                                                 "2.2250738585072014e-308",
                                                 "1e400",
                                                 "-1e400",
                                                 "1e-310",
                                                 "4.9e-324",
                                                 "1e-400",
                                                 "",
                                                 " ",
                                                 ".",
                                                 "e5",
                                                 "1e",
                                                 "1e+",
                                                 "1.5 ",
                                                 "1.5x",
                                                 "1,5",
                                                 "+-1",
                                                 "--1",
                                                 "in",
                                                 "infinit",
                                                 "nan(",
                                                 "1.5\n",
                                                 "- 1"};
  return texts;
}

TEST(ParseMaestroReal, AgreesWithStrtodInTheCLocale) {
  for (const std::string& text : RealTexts()) {
    SCOPED_TRACE("\"" + text + "\"");
    double expected = -99, actual = -99;
    const bool oracle = OracleReal(text, expected);
    EXPECT_EQ(ParseMaestroReal(text, actual), oracle);
    // After a refusal there is no expected number, so only the return values are compared.
    if (!oracle) continue;
    // NaN is unequal even to itself, so EXPECT_EQ could never pass here. The sign of "-NaN" is not
    // compared.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(actual));
    } else {
      EXPECT_EQ(actual, expected);
      // -0.0 == 0.0 holds, so only the sign bit shows whether "-0.0" kept its minus.
      EXPECT_EQ(std::signbit(actual), std::signbit(expected));
    }
  }
}

// strtod also reads hexadecimal forms; Maestro files write reals in decimal, so these stay text.
TEST(ParseMaestroReal, RefusesHexadecimal) {
  double value = 0;
  // "0x" differs from the others: strtod reads just its 0 and leaves the x, so the whole-text rule
  // refuses it too.
  for (const std::string text : {"0x1p3", "0X10", "-0x1.8p1", "0x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseMaestroReal(text, value));
  }
}

TEST(ParseMaestroReal, IndependentOfTheProcessLocale) {
  // A named object lives until the end of the test body, so it spans both parse calls; an unnamed
  // temporary would be destroyed at the end of this statement.
  QZLocaleTesting::CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma";
  double value = 0;
  // The expected results are written out instead of taken from OracleReal, because under a decimal
  // comma strtod would stop at the point in "1.500000" and accept "1,5" as one and a half.
  EXPECT_TRUE(ParseMaestroReal("1.500000", value));
  EXPECT_EQ(value, 1.5);
  EXPECT_FALSE(ParseMaestroReal("1,5", value));
}

}  // namespace

}  // namespace qzmaestrotypeddata_test
