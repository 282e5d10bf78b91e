// The type-1 screen creator end to end: its table against the golden list (names in registration
// order, bits through the permutation table, feature slots), construction without a warning, and
// the bit-setting operations on small molecules and on queries built from them.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <set>      // for std::set
#include <string>   // for std::string
#include <thread>   // for std::thread
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                                       // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                                                // for QZChem::QZQueryMolecule
#include "chem/query/qzexprbuilder.h"                                         // for QZChem::QZAtomExprOption
#include "chem/search/screenbase/qzscreentype.h"                              // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"                         // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"      // for the creator
#include "chem/search/screencreators/molecule/qzmoleculescreenpermutation.h"  // for the permutation
#include "chem/search/screencreators/qzscreenbitlayout.h"                     // for QZChem::QZScreenBitLayout
#include "chem/smiles/qzsmartsparse.h"                                        // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                                        // for QZChem::QZParseSmiles
#include "tests/chem/search/screencreators/qzscreengolden.h"                  // for QZScreenGolden::Rows
#include "tests/foundation/qzerrortesting.h"                                  // for QZErrorTesting::RecordingHandler

namespace qzmoleculescreencreator_test {

namespace {

using QZChem::QZMoleculeScreenPermutation;
using QZChem::QZMoleculeSubSearchScreenCreator;
using QZChem::QZSubSearchScreen;

const QZMoleculeSubSearchScreenCreator& Creator() {
  static const QZMoleculeSubSearchScreenCreator creator;
  return creator;
}

QZSubSearchScreen MoleculeScreen(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().MakeMoleculeScreen(screen, mol)) << smiles;
  return screen;
}

// The query a plain molecule makes with the expression builder's default options, checked and
// prepared as the Molecule type asks.
QZSubSearchScreen QueryScreen(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZChem::QZQueryMolecule query(mol);
  query.BuildExpressions(QZChem::QZAtomExprOption::DefaultAtoms,
                         QZChem::QZBondExprOption::DefaultBonds);
  EXPECT_TRUE(Creator().IsValidQuery(query, "test")) << smiles;
  EXPECT_TRUE(Creator().PrepareQuery(query));
  QZSubSearchScreen screen;
  EXPECT_TRUE(Creator().SetQueryBits(screen, query));
  return screen;
}

bool SlotSet(const QZSubSearchScreen& screen, uint32_t slot) {
  return screen.IsBitSet(static_cast<uint32_t>(Creator().SlotBit(slot)));
}

bool NameSet(const QZSubSearchScreen& screen, const std::string& name) {
  const int32_t bit = Creator().GetLayout().FindBit(name);
  EXPECT_GE(bit, 0) << name;
  return screen.IsBitSet(static_cast<uint32_t>(bit));
}

TEST(MoleculeScreenTable, RegistersTheGoldenNamesInOrderWithTheirSlots) {
  const auto rows = QZScreenGolden::Rows("molecule");
  ASSERT_EQ(rows.size(), 768u);
  EXPECT_EQ(Creator().GetLayout().GetRegisteredCount(), 768u);
  std::set<int32_t> bits;
  for (const QZScreenGolden::Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.index) + " " + row.name);
    const int32_t bit = Creator().GetLayout().FindBit(row.name);
    EXPECT_EQ(bit, QZMoleculeScreenPermutation[row.index]);
    if (row.bit >= 0) {
      EXPECT_EQ(bit, row.bit);
    }
    if (row.slot >= 0) {
      EXPECT_EQ(Creator().SlotBit(static_cast<uint32_t>(row.slot)), bit);
    }
    bits.insert(bit);
  }
  EXPECT_EQ(bits.size(), 768u);
  EXPECT_EQ(*bits.begin(), 0);
  EXPECT_EQ(*bits.rbegin(), 767);
}

TEST(MoleculeScreenTable, TypeRecord) {
  const QZChem::QZScreenType& type = Creator().GetScreenType();
  EXPECT_EQ(type.GetType(), 1);
  EXPECT_EQ(type.GetBitCount(), 768);
  EXPECT_EQ(type.GetName(), "Molecule SubSearch Screen");
  EXPECT_EQ(type.GetVersion(), 144);
}

// Every SMARTS of the table, those of the bitless lists too, compiles without a warning.
TEST(MoleculeScreenTable, ConstructionWarnsNothing) {
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  const QZMoleculeSubSearchScreenCreator creator;
  EXPECT_EQ(creator.GetLayout().GetRegisteredCount(), 768u);
  EXPECT_TRUE(handler.Messages().empty()) << handler.Messages()[0].text;
}

