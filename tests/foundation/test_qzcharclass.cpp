// The byte classes and letter case against the classic C locale, byte for byte.
#include "foundation/qzcharclass.h"

#include <locale>  // for std::locale, std::isspace, std::isdigit, std::toupper, ...

#include <gtest/gtest.h>

namespace {

using namespace QZSystem;

TEST(QZCharClass, EveryByteIsClassedAsInTheClassicLocale) {
  const std::locale& classic = std::locale::classic();
  // Covers all 256 values of a signed char. Where char is signed the bytes from 0x80 up are
  // negative, and a table indexed by the plain char would be read before its start. The locale
  // functions take a char, so they need no cast to unsigned char as those of <cctype> do.
  for (int value = -128; value < 128; ++value) {
    const char c = static_cast<char>(value);
    SCOPED_TRACE(value);
    EXPECT_EQ(QZIsWhiteSpace(c), std::isspace(c, classic));
    EXPECT_EQ(QZIsDigit(c), std::isdigit(c, classic));
    EXPECT_EQ(QZIsUpper(c), std::isupper(c, classic));
    EXPECT_EQ(QZIsLower(c), std::islower(c, classic));
    EXPECT_EQ(QZToUpper(c), std::toupper(c, classic));
    EXPECT_EQ(QZToLower(c), std::tolower(c, classic));
    EXPECT_EQ(QZIsBlankOrTab(c), c == ' ' || c == '\t');
  }
}

TEST(QZCharClass, BlankOrTabLeavesTheOtherWhiteSpaceOut) {
  // With blank and tab these four make up the six white-space characters of the classic locale.
  for (const char c : {'\n', '\r', '\v', '\f'}) {
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_TRUE(QZIsWhiteSpace(c));
    EXPECT_FALSE(QZIsBlankOrTab(c));
  }
}

}  // namespace
