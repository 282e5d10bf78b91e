// The ring routines the MDL and SMARTS creators share: rings of three and four atoms (with their
// element paths and uncommon bit) and the large-ring ranges, on molecules prepared as targets and
// on prepared queries, and the soundness of their query side.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzsubsearchscreen.h"       // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenringsizebits.h"  // for QZChem::QZScreenSetSmallRingBits, QZScreenSetLargeRingBits
#include "chem/search/screencreators/qzscreenside.h"        // for QZChem::QZScreenSide
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreensmallrings_test {

using namespace QZChem;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using Bits = std::vector<uint32_t>;

// The slots both creators give these features (six from 47 for three atoms, six from 53 for
// four), used as the bits themselves.
int32_t SlotAsBit(uint32_t slot) { return static_cast<int32_t>(slot); }
// Three-rings take slots 47 to 52 and four-rings 53 to 58. The two blocks do not overlap, so both
// sizes can be written to one screen. Sizes other than 3 and 4 are not told apart here.
uint32_t FirstSlot(uint32_t size) { return size == 3 ? 47 : 53; }

// The rings that count as common for a size; a ring outside its list can set the uncommon bit, the
// last slot of the block. Each list is built on the first call and kept in a static, so the
// returned reference stays valid for later calls.
const QZScreenPatternList& Common(uint32_t size) {
  static const QZScreenPatternList three = [] {
    QZScreenPatternList list;
    QZScreenAppendCountPatterns(
        list, {"[#6]1~[#6]~[#6]~1", "[#7]1~[#6]~[#6]~1", "[#8]1~[#6]~[#6]~1"});
    return list;
  }();
  static const QZScreenPatternList four = [] {
    QZScreenPatternList list;
    QZScreenAppendCountPatterns(list, {"[#6]1~[#6]~[#6]~[#6]~1", "[#7]1~[#6]~[#6]~[#6]~1",
                                       "[#8]1~[#6]~[#6]~[#6]~1"});
    return list;
  }();
  return size == 3 ? three : four;
}

// Both sizes' bits.
Bits MoleculeBits(const std::string& smiles) {
  const auto mol = QZScreenSoundness::Detail::PreparedMolecule(smiles);
  EXPECT_TRUE(mol) << smiles;
  QZSubSearchScreen screen;
  // EXPECT_TRUE records a failure but does not stop the function, so this return is needed before
  // the pointer is dereferenced. ASSERT_TRUE cannot be used in a function that returns a value.
  if (!mol) return {};
  for (uint32_t size : {3u, 4u}) {
    QZScreenSetSmallRingBits(screen, QZScreenSide::Molecule(*mol), size, SlotAsBit,
                             FirstSlot(size), Common(size));
  }
  return SetBitsOf(screen);
}

Bits QueryBits(const char* smarts) {
  // The query is kept in a named variable because both passes of the loop below read it.
  const auto query = PreparedQuery(smarts);
  QZSubSearchScreen screen;
  for (uint32_t size : {3u, 4u}) {
    QZScreenSetSmallRingBits(screen, QZScreenSide::Query(*query), size, SlotAsBit,
                             FirstSlot(size), Common(size));
  }
  return SetBitsOf(screen);
}

// The bits are compared as a vector, so they are written in the ascending order in which the
// screen's bits are listed.
struct Row {
  const char* text;
  Bits bits;
  const char* why;
};

// Within a block of six, the rows show the offsets: 0 for a ring of the size, 1 for a hetero atom
// in it, 2 for the all-carbon ring, 3 for one oxygen, 4 for one nitrogen, 5 for a ring that is not
// common. Oxetane thus sets 53, 53 + 1 and 53 + 3 = 56. The oxygen slot comes before the nitrogen
// slot, unlike the order of the pattern lists.
TEST(ScreenSmallRings, Molecules) {
  const Row rows[] = {
      {"CCC", {}, "no ring"},
      {"C1CCCCC1", {}, "a six-ring only"},
      {"C1CC1", {47, 49}, "cyclopropane"},
      {"C1CO1", {47, 48, 50}, "oxirane: its oxygen ring is common"},
      {"C1CN1", {47, 48, 51}, "aziridine"},
      {"C1CS1", {47, 48, 52}, "thiirane: no common three-ring holds sulfur"},
      {"C1OO1", {47, 48, 52}, "two oxygens follow no path and no common ring"},
      {"C1CC1C1CO1", {47, 48, 49, 50}, "two rings, both common"},
      {"C1CCC1", {53, 55}, "cyclobutane"},
      {"C1COC1", {53, 54, 56}, "oxetane"},
      {"C1CNC1", {53, 54, 57}, "azetidine"},
      {"C1CSC1", {53, 54, 58}, "thietane"},
      {"C12CC1C2", {47, 49, 53, 55}, "bicyclobutane: two three-rings, one four-cycle"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(MoleculeBits(row.text), row.bits) << row.text;
  }
}

// A query bit that some hit lacks would screen that hit out, while a bit left out only makes the
// screen weaker. So [#7,#8] asks for the hetero bit 48, true of both choices, but for neither 50
// nor 51. The last row asks for 47 alone although both alternatives are all-carbon rings, which is
// allowed.
TEST(ScreenSmallRings, QueriesAskOnlyForWhatTheyFix) {
  const Row rows[] = {
      {"[#6]1[#6][#8]1", {47, 48, 50}, "oxirane as written"},
      {"[#6]1[#6][#16]1", {47, 48, 52}, "thiirane: every element fixed, none common"},
      {"*1**1", {47}, "any atoms: a ring, and nothing told of its atoms"},
      {"[#6]1[#6][#7,#8]1", {47, 48}, "an N-or-O atom is hetero; open, so no uncommon bit"},
      {"*1*[#16]1", {47, 48}, "an any atom keeps the uncommon bit off"},
      {"[#6]1[#6][#6][#8]1", {53, 54, 56}, "oxetane as written"},
      {"[$(C1CC1),$(C1CCC1)]", {}, "a three- or a four-ring: neither is certain"},
      {"[$(C1CC1),$(C1CC1C)]", {47}, "a three-ring in both alternatives"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_EQ(QueryBits(row.text), row.bits) << row.text;
  }
}

// Both ends are included, and each bit becomes a 0 or a 1 at position bit - first. The query and
// molecule sides must use the same range, or their values would not line up.
std::vector<uint32_t> ValuesOf(const QZSubSearchScreen& screen, uint32_t first, uint32_t last) {
  std::vector<uint32_t> values;
  for (uint32_t bit = first; bit <= last; ++bit) values.push_back(screen.IsBitSet(bit));
  return values;
}

void ExpectSound(const QZScreenSoundness::Feature& feature, uint32_t minimumNonZero) {
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), {});
  // Without a minimum, a query side that set no bits at all would pass, since it could never ask
  // for something a hit lacks.
  EXPECT_GT(report.nonZeroQueryValues, minimumNonZero);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

TEST(ScreenSmallRings, QueryBitsAreBitsOfEveryHit) {
  QZScreenSoundness::Feature feature;
  // The query and molecule lambdas differ only in the side they build. Size, slots and common
  // lists have to match, because the check compares the values position by position.
  feature.querySide = [](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    for (uint32_t size : {3u, 4u}) {
      QZScreenSetSmallRingBits(screen, QZScreenSide::Query(query), size, SlotAsBit,
                               FirstSlot(size), Common(size));
    }
    // Bits 47 to 58 are both blocks of six, giving twelve values.
    return ValuesOf(screen, 47, 58);
  };
  feature.moleculeSide = [](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    for (uint32_t size : {3u, 4u}) {
      QZScreenSetSmallRingBits(screen, QZScreenSide::Molecule(molecule), size, SlotAsBit,
                               FirstSlot(size), Common(size));
    }
    return ValuesOf(screen, 47, 58);
  };
  ExpectSound(feature, 5);
}

// Bit i for the i-th range: 10-12, 13-15, 16-19, 20-24, 25-30.
const std::vector<int32_t> RangeBits = {0, 1, 2, 3, 4};

// The first atom is already in the string, so the loop adds size - 1 more and the final digit
// closes the ring: size 9 gives C1, eight further carbons and 1.
std::string Macrocycle(uint32_t size) {
  std::string smiles = "C1";
  for (uint32_t atom = 1; atom < size; ++atom) smiles += "C";
  return smiles + "1";
}

// Prepared queries are passed here as well as molecules, since the large-ring routine takes either
// through the same base type.
Bits LargeRingBits(const QZMolBase& structure) {
  QZSubSearchScreen screen;
  QZScreenSetLargeRingBits(screen, structure, RangeBits);
  return SetBitsOf(screen);
}

// The sizes sit at the edges of the ranges: 9 and 31 lie just outside, 12, 19, 24 and 30 are upper
// ends and 25 is a lower end. The second row's ten ring atoms belong to two separate five-rings.
// Naphthalene has rings of six, but the cycle round both of them has ten atoms and sets bit 0.
TEST(ScreenLargeRings, RangesOfRingSizes) {
  const struct {
    std::string smiles;
    Bits bits;
    const char* why;
  } rows[] = {
      {Macrocycle(9), {}, "nine ring atoms are too few for any range"},
      {"C1CCCC1CCC1CCCC1", {}, "ten ring atoms, yet no ring system of ten"},
      {"c1ccc2ccccc2c1", {0}, "naphthalene's outer ten-cycle"},
      {Macrocycle(12), {0}, "a twelve-membered macrocycle"},
      {Macrocycle(14), {1}, "fourteen"},
      {Macrocycle(19), {2}, "nineteen"},
      {Macrocycle(24), {3}, "twenty-four"},
      {Macrocycle(25), {4}, "twenty-five"},
      {Macrocycle(30), {4}, "thirty"},
      {Macrocycle(31), {}, "past the largest ring pattern"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    const auto mol = QZScreenSoundness::Detail::PreparedMolecule(row.smiles);
    ASSERT_TRUE(mol) << row.smiles;
    EXPECT_EQ(LargeRingBits(*mol), row.bits) << row.smiles;
  }
}

// Only the size of the cycle counts, so a ring of any atoms is enough: the first query falls into
// the range 10-12, the second has fewer than ten atoms.
TEST(ScreenLargeRings, QueriesUseTheirOwnGraph) {
  EXPECT_EQ(LargeRingBits(*PreparedQuery("*1**********1")), Bits{0});
  EXPECT_EQ(LargeRingBits(*PreparedQuery("*1*******1")), Bits{});
  // Entries past the five ranges set nothing; fewer bits leave the later ranges out.
  QZSubSearchScreen screen;
  const auto query = PreparedQuery("[#6]1[#6][#6][#6][#6][#6][#6][#6][#6][#6][#6][#6][#6][#6]1");
  // The query's ring falls into 13-15, the range at index 1. This list has an entry for index 0
  // only, so there is no bit to set.
  QZScreenSetLargeRingBits(screen, *query, {7});
  EXPECT_EQ(SetBitsOf(screen), Bits{});
  // Now index 1 holds bit 8, which is the one set. The sixth entry, 12, belongs to no range.
  QZScreenSetLargeRingBits(screen, *query, {7, 8, 9, 10, 11, 12});
  EXPECT_EQ(SetBitsOf(screen), Bits{8});
}

TEST(ScreenLargeRings, QueryBitsAreBitsOfEveryHit) {
  QZScreenSoundness::Feature feature;
  feature.querySide = [](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    QZScreenSetLargeRingBits(screen, query, RangeBits);
    // Bits 0 to 4 are the five entries of RangeBits, one value for each range.
    return ValuesOf(screen, 0, 4);
  };
  feature.moleculeSide = [](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    QZScreenSetLargeRingBits(screen, molecule, RangeBits);
    return ValuesOf(screen, 0, 4);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), {});
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

}  // namespace qzscreensmallrings_test
