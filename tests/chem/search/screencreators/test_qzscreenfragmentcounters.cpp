// Largest fragments, ring systems, atoms near non-carbon or ring atoms and the neighbourhood
// histogram, on molecules and on queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chem/search/screencreators/qzscreenfragmentcounters.h"
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "foundation/qzfunctors.h"
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreenfragmentcounters_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;

// Checks fragment, ring system and neighbourhood counters against values worked out by hand, on
// parsed molecules and on prepared queries. Each table row pairs a text with a callable that
// parses it and returns one number, so a single loop can run free functions and side methods
// alike. The query cases pin down that an atom or bond left open adds to a count only when every
// reading of it would. The last test compares each fragment size with and without an open memo
// instead of with a fixed number.
struct Row {
  const char* text;
  std::string what;
  // Type-erased because the rows hold closures of three different lambda types.
  std::function<uint32_t(const char*)> count;
  uint32_t expected;
};

// The parsed molecule is a temporary that lives until the return expression is done, so the
// counter may read it by reference; only the number leaves.
uint32_t OnMolecule(const char* smiles, uint32_t (*count)(const QZMolBase&)) {
  return count(Molecule(smiles));
}
using SideCount = uint32_t (QZScreenSide::*)() const;

TEST(ScreenFragmentCounters, LargestFragmentsAndRingSystems) {
  // The returned closure captures the function pointer by value, since it is called long after
  // this parameter is gone.
  auto mol = [](uint32_t (*count)(const QZMolBase&)) {
    return [count](const char* text) { return OnMolecule(text, count); };
  };
  auto molSide = [](SideCount count) {
    // Molecule and side are both temporaries of one full expression, so the molecule outlives the
    // call that counts on it. Splitting this into statements would need a named molecule.
    return [count](const char* text) { return (QZScreenSide::Molecule(Molecule(text)).*count)(); };
  };
  auto querySide = [](SideCount count) {
    return [count](const char* text) { return (QZScreenSide::Query(*PreparedQuery(text)).*count)(); };
  };
  // Saturated fragments are cut at bonds that are not single, not at unsaturated atoms: CC=CCCC
  // falls into 2 and 4 carbons, giving 4, and CC(=O)O keeps two carbons and the hydroxyl oxygen,
  // giving 3. In the query cC the unwritten bond may be aromatic, so nothing is surely joined by a
  // single bond and the count is 0, not 1.
  const std::vector<Row> rows = {
      {"CCCCCC", "carbon", molSide(&QZScreenSide::LargestCarbonFragment), 6},
      {"CCCCCC", "saturated carbon", molSide(&QZScreenSide::LargestSaturatedCarbonFragment), 6},
      {"CCCCCC", "ring carbon", molSide(&QZScreenSide::LargestRingCarbonFragment), 0},
      {"CCO", "carbon", molSide(&QZScreenSide::LargestCarbonFragment), 2},
      {"CCO", "saturated", molSide(&QZScreenSide::LargestSaturatedFragment), 3},
      {"CC(=O)O", "saturated: the carbonyl oxygen stands alone", molSide(&QZScreenSide::LargestSaturatedFragment), 3},
      {"CC=CCCC", "saturated carbon", molSide(&QZScreenSide::LargestSaturatedCarbonFragment), 4},
      {"C1CCCC1CCC", "ring carbon", molSide(&QZScreenSide::LargestRingCarbonFragment), 5},
      {"c1ccccc1-c1ccccc1", "ring system of biphenyl", mol(QZScreenLargestRingSystemSize), 6},
      {"c1ccc2ccccc2c1", "ring system of naphthalene", mol(QZScreenLargestRingSystemSize), 10},
      {"CCCC", "no ring system", mol(QZScreenLargestRingSystemSize), 0},
      {"CCN", "query carbon", querySide(&QZScreenSide::LargestCarbonFragment), 2},
      {"C[C,N]C", "an open element breaks the fragment", querySide(&QZScreenSide::LargestCarbonFragment), 1},
      {"NO", "no carbon", querySide(&QZScreenSide::LargestCarbonFragment), 0},
      {"C1CCCC1C", "query ring carbon", querySide(&QZScreenSide::LargestRingCarbonFragment), 5},
      {"C-C=C-C", "query saturated carbon", querySide(&QZScreenSide::LargestSaturatedCarbonFragment), 2},
      // A bond written without a symbol is single between aliphatic atoms only.
      {"CC", "default bond between aliphatic atoms", querySide(&QZScreenSide::LargestSaturatedFragment), 2},
      {"cC", "default bond beside an aromatic atom", querySide(&QZScreenSide::LargestSaturatedFragment), 0},
      {"c-C", "explicit single bond", querySide(&QZScreenSide::LargestSaturatedFragment), 2},
      {"CC(=O)O", "query saturated", querySide(&QZScreenSide::LargestSaturatedFragment), 3},
      {"C1CCC2CCCCC2C1", "ring system of decalin", mol(QZScreenLargestRingSystemSize), 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + ": " + row.what);
    EXPECT_EQ(row.count(row.text), row.expected);
  }
  // Rings of 3 and 4 atoms separated by a chain carbon stay two systems, so the larger one counts,
  // not their sum of 7.
  EXPECT_EQ(QZScreenLargestRingSystemSize(*PreparedQuery("C1CC1CC1CCC1")), 4u);
}

