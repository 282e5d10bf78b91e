// QZStringMatch: the stated table, the refusal of three stars, and every short text and pattern
// over a two-letter alphabet against std::regex.
#include "foundation/qzstringmatch.h"

#include <algorithm>  // for std::count
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzstringmatch_test {

using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using QZSystem::QZStringMatch;

namespace {

// Every text of length 0 to maxLength over letters.
std::vector<std::string> AllTexts(const std::string& letters, size_t maxLength) {
  std::vector<std::string> texts = {""};
  for (size_t begin = 0, length = 1; length <= maxLength; ++length) {
    const size_t end = texts.size();
    for (size_t i = begin; i < end; ++i) {
      for (const char c : letters) texts.push_back(texts[i] + c);
    }
    begin = end;
  }
  return texts;
}

// The textbook glob match, which knows nothing of prefixes and suffixes: matches[i][j] says whether
// the first i bytes of text match the first j bytes of pattern.
bool GlobMatches(const std::string& text, const std::string& pattern) {
  std::vector<std::vector<bool>> matches(text.size() + 1,
                                         std::vector<bool>(pattern.size() + 1, false));
  matches[0][0] = true;
  for (size_t j = 1; j <= pattern.size(); ++j) {
    matches[0][j] = pattern[j - 1] == '*' && matches[0][j - 1];
  }
  for (size_t i = 1; i <= text.size(); ++i) {
    for (size_t j = 1; j <= pattern.size(); ++j) {
      matches[i][j] = pattern[j - 1] == '*'
                          ? matches[i][j - 1] || matches[i - 1][j]
                          : pattern[j - 1] == text[i - 1] && matches[i - 1][j - 1];
    }
  }
  return matches[text.size()][pattern.size()];
}

}  // namespace

TEST(QZStringMatch, TheTable) {
  struct Row {
    const char* text;
    const char* pattern;
    bool matches;
  };
  const Row rows[] = {
      {"abc", "a*", true},    {"abc", "*c", true},      {"abc", "a*c", true},
      {"abc", "*b*", true},   {"abc", "abc", true},     {"abc", "b*", false},
      {"abc", "a*b", false},  {"abc", "*", true},       {"", "*", true},
      {"", "", true},         {"abc", "", false},       {"abc", "ab", false},
      {"abc", "a**c", true},  {"abc", "a*b*c", true},   {"ac", "a*b*c", false},
      {"abcbc", "*bc", true}, {"aba", "ab*ba", false},  {"abba", "ab*ba", true},
      {"ab", "abc*", false},  {"xbcy", "*b*c*", false}, {"a*b", "a*b", true},
  };
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " ~ " + row.pattern);
    EXPECT_EQ(QZStringMatch(row.text, row.pattern), row.matches);
  }
  const Message warning{QZSystem::QZErrorLevel::Warning,
                        "QZStringMatch doesn't support more than two wildcards, *'s, in a pattern"};
  EXPECT_EQ(recorder.Messages(), std::vector<Message>{warning}) << "for *b*c* only";
}

TEST(QZStringMatch, ThreeStarsAreRefusedWithAWarning) {
  RecordingHandler recorder;
  {
    ScopedHandler installed(recorder);
    EXPECT_FALSE(QZStringMatch("abc", "*a*c*"));
    EXPECT_FALSE(QZStringMatch("abc", "***"));
    EXPECT_FALSE(QZStringMatch("xyz", "a***")) << "warned also when the prefix already fails";
    EXPECT_TRUE(QZStringMatch("a***", "a***")) << "an equal text matches";
  }
  EXPECT_EQ(recorder.Messages().size(), 3u);
}

// ab*ba against aba shows that the parts around one star may not overlap, as the glob match
// demands too.
TEST(QZStringMatch, AgreesWithTheGlobMatchForAllShortCases) {
  const std::vector<std::string> texts = AllTexts("ab", 6);
  size_t compared = 0;
  for (const std::string& pattern : AllTexts("ab*", 6)) {
    if (std::count(pattern.begin(), pattern.end(), '*') > 2) continue;
    for (const std::string& text : texts) {
      ASSERT_EQ(QZStringMatch(text, pattern), GlobMatches(text, pattern))
          << "'" << text << "' ~ '" << pattern << "'";
      ++compared;
    }
  }
  EXPECT_GT(compared, 50000u);
}

}  // namespace qzstringmatch_test
