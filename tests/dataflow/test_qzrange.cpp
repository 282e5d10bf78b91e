// The value classes of "Range", "JSONObject" and "Link" fields: their checks and warnings and
// their stored texts.
#include <cmath>    // for std::isinf
#include <limits>   // for std::numeric_limits
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "dataflow/qzjsonobject.h"  // for QZJSONObject, QZLinkObject
#include "dataflow/qzrange.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Text, Warnings

namespace qzrange_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Text;
using QZDataFlowTesting::Warnings;

// Checks how range, JSON object and link values are built, written as text bytes and read back.
// Construction, writing and reading of ranges each walk a table whose rows pair an input with its
// exact result. A Warnings object in scope collects the messages issued, so bad input is checked
// by both its fallback value and its message. The round trip joins writer and reader over random
// bounds, where only the loss past six decimals is allowed.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

std::string RangeText(const QZRange& range) {
  const QZBytes bytes = QZRangeToBytes(range);
  return std::string(bytes.begin(), bytes.end());
}

TEST(QZRange, ConstructionChecks) {
  // Bad bounds or a wrong count reset the whole range to the infinite default, while a bad
  // inclusivity keeps the bounds and falls back to 0. Inclusivity is truncated to an integer, so
  // 2.9 becomes 2, and -1 wraps to 4294967295 and is refused.
  const struct {
    std::vector<double> values;
    double low;
    double high;
    uint32_t inclusivity;
    const char* warning;
  } rows[] = {
      {{1, 1, 3}, 1, 1, 3, nullptr},
      {{1, 2, 2.9}, 1, 2, 2, nullptr},
      {{-kInfinity, kInfinity, 2}, -kInfinity, kInfinity, 0, nullptr},
      {{2, 1, 0},
       -kInfinity,
       kInfinity,
       0,
       "Invalid QZRange specified, with low value > high value: (2,1) will default initialize"},
      {{1, 2, 4}, 1, 2, 0, "Invalid QZRange inclusivity specified: 4"},
      {{1, 2, -1}, 1, 2, 0, "Invalid QZRange inclusivity specified: 4294967295"},
      // NaN truncates to the most negative integer, whose low 32 bits are 0.
      {{1, 2, kNaN}, 1, 2, 0, nullptr},
      {{1, 2},
       -kInfinity,
       kInfinity,
       0,
       "Invalid vector for constructing an QZRange. Must have a length of 3."},
      {{1, 2, 3, 4},
       -kInfinity,
       kInfinity,
       0,
       "Invalid vector for constructing an QZRange. Must have a length of 3."},
      {{kNaN, 2, 0},
       -kInfinity,
       kInfinity,
       0,
       "Invalid vector for constructing an QZRange. Lower bound cannot be NaN"},
      {{1, kNaN, 0},
       -kInfinity,
       kInfinity,
       0,
       "Invalid vector for constructing an QZRange. Upper bound cannot be NaN"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.warning ? row.warning : "no warning");
    // Must exist before the range, whose constructor issues the messages it collects.
    Warnings warnings;
    const QZRange range(row.values);
    EXPECT_EQ(range.low, row.low);
    EXPECT_EQ(range.high, row.high);
    EXPECT_EQ(range.inclusivity, row.inclusivity);
    // A row without a message expects an empty list, so an unexpected warning fails too.
    const std::vector<std::string> expected =
        row.warning ? std::vector<std::string>{row.warning} : std::vector<std::string>{};
    EXPECT_EQ(warnings.Texts(), expected);
  }
}

