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

QZBitVector Elements(std::initializer_list<uint32_t> elements, uint32_t size = 119) {
  QZBitVector set;
  set.Resize(size);
  for (uint32_t element : elements) set.SetBit(element);
  return set;
}

std::vector<uint32_t> MoleculeBits(const QZScreenSetterBase& setter, const char* smiles) {
  QZSubSearchScreen screen;
  setter.SetMoleculeBits(screen, Molecule(smiles));
  return SetBitsOf(screen);
}

std::vector<uint32_t> QueryBits(const QZScreenSetterBase& setter, const char* smarts) {
  QZSubSearchScreen screen;
  setter.SetQueryBits(screen, *PreparedQuery(smarts));
  return SetBitsOf(screen);
}

TEST(ScreenSetters, ThresholdsSetTheirBits) {
  const QZScreenElementSetter setter(
      7, {{10, 1, "N1"}, {11, 2, "N2"}, {12, 3, "N3"}, {QZScreenNoBit, 1, "full"}});
  QZSubSearchScreen screen;
  EXPECT_EQ(setter.SetMoleculeBits(screen, Molecule("NCCN")), 2u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 11}));
  EXPECT_GE(screen.GetSize(), 12u);  // grown to hold the highest bit set
  // Bits are only ever added.
  EXPECT_EQ(setter.SetMoleculeBits(screen, Molecule("CC")), 0u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 11}));
  EXPECT_EQ(setter.SetQueryBits(screen, *PreparedQuery("NNN")), 3u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{10, 11, 12}));

  const QZScreenElementSetter silent(7, {});
  QZSubSearchScreen untouched;
  EXPECT_EQ(silent.SetMoleculeBits(untouched, Molecule("NCCN")), 2u);
  EXPECT_TRUE(SetBitsOf(untouched).empty());

  const QZScreenElementSetter always(7, {{0, 0, "any"}});
  EXPECT_EQ(MoleculeBits(always, "CC"), (std::vector<uint32_t>{0}));
}

struct SetterRow {
  std::string name;
  std::function<std::unique_ptr<QZScreenSetterBase>()> make;
  const char* hasMolecule;
  const char* lacksMolecule;
  const char* hasQuery;
  const char* lacksQuery;
};

template <class Setter, class... Args>
std::function<std::unique_ptr<QZScreenSetterBase>()> Make(Args... args) {
  return [=] { return std::make_unique<Setter>(args..., OneBit); };
}

TEST(ScreenSetters, EachSetterOnAMoleculeAndAQuery) {
  const QZBitVector no = Elements({7, 8});
  const std::vector<SetterRow> rows = {
      {"element", Make<QZScreenElementSetter>(7u), "CN", "CO", "CN", "C[N,O]"},
      {"aromatic element", Make<QZScreenAromaticElementSetter>(7u), "c1ccncc1", "CN", "n", "N"},
      {"aliphatic element", Make<QZScreenAliphaticElementSetter>(7u), "CN", "c1ccncc1", "N", "[#7]"},
      {"ring element", Make<QZScreenRingElementSetter>(8u), "C1CCOC1", "CCO", "C1COC1", "CO"},
      {"element set", Make<QZScreenElementSetSetter>(no), "CO", "CS", "[N,O]", "[N,S]"},
      {"halide", Make<QZScreenHalideSetter>(), "CBr", "CS", "[Cl,Br]", "[Cl,S]"},
      {"charge", Make<QZScreenChargeSetter>(1, 7u), "C[NH3+]", "CC(=O)[O-]", "[N+]", "[N,O;+]"},
      {"charge of any element", Make<QZScreenChargeSetter>(-1, 0u), "CC(=O)[O-]", "C[NH3+]", "[*-]", "[N+]"},
      {"any charge", Make<QZScreenAnyChargeSetter>(), "C[NH3+]", "CN", "[O-]", "[O]"},
      {"triple bond", Make<QZScreenTripleBondSetter>(), "CC#N", "CC=N", "C#N", "C~N"},
      {"aliphatic bond", Make<QZScreenAliphaticBondSetter>(2u, 6u, 8u), "CC=O", "c1ccccc1O", "C=O", "C~O"},
      {"any non-aromatic bond", Make<QZScreenAliphaticBondSetter>(0u, 0u, 0u), "c1ccccc1C", "c1ccccc1", "C-C", "cc"},
      {"chain bond", Make<QZScreenChainBondSetter>(1u, 6u, 7u), "CN", "C1CCNC1", "C-!@N", "C-N"},
      {"bond order element", Make<QZScreenBondOrderElementSetter>(6u, 2u, 2u), "C=C=C", "C=CC=C", "C=C=C", "C=CC=C"},
      {"bond order element set", Make<QZScreenBondOrderElementSetSetter>(no, 2u, 1u), "CC=O", "CCO", "C=[N,O]", "C=[C,O]"},
      {"adjacent elements", Make<QZScreenAdjacentElementSetter>(no, no), "NO", "NCO", "NO", "N*"},
      {"exo element set", Make<QZScreenExoElementSetSetter>(no, 2u), "O=C1CCCCC1", "O=CC1CCCCC1", "O=C1CCCCC1", "[O,S]=C1CCCCC1"},
      {"connections", Make<QZScreenConnectionElementSetter>(7u, 4u), "C[NH3+]", "CN", "[NX4]", "[N]"},
      {"degree", Make<QZScreenDegreeElementSetter>(7u, 3u), "CN(C)C", "CNC", "[ND3]", "[ND2]"},
      {"hydrogen count", Make<QZScreenHCountElementSetter>(8u, 1u), "CO", "COC", "[OH]", "[OH0]"},
      {"heavy valence", Make<QZScreenMinHvyValenceElementSetter>(6u, 4u), "CC(C)(C)C", "CC(C)C", "C=C(C)C", "CC(C)C"},
      {"heavy valence of a set", Make<QZScreenMinHvyValenceElementSetSetter>(no, 2u), "CNC", "CN", "C[N,O]C", "C[N,O]"},
  };
  const std::vector<uint32_t> set = {3};
  const std::vector<uint32_t> none;
  for (const SetterRow& row : rows) {
    SCOPED_TRACE(row.name);
    const auto setter = row.make();
    EXPECT_EQ(MoleculeBits(*setter, row.hasMolecule), set) << row.hasMolecule;
    EXPECT_EQ(MoleculeBits(*setter, row.lacksMolecule), none) << row.lacksMolecule;
    EXPECT_EQ(QueryBits(*setter, row.hasQuery), set) << row.hasQuery;
    EXPECT_EQ(QueryBits(*setter, row.lacksQuery), none) << row.lacksQuery;
  }
}

