// Screen types, version codes, the screen class and the bit helpers that never clear a bit.
#include <gtest/gtest.h>

#include <cstdint>  // for uint16_t, uint32_t
#include <memory>   // for std::make_unique
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzscreenbits.h"
#include "chem/search/screenbase/qzscreentype.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::SetBitsOf

namespace qzscreentype_test {

namespace {

using namespace QZChem;
using QZScreenTesting::SetBitsOf;

struct VersionRow {
  const char* text;
  uint16_t code;
};

class ScreenVersionCode : public testing::TestWithParam<VersionRow> {};

TEST_P(ScreenVersionCode, MatchesStoredCodes) {
  EXPECT_EQ(QZScreenVersionCode(GetParam().text), GetParam().code) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ScreenVersionCode,
    testing::Values(VersionRow{"0.9.0", 144}, VersionRow{"1.2.3", 4131},
                    VersionRow{"16.0.0", 0},    // wraps round at 16 bits
                    VersionRow{"0.9.0.7", 144},  // pieces after the third are ignored
                    VersionRow{"0..9.0", 144},   // a run of dots is one separator
                    VersionRow{"..0.9.0", 144},  // leading dots are skipped
                    VersionRow{"0.x.0", 0},      // a piece that is not a number counts as 0
                    VersionRow{"1.2", 4128},     // a missing piece counts as 0
                    VersionRow{"", 0}, VersionRow{"65536.65536.65536", 0}));

TEST(ScreenType, TypeIdPredicates) {
  EXPECT_TRUE(QZIsMoleculeScreenType(1));
  EXPECT_TRUE(QZIsMDLScreenType(2));
  EXPECT_TRUE(QZIsSMARTSScreenType(3));
  for (const int other : {0, 4, -1}) {
    EXPECT_FALSE(QZIsMoleculeScreenType(other) || QZIsMDLScreenType(other) ||
                 QZIsSMARTSScreenType(other))
        << other;
  }
  EXPECT_FALSE(QZIsMoleculeScreenType(2));
}

QZScreenType MoleculeType() {
  return QZScreenType(std::make_unique<QZScreenTypeDescriptor>(1, 768, "Molecule SubSearch Screen",
                                                               QZScreenVersionCode("0.9.0")));
}

TEST(SubSearchScreen, DefaultIsThirtyTwoClearBitsWithoutType) {
  const QZPrimarySubSearchScreen screen;
  EXPECT_EQ(screen.GetSize(), 32u);
  EXPECT_EQ(screen.CountBits(), 0u);
  EXPECT_FALSE(screen.HasType());
}

TEST(SubSearchScreen, SetTypeSizesAndClears) {
  const QZScreenType type = MoleculeType();
  EXPECT_EQ(type.GetName(), "Molecule SubSearch Screen");
  EXPECT_EQ(type.GetVersion(), 144);
  QZSubSearchScreen screen;
  screen.SetBit(5);
  ASSERT_TRUE(screen.SetType(&type));
  EXPECT_EQ(screen.GetSize(), 768u);
  EXPECT_EQ(screen.CountBits(), 0u);
  EXPECT_EQ(screen.GetType(), &type);
  // A null type keeps the length and still clears.
  screen.SetBit(700);
  ASSERT_TRUE(screen.SetType(nullptr));
  EXPECT_EQ(screen.GetSize(), 768u);
  EXPECT_EQ(screen.CountBits(), 0u);
  EXPECT_FALSE(screen.HasType());
}

TEST(SubSearchScreen, CopyKeepsTheHandle) {
  const QZScreenType type = MoleculeType();
  QZSubSearchScreen screen;
  screen.SetType(&type);
  screen.SetBit(17);
  const QZSubSearchScreen copy(screen);
  EXPECT_EQ(copy.GetType(), &type);
  EXPECT_EQ(copy, screen);
}

TEST(ScreenBits, ListHelpers) {
  QZSubSearchScreen screen;
  QZScreenSetFirstBits(screen, {10, 20, 30}, 2);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 20}));
  QZScreenSetFirstBits(screen, {1, 2}, 9);  // past the list: the whole list
  QZScreenSetFirstBits(screen, {3}, 0);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{1, 2, 10, 20}));
  QZScreenSetBits(screen, {31, QZScreenNoBit, 4});
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{1, 2, 4, 10, 20, 31}));
  EXPECT_EQ(screen.GetSize(), 32u);  // the "no bit" mark did not grow the screen
}

TEST(ScreenBits, GrowsAndKeepsEarlierBits) {
  QZSubSearchScreen screen;
  screen.SetBit(3);
  QZScreenSetBit(screen, 40);
  EXPECT_EQ(screen.GetSize(), 41u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{3, 40}));
  QZScreenSetBit(screen, static_cast<uint32_t>(QZScreenNoBit));
  EXPECT_EQ(screen.GetSize(), 41u);
}

TEST(ScreenBits, ThresholdHelpers) {
  QZSubSearchScreen screen;
  QZScreenSetBitIfAtLeast(screen, 1, 0, 0);
  QZScreenSetBitIfAtLeast(screen, 2, 2, 3);
  QZScreenSetBitIf(screen, 3, true);
  QZScreenSetBitIf(screen, 4, false);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{1, 3}));
}

TEST(ScreenBits, HistogramSum) {
  const QZScreenHistogram histogram{{5, 2}, {7, 1}, {9, 3}};
  QZSubSearchScreen screen;
  QZScreenSetBitIfSumAtLeast(screen, 1, histogram, 7, 4);  // 1 + 3
  QZScreenSetBitIfSumAtLeast(screen, 2, histogram, 7, 5);
  QZScreenSetBitIfSumAtLeast(screen, 3, {}, 0, 0);
  QZScreenSetBitIfSumAtLeast(screen, 4, {}, 0, 1);
  // Values that would wrap round a 32-bit sum saturate instead.
  QZScreenSetBitIfSumAtLeast(screen, 5, {{1, 0xFFFFFFFFu}, {2, 2}}, 0, 0xFFFFFFFFu);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{1, 3, 5}));
}

}  // namespace

}  // namespace qzscreentype_test
