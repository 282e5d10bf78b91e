// Screen patterns: single-bit and counted rows, unique-match counting, query-side counting that
// ignores matches over atoms of open element, the remainder tests and the name texts.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::make_unique
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/model/qzqatom.h"                                // for QZChem::QZQAtomBase
#include "chem/model/qzqmol.h"                                 // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                       // for QZChem::QZPerceiveRings
#include "chem/query/qzexpranalysis.h"                         // for QZChem::QZExprDeterminesElement
#include "chem/search/screenbase/qzsubsearchscreen.h"          // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenpattern.h"
#include "chem/search/screencreators/qzscreenpatternnames.h"
#include "chem/search/screencreators/qzscreenremainder.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "chem/smiles/qzsmartsparse.h"                         // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                         // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::Molecule

namespace qzscreenpattern_test {

namespace {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;

// The SMARTS ring can be laid onto cyclohexane in twelve ways, six starting atoms in two
// directions, yet all of them cover the same six atoms, so the count is 1. In CCO the two carbons
// are different atoms and count as 2.
TEST(ScreenPattern, UniqueMatchesCountOnce) {
  const QZScreenPattern ring("*1~*~*~*~*~*~1");
  EXPECT_EQ(ring.CountInMolecule(Molecule("C1CCCCC1")), 1u);
  EXPECT_EQ(QZScreenPattern("[#6]").CountInMolecule(Molecule("CCO")), 2u);
}

// The pattern's bit, 40, lies past the 32 bits the screen still has after a miss, so the first
// match has to enlarge the screen before it can store the bit. A miss must leave the size alone.
TEST(ScreenPattern, SingleBitSetsOnlyOnAMatchAndGrows) {
  const QZScreenPattern oxygen("[#8]", 40);
  QZSubSearchScreen screen;
  EXPECT_FALSE(oxygen.SetBits(screen, Molecule("CCC")));
  EXPECT_EQ(screen.GetSize(), 32u);
  EXPECT_TRUE(oxygen.SetBits(screen, Molecule("CCO")));
  EXPECT_EQ(SetBitsOf(screen), std::vector<uint32_t>{40});
  const QZScreenPattern counted("[#8]");  // bit -1: only counted
  // The return value reports the match, not a change to the screen: it is true here although there
  // is no bit to write, and the bit list stays {40}.
  EXPECT_TRUE(counted.SetBits(screen, Molecule("CCO")));
  EXPECT_EQ(SetBitsOf(screen), std::vector<uint32_t>{40});
}

TEST(ScreenPattern, CountedPatternThresholds) {
  // The pairs are bit, then least count: bit 3 needs one oxygen and bit 5 needs two. CCO has one
  // and gives {3}; OCCO has two and gives {3, 5}.
  const QZMultiScreenPattern oxygens("[#8]", {{3, 1}, {5, 2}});
  QZSubSearchScreen screen;
  EXPECT_FALSE(oxygens.SetBits(screen, Molecule("CCC")));
  EXPECT_TRUE(oxygens.SetBits(screen, Molecule("CCO")));
  EXPECT_EQ(SetBitsOf(screen), std::vector<uint32_t>{3});
  // The screen still holds bit 3 from CCO. The molecules run in order of rising count, because
  // bits stay set and a bit 5 from OCCO would spoil the CCO check if it ran first.
  EXPECT_TRUE(oxygens.SetBits(screen, Molecule("OCCO")));
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{3, 5}));
}

TEST(ScreenPattern, BadSmartsMatchesNothing) {
  // The bracket is left open, so the SMARTS does not parse. Construction still succeeds, and the
  // pattern then behaves as one without matches, even on a molecule full of carbons.
  const QZScreenPattern broken("[#6", 1);
  QZSubSearchScreen screen;
  EXPECT_FALSE(broken.SetBits(screen, Molecule("CCC")));
  EXPECT_EQ(broken.CountInMolecule(Molecule("CCC")), 0u);
}

TEST(ScreenPattern, QuerySideSkipsAtomsOfOpenElement) {
  const QZScreenPattern carbonNitrogen("[#6]~*");
  // The second atom may be carbon or nitrogen. The pattern's * would accept either, so the zero
  // count comes from the query atom's open element and not from a mismatch.
  const auto open = PreparedQuery("C[#6,#7]");
  EXPECT_EQ(carbonNitrogen.CountInQuery(*open), 0u);
  EXPECT_FALSE(carbonNitrogen.MatchesQuery(*open));
  const auto fixed = PreparedQuery("CN");
  EXPECT_EQ(carbonNitrogen.CountInQuery(*fixed), 1u);
  EXPECT_TRUE(carbonNitrogen.MatchesQuery(*fixed));
}

// Generic pattern: any atom bonded to carbon; the common list names nitrogens, the uncommon list
// oxygens, so what is left is the other atoms.
struct RemainderRow {
  const char* smiles;
  std::vector<uint32_t> bits;  // 1 uncommon, 2 rare
};

class ScreenRemainder : public testing::TestWithParam<RemainderRow> {};

