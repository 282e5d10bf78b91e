// The screen setters: every threshold reached sets its bit, and each setter sets its bit for a
// molecule and a query that have the feature and not for ones that lack it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chem/search/screenbase/qzscreenbits.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/qzscreensetters.h"
#include "foundation/qzbitvector.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreensetters_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;
using QZSystem::QZBitVector;

// One bit (3) at threshold 1.
const QZScreenSetterRecords OneBit = {{3, 1, "feature"}};

// The set is indexed by atomic number, so the default size of 119 holds elements 0 to 118. A
// smaller size makes a set that ends before some elements: size 7 has room for 0 to 6 only.
QZBitVector Elements(std::initializer_list<uint32_t> elements, uint32_t size = 119) {
  QZBitVector set;
  set.Resize(size);
  for (uint32_t element : elements) set.SetBit(element);
  return set;
}

// Each call starts from an empty screen, so the returned list holds the bits of this one molecule.
// The count that Run returns is dropped here; the tests that check counts call Run or Count
// themselves.
std::vector<uint32_t> MoleculeBits(const QZScreenSideSetter& setter, const char* smiles) {
  QZSubSearchScreen screen;
  setter.Run(QZScreenSide::Molecule(Molecule(smiles)), screen);
  return SetBitsOf(screen);
}

std::vector<uint32_t> QueryBits(const QZScreenSideSetter& setter, const char* smarts) {
  QZSubSearchScreen screen;
  // What PreparedQuery returns is a temporary that lives until the end of the full expression, so
  // building the side and running the setter have to stay in one statement.
  setter.Run(QZScreenSide::Query(*PreparedQuery(smarts)), screen);
  return SetBitsOf(screen);
}

TEST(ScreenSetters, ThresholdsSetTheirBits) {
  // Each record holds a bit, the count from which it is set, and a name. With 7 as the argument
  // the setter counts nitrogens: NCCN has two, which reaches the thresholds of bits 10 and 11 but
  // not that of bit 12. The last record's threshold is reached as well, yet QZScreenNoBit must add
  // nothing to the screen.
  const auto setter = QZScreenMakeSideSetter(
      {{10, 1, "N1"}, {11, 2, "N2"}, {12, 3, "N3"}, {QZScreenNoBit, 1, "full"}},
      &QZScreenSide::Element, 7);
  QZSubSearchScreen screen;
  // Run returns the count it compared with the thresholds, here the two nitrogens, and not the
  // number of bits it set.
  EXPECT_EQ(setter->Run(QZScreenSide::Molecule(Molecule("NCCN")), screen), 2u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 11}));
  EXPECT_GE(screen.GetSize(), 12u);  // grown to hold the highest bit set
  // Bits are only ever added.
  EXPECT_EQ(setter->Run(QZScreenSide::Molecule(Molecule("CC")), screen), 0u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 11}));
  // A query goes into the same screen as the molecules before it. Its three nitrogens reach all
  // three thresholds, and only bit 12 is new.
  EXPECT_EQ(setter->Run(QZScreenSide::Query(*PreparedQuery("NNN")), screen), 3u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 11, 12}));

  // With no records there is no threshold to reach, but the feature is still counted and returned.
  const auto silent = QZScreenMakeSideSetter({}, &QZScreenSide::Element, 7);
  QZSubSearchScreen untouched;
  EXPECT_EQ(silent->Run(QZScreenSide::Molecule(Molecule("NCCN")), untouched), 2u);
  EXPECT_TRUE(SetBitsOf(untouched).empty());

  // A threshold of 0 is reached by a count of 0, so bit 0 is set even for ethane, which has no
  // nitrogen.
  const auto always = QZScreenMakeSideSetter({{0, 0, "any"}}, &QZScreenSide::Element, 7);
  EXPECT_EQ(MoleculeBits(*always, "CC"), (std::vector<uint32_t>{0}));
}

// One feature with a SMILES and a SMARTS that have it and one of each that lack it. The setter is
// held as a factory, so it is built only when its row is run.
struct SetterRow {
  std::string name;
  std::function<std::unique_ptr<QZScreenSideSetter>()> make;
  const char* hasMolecule;
  const char* lacksMolecule;
  const char* hasQuery;
  const char* lacksQuery;
};

template <class Count, class... Args>
std::function<std::unique_ptr<QZScreenSideSetter>()> Make(Count count, Args... args) {
  // The capture is by value, so the returned function owns the member pointer and its arguments,
  // element sets included, and stays valid after Make returns. Each call builds a new setter.
  return [=] { return QZScreenMakeSideSetter(OneBit, count, args...); };
}

