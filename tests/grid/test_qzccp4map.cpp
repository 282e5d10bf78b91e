// CCP4 maps: the header of maps written from regular and skewed grids, the statistics and the
// sigma scale, reading in both byte orders, byte values, permuted axes, and refused or cut maps.
#include "grid/qzccp4map.h"

#include <algorithm>  // for std::min, std::max, std::copy
#include <cmath>      // for std::cos, std::isnan, std::nanf, std::sin
#include <cstdint>    // for int32_t, uint32_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzerrorhandler.h"             // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"         // for QZSystem::QZErrorLevel
#include "foundation/qztags.h"                     // for QZSystem::QZGetTag
#include "grid/qzgridbyteorder.h"                  // for QZSystem::QZSwapByteOrder
#include "grid/qzskewgrid.h"                       // for QZSystem::QZSkewGrid
#include "tests/chem/formats/binary/qzbtesting.h"  // for QZBTesting::Hex
#include "tests/grid/qzgridfiletesting.h"          // for QZGridFileTesting::IndexedGrid

namespace qzccp4map_test {

using namespace QZSystem;
using QZGridFileTesting::FloatAt;
using QZGridFileTesting::IndexedGrid;
using QZGridFileTesting::IntAt;
using QZGridFileTesting::Reading;
using QZGridFileTesting::Recorded;
using QZGridFileTesting::Writing;

namespace {

// The byte offset of 1-based header word n.
constexpr size_t Word(int n) {
  return 4 * static_cast<size_t>(n - 1);
}

std::string Written(const QZCCP4Map& map) {
  auto out = Writing();
  EXPECT_TRUE(map.Write(*out));
  return out->Str();
}

bool ReadMap(const std::string& bytes, QZFizzGrid& grid) {
  auto in = Reading(bytes);
  return QZReadCCP4Grid(*in, grid);
}

void PutInt(std::string& bytes, size_t offset, int32_t value) {
  bytes.replace(offset, 4, std::string(reinterpret_cast<const char*>(&value), 4));
}

// A map of nc x nr x ns points starting at grid index (2, 3, 4) in a monoclinic cell of 20 x 24 x
// 30 intervals, holding 100 c + 10 r + s in cell-axis order.
QZCCP4Map SmallMap(int32_t nc, int32_t nr, int32_t ns) {
  QZCCP4Map map;
  map.nc = nc;
  map.nr = nr;
  map.ns = ns;
  map.ncstart = 2;
  map.nrstart = 3;
  map.nsstart = 4;
  map.nx = 20;
  map.ny = 24;
  map.nz = 30;
  const float cell[6] = {20, 24, 30, 90, 105, 90};
  std::copy(cell, cell + 6, map.cell);
  map.ispg = 4;
  map.amin = -1;
  map.amax = 300;
  map.amean = 12;
  map.arms = 3;
  for (int32_t s = 0; s < ns; ++s) {
    for (int32_t r = 0; r < nr; ++r) {
      for (int32_t c = 0; c < nc; ++c) map.values.push_back(100.0f * c + 10.0f * r + s);
    }
  }
  return map;
}

TEST(QZCCP4Map, RegularGridHeaderHasOddCountsInADoubledOrthogonalCell) {
  const QZScalarGrid grid = IndexedGrid(10, 11, 12, 0, 0, 0, 1.0f);
  auto out = Writing();
  ASSERT_TRUE(QZWriteCCP4RegularGrid(*out, grid));
  const std::string bytes = out->Str();
  ASSERT_EQ(bytes.size(), 1024u + 4 * 11 * 11 * 13);
  const std::vector<int32_t> ints = {11, 11, 13, 2, -5, -5, -6, 22, 22, 26};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(IntAt(bytes, Word(n)), ints[n - 1]) << "word " << n;
  const std::vector<float> cell = {22, 22, 26, 90, 90, 90};
  for (int n = 11; n <= 16; ++n) EXPECT_EQ(FloatAt(bytes, Word(n)), cell[n - 11]) << "word " << n;
  EXPECT_EQ(IntAt(bytes, Word(17)) * 100 + IntAt(bytes, Word(18)) * 10 + IntAt(bytes, Word(19)),
            123);
  EXPECT_EQ(IntAt(bytes, Word(23)), 146);
  EXPECT_EQ(IntAt(bytes, Word(24)), 0);
  EXPECT_EQ(IntAt(bytes, Word(25)), 0);
  EXPECT_EQ(bytes.substr(Word(53), 4), "MAP ");
  EXPECT_EQ(QZBTesting::Hex(bytes.substr(Word(54), 4)), "44 41 00 00");
  EXPECT_EQ(IntAt(bytes, Word(56)), 0);
  EXPECT_EQ(bytes.substr(Word(57), 800), std::string(800, ' '));
  // Without statistics: AMIN and AMAX from the values, AMEAN 0, ARMS 1.
  float low = FloatAt(bytes, 1024), high = low;
  for (size_t at = 1024; at < bytes.size(); at += 4) {
    low = std::min(low, FloatAt(bytes, at));
    high = std::max(high, FloatAt(bytes, at));
  }
  EXPECT_EQ(low, 0.0f);  // the planes beyond the grid's own
  EXPECT_GT(high, 900.0f);
  EXPECT_EQ(FloatAt(bytes, Word(20)), low);
  EXPECT_EQ(FloatAt(bytes, Word(21)), high);
  EXPECT_EQ(FloatAt(bytes, Word(22)), 0.0f);
  EXPECT_EQ(FloatAt(bytes, Word(55)), 1.0f);
}

TEST(QZCCP4Map, RegularGridMidIsRoundedToTheSpacing) {
  const QZScalarGrid grid = IndexedGrid(3, 3, 3, 1.3f, -0.76f, 0.25f, 0.5f);
  QZCCP4Map map;
  ASSERT_TRUE(map.SetFromRegularGrid(grid));
  // Mids 1.5, -1.0 and 0.0 (0.5 spacings, an exact half going toward zero), less one spacing.
  EXPECT_EQ(map.ncstart, 2);
  EXPECT_EQ(map.nrstart, -3);
  EXPECT_EQ(map.nsstart, -1);
}

TEST(QZCCP4Map, ReadingGivesACellGridWithItsStatistics) {
  const QZCCP4Map map = SmallMap(3, 4, 5);
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMap(Written(map), grid));
  EXPECT_EQ(grid.GetTitle(), "ccp4 map");
  EXPECT_EQ(grid.GetSpaceGroup(), 4u);
  EXPECT_EQ(grid.GetNegativeFlags(), 0u) << "a box inside the cell does not repeat";
  EXPECT_EQ(grid.GetXDim() * 100 + grid.GetYDim() * 10 + grid.GetZDim(), 345u);
  EXPECT_EQ(grid.GetFloatValues()[2 + 3 * (1 + 4 * 3)], 213.0f);
  for (const char* name : {"AMIN", "AMAX", "AMEAN", "ARMS"}) {
    const QZBaseData* datum = grid.GetImpl()->FindData(QZGetTag(name));
    ASSERT_NE(datum, nullptr) << name;
    EXPECT_EQ(datum->GetDataType(), QZDataTypeId<float>) << name;
  }
  EXPECT_EQ(grid.GetTypedData<float>(QZGetTag("AMAX")), 300.0f);
  // The first point lies at its grid index (2, 3, 4) in the cell; a = 1 per interval, c = 1.
  float x, y, z;
  grid.GetPointCoords(0, x, y, z);
  const double beta = 105 * 3.141592653589793 / 180;
  EXPECT_NEAR(x, 2 + 4 * std::cos(beta), 1e-4);
  EXPECT_NEAR(y, 3.0, 1e-4);
  EXPECT_NEAR(z, 4 * std::sin(beta), 1e-4);
}

TEST(QZCCP4Map, AxesThatSpanTheCellGainARepeatedPlane) {
  QZCCP4Map map = SmallMap(3, 4, 5);
  map.nx = 3;  // the columns span the cell along a
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMap(Written(map), grid));
  ASSERT_EQ(grid.GetXDim(), 4u);
  EXPECT_EQ(grid.GetNegativeFlags(), QZGridWrap::X) << "only x repeats";
  EXPECT_EQ(grid.GetFloatValues()[3 + 4 * (2 + 4 * 1)], grid.GetFloatValues()[0 + 4 * (2 + 4 * 1)]);
}

