// Trimming, TAB expansion, ASCII lower case, quote stripping, the bool words, prefixes and
// comparison without regard to case; the byte classes they rest on, against the classic locale.
#include "foundation/qzstringutil.h"

#include <locale>  // for std::locale, std::isspace, std::isdigit, std::toupper, ...
#include <string>  // for std::string

#include <gtest/gtest.h>

#include "foundation/qzcharclass.h"  // for QZSystem::QZIsBlankOrTab, QZIsWhiteSpace, ...

namespace qzstringutil_test {

using namespace QZSystem;

TEST(QZStringUtil, BoolWords) {
  EXPECT_EQ(QZBoolToString(true), "true");
  EXPECT_EQ(QZBoolToString(false), "false");
}

TEST(QZStringUtil, TrimRemovesOnlyBlanksAndTabs) {
  // Both fields are std::string rather than C text so that a row can hold a NUL byte and still
  // know its full length.
  struct Row {
    std::string text;
    std::string trimmed;
  };
  // A text of nothing but blanks and tabs trims to the empty string, while line ends at the edges
  // stay. In the last row the explicit lengths make a NUL between two blanks count as content:
  // three bytes go in, and the one NUL byte comes out.
  const Row rows[] = {
      {" \t a b \t", "a b"}, {"ab", "ab"},
      {" \t ", ""},          {"", ""},
      {"\na\r", "\na\r"},    {" x", "x"},
      {"x ", "x"},           {std::string(" \0 ", 3), std::string("\0", 1)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QZTrim(row.text), row.trimmed);
  }
}

TEST(QZStringUtil, TabsBecomeFourBlanksWhateverTheColumn) {
  // Expansion to tab stops would put only three blanks after "a", which ends at column 1. Here
  // each TAB adds exactly four, so the two at the end add eight.
  EXPECT_EQ(QZExpandTabs("a\tbc\t\t"), "a    bc        ");
  EXPECT_EQ(QZExpandTabs("none"), "none");
  EXPECT_EQ(QZExpandTabs(""), "");
}

TEST(QZStringUtil, LowerCaseTouchesOnlyAToZ) {
  EXPECT_EQ(QZToLower("AbZ@[`{09"), "abz@[`{09") << "the neighbours of A, Z, a and z stay";
  // The first two bytes are a capital A with diaeresis. Lowering byte by byte as Latin-1 would
  // turn 0xC3 into 0xE3 and break the UTF-8 sequence.
  EXPECT_EQ(QZToLower("\xC3\x84Ö"), "\xC3\x84Ö") << "UTF-8 bytes stay";
}

TEST(QZStringUtil, StripQuotesNeedsTheSameQuoteAtBothEnds) {
  struct Row {
    const char* text;
    const char* stripped;
    const char* why;
  };
  // A lone quote is both the first and the last character, so comparing the two ends is not
  // enough: the text needs at least two characters. Only the outermost pair goes, once.
  const Row rows[] = {
      {"\"a\"", "a", "double quotes"},           {"'a b'", "a b", "single quotes"},
      {"\"\"", "", "two quotes only"},           {"\"", "\"", "one character"},
      {"\"a'", "\"a'", "different quotes"},      {"`a`", "`a`", "not in the set"},
      {"\"a\"b\"", "a\"b", "inner quotes stay"}, {"", "", "empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QZStripQuotes(row.text, "\"'"), row.stripped);
  }
}

TEST(QZStringUtil, TrimBlanksLeavesTabsAndInnerBlanks) {
  struct Row {
    const char* text;
    const char* trimmed;
  };
  // Unlike QZTrim, a TAB at either end stops the trimming, so "\ta\t" comes back whole.
  const Row rows[] = {
      {"  a b  ", "a b"}, {"\ta\t", "\ta\t"}, {"   ", ""}, {"", ""}, {" C", "C"}, {"Cl ", "Cl"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QZTrimBlanks(row.text), row.trimmed);
  }
}

TEST(QZStringUtil, StartsWithComparesThePrefixBytes) {
  EXPECT_TRUE(QZStartsWith("$$$$", "$$$$"));
  EXPECT_TRUE(QZStartsWith("M  END", "M  "));
  EXPECT_TRUE(QZStartsWith("abc", ""));
  EXPECT_FALSE(QZStartsWith("$$$", "$$$$")) << "a text shorter than the prefix";
  EXPECT_FALSE(QZStartsWith("atom", "ATOM")) << "case counts";
  // Explicit lengths keep the NUL in both strings, so the prefix is two bytes long, not one.
  EXPECT_TRUE(QZStartsWith(std::string("a\0b", 3), std::string("a\0", 2)));
}

TEST(QZStringUtil, EqualsNoCaseFoldsOnlyAToZ) {
  EXPECT_TRUE(QZEqualsNoCase("not[", "NOT["));
  EXPECT_TRUE(QZEqualsNoCase("", ""));
  EXPECT_FALSE(QZEqualsNoCase("NOT", "NOT["));
  EXPECT_FALSE(QZEqualsNoCase("@", "`")) << "the bytes beside A-Z and a-z differ by 0x20 too";
  // The second bytes, 0x84 and 0xA4, differ by 0x20 just as "A" and "a" do, so folding without a
  // range check would call these equal.
  EXPECT_FALSE(QZEqualsNoCase("\xC3\x84", "\xC3\xA4")) << "UTF-8 letters are not folded";
}

TEST(QZCharClass, EveryByteIsClassedAsInTheClassicLocale) {
  const std::locale& classic = std::locale::classic();
  // The counter is an int because a signed char could never reach 128 and the loop would not end.
  // The negative values stand for the bytes 0x80 to 0xFF.
  for (int value = -128; value < 128; ++value) {
    const char c = static_cast<char>(value);
    SCOPED_TRACE(value);
    // The two-argument forms from <locale> accept a negative char, whereas the <cctype> functions
    // are undefined for negative values other than EOF.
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
  for (const char c : {'\n', '\r', '\v', '\f'}) {
    // Traced as a number, because these characters would not be visible in a failure message.
    SCOPED_TRACE(static_cast<int>(c));
    EXPECT_TRUE(QZIsWhiteSpace(c));
    EXPECT_FALSE(QZIsBlankOrTab(c));
  }
}

}  // namespace qzstringutil_test