// Molecules show what they contain, while a query may ask for a bit only if its text fixes the
// feature for every hit. Several of the lacking queries therefore allow the feature without
// demanding it: C[N,O] also matches methanol, C~N also matches a single bond, and [N,O;+] fixes
// the charge but not the element.
TEST(ScreenSetters, EachSetterOnAMoleculeAndAQuery) {
  const QZBitVector no = Elements({7, 8});
  // A few rows turn on a sum. For four connections, C[NH3+] has one carbon and three hydrogens on
  // its nitrogen. For a heavy valence of 4, the query C=C(C)C reaches it with bond orders 2 + 1 +
  // 1 at the middle carbon, while CC(C)C stops at 3.
  const std::vector<SetterRow> rows = {
      {"element", Make(&QZScreenSide::Element, 7u), "CN", "CO", "CN", "C[N,O]"},
      {"aromatic element", Make(&QZScreenSide::AromaticElement, 7u), "c1ccncc1", "CN", "n", "N"},
      {"aliphatic element", Make(&QZScreenSide::AliphaticElement, 7u), "CN", "c1ccncc1", "N", "[#7]"},
      {"ring element", Make(&QZScreenSide::RingElement, 8u), "C1CCOC1", "CCO", "C1COC1", "CO"},
      {"element set", Make(&QZScreenSide::ElementSet, no), "CO", "CS", "[N,O]", "[N,S]"},
      {"halide", Make(&QZScreenSide::Halides), "CBr", "CS", "[Cl,Br]", "[Cl,S]"},
      {"charge", Make(&QZScreenSide::ChargedAtoms, 1, 7u), "C[NH3+]", "CC(=O)[O-]", "[N+]", "[N,O;+]"},
      {"charge of any element", Make(&QZScreenSide::ChargedAtoms, -1, 0u), "CC(=O)[O-]", "C[NH3+]", "[*-]", "[N+]"},
      {"any charge", Make(&QZScreenSide::AnyChargedAtoms), "C[NH3+]", "CN", "[O-]", "[O]"},
      {"triple bond", Make(&QZScreenSide::TripleBonds), "CC#N", "CC=N", "C#N", "C~N"},
      {"aliphatic bond", Make(&QZScreenSide::AliphaticBonds, 2u, 6u, 8u), "CC=O", "c1ccccc1O", "C=O", "C~O"},
      {"any non-aromatic bond", Make(&QZScreenSide::AliphaticBonds, 0u, 0u, 0u), "c1ccccc1C", "c1ccccc1", "C-C", "cc"},
      {"chain bond", Make(&QZScreenSide::ChainBonds, 1u, 6u, 7u), "CN", "C1CCNC1", "C-!@N", "C-N"},
      {"bond order element", Make(&QZScreenSide::ElementBondOrder, 6u, 2u, 2u), "C=C=C", "C=CC=C", "C=C=C", "C=CC=C"},
      {"bond order element set", Make(&QZScreenSide::ElementSetBondOrder, no, 2u, 1u), "CC=O", "CCO", "C=[N,O]", "C=[C,O]"},
      {"adjacent elements", Make(&QZScreenSide::AdjacentElementPairs, no, no), "NO", "NCO", "NO", "N*"},
      {"exo element set", Make(&QZScreenSide::ElementSetOnRingAtom, no, 2u), "O=C1CCCCC1", "O=CC1CCCCC1", "O=C1CCCCC1", "[O,S]=C1CCCCC1"},
      {"connections", Make(&QZScreenSide::ElementConnections, 7u, 4u), "C[NH3+]", "CN", "[NX4]", "[N]"},
      {"degree", Make(&QZScreenSide::ElementDegree, 7u, 3u), "CN(C)C", "CNC", "[ND3]", "[ND2]"},
      {"hydrogen count", Make(&QZScreenSide::ElementHCount, 8u, 1u), "CO", "COC", "[OH]", "[OH0]"},
      {"heavy valence", Make(&QZScreenSide::ElementMinHvyValence, 6u, 4u), "CC(C)(C)C", "CC(C)C", "C=C(C)C", "CC(C)C"},
      {"heavy valence of a set", Make(&QZScreenSide::ElementSetMinHvyValence, no, 2u), "CNC", "CN", "C[N,O]C", "C[N,O]"},
  };
  // The whole list of set bits is compared, so a stray bit fails a row just as a missing one does.
  const std::vector<uint32_t> set = {3};
  const std::vector<uint32_t> none;
  for (const SetterRow& row : rows) {
    SCOPED_TRACE(row.name);
    // One setter serves all four structures of the row, each with its own screen, so a bit from
    // the molecule that has the feature cannot show up in the result of the one that lacks it.
    const auto setter = row.make();
    EXPECT_EQ(MoleculeBits(*setter, row.hasMolecule), set) << row.hasMolecule;
    EXPECT_EQ(MoleculeBits(*setter, row.lacksMolecule), none) << row.lacksMolecule;
    EXPECT_EQ(QueryBits(*setter, row.hasQuery), set) << row.hasQuery;
    EXPECT_EQ(QueryBits(*setter, row.lacksQuery), none) << row.lacksQuery;
  }
}