// Every point, the repeated planes included, holds the value of the box point it repeats: the
// rows of a section with a repeated column are moved into place one after another.
TEST(QZCCP4Map, EveryPointOfTheRepeatedPlanesHoldsTheValueItRepeats) {
  for (const uint32_t wrap : {0u, QZGridWrap::X, QZGridWrap::Y, QZGridWrap::Z,
                              QZGridWrap::X | QZGridWrap::Y, QZGridWrap::All}) {
    SCOPED_TRACE(testing::Message() << "wrapped axes " << wrap);
    QZCCP4Map map = SmallMap(3, 4, 5);
    if (wrap & QZGridWrap::X) map.nx = 3;
    if (wrap & QZGridWrap::Y) map.ny = 4;
    if (wrap & QZGridWrap::Z) map.nz = 5;
    QZFizzGrid grid;
    ASSERT_TRUE(ReadMap(Written(map), grid));
    EXPECT_EQ(grid.GetNegativeFlags(), wrap);
    const uint32_t x = (wrap & QZGridWrap::X) ? 4 : 3;
    const uint32_t y = (wrap & QZGridWrap::Y) ? 5 : 4;
    const uint32_t z = (wrap & QZGridWrap::Z) ? 6 : 5;
    ASSERT_EQ(grid.GetXDim(), x);
    ASSERT_EQ(grid.GetYDim(), y);
    ASSERT_EQ(grid.GetZDim(), z);
    for (uint32_t k = 0; k < z; ++k) {
      for (uint32_t j = 0; j < y; ++j) {
        for (uint32_t i = 0; i < x; ++i) {
          ASSERT_EQ(grid.GetFloatValues()[i + x * (j + y * k)],
                    100.0f * (i % 3) + 10.0f * (j % 4) + (k % 5))
              << "point " << i << " " << j << " " << k;
        }
      }
    }
  }
}