TEST_P(ScreenRemainder, SetsTheBitsOfWhatNoListAccountsFor) {
  // Matches an atom of any element but carbon and hydrogen; its neighbours play no part.
  const QZScreenPattern generic("[!#6;!#1]");
  QZScreenPatternList common;
  QZScreenAppendCountPatterns(common, {"[#7]"});
  QZScreenPatternList uncommon;
  QZScreenAppendCountPatterns(uncommon, {"[#8]"});
  QZSubSearchScreen screen;
  // Bit 1 reports what is left of the generic count after the common list, bit 2 what is left
  // after the uncommon list as well. NCCO: 2 - 1 = 1 sets bit 1, then 1 - 1 = 0 leaves bit 2
  // clear. NCCS: 2 - 1 = 1, then 1 - 0 = 1, so both are set.
  QZScreenRemainderTest(screen, QZScreenSide::Molecule(Molecule(GetParam().smiles)), generic, 1,
                        common, 2, uncommon);
  EXPECT_EQ(SetBitsOf(screen), GetParam().bits) << GetParam().smiles;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenRemainder,
                         testing::Values(RemainderRow{"CCC", {}},       // c = 0
                                         RemainderRow{"NCCN", {}},      // all common
                                         RemainderRow{"NCCO", {1}},     // the last is uncommon
                                         RemainderRow{"NCCS", {1, 2}},  // one of no listed kind
                                         RemainderRow{"SCCS", {1, 2}}));

TEST(ScreenRemainder, QueryRemainderCountsOnlyFixedElements) {
  const QZScreenPattern generic("[!#6;!#1]");
  QZScreenPatternList common;
  QZScreenAppendCountPatterns(common, {"[#7]"});
  const QZScreenPatternList uncommon;
  QZSubSearchScreen screen;
  // Nitrogen and oxygen would both fit the generic pattern, but the element is not fixed, so the
  // atom is not counted and no remainder arises. The temporary query lives until the full
  // expression ends, which covers the call.
  QZScreenRemainderTest(screen, QZScreenSide::Query(*PreparedQuery("C[#7,#8]")), generic, 1, common,
                        2, uncommon);
  EXPECT_TRUE(SetBitsOf(screen).empty());
  // Sulfur is fixed and in neither list, so the remainder is 1 after both and sets both bits. The
  // empty uncommon list takes nothing away.
  QZScreenRemainderTest(screen, QZScreenSide::Query(*PreparedQuery("CS")), generic, 1, common, 2,
                        uncommon);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{1, 2}));
}

TEST(ScreenRemainder, TotalRemainder) {
  QZScreenPatternList list;
  QZScreenAppendCountPatterns(list, {"[#7]", "[#8]"});
  QZSubSearchScreen screen;
  const QZGraphMolecule mol = Molecule("NCO");
  const QZScreenSide side = QZScreenSide::Molecule(mol);
  // The numbers are the bit, then the total to account for, which the test supplies by hand. The
  // list finds one nitrogen and one oxygen: 2 - 2 = 0 leaves bit 1 clear, while 3 - 2 = 1 in the
  // next call sets bit 2.
  QZScreenTotalRemainderTest(screen, side, 1, 2, list);  // 2 of 2 accounted for
  QZScreenTotalRemainderTest(screen, side, 2, 3, list);
  EXPECT_EQ(SetBitsOf(screen), std::vector<uint32_t>{2});
  QZSubSearchScreen query;
  // An atom of open element.
  QZScreenTotalRemainderTest(query, QZScreenSide::Query(*PreparedQuery("N*")), 1, 5, list);
  // Both atoms have fixed elements and the list accounts for one of the 5, so bit 2 is set. The
  // same total with an open atom set nothing in the call before.
  QZScreenTotalRemainderTest(query, QZScreenSide::Query(*PreparedQuery("NC")), 2, 5, list);
  EXPECT_EQ(SetBitsOf(query), std::vector<uint32_t>{2});
}

TEST(ScreenPatternNames, DisplayNames) {
  // Atoms given by element number alone become symbols, also inside a list, and lose their
  // brackets when there is one element. An atom with a further condition, such as ring membership
  // or a charge, keeps its text unchanged.
  const char* const rows[][2] = {{"[#6]1~[#6]~[#7]~1", "C1~C~N~1"},
                                 {"[#17]", "Cl"},
                                 {"[#9,#17,#35,#53]", "[F,Cl,Br,I]"},
                                 {"[#6;R]", "[#6;R]"},
                                 {"[#7+]", "[#7+]"},
                                 {"[#8][#15]([#16])[#35]", "OP(S)Br"}};
  for (const auto& row : rows) EXPECT_EQ(QZScreenPatternDisplayName(row[0]), row[1]) << row[0];
}

TEST(ScreenPatternNames, NearAtomNames) {
  // The arguments are the neighbour count, the radius and the number of such atoms, which is
  // printed as (2X) and is written out even when it is 1.
  EXPECT_EQ(QZScreenMinNeighborsName(4, 1, 2), "4 min neighbors (radius 1) (2X)");
  EXPECT_EQ(QZScreenMinNeighborsName(9, 2, 1), "9 min neighbors (radius 2) (1X)");
}

}  // namespace

}  // namespace qzscreenpattern_test