TEST(ScreenSetters, ElementSetsAndWildcards) {
  // Element 7 lies past a set of seven bits.
  const QZScreenElementSetSetter shortSet(Elements({6}, 7), OneBit);
  EXPECT_EQ(shortSet.CountInMolecule(Molecule("CN")), 1u);
  // The setter keeps its own copy of the set.
  QZBitVector nitrogen = Elements({7});
  const QZScreenElementSetSetter copied(nitrogen, OneBit);
  nitrogen.ClearBit(7);
  EXPECT_EQ(copied.CountInMolecule(Molecule("CN")), 1u);

  EXPECT_EQ(QZScreenChargeSetter(1, 0, OneBit).CountInMolecule(Molecule("[NH4+].[Na+].C")), 2u);
  EXPECT_EQ(QZScreenAliphaticBondSetter(0, 0, 0, OneBit).CountInMolecule(Molecule("c1ccccc1CC=O")),
            3u);
}

TEST(ScreenSetters, ExoAtomsOfASet) {
  const QZBitVector oxygen = Elements({8});
  const QZScreenExoElementSetSetter doubleBond(oxygen, 2, OneBit);
  const QZScreenExoElementSetSetter singleBond(oxygen, 1, OneBit);
  struct Case {
    const char* smiles;
    uint32_t doubleCount;
    uint32_t singleCount;
  };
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
    EXPECT_EQ(doubleBond.CountInMolecule(Molecule(c.smiles)), c.doubleCount);
    EXPECT_EQ(singleBond.CountInMolecule(Molecule(c.smiles)), c.singleCount);
  }
  // The query side needs the bond to fix its order and follows recursive patterns for the element
  // only.
  EXPECT_EQ(doubleBond.CountInQuery(*PreparedQuery("O=C1CCC(=O)CC1")), 2u);
  EXPECT_EQ(doubleBond.CountInQuery(*PreparedQuery("[$(O)]=C1CCCCC1")), 1u);
  EXPECT_EQ(doubleBond.CountInQuery(*PreparedQuery("O~C1CCCCC1")), 0u);
  EXPECT_EQ(doubleBond.CountInQuery(*PreparedQuery("O=CCCC")), 0u);
  // Oxygen lies past a set of seven bits.
  EXPECT_EQ(QZScreenExoElementSetSetter(Elements({6}, 7), 2, OneBit)
                .CountInMolecule(Molecule("O=C1CCCCC1")),
            0u);
}

}  // namespace qzscreensetters_test