TEST(QZCCP4Map, RegularisedMapsHoldValuesOnlyWhereTheMapGivesThem) {
  // A box of 5 x 4 x 6 points at grid index (2, 3, 4) holding 1 + 0.5 i + 2 j + 3 k: the regular
  // grid over it has those values inside the box and 0 beyond. Where the box spans the cell along
  // x (5 intervals), the map holds 1 + 2 j + 3 k along every x and repeats: no point is beyond it.
  // In the orthogonal cell, and in the monoclinic one once x repeats, the regular box is the
  // map's: no regular point lies beyond it.
  struct Row {
    const char* name;
    float angles[3];
    bool spansX, pointsBeyond;
  };
  const Row rows[] = {
      {"orthogonal", {90, 90, 90}, false, false},
      {"monoclinic", {90, 105, 90}, false, true},
      {"triclinic", {80, 95, 110}, false, true},
      {"monoclinic spanning x", {90, 105, 90}, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZCCP4Map map = SmallMap(5, 4, 6);
    std::copy(row.angles, row.angles + 3, map.cell + 3);
    if (row.spansX) {
      map.nx = 5;
      map.cell[0] = 5;
    }
    const float slopeX = row.spansX ? 0.0f : 0.5f;
    for (int32_t k = 0; k < 6; ++k) {
      for (int32_t j = 0; j < 4; ++j) {
        for (int32_t i = 0; i < 5; ++i) {
          map.values[i + 5 * (j + 4 * k)] = 1 + slopeX * i + 2 * j + 3 * k;
        }
      }
    }
    QZSkewGrid skew;
    ASSERT_TRUE(ReadMap(Written(map), skew.GetFizzGrid()));
    EXPECT_EQ(skew.GetFizzGrid().GetNegativeFlags(), row.spansX ? QZGridWrap::X : 0u);
    const QZGridFileTesting::BoxCounts counts = QZGridFileTesting::ExpectRegularisedWithinBox(
        skew, [&](const double* u) { return 1 + slopeX * u[0] + 2 * u[1] + 3 * u[2]; });
    EXPECT_GE(counts.inside, 24u) << "at least the points off the box's faces";
    EXPECT_EQ(counts.beyond > 30, row.pointsBeyond) << counts.beyond << " points beyond";
  }
}

TEST(QZCCP4Map, PermutedAxesPlaceColumnsRowsAndSectionsOnTheirCellAxes) {
  // Columns along c, rows along a, sections along b.
  QZCCP4Map map = SmallMap(2, 3, 4);
  map.mapc = 3;
  map.mapr = 1;
  map.maps = 2;
  std::string bytes = Written(map);
  // Replace the values by 1000 c + 100 r + s in file order.
  std::string values;
  for (int s = 0; s < 4; ++s) {
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 2; ++c) {
        const float v = 1000.0f * c + 100.0f * r + s;
        values.append(reinterpret_cast<const char*>(&v), 4);
      }
    }
  }
  bytes.replace(1024, values.size(), values);
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMap(bytes, grid));
  // x counts the rows, y the sections, z the columns.
  ASSERT_EQ(grid.GetXDim() * 100 + grid.GetYDim() * 10 + grid.GetZDim(), 342u);
  EXPECT_EQ(grid.GetFloatValues()[2 + 3 * (3 + 4 * 1)], 1000.0f + 200.0f + 3.0f);
  // Starts follow the axes: NCSTART 2 along c, NRSTART 3 along a, NSSTART 4 along b.
  float x, y, z;
  grid.GetPointCoords(0, x, y, z);
  const double beta = 105 * 3.141592653589793 / 180;
  EXPECT_NEAR(x, 3 + 2 * std::cos(beta), 1e-4);
  EXPECT_NEAR(y, 4.0, 1e-4);
}