// The flood needs no recursion: a chain far longer than any call stack could follow.
TEST(ScreenFragmentCounters, LongChains) {
  const std::string chain(20000, 'C');
  EXPECT_EQ(QZScreenSide::Molecule(Molecule(chain.c_str())).LargestCarbonFragment(), 20000u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery(chain.c_str())).LargestCarbonFragment(), 20000u);
}

// Atoms with at least k non-carbon atoms within n bonds, counted as the creators count them.
uint32_t AtomsNearNonCarbon(const QZScreenSide& side, uint32_t k, uint32_t n) {
  // The side yields one number per atom, and the atoms whose number reaches k are then counted.
  return QZScreenCountAtLeast(side.NonCarbonNearEachAtom(n), k);
}

TEST(ScreenFragmentCounters, AtomsNearNonCarbonAndRingAtoms) {
  const QZGraphMolecule ethanol = Molecule("CCO");
  // Within one bond only the middle carbon sees the oxygen; within two bonds both carbons do. The
  // oxygen does not count itself, so a radius of 0 finds nothing.
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Molecule(ethanol), 1, 1), 1u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Molecule(ethanol), 2, 1), 0u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Molecule(ethanol), 1, 2), 2u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Molecule(ethanol), 1, 0), 0u);
  // Explicit hydrogens are non-carbon atoms: the CH2, the O (beside H) and the H (beside O).
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Molecule(Molecule("CCO[H]")), 1, 1), 3u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Molecule(Molecule("OC(N)Cl")), 3, 1), 1u);

  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Query(*PreparedQuery("CCO")), 1, 1), 1u);
  // The element is open, but neither alternative is carbon, so the neighbour surely counts. With
  // [C,N] or * below it could be carbon, and the count must stay 0.
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Query(*PreparedQuery("C[N,O]")), 1, 1),
            1u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Query(*PreparedQuery("C[F,Cl]")), 1, 1),
            1u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Query(*PreparedQuery("C[C,N]")), 1, 1),
            0u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Query(*PreparedQuery("C*")), 1, 1), 0u);
  EXPECT_EQ(AtomsNearNonCarbon(QZScreenSide::Query(*PreparedQuery("OC(N)Cl")), 3, 1),
            1u);

  const QZGraphMolecule aniline = Molecule("Nc1ccccc1");
  EXPECT_EQ(QZScreenSide::Molecule(aniline).ElementNearRingAtoms(7, 1, 1), 1u);
  // The nitrogen reaches the carbon it is bonded to and the two beside that one within two bonds:
  // 3 ring atoms, so a threshold of 3 holds and 4 fails.
  EXPECT_EQ(QZScreenSide::Molecule(aniline).ElementNearRingAtoms(7, 3, 2), 1u);
  EXPECT_EQ(QZScreenSide::Molecule(aniline).ElementNearRingAtoms(7, 4, 2), 0u);
  EXPECT_EQ(QZScreenSide::Molecule(aniline).ElementNearRingAtoms(7, 1, 0), 0u);
  // A threshold of 0 is met by any atom of the element, but there is no oxygen here to meet it.
  EXPECT_EQ(QZScreenSide::Molecule(aniline).ElementNearRingAtoms(8, 0, 1), 0u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("Nc1ccccc1")).ElementNearRingAtoms(7, 3, 2), 1u);
  EXPECT_EQ(QZScreenSide::Query(*PreparedQuery("NCC")).ElementNearRingAtoms(7, 1, 2), 0u);
}

