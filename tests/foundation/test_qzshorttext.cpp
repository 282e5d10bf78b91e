// QZShortText: whichever side of the inline limit a text and its source lie on, it holds the same
// characters as a std::string would (embedded zero bytes and a terminating zero included), copies,
// moves and self-assignments keep them, and comparisons order as std::string's do.
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzshorttext.h"

namespace qzshorttext_test {

namespace {

using QZSystem::QZShortText;

// Empty, one blank (a residue's "not given"), the longest inline text, one past it, a long one,
// a zero byte inside and a byte above 127 (ordered as unsigned).
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = {
      "",       " ",        "A",      "ALA",  std::string(QZShortText::kInlineSize, 'x'),
      std::string(QZShortText::kInlineSize + 1, 'y'), "a name far longer than any word",
      std::string("A\0B", 3), "\xC3\xA9t"};
  return texts;
}

void ExpectHolds(const QZShortText& text, const std::string& expected) {
  EXPECT_EQ(text.size(), expected.size());
  EXPECT_EQ(text.empty(), expected.empty());
  EXPECT_EQ(std::string_view(text), expected);
  EXPECT_EQ(std::string(text), expected);
  // c_str() ends in a zero byte just after the characters.
  EXPECT_EQ(text.c_str()[expected.size()], '\0');
}

TEST(QZShortText, HoldsEveryTextAsAStdStringWould) {
  for (const std::string& expected : Texts()) {
    SCOPED_TRACE("\"" + expected + "\"");
    ExpectHolds(QZShortText(expected), expected);
    QZShortText assigned = "placeholder longer than a word";
    assigned = expected;
    ExpectHolds(assigned, expected);
  }
  ExpectHolds(QZShortText(), "");
}

TEST(QZShortText, CopiesMovesAndAssignmentsBetweenAnyTwoTexts) {
  for (const std::string& from : Texts()) {
    for (const std::string& to : Texts()) {
      SCOPED_TRACE("\"" + from + "\" into \"" + to + "\"");
      const QZShortText source(from);
      QZShortText target(to);
      target = source;
      ExpectHolds(target, from);
      ExpectHolds(source, from);
      QZShortText moved(to);
      moved = std::move(target);
      ExpectHolds(moved, from);
      QZShortText constructed(std::move(moved));
      ExpectHolds(constructed, from);
    }
  }
}

TEST(QZShortText, AssignmentFromItselfOrItsOwnCharactersKeepsThem) {
  for (const std::string& expected : Texts()) {
    SCOPED_TRACE("\"" + expected + "\"");
    QZShortText text(expected);
    const QZShortText& same = text;
    text = same;
    ExpectHolds(text, expected);
    text = std::string_view(text).substr(expected.empty() ? 0 : 1);
    ExpectHolds(text, expected.empty() ? expected : expected.substr(1));
  }
}

TEST(QZShortText, ComparesAndJoinsAsStdString) {
  for (const std::string& a : Texts()) {
    for (const std::string& b : Texts()) {
      SCOPED_TRACE("\"" + a + "\" and \"" + b + "\"");
      const QZShortText x(a), y(b);
      EXPECT_EQ(x == y, a == b);
      EXPECT_EQ(x != y, a != b);
      EXPECT_EQ(x < y, a < b);
      EXPECT_EQ(x == b, a == b);
      EXPECT_EQ(a == y, a == b);
      EXPECT_EQ(x < b, a < b);
      EXPECT_EQ(x + y, a + b);
      EXPECT_EQ(x + b, a + b);
      EXPECT_EQ(a + y, a + b);
    }
  }
  EXPECT_TRUE(QZShortText("ALA") == "ALA");
  EXPECT_TRUE(QZShortText("ALA") != "ALAX");
  EXPECT_EQ(QZShortText("A") + '1', "A1");
  std::ostringstream out;
  out << QZShortText("HOH");
  EXPECT_EQ(out.str(), "HOH");
}

}  // namespace

}  // namespace qzshorttext_test
