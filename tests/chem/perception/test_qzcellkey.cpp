// Cell indices and keys of the spatial hashes: truncation toward zero, the clamp that keeps huge
// and NaN values defined, and neighbour keys that stay exact where the 32-bit key wraps.
#include "chem/perception/qzcellkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace qzcellkey_test {

namespace {

using QZChem::QZCellIndex;
using QZChem::QZCellKey;

TEST(QZCellIndex, TruncatesTowardZeroAndClamps) {
  struct Row {
    double scaled;
    int64_t expected;
  };
  const double huge = 1e30, limit = 1073741824.0;
  const Row rows[] = {
      {0.0, 0},          {0.99, 0},         {-0.99, 0},    {1.0, 1},
      {-1.0, -1},        {2.7, 2},          {-2.7, -2},    {limit - 0.5, 1073741823},
      {huge, 1073741824}, {-huge, -1073741824},
      {std::numeric_limits<double>::infinity(), 1073741824},
      {-std::numeric_limits<double>::infinity(), -1073741824},
      {std::nan(""), 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scaled);
    EXPECT_EQ(row.expected, QZCellIndex(row.scaled));
  }
}

// Within the signed 32-bit range the key has the same bits as 239 cx + 137 cy + 13 cz.
TEST(QZCellKey, SameBitsAsTheSignedKeyForOrdinaryCells) {
  EXPECT_EQ(uint32_t(239 * 3 + 137 * -2 + 13 * 5), QZCellKey(3, -2, 5));
  EXPECT_EQ(uint32_t(-239 - 137 - 13), QZCellKey(-1, -1, -1));
  EXPECT_EQ(0u, QZCellKey(0, 0, 0));
}

// At the clamp limit the key wraps; the neighbour keys still equal the keys of the neighbours.
TEST(QZForEachNeighbourCellKey, NeighbourKeysAreTheNeighboursKeysEvenWhenWrapping) {
  const int64_t edge = 1073741824;
  for (int64_t base : {int64_t{0}, edge - 1, -edge + 1, int64_t{12345}}) {
    SCOPED_TRACE(base);
    std::vector<uint32_t> visited;
    QZChem::QZForEachNeighbourCellKey(QZCellKey(base, -base, base),
                                      [&](uint32_t key) { visited.push_back(key); });
    std::vector<uint32_t> expected;
    for (int64_t dx = -1; dx <= 1; ++dx) {
      for (int64_t dy = -1; dy <= 1; ++dy) {
        for (int64_t dz = -1; dz <= 1; ++dz) {
          expected.push_back(QZCellKey(base + dx, -base + dy, base + dz));
        }
      }
    }
    EXPECT_EQ(expected, visited);
  }
}

TEST(QZExactCellKey, TellsApartCellsThatShareTheShortKey) {
  // 137 * 13 - 13 * 137 = 0: these two cells share the short key.
  EXPECT_EQ(QZCellKey(4, 0, 0), QZCellKey(4, 13, -137));
  EXPECT_NE(QZChem::QZExactCellKey(4, 0, 0), QZChem::QZExactCellKey(4, 13, -137));
  EXPECT_NE(QZChem::QZExactCellKey(-1, 0, 0), QZChem::QZExactCellKey(0, -1, 0));
}

TEST(QZExactCellKey, NeighboursInTheOrderOfTheShortKeys) {
  for (const int64_t base : {int64_t{0}, int64_t{-5}, int64_t{1} << 20}) {
    SCOPED_TRACE(base);
    std::vector<uint64_t> visited;
    QZChem::QZForEachNeighbourExactCellKey(base, -base, base,
                                           [&](uint64_t key) { visited.push_back(key); });
    std::vector<uint64_t> expected;
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz)
          expected.push_back(QZChem::QZExactCellKey(base + dx, -base + dy, base + dz));
    EXPECT_EQ(expected, visited);
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited.end(), std::unique(visited.begin(), visited.end()));
  }
}

}  // namespace

}  // namespace qzcellkey_test
