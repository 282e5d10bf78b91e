// The JSON writers' helpers: escaping angle brackets in one pass, and rounding to a resolution with
// halves going up, including the inputs it must leave alone.
#include "foundation/qzjsonwriting.h"

#include <cmath>   // for std::isnan, std::signbit
#include <limits>  // for std::numeric_limits
#include <string>  // for std::string

#include <gtest/gtest.h>

namespace qzjsonwriting_test {

using QZSystem::QZEscapeAngleBrackets;
using QZSystem::QZRoundToResolution;

TEST(QZEscapeAngleBrackets, ReplacesBracketsAndLeavesEntitiesAlone) {
  struct Row {
    std::string text;
    std::string escaped;
  };
  for (const Row& row :
       {Row{"a<b>c", "a&lt;b&gt;c"}, Row{"a &lt; b", "a &lt; b"}, Row{"<<>>", "&lt;&lt;&gt;&gt;"},
        Row{"&<", "&&lt;"}, Row{"", ""}, Row{"plain", "plain"},
        Row{std::string("<\0>", 3), std::string("&lt;\0&gt;", 9)}}) {
    SCOPED_TRACE(row.text);
    std::string text = row.text;
    EXPECT_EQ(&QZEscapeAngleBrackets(text), &text);
    EXPECT_EQ(text, row.escaped);
  }
}

TEST(QZRoundToResolution, NearestMultipleWithHalvesUp) {
  struct Row {
    double x;
    int resolution;
    double rounded;
  };
  for (const Row& row :
       {Row{1.23456, 1000, 1.235}, Row{-0.0005, 1000, 0.0}, Row{2.5, 1, 3.0}, Row{-2.5, 1, -2.0},
        Row{-0.5, 1, 0.0}, Row{0.25, 2, 0.5}, Row{7.0, 1, 7.0}, Row{-1.23456, 100, -1.23}}) {
    SCOPED_TRACE(testing::Message() << row.x << " to 1/" << row.resolution);
    EXPECT_EQ(QZRoundToResolution(row.x, row.resolution), row.rounded);
  }
  EXPECT_FALSE(std::signbit(QZRoundToResolution(-0.0005, 1000)));
}

// A resolution that is not positive would divide by zero or flip the rounding; a value that cannot
// be scaled would come back as infinity.
TEST(QZRoundToResolution, LeavesWhatCannotBeRoundedAlone) {
  const double infinity = std::numeric_limits<double>::infinity();
  const double largest = std::numeric_limits<double>::max();
  struct Row {
    double x;
    int resolution;
  };
  for (const Row& row : {Row{1.26, 0}, Row{1.26, -10}, Row{infinity, 1000}, Row{-infinity, 10},
                         Row{largest, 1000}, Row{-largest, 2}}) {
    SCOPED_TRACE(testing::Message() << row.x << " to 1/" << row.resolution);
    EXPECT_EQ(QZRoundToResolution(row.x, row.resolution), row.x);
  }
  EXPECT_TRUE(std::isnan(QZRoundToResolution(std::numeric_limits<double>::quiet_NaN(), 1000)));
  // Beyond 2^53 every double is whole already.
  EXPECT_EQ(QZRoundToResolution(1e300, 1), 1e300);
}

}  // namespace qzjsonwriting_test
