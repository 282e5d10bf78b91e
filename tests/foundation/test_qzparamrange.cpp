// Range evaluation: numeric ends in either order, the open ends and the invalid ranges.
#include "foundation/qzparamrange.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/qzparamvalue.h"

namespace qzparamrange_test {

using namespace QZSystem;

// Each row goes through one call of the evaluator, so the table is the whole rule. Three outcomes
// must stay apart: Outside is a verdict on the value, while Invalid says the range itself can't be
// judged.
TEST(QZParamRange, EvaluatesEveryKindOfEnd) {
  struct Row {
    const char* low;
    const char* high;
    unsigned int value;
    QZRangeResult expected;
  };
  // An infinite end gives a direction and not a position: "inf" opens upwards and "-inf" downwards
  // in either slot, and the other end is the inclusive bound. So "3" to "-inf" admits 2 and
  // refuses 4. One unreadable end makes the range Invalid, even when the other end is open.
  const Row rows[] = {
      {"10", "1", 5, QZRangeResult::Contains},  // ends in either order
      {"1", "10", 5, QZRangeResult::Contains},
      {"1", "10", 10, QZRangeResult::Contains},  // inclusive
      {"1", "10", 11, QZRangeResult::Outside},
      {"inf", "7", 5, QZRangeResult::Outside},  // values >= 7
      {"inf", "7", 7, QZRangeResult::Contains},
      {"-inf", "5", 5, QZRangeResult::Contains},  // values <= 5
      {"-inf", "5", 6, QZRangeResult::Outside},
      {"3", "inf", 3, QZRangeResult::Contains},
      {"3", "inf", 2, QZRangeResult::Outside},
      {"3", "-inf", 2, QZRangeResult::Contains},
      {"3", "-inf", 4, QZRangeResult::Outside},
      {"-inf", "inf", 5, QZRangeResult::Invalid},  // open on both sides is not expressible
      {"inf", "-inf", 5, QZRangeResult::Invalid},
      {"inf", "inf", 5, QZRangeResult::Invalid},
      {"-inf", "-inf", 5, QZRangeResult::Invalid},
      {"x", "7", 5, QZRangeResult::Invalid},
      {"x", "inf", 5, QZRangeResult::Invalid},
      {"7", "x", 5, QZRangeResult::Invalid},
      {"inf", "x", 5, QZRangeResult::Invalid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.low) + " to " + row.high + " with " + std::to_string(row.value));
    // The evaluator takes its text-to-number step from the caller; this reader passes the text
    // straight on, without a table of names.
    EXPECT_EQ(QZEvaluateRange(std::string(row.low), std::string(row.high), row.value,
                              [](const std::string& text, unsigned int& end) {
                                return QZReadParamValue(text, end);
                              }),
              row.expected);
  }
}

}  // namespace qzparamrange_test