TEST(ScreenFragmentCounters, NeighbourhoodHistogram) {
  const QZSystem::QZIsTrue<QZAtomBase> every;
  // Filled beforehand to show that the call discards old entries rather than adding to them.
  QZScreenHistogram histogram{{7, 7}};
  EXPECT_EQ(QZScreenNearAtomHistogram(Molecule("CC"), histogram, 2, every), 1u);
  EXPECT_EQ(histogram, (QZScreenHistogram{{1, 2}}));
  // Keys are numbers of other atoms within the radius, values the atoms having that number. In a
  // four-atom chain with radius 2 the ends see 2 atoms and the inner ones 3, which makes two
  // entries, the number returned.
  EXPECT_EQ(QZScreenNearAtomHistogram(Molecule("CCCC"), histogram, 2, every), 2u);
  EXPECT_EQ(histogram, (QZScreenHistogram{{2, 2}, {3, 2}}));
  // With radius 0 no atom sees another, yet all three are still recorded under key 0.
  EXPECT_EQ(QZScreenNearAtomHistogram(Molecule("CCC"), histogram, 0, every), 1u);
  EXPECT_EQ(histogram, (QZScreenHistogram{{0, 3}}));
  EXPECT_EQ(QZScreenNearAtomHistogram(*PreparedQuery("CC"), histogram, 2, every), 1u);
  EXPECT_EQ(histogram, (QZScreenHistogram{{1, 2}}));
}

// With a screen memo open the largest fragments are read off its flat graph; they must be the
// fragments the model's own walk finds, aromatic and charged atoms, rings and salts included.
TEST(ScreenFragmentCounters, LargestFragmentsAlikeWithAMemoOpen) {
  std::vector<std::string> smiles = QZScreenSoundness::Corpus(10);
  smiles.insert(smiles.end(), {"C1CC2CCC1C2.CCCC", "c1ccc2ccccc2c1CC=CC", "[Na+].[O-]C(=O)CCCC",
                               "OCC(O)C(O)C(O)C(O)CO", "C1CCCCCCCCCCCCCCCCCCCC1"});
  for (const std::string& text : smiles) {
    const auto mol = QZScreenFragments::PreparedMolecule(text);
    if (!mol) continue;
    for (SideCount largest :
         {&QZScreenSide::LargestCarbonFragment, &QZScreenSide::LargestRingCarbonFragment,
          &QZScreenSide::LargestSaturatedCarbonFragment, &QZScreenSide::LargestSaturatedFragment}) {
      SCOPED_TRACE(text);
      // Must be taken before the memo opens, or both results would come from the memo and the
      // comparison would prove nothing.
      const uint32_t walked = (QZScreenSide::Molecule(*mol).*largest)();
      // Lives to the end of this loop pass, so the next counter's first call again runs without a
      // memo.
      const QZScreenMoleculeMemo memo(*mol);
      EXPECT_EQ((QZScreenSide::Molecule(*mol).*largest)(), walked);
    }
  }
}

}  // namespace qzscreenfragmentcounters_test