TEST(QZCCP4Map, ByteValuesSpreadFromAMinToAMax) {
  QZCCP4Map map = SmallMap(2, 1, 1);
  map.amin = -1;
  map.amax = 1;
  std::string bytes = Written(map);
  PutInt(bytes, Word(4), 0);
  bytes.replace(1024, 8, std::string("\x80\x7F", 2));
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMap(bytes, grid));
  EXPECT_EQ(grid.GetFloatValues()[0], -1.0f);
  EXPECT_FLOAT_EQ(grid.GetFloatValues()[1], -1.0f + 2.0f * 0.00392f * 255.0f);
}

TEST(QZCCP4Map, AByteReversedMapReadsTheSame) {
  const std::string native = Written(SmallMap(3, 4, 5));
  std::string reversed = native;
  QZSwapByteOrder(&reversed[0], 52, 4);
  QZSwapByteOrder(&reversed[Word(55)], 2, 4);
  QZSwapByteOrder(&reversed[1024], 60, 4);
  EXPECT_EQ(QZBTesting::Hex(reversed.substr(0, 4)), "00 00 00 03");
  QZFizzGrid expected, read;
  ASSERT_TRUE(ReadMap(native, expected));
  ASSERT_TRUE(ReadMap(reversed, read));
  EXPECT_EQ(std::vector<float>(read.GetFloatValues(), read.GetFloatValues() + 60),
            std::vector<float>(expected.GetFloatValues(), expected.GetFloatValues() + 60));
  EXPECT_EQ(read.GetSpaceGroup(), 4u);
  // In native order a first word beyond 131072 also means the other order.
  std::string wide = native;
  PutInt(wide, 0, 131073);
  Recorded recorded;
  EXPECT_FALSE(ReadMap(wide, read));
}

