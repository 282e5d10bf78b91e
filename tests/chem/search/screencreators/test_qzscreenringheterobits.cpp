// The shared ring-size helpers of the creators' ring routines: the hetero and element bits of one
// ring size, and the bits of ring-size ranges, on molecules and prepared queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/qzscreenringsizebits.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenringheterobits_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using Bits = std::vector<uint32_t>;

// Bit k of slot k: a ring with a hetero atom (0), two such rings (1), a ring with two (2) or three
// (3) hetero atoms; from slot 4 on a ring with N (4), two N (5), O (6), S (7).
int32_t Identity(uint32_t slot) { return static_cast<int32_t>(slot); }

Bits MoleculeHeteroBits(const char* smiles, uint32_t size) {
  QZSubSearchScreen screen;
  QZScreenSetRingHeteroBits(screen, QZScreenSide::Molecule(Molecule(smiles)), size, Identity, 0, 4);
  return SetBitsOf(screen);
}

Bits QueryHeteroBits(const char* smarts, uint32_t size) {
  QZSubSearchScreen screen;
  QZScreenSetRingHeteroBits(screen, QZScreenSide::Query(*PreparedQuery(smarts)), size, Identity,
                            0, 4);
  return SetBitsOf(screen);
}

struct HeteroRow {
  const char* smiles;
  uint32_t size;
  Bits bits;
  const char* why;
};

const HeteroRow HeteroRows[] = {
    {"C1CCCC1", 5, {}, "a carbocycle"},
    {"CCOCC", 5, {}, "no ring"},
    {"C1CONC1", 5, {0, 2, 4, 6}, "one ring with N and O"},
    {"C1CCNC1C1CCOC1", 5, {0, 1, 4, 6}, "two rings, one hetero atom each"},
    {"c1cn[nH]c1", 5, {0, 2, 4, 5}, "two nitrogens in one ring"},
    {"c1nnn[nH]1", 5, {0, 2, 3, 4, 5}, "four nitrogens"},
    {"c1ccsc1", 5, {0, 7}, "sulfur"},
    {"c1ccccc1", 6, {}, "benzene holds no hetero atom"},
    {"c1ccncc1", 5, {}, "a six-ring is not looked at for size 5"},
    {"c1ccncc1", 6, {0, 4}, "pyridine"},
    {"O1CCOCC1", 6, {0, 2, 6}, "dioxane"},
    {"[Si]1CCCC1", 5, {0}, "silicon is hetero, yet none of N, O, S"},
};

TEST(ScreenRingHeteroBits, MoleculeRows) {
  for (const HeteroRow& row : HeteroRows) {
    SCOPED_TRACE(row.smiles);
    SCOPED_TRACE(row.why);
    EXPECT_EQ(MoleculeHeteroBits(row.smiles, row.size), row.bits);
  }
}

TEST(ScreenRingHeteroBits, QueriesAskOnlyForWhatTheyFix) {
  EXPECT_EQ(QueryHeteroBits("[#6]1[#6][#8][#7][#6]1", 5), (Bits{0, 2, 4, 6}));
  // Any-atom rings fix no element: no hetero or element bit.
  EXPECT_EQ(QueryHeteroBits("*1****1", 5), Bits{});
  // An element list that stays within N, O, P and S is hetero, but names no one element.
  EXPECT_EQ(QueryHeteroBits("[#6]1[#6][#6][#6][#7,#8]1", 5), Bits{0});
  EXPECT_EQ(QueryHeteroBits("[#6]1[#6][#6][#6][#6,#7]1", 5), Bits{});
}

