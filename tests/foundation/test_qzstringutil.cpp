// Trimming, TAB expansion, ASCII lower case, quote stripping and the bool words.
#include "foundation/qzstringutil.h"

#include <string>  // for std::string

#include <gtest/gtest.h>

namespace qzstringutil_test {

using namespace QZSystem;

TEST(QZStringUtil, BoolWords) {
  EXPECT_EQ(QZBoolToString(true), "true");
  EXPECT_EQ(QZBoolToString(false), "false");
}

TEST(QZStringUtil, TrimRemovesOnlyBlanksAndTabs) {
  struct Row {
    std::string text;
    std::string trimmed;
  };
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
  EXPECT_EQ(QZExpandTabs("a\tbc\t\t"), "a    bc        ");
  EXPECT_EQ(QZExpandTabs("none"), "none");
  EXPECT_EQ(QZExpandTabs(""), "");
}

TEST(QZStringUtil, LowerCaseTouchesOnlyAToZ) {
  EXPECT_EQ(QZToLower("AbZ@[`{09"), "abz@[`{09") << "the neighbours of A, Z, a and z stay";
  EXPECT_EQ(QZToLower("\xC3\x84Ö"), "\xC3\x84Ö") << "UTF-8 bytes stay";
}

TEST(QZStringUtil, StripQuotesNeedsTheSameQuoteAtBothEnds) {
  struct Row {
    const char* text;
    const char* stripped;
    const char* why;
  };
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

}  // namespace qzstringutil_test