TEST(QZCCP4Map, RefusedHeadersFailBeforeAnyValueIsPlaced) {
  struct Row {
    int word;
    int32_t value;
    std::vector<std::string> messages;
  };
  const Row rows[] = {
      {4, 1, {}},                 // MODE
      {17, 4, {}},                // MAPC outside 1..3
      {18, 1, {}},                // MAPR repeats MAPC: no permutation
      {1, 0, {"Invalid CCP4 grid dimensions: 0 4 5"}},
      {3, -2, {"Invalid CCP4 grid dimensions: 3 4 -2"}},
      {1, 65536, {"Grid dimensions too large for memory size: 65536 x 65536"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "word " << row.word << " = " << row.value);
    std::string bytes = Written(SmallMap(3, 4, 5));
    PutInt(bytes, Word(row.word), row.value);
    if (row.value == 65536) PutInt(bytes, Word(2), 65536);
    Recorded recorded;
    QZFizzGrid grid;
    EXPECT_FALSE(ReadMap(bytes, grid));
    EXPECT_EQ(recorded.Texts(), row.messages);
  }
}

TEST(QZCCP4Map, CellsThatPlaceNoPointAreRefused) {
  struct Row {
    float cell[6];
    int32_t intervals;
    std::string message;
  };
  const Row rows[] = {
      {{20, 24, 30, 90, 0, 90}, 20, "Map unit cell 20 24 30 90 0 90 with 20 x 24 x 30 intervals"},
      {{20, 0, 30, 90, 105, 90}, 20, "Map unit cell 20 0 30 90 105 90 with 20 x 24 x 30 intervals"},
      {{20, 24, 30, 90, 105, 90}, 0, "Map unit cell 20 24 30 90 105 90 with 0 x 24 x 30 intervals"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    QZCCP4Map map = SmallMap(3, 4, 5);
    std::copy(row.cell, row.cell + 6, map.cell);
    map.nx = row.intervals;
    Recorded recorded;
    QZFizzGrid grid;
    EXPECT_FALSE(ReadMap(Written(map), grid));
    EXPECT_EQ(recorded.Texts(),
              std::vector<std::string>({row.message + " places no grid points"}));
  }
}

TEST(QZCCP4Map, EveryCutOfTheFileFails) {
  QZCCP4Map map = SmallMap(2, 2, 2);
  map.symmetry = std::string(160, 'S');
  const std::string bytes = Written(map);
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMap(bytes, grid));
  EXPECT_EQ(grid.GetFloatValues()[7], 111.0f);
  for (size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_FALSE(ReadMap(bytes.substr(0, length), grid));
    // A map cut within its values leaves no grid half filled.
    if (length > bytes.size() - 8 * 4) {
      EXPECT_EQ(grid.GetSize(), 1u);
    }
  }
}

// Headers that claim far more points than follow them: up to 2^24 points the values go straight
// into a grid sized from the header, beyond that they are gathered first. Either way the read fails
// at the end of the bytes, in time and memory for those bytes, whatever the mode.
TEST(QZCCP4Map, MapsClaimingMorePointsThanTheyHoldFail) {
  struct Row {
    int32_t counts[3];
    int32_t mode;
  };
  const Row rows[] = {
      {{256, 256, 256}, 2},     // 2^24 points, read straight into the grid
      {{256, 256, 256}, 0},
      {{1024, 1024, 1024}, 2},  // 2^30 points, gathered block by block
      {{1024, 1024, 1024}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.counts[2] << " sections, mode " << row.mode);
    std::string bytes = Written(SmallMap(3, 4, 5));
    for (int axis = 0; axis < 3; ++axis) {
      PutInt(bytes, Word(1 + axis), row.counts[axis]);
      PutInt(bytes, Word(8 + axis), row.counts[axis]);
    }
    PutInt(bytes, Word(4), row.mode);
    QZFizzGrid grid;
    EXPECT_FALSE(ReadMap(bytes, grid));
  }
}

TEST(QZCCP4Map, ASkewedGridWithASpaceGroupIsWrittenInItsOwnCell) {
  QZFizzGrid grid;
  ASSERT_TRUE(ReadMap(Written(SmallMap(3, 4, 5)), grid));
  auto out = Writing();
  ASSERT_TRUE(QZWriteCCP4Grid(*out, grid));
  const std::string bytes = out->Str();
  const std::vector<int32_t> ints = {3, 4, 5, 2, 2, 3, 4, 20, 24, 30};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(IntAt(bytes, Word(n)), ints[n - 1]) << "word " << n;
  EXPECT_EQ(FloatAt(bytes, Word(15)), 105.0f);
  EXPECT_EQ(IntAt(bytes, Word(23)), 4);
  // The statistics read with the map are written back.
  EXPECT_EQ(FloatAt(bytes, Word(21)), 300.0f);
  EXPECT_EQ(FloatAt(bytes, Word(55)), 3.0f);
  EXPECT_EQ(bytes.substr(1024), Written(SmallMap(3, 4, 5)).substr(1024));
}

TEST(QZCCP4Map, AMapReadAndWrittenAgainIsTheMapItWas) {
  // The plane a map reader adds along an axis that spans the cell is left out again, the symmetry
  // records travel with the grid, and byte values go back to the bytes they were.
  struct Row {
    const char* name;
    bool spans[3];
    bool bytes;
  };
  const Row rows[] = {
      {"box inside the cell", {false, false, false}, false},
      {"whole cell", {true, true, true}, false},
      {"whole along y", {false, true, false}, false},
      {"whole cell of bytes", {true, true, true}, true},
      {"box of bytes", {false, false, false}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZCCP4Map map = SmallMap(3, 4, 5);
    int32_t* intervals[3] = {&map.nx, &map.ny, &map.nz};
    for (int axis = 0; axis < 3; ++axis) {
      if (row.spans[axis]) *intervals[axis] = 3 + axis;
    }
    map.symmetry = std::string(80, ' ').replace(0, 5, "X,Y,Z") +
                   std::string(80, ' ').replace(0, 11, "-X,Y+1/2,-Z");
    if (row.bytes) {
      map.mode = 0;
      for (size_t n = 0; n < map.values.size(); ++n) {
        map.values[n] = map.ByteValue(static_cast<int8_t>(37 * n % 256 - 128));
      }
    }
    const std::string original = Written(map);
    QZFizzGrid grid;
    ASSERT_TRUE(ReadMap(original, grid));
    EXPECT_EQ(grid.GetStringData(kQZCCP4SymmetryName), map.symmetry);
    auto out = Writing();
    ASSERT_TRUE(QZWriteCCP4Grid(*out, grid));
    const std::string again = out->Str();
    ASSERT_EQ(again.size(), original.size());
    for (int n = 1; n <= 256; ++n) {
      EXPECT_EQ(IntAt(again, Word(n)), IntAt(original, Word(n))) << "word " << n;
    }
    EXPECT_EQ(again.substr(1024), original.substr(1024)) << "symmetry records and values";
  }
}

TEST(QZCCP4Map, ByteMapsWithOtherValuesAreWrittenAsFloats) {
  // Read from bytes, then given a value between two byte steps, or one that is not a number.
  for (float other : {0.123f, std::nanf("")}) {
    SCOPED_TRACE(other);
    QZCCP4Map map = SmallMap(2, 2, 2);
    map.mode = 0;
    for (size_t n = 0; n < map.values.size(); ++n) map.values[n] = map.ByteValue(int8_t(n));
    QZFizzGrid grid;
    ASSERT_TRUE(ReadMap(Written(map), grid));
    grid.GetFloatValues()[3] = other;
    auto out = Writing();
    ASSERT_TRUE(QZWriteCCP4Grid(*out, grid));
    EXPECT_EQ(IntAt(out->Str(), Word(4)), 2);
    QZFizzGrid again;
    ASSERT_TRUE(ReadMap(out->Str(), again));
    EXPECT_EQ(std::isnan(again.GetFloatValues()[3]), std::isnan(other));
    if (!std::isnan(other)) {
      EXPECT_EQ(again.GetFloatValues()[3], other);
    }
    EXPECT_EQ(again.GetFloatValues()[5], map.ByteValue(5));
  }
}

TEST(QZCCP4Map, SigmaScaleIsUndone) {
  QZScalarGrid grid = IndexedGrid(3, 3, 3, 0, 0, 0, 1);
  grid.SetIntDataByName("qz_no_norm", 1);
  grid.SetFloatDataByName("SIGMA", 2.5f);
  QZCCP4Map map;
  Recorded recorded;
  const uint32_t level = QZErrorHandler::GetLevel();
  QZErrorHandler::SetLevel(QZErrorLevel::Verbose);
  ASSERT_TRUE(map.SetFromRegularGrid(grid));
  QZErrorHandler::SetLevel(level);
  EXPECT_NEAR(map.values[13], 111.5f * 2.5f, 1e-3f);
  EXPECT_EQ(recorded.Texts(),
            std::vector<std::string>({"Unnormalizing by sigma 2.5000000000000000000"}));
  grid.SetFloatDataByName("SIGMA", 0.0f);
  Recorded zero;
  EXPECT_FALSE(map.SetFromRegularGrid(grid));
  EXPECT_EQ(zero.Texts(), std::vector<std::string>({"QZWriteCCP4: cached SIGMA value is 0.0, "
                                                    "grid values will be zero, failing..."}));
}

TEST(QZCCP4Map, WriteRefusesWhatItCannotWrite) {
  struct Row {
    int32_t mode, mapr;
    std::string message;
  };
  for (const Row& row :
       {Row{1, 2, "QZCCP4Map::Can only write CCP4 Maps of type 2 (Real Numbers)"},
        Row{0, 2,
            "QZCCP4Map::Can only write CCP4 Maps of type 0 (Bytes) whose values lie on the byte "
            "steps from AMIN -1 to AMAX 300"},
        Row{2, 1, "QZCCP4Map::indices not independent!"}}) {
    QZCCP4Map map = SmallMap(2, 2, 2);
    map.mode = row.mode;
    map.mapr = row.mapr;
    Recorded recorded;
    auto out = Writing();
    EXPECT_FALSE(map.Write(*out));
    EXPECT_TRUE(out->Str().empty());
    EXPECT_EQ(recorded.Texts(), std::vector<std::string>({row.message}));
    EXPECT_TRUE(recorded.OnlyWarnings());
  }
  QZCCP4Map empty;
  auto out = Writing();
  EXPECT_FALSE(empty.Write(*out));
}

}  // namespace

}  // namespace qzccp4map_test