TEST(ScreenRingHeteroBits, QueryBitsAreBitsOfEveryHit) {
  for (const uint32_t size : {5u, 6u}) {
    SCOPED_TRACE(size);
    QZScreenSoundness::Feature feature;
    feature.querySide = [size](const QZQMolBase& query) {
      QZSubSearchScreen screen;
      screen.Resize(8);
      QZScreenSetRingHeteroBits(screen, QZScreenSide::Query(query), size, Identity, 0, 4);
      std::vector<uint32_t> values;
      for (uint32_t bit = 0; bit < 8; ++bit) values.push_back(screen.IsBitSet(bit));
      return values;
    };
    feature.moleculeSide = [size](const QZMolBase& molecule) {
      QZSubSearchScreen screen;
      screen.Resize(8);
      QZScreenSetRingHeteroBits(screen, QZScreenSide::Molecule(molecule), size, Identity, 0, 4);
      std::vector<uint32_t> values;
      for (uint32_t bit = 0; bit < 8; ++bit) values.push_back(screen.IsBitSet(bit));
      return values;
    };
    const QZScreenSoundness::Report report =
        QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), {});
    EXPECT_GT(report.nonZeroQueryValues, 50u);
    EXPECT_TRUE(report.violations.empty())
        << report.violations.size() << " violations, the first: " << report.violations.front();
  }
}

// Bit k for range k of Ranges.
const std::vector<QZScreenRingSizeRange> Ranges = {
    {0, 10, 12}, {1, 13, 15}, {2, 16, 19}, {3, 20, 30}};

Bits RangeBits(const QZMolBase& mol, const std::vector<QZScreenRingSizeRange>& ranges) {
  QZSubSearchScreen screen;
  QZScreenSetRingSizeRangeBits(screen, mol, ranges);
  return SetBitsOf(screen);
}

std::string Macrocycle(uint32_t size) {
  std::string smiles = "C1";
  for (uint32_t atom = 1; atom < size; ++atom) smiles += "C";
  return smiles + "1";
}

TEST(ScreenRingSizeRanges, RangesOfRingSizes) {
  const struct {
    std::string smiles;
    Bits bits;
    const char* why;
  } rows[] = {
      {"CCCCCCCCCCCCCC", {}, "no ring system"},
      {"C1CCCCCCC1", {}, "eight atoms reach no range"},
      {Macrocycle(12), {0}, "cyclododecane"},
      {"c1ccc2ccccc2c1", {0}, "naphthalene's outer ten-cycle"},
      {"C1CCC2CCCCC2C1C1CCCCC1", {0}, "a ten-atom system beside a six-ring"},
      {Macrocycle(14), {1}, "fourteen"},
      {Macrocycle(19), {2}, "nineteen"},
      {Macrocycle(20), {3}, "twenty"},
      {Macrocycle(30), {3}, "thirty"},
      {Macrocycle(31), {}, "past the largest ring pattern"},
      {"C1CCCCCCCCCCC1C1CCCCCCCCCCC1", {0}, "two twelve-rings: no system holds 24 atoms"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.smiles);
    SCOPED_TRACE(row.why);
    EXPECT_EQ(RangeBits(Molecule(row.smiles.c_str()), Ranges), row.bits);
  }
}

TEST(ScreenRingSizeRanges, RangesAreClampedToTheRingPatterns) {
  // A range reaching past the largest pattern tries the sizes up to it and stops.
  const std::vector<QZScreenRingSizeRange> open = {{5, 25, UINT32_MAX}, {6, 31, UINT32_MAX}};
  EXPECT_EQ(RangeBits(Molecule(Macrocycle(28).c_str()), open), Bits{5});
  EXPECT_EQ(RangeBits(Molecule(Macrocycle(12).c_str()), {}), Bits{});
}

TEST(ScreenRingSizeRanges, AQueryIsScreenedByItsOwnGraph) {
  EXPECT_EQ(RangeBits(*PreparedQuery("*1************1"), Ranges), Bits{1});
  EXPECT_EQ(RangeBits(*PreparedQuery("[#6]1[#6][#6][#6][#6][#6][#6][#6][#6][#6][#6][#6]1"), Ranges),
            Bits{0});
}

}  // namespace qzscreenringheterobits_test