TEST(ScreenSetters, ElementSetsAndWildcards) {
  // Element 7 lies past a set of seven bits.
  const auto shortSet =
      QZScreenMakeSideSetter(OneBit, &QZScreenSide::ElementSet, Elements({6}, 7));
  // The set ends at element 6, so nitrogen must be taken as not in it rather than read past the
  // end. Only the carbon is counted.
  EXPECT_EQ(shortSet->Count(QZScreenSide::Molecule(Molecule("CN"))), 1u);
  // The setter keeps its own copy of the set.
  QZBitVector nitrogen = Elements({7});
  const auto copied = QZScreenMakeSideSetter(OneBit, &QZScreenSide::ElementSet, nitrogen);
  // The bit is cleared after the setter was made. A setter that still looked at this vector would
  // now count 0 instead of 1.
  nitrogen.ClearBit(7);
  EXPECT_EQ(copied->Count(QZScreenSide::Molecule(Molecule("CN"))), 1u);

  // Element 0 leaves the element open: the ammonium nitrogen and the sodium each carry a charge of
  // +1 and the neutral carbon does not, which gives 2.
  EXPECT_EQ(QZScreenMakeSideSetter(OneBit, &QZScreenSide::ChargedAtoms, 1, 0)
                ->Count(QZScreenSide::Molecule(Molecule("[NH4+].[Na+].C"))),
            2u);
  // Zeros leave the bond order and both elements open. The bond from the ring to the chain, the
  // chain's C-C bond and the C=O bond make 3; the six aromatic bonds are left out.
  EXPECT_EQ(QZScreenMakeSideSetter(OneBit, &QZScreenSide::AliphaticBonds, 0, 0, 0)
                ->Count(QZScreenSide::Molecule(Molecule("c1ccccc1CC=O"))),
            3u);
}

TEST(ScreenSetters, ExoAtomsOfASet) {
  const QZBitVector oxygen = Elements({8});
  const auto onRingAtom = &QZScreenSide::ElementSetOnRingAtom;
  // The two setters differ in the bond order alone, so running both on each molecule shows that an
  // oxygen is counted under the order of its own bond and not under the other.
  const auto doubleBond = QZScreenMakeSideSetter(OneBit, onRingAtom, oxygen, 2);
  const auto singleBond = QZScreenMakeSideSetter(OneBit, onRingAtom, oxygen, 1);
  struct Case {
    const char* smiles;
    uint32_t doubleCount;
    uint32_t singleCount;
  };
  // An oxygen counts when its neighbour is a ring atom apart from the bond to that oxygen. In the
  // spiro case the CH2 next to the oxygen has 2 - 1 = 1 ring bond left, too few for a ring, but
  // the spiro atom has 4 - 1 = 3, so the oxygen is counted once. In the last case the carbonyl
  // carbon lies in the chain, so nothing counts.
  const std::vector<Case> cases = {
      {"O=C1CCC(=O)CC1", 2, 0},
      {"OC1CCCCC1", 0, 1},
      // A ring oxygen's neighbours have one ring bond besides the one to it, a spiro atom three.
      {"C1CCOCC1", 0, 0},
      {"C1CCC2(CC1)OCCC2", 0, 1},
      {"O=CCC1CCCCC1", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    EXPECT_EQ(doubleBond->Count(QZScreenSide::Molecule(Molecule(c.smiles))), c.doubleCount);
    EXPECT_EQ(singleBond->Count(QZScreenSide::Molecule(Molecule(c.smiles))), c.singleCount);
  }
  // The query side needs the bond to fix its order and follows recursive patterns for the element
  // only.
  EXPECT_EQ(doubleBond->Count(QZScreenSide::Query(*PreparedQuery("O=C1CCC(=O)CC1"))), 2u);
  EXPECT_EQ(doubleBond->Count(QZScreenSide::Query(*PreparedQuery("[$(O)]=C1CCCCC1"))), 1u);
  // The ~ bond also matches a single bond, so a hit need not have the double bond and the query
  // may not claim it.
  EXPECT_EQ(doubleBond->Count(QZScreenSide::Query(*PreparedQuery("O~C1CCCCC1"))), 0u);
  // Here the order is fixed, but the pattern writes no ring, and a hit may be an open chain.
  EXPECT_EQ(doubleBond->Count(QZScreenSide::Query(*PreparedQuery("O=CCCC"))), 0u);
  // Oxygen lies past a set of seven bits.
  EXPECT_EQ(QZScreenMakeSideSetter(OneBit, onRingAtom, Elements({6}, 7), 2)
                ->Count(QZScreenSide::Molecule(Molecule("O=C1CCCCC1"))),
            0u);
}

}  // namespace qzscreensetters_test