struct SlotCase {
  const char* what;
  const char* smiles;
  std::vector<uint32_t> set;    // slots set on the molecule side
  std::vector<uint32_t> unset;  // slots left clear on the molecule side
  std::vector<uint32_t> querySet;    // slots the query built from the molecule sets too
  std::vector<uint32_t> queryUnset;  // slots the query leaves clear
};

const SlotCase kSlotCases[] = {
    {"acetamide: N-C=O and C(-C)(=O)-N, not N-C-O", "CC(N)=O", {128, 130}, {127}, {128, 130},
     {127}},
    {"acetone: C(-C)(-C)=O, not the ring form", "CC(C)=O", {121}, {124}, {121}, {124}},
    {"ethanol: O-C-C; no branch at a two-neighbour carbon", "CCO", {112}, {120}, {112}, {120}},
    {"naphthalene: the outer ten-cycle", "c1ccc2ccccc2c1", {85}, {82, 83, 84, 86, 87, 88}, {85},
     {}},
    {"indane: the outer nine-cycle", "C1Cc2ccccc2C1", {84}, {82, 83, 85, 86, 87, 88}, {84}, {}},
    {"cycloheptane", "C1CCCCCC1", {82}, {83, 84, 85, 86, 87, 88}, {82}, {}},
    {"cyclododecane", "C1CCCCCCCCCCC1", {85}, {82, 83, 84, 86, 87, 88}, {85}, {}},
    {"norbornane: bridged, every substitution remainder on the molecule side only",
     "C1CC2CCC1C2", {89, 90, 91, 92, 93, 94, 95, 96, 97, 98}, {}, {},
     {89, 90, 91, 92, 93, 94, 95, 96, 97, 98}},
    {"cyclopropane: every branching remainder on the molecule side only", "C1CC1",
     {50, 132, 133, 134, 135, 138, 139}, {51, 52}, {50}, {132, 133, 134, 135, 138, 139}},
    {"oxirane: a three-membered ring with a heteroatom", "C1CO1", {50, 51}, {52, 53}, {50, 51}, {}},
    {"hexane: no ring, so no ring slot", "CCCCCC", {5, 6}, {42, 49, 50, 52, 54, 68, 82, 89, 98},
     {5, 6}, {}},
};

TEST(MoleculeScreenBits, SlotsOfSmallMolecules) {
  for (const SlotCase& c : kSlotCases) {
    SCOPED_TRACE(c.what);
    const QZSubSearchScreen molecule = MoleculeScreen(c.smiles);
    for (uint32_t slot : c.set) EXPECT_TRUE(SlotSet(molecule, slot)) << "slot " << slot;
    for (uint32_t slot : c.unset) EXPECT_FALSE(SlotSet(molecule, slot)) << "slot " << slot;
    const QZSubSearchScreen query = QueryScreen(c.smiles);
    for (uint32_t slot : c.querySet) EXPECT_TRUE(SlotSet(query, slot)) << "query slot " << slot;
    for (uint32_t slot : c.queryUnset) EXPECT_FALSE(SlotSet(query, slot)) << "query slot " << slot;
    // A molecule matches the query built from it, so its screen holds every bit of the query's.
    for (uint32_t bit = query.FirstBit(); bit != QZSubSearchScreen::NoBit; bit = query.NextBit(bit)) {
      EXPECT_TRUE(molecule.IsBitSet(bit)) << "query bit " << bit << " not in the molecule screen";
    }
  }
}

// No ring: the ring slots 42 to 98 and the fused-ring and ring-framework patterns of the common
// group (registration indexes 50 to 70) stay clear, fragment, setter and chain bits do not.
TEST(MoleculeScreenBits, AMoleculeWithoutRingsSetsNoRingBit) {
  const QZSubSearchScreen screen = MoleculeScreen("CC(C)CCN(C)CCO");
  for (uint32_t slot = 42; slot <= 98; ++slot) EXPECT_FALSE(SlotSet(screen, slot)) << slot;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("molecule")) {
    if (row.index >= 50 && row.index <= 70) {
      EXPECT_FALSE(NameSet(screen, row.name)) << row.name;
    }
  }
  EXPECT_TRUE(SlotSet(screen, 5));  // saturated carbon fragment 4
  EXPECT_TRUE(NameSet(screen, "aliphatic N-*"));
  EXPECT_TRUE(NameSet(screen, "C pattern C~C~C(~C)~C"));
}