TEST(QZRange, Texts) {
  // The third item of the text marks the open side: 1.0 for an infinite low, -1.0 for an infinite
  // high, 0.0 when both bounds are finite or both infinite.
  const struct {
    std::vector<double> values;
    const char* text;
  } rows[] = {
      {{1, 2, 3}, "[1.000000,2.000000,0.0,3.000000]"},
      {{-kInfinity, 5, 1}, "[null,5.000000,1.0,1.000000]"},
      {{0, kInfinity, 2}, "[0.000000,null,-1.0,2.000000]"},
      {{-kInfinity, kInfinity, 0}, "[null,null,0.0,0.000000]"},
      {{-0.5, -0.25, 1}, "[-0.500000,-0.250000,0.0,1.000000]"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(RangeText(QZRange(row.values)), row.text);
  }
  EXPECT_EQ(RangeText(QZRange()), "[null,null,0.0,0.000000]");
  // The bounds are set through the fields because the constructor would reset 2 > 1 to the
  // default. Such a range encodes to no bytes.
  QZRange inverted;
  inverted.low = 2;
  inverted.high = 1;
  EXPECT_TRUE(QZRangeToBytes(inverted).empty());
}

TEST(QZRange, ReadingTexts) {
  // Empty items between commas are skipped, so "[1,,5,,0.0,2]" still has its four; three or five
  // items are a failed read.
  const struct {
    const char* text;
    bool read;
    double low;
    double high;
    uint32_t inclusivity;
  } rows[] = {
      {"[null,5.0,0.0,0]", true, -kInfinity, 5, 0},
      // The side marker wins over the number beside it.
      {"[1,5,1.0,0]", true, -kInfinity, 5, 0},
      {"[1,5,-1.0,3]", true, 1, kInfinity, 3},
      {"[1,5,0.0,2]", true, 1, 5, 2},
      {"[1,,5,,0.0,2]", true, 1, 5, 2},
      {"[x,5,0.0,2]", true, 0, 5, 2},
      {"[1,5,0.0]", false, 0, 0, 0},
      {"[1,5,0.0,1,2]", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"[", false, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // Zero bounds differ from the infinite defaults, so a failed read that reset the range would
    // show.
    QZRange range;
    range.low = 0;
    range.high = 0;
    EXPECT_EQ(QZRangeFromBytes(Text(row.text), range), row.read);
    EXPECT_EQ(range.low, row.low);
    EXPECT_EQ(range.high, row.high);
    EXPECT_EQ(range.inclusivity, row.inclusivity);
  }
}

TEST(QZRange, TextsRoundTripToSixDecimals) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> bound(-1e6, 1e6);
  for (int i = 0; i < 500; ++i) {
    double low = bound(random);
    double high = bound(random);
    // Unordered bounds would make the constructor fall back to the infinite default.
    if (high < low) std::swap(low, high);
    if (i % 5 == 0) low = -kInfinity;
    if (i % 7 == 0) high = kInfinity;
    const QZRange range({low, high, static_cast<double>(i % 4)});
    QZRange read;
    ASSERT_TRUE(QZRangeFromBytes(QZRangeToBytes(range), read));
    for (const auto& [got, wanted] :
         {std::pair(read.low, range.low), std::pair(read.high, range.high)}) {
      // The difference of two equal infinities is NaN, so they are compared exactly and not by
      // distance.
      if (std::isinf(wanted)) {
        EXPECT_EQ(got, wanted);
      } else {
        // Rounding to six decimals moves a bound by at most half of 1e-6, which is 5e-7; the
        // tolerance is a touch wider.
        EXPECT_NEAR(got, wanted, 5.0001e-7);
      }
    }
    EXPECT_EQ(read.inclusivity, range.inclusivity);
  }
}

TEST(QZJSONObject, KeepsObjectTextsOnly) {
  {
    Warnings warnings;
    // An array is well-formed JSON but no object, so the text stays empty and two messages follow,
    // the cause first.
    const QZJSONObject array("[1,2]");
    EXPECT_EQ(array.text, "");
    EXPECT_EQ(warnings.Texts(),
              (std::vector<std::string>{"JSON: Top level document must be an object",
                                        "JSON object constructed with invalid string: [1,2]"}));
  }
  EXPECT_EQ(QZJSONObject("{}").text, "{}");
  // The text is kept as given, blanks included, and not written anew from a parsed form.
  EXPECT_EQ(QZLinkObject("{ \"a\" : 1 }").text, "{ \"a\" : 1 }");
}

TEST(QZJSONObject, StoredBytes) {
  QZLinkObject link;
  EXPECT_FALSE(QZJSONObjectFromBytes(QZBytes(), link));
  ASSERT_TRUE(QZJSONObjectFromBytes(Text("{\"a\":[1]}"), link));
  EXPECT_EQ(link.text, "{\"a\":[1]}");
  EXPECT_EQ(QZJSONObjectToBytes(link), Text("{\"a\":[1]}"));
  // A text that is no JSON object is a failed read, and the value stays as it was.
  Warnings warnings;
  EXPECT_FALSE(QZJSONObjectFromBytes(Text("not json"), link));
  EXPECT_EQ(link.text, "{\"a\":[1]}");
  EXPECT_EQ(warnings.Texts().size(), 2u);
}

}  // namespace qzrange_test
