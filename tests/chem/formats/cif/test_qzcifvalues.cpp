// CIF names and value texts: the name rules, tag parts, the formatting of values into CIF tokens
// (quotes, null marks, text fields at 80 characters) and their cleaning back to plain texts.
#include "chem/formats/cif/qzcifvalues.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "tests/chem/formats/cif/qzciftesting.h"  // for QZCIFTesting::DebugRecording

namespace qzcifvalues_test {

using QZChem::QZFormatCIFValue;

std::string Formatted(std::string value) {
  QZFormatCIFValue(value, 80);
  return value;
}

std::string Cleaned(const std::string& value) {
  std::vector<std::string> values{value};
  QZChem::QZCleanCIFValues(values);
  return values.front();
}

struct FormatCase {
  std::string in;
  std::string out;
};

TEST(QZFormatCIFValue, TokensOfShortValues) {
  const FormatCase cases[] = {
      {"", "?"},
      {" ", "?"},
      {"ALA", "ALA"},
      {"_x", "'_x'"},
      {"a b", "'a b'"},
      {"it's here", "\"it's here\""},
      {"it's", "it's"},
      {"' '", "."},
      {"line1\nline2", ";line1\nline2\n;"},
      {";text\n;", ";text\n;"},
      {"\n\nline1\nline2\n", ";line1\nline2\n;"},
      // Tokens that would not read back bare.
      {"#1", "'#1'"},
      {"loop_", "'loop_'"},
      {"data_x", "'data_x'"},
      {"'abc", "\"'abc\""},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Formatted(c.in), c.out) << c.in;
}

TEST(QZFormatCIFValue, LongValuesAtTheWidth) {
  const std::string eighty(80, 'x');
  EXPECT_EQ(Formatted(eighty), eighty);
  EXPECT_EQ(Formatted(eighty + "y"), ";" + eighty + "\ny\n;");
  // The newline put at the very end of 160 characters goes again.
  EXPECT_EQ(Formatted(eighty + eighty), ";" + eighty + "\n" + eighty + "\n;");
  const std::string ninety = "'" + std::string(88, 'q') + "'";
  EXPECT_EQ(Formatted(ninety), ";" + ninety + "\n;");
}

// Every value read back from a written text is formatted again: a long text with blanks is a text
// field at once, so that the second formatting keeps it.
TEST(QZFormatCIFValue, LongTextWithBlanksIsATextFieldThatStays) {
  std::string words;
  for (int i = 0; i < 20; ++i) words += "word ";
  words += "end";
  const std::string once = Formatted(words);
  EXPECT_EQ(once, ";" + words + "\n;");
  EXPECT_EQ(Formatted(once), once);
  const std::string fits = std::string(40, 'a') + " " + std::string(37, 'b');
  EXPECT_EQ(Formatted(fits), "'" + fits + "'");
}

TEST(QZFormatCIFValue, FormattingTwiceChangesNothing) {
  const std::string eighty(80, 'x');
  for (const std::string& value :
       {std::string("a b"), std::string("_x"), eighty + "y", "'" + std::string(88, 'q') + "'",
        std::string("line1\nline2"), std::string("it's a"), std::string("' '")}) {
    const std::string once = Formatted(value);
    EXPECT_EQ(Formatted(once), once) << value;
  }
}

TEST(QZCleanCIFValues, PlainTexts) {
  const FormatCase cases[] = {
      {"?", ""},           {".", ""},        {";", ""},
      {"'abc def'", "abc def"}, {";text\n;", "text"}, {"  x \t", "x"},
      {"\"quoted\"", "quoted"},
      // Only a matching pair encloses: primes of nucleic-acid atom names stay.
      {"O5'", "O5'"},       {"C1'", "C1'"},   {"'abc", "'abc"},
      {"\"O5'\"", "O5'"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Cleaned(c.in), c.out) << c.in;
}

TEST(QZCIFNames, CategoryAndAttributeRules) {
  QZCIFTesting::DebugRecording messages;
  EXPECT_TRUE(QZChem::QZIsValidCIFCategoryName("_entity."));
  for (const char* bad : {"entity.", "_entity", ""}) {
    EXPECT_FALSE(QZChem::QZIsValidCIFCategoryName(bad)) << bad;
  }
  EXPECT_EQ(messages.Count("Category name is formatted incorrectly. Must start with underscore and "
                           "end with a peroid."),
            3u);
  for (const char* good : {"id", "id.", ".id"}) {
    EXPECT_TRUE(QZChem::QZIsValidCIFAttributeName(good)) << good;
  }
  EXPECT_FALSE(QZChem::QZIsValidCIFAttributeName("a.b"));
}

TEST(QZCIFNames, TagParts) {
  std::string category = "kept";
  std::string attribute = "kept";
  EXPECT_TRUE(QZChem::QZGetCIFTagParts("_entity.id", category, attribute));
  EXPECT_EQ(category, "_entity.");
  EXPECT_EQ(attribute, "id");
  EXPECT_TRUE(QZChem::QZGetCIFTagParts("_a.b.c", category, attribute));
  EXPECT_EQ(category, "_a.");
  EXPECT_EQ(attribute, "b");
  QZCIFTesting::DebugRecording messages;
  category = attribute = "kept";
  EXPECT_FALSE(QZChem::QZGetCIFTagParts("_entity", category, attribute));
  EXPECT_EQ(category, "kept");
  EXPECT_EQ(attribute, "kept");
  EXPECT_TRUE(messages.Has("Data item is in incorrect format: _entity. Category name may be missing."));
  EXPECT_EQ(QZChem::QZRemoveCIFCategoryPrefix("_entity.id", "_entity."), "id");
  EXPECT_EQ(QZChem::QZRemoveCIFCategoryPrefix("id", "_entity."), "id");
  EXPECT_EQ(QZChem::QZRemoveCIFCategoryPrefix("_entity.", "_entity."), "_entity.");
}

}  // namespace qzcifvalues_test