// The halogen setters run only after the halide count: without halogens their bits stay clear.
TEST(MoleculeScreenBits, HalogenElementsOnlyWithAHalide) {
  const std::vector<std::string> halogens = {"Cl", "Br", "F ", "I "};
  for (const QZSubSearchScreen& screen : {MoleculeScreen("CCO"), QueryScreen("CCO")}) {
    for (const std::string& name : halogens) EXPECT_FALSE(NameSet(screen, name)) << name;
  }
  for (const QZSubSearchScreen& screen : {MoleculeScreen("Clc1ccc(Br)cc1"),
                                          QueryScreen("Clc1ccc(Br)cc1")}) {
    EXPECT_TRUE(NameSet(screen, "halide (2X)"));
    EXPECT_TRUE(NameSet(screen, "Cl"));
    EXPECT_TRUE(NameSet(screen, "Br"));
    EXPECT_FALSE(NameSet(screen, "F "));
    EXPECT_FALSE(NameSet(screen, "I "));
  }
}

// Whatever the screen held before, it is retyped, resized to 768 bits and cleared first.
TEST(MoleculeScreenBits, BothSidesStartFromAnEmptyScreenOfTheType) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("CCO"), false, false));
  ASSERT_TRUE(Creator().PrepareMolecule(mol));
  QZSubSearchScreen fresh;
  ASSERT_TRUE(Creator().SetMoleculeBits(fresh, mol));
  QZSubSearchScreen used;
  used.Resize(2000);
  for (uint32_t bit = 0; bit < 2000; bit += 7) used.SetBit(bit);
  ASSERT_TRUE(Creator().SetMoleculeBits(used, mol));
  EXPECT_EQ(used.GetType(), &Creator().GetScreenType());
  EXPECT_EQ(used.GetSize(), 768u);
  EXPECT_TRUE(used == fresh);

  QZChem::QZQueryMolecule query(mol);
  query.BuildExpressions(QZChem::QZAtomExprOption::DefaultAtoms,
                         QZChem::QZBondExprOption::DefaultBonds);
  ASSERT_TRUE(Creator().PrepareQuery(query));
  ASSERT_TRUE(Creator().SetQueryBits(used, query));
  EXPECT_EQ(used.GetSize(), 768u);
  EXPECT_TRUE(Creator().SetQueryBits(fresh, query));
  EXPECT_TRUE(used == fresh);
}

// The creator is read-only after construction and the routines' own patterns are built once, so
// screens filled on several threads at a time equal those filled one after another.
TEST(MoleculeScreenBits, ThreadsFillScreensAlike) {
  const std::vector<std::string> smiles = {"CC(N)=O", "c1ccc2ccccc2c1", "C1CC2CCC1C2", "C1CC1",
                                           "Clc1ccc(Br)cc1", "OC(=O)CCc1ccncc1", "CCOC(=O)C=C"};
  std::vector<QZSubSearchScreen> serial;
  for (const std::string& text : smiles) serial.push_back(MoleculeScreen(text));
  std::vector<std::vector<QZSubSearchScreen>> parallel(4);
  std::vector<std::thread> threads;
  for (auto& screens : parallel) {
    threads.emplace_back([&screens, &smiles] {
      for (const std::string& text : smiles) {
        QZChem::QZGraphMolecule mol;
        QZChem::QZParseSmiles(mol, text, false, false);
        screens.emplace_back();
        Creator().MakeMoleculeScreen(screens.back(), mol);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& screens : parallel) {
    ASSERT_EQ(screens.size(), serial.size());
    for (size_t i = 0; i < serial.size(); ++i) EXPECT_TRUE(screens[i] == serial[i]) << smiles[i];
  }
}

// The Molecule type refuses what its counters cannot bound: an OR of elements on an atom.
TEST(MoleculeScreenQueries, RefusesAnUndeterminedElement) {
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  QZChem::QZQueryMolecule query;
  ASSERT_TRUE(QZChem::QZParseSmarts(query, "[#6,#7]", 3));
  EXPECT_FALSE(Creator().IsValidQuery(query, "T"));
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text,
            "Molecule SubSearch Screen : 'T' can not be generated for a query with undefined "
            "atomic number!");
}

}  // namespace

}  // namespace qzmoleculescreencreator_test
