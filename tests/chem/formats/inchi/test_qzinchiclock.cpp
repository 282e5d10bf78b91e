// The InChI library's clock: the processor time read at most once a tick of the coarse clock,
// never ahead of clock() and never more than a tick or two behind it, and in place for the
// library once the library has been called.
#include "chem/formats/inchi/qzinchiclock.h"

#include <time.h>

#include <string>

#include <gtest/gtest.h>

#include "chem/formats/inchi/qzinchicreate.h"
#include "chem/formats/inchi/qzinchioptions.h"
#include "tests/chem/formats/inchi/qzinchitesting.h"

namespace qzinchiclock_test {

using QZChem::QZCoarseProcessClock;

TEST(QZCoarseProcessClock, FollowsTheProcessorTimeWithinATick) {
  timespec resolution{};
  ASSERT_EQ(clock_getres(CLOCK_MONOTONIC_COARSE, &resolution), 0);
  // Two ticks and a millisecond of slack, in clock() units.
  const clock_t allowed = static_cast<clock_t>(
      (2 * (resolution.tv_sec + resolution.tv_nsec * 1e-9) + 1e-3) * CLOCKS_PER_SEC);
  const clock_t start = QZCoarseProcessClock();
  volatile double sink = 0;
  clock_t coarse = start;
  // About 50 milliseconds of processor time.
  while (clock() - start < CLOCKS_PER_SEC / 20) {
    for (int i = 0; i < 1000; ++i) sink = sink + i;
    coarse = QZCoarseProcessClock();
    const clock_t exact = clock();
    ASSERT_LE(coarse, exact);
    ASSERT_LE(exact - coarse, allowed);
  }
  EXPECT_GE(coarse - start, CLOCKS_PER_SEC / 20 - allowed);
}

TEST(QZCoarseProcessClock, IsTheInChILibrarysClockOnceItHasBeenCalled) {
  std::string inchi;
  QZChem::QZCreateInChI(inchi, QZInChITesting::FromSmiles("CCO"), QZChem::QZInChIOptions(0));
  EXPECT_EQ(inchi, "InChI=1S/C2H6O/c1-2-3/h3H,2H2,1H3");
  EXPECT_TRUE(QZChem::QZUseCoarseClockInInChILibrary())
      << "the library reads clock() itself: its time-out costs a system call per check";
}

}  // namespace qzinchiclock_test
