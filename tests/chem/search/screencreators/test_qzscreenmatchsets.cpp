// The match sets keep a set as its atom bits in a small molecule and as its sorted atoms in a
// large one: both count the same sets as distinct, however their atoms come in order.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/search/screencreators/qzscreenmatchsets.h"  // for QZChem::QZScreenMatchSets

namespace qzscreenmatchsets_test {

namespace {

using QZChem::QZScreenMatchSets;

// The same three atoms in every order, two sets that share all but one atom, and one set whose
// atoms lie in different words of the bits: three distinct sets of eight added.
uint32_t DistinctOfSample(uint32_t offset, uint32_t range) {
  const std::vector<std::vector<uint32_t>> sets = {
      {1, 2, 3}, {3, 2, 1}, {2, 1, 3}, {1, 3, 2}, {1, 2, 4}, {4, 2, 1}, {0, 64, 127}, {127, 0, 64}};
  QZScreenMatchSets counted;
  counted.Reset(3, range);
  for (const std::vector<uint32_t>& set : sets) {
    const uint32_t atoms[3] = {set[0] + offset, set[1] + offset, set[2] + offset};
    counted.Add(atoms);
  }
  EXPECT_EQ(counted.Found(), 8u);
  return counted.CountDistinct();
}

TEST(ScreenMatchSets, CountsEachSetOnceInSmallAndLargeMolecules) {
  EXPECT_EQ(DistinctOfSample(0, 128), 3u) << "bits in two words";
  EXPECT_EQ(DistinctOfSample(0, 1000), 3u) << "sorted atoms";
  EXPECT_EQ(DistinctOfSample(800, 1000), 3u) << "sorted atoms past the bits' reach";
}

TEST(ScreenMatchSets, OneWordOfBits) {
  QZScreenMatchSets counted;
  counted.Reset(2, 64);
  const uint32_t pairs[][2] = {{0, 63}, {63, 0}, {5, 6}, {6, 7}};
  for (const auto& pair : pairs) counted.Add(pair);
  EXPECT_EQ(counted.CountDistinct(), 3u);
  // Reset forgets the sets.
  counted.Reset(2, 64);
  counted.Add(pairs[0]);
  EXPECT_EQ(counted.Found(), 1u);
  EXPECT_EQ(counted.CountDistinct(), 1u);
}

}  // namespace

}  // namespace qzscreenmatchsets_test
