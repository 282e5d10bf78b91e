// The point-count products: exact below the limits, 0 with the warning naming the two factors of
// the multiplication that would pass them.
#include "grid/qzgriddimensions.h"

#include <cstdint>  // for uint32_t, int32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzgriddimensions_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

std::vector<Message> SizeWarning(const char* factors) {
  if (!factors) return {};
  return {{QZErrorLevel::Warning,
           std::string("Grid dimensions too large for memory size: ") + factors}};
}

TEST(QZGridCheckDimensions, ProductOrZeroWithTheOffendingFactors) {
  struct Row {
    uint32_t x, y, z, product;
    const char* factors;  // null: no warning
  };
  const Row rows[] = {
      {2, 3, 4, 24, nullptr},
      {0, 65536, 65536, 0, nullptr},  // a zero factor never warns
      {65536, 65536, 0, 0, "65536 x 65536"},
      {65536, 65535, 1, 4294901760u, nullptr},
      {65536, 65536, 1, 0, "65536 x 65536"},
      {4294967295u, 1, 1, 4294967295u, nullptr},
      {65536, 32768, 2, 0, "2147483648 x 2"},
      {1, 1, 4294967295u, 4294967295u, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << " x " << row.y << " x " << row.z);
    RecordingHandler recorder;
    ScopedHandler installed(recorder);
    EXPECT_EQ(QZGridCheckDimensions(row.x, row.y, row.z), row.product);
    EXPECT_EQ(recorder.Messages(), SizeWarning(row.factors));
  }
}

TEST(QZGridCheckDimensionsSigned, LimitIsTheLargestSignedValue) {
  struct Row {
    int32_t x, y, z, product;
    const char* factors;
  };
  const Row rows[] = {
      {2, 3, 4, 24, nullptr},
      {46341, 46341, 1, 0, "46341 x 46341"},
      {46340, 46340, 1, 2147395600, nullptr},
      {2147483647, 1, 1, 2147483647, nullptr},
      {65536, 32768, 1, 0, "65536 x 32768"},
      // Negative counts keep their sign (the readers refuse products <= 0); their magnitudes are
      // held to the same limit, and a refused one is printed as an unsigned number.
      {-2, 3, 4, -24, nullptr},
      {-65536, 65536, 1, 0, "4294901760 x 65536"},
      {INT32_MIN, 1, 1, 0, "2147483648 x 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.x << " x " << row.y << " x " << row.z);
    RecordingHandler recorder;
    ScopedHandler installed(recorder);
    EXPECT_EQ(QZGridCheckDimensionsSigned(row.x, row.y, row.z), row.product);
    EXPECT_EQ(recorder.Messages(), SizeWarning(row.factors));
  }
}

}  // namespace

}  // namespace qzgriddimensions_test
