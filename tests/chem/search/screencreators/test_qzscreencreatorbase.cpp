// The creator base: screen type and layout from its constructor, the bit builders' names and
// registration order, and the query check with its exact warnings.
#include <gtest/gtest.h>

#include <algorithm>  // for std::count
#include <cstdint>    // for int32_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <numeric>  // for std::iota
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                             // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                              // for QZChem::QZPerceived
#include "chem/model/qzqatom.h"                                // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                                // for QZChem::QZQBondBase
#include "chem/search/screenbase/qzscreenbits.h"               // for QZChem::QZScreenNoBit
#include "chem/search/screenbase/qzscreenquerychecks.h"        // for QZChem::QZQueryAtomExprKindsIn
#include "chem/search/screenbase/qzscreentype.h"               // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"          // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenqueryrules.h"
#include "chem/search/screencreators/qzscreenbitlayout.h"      // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/qzscreencreatorbase.h"
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/qzscreenside.h"           // for QZChem::QZScreenSide
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::Query
#include "tests/foundation/qzerrortesting.h"                   // for QZErrorTesting::RecordingHandler

namespace qzscreencreatorbase_test {

namespace {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::SetBitsOf;

// A creator over a reversed permutation with the rules of one of the three screen types; its
// constructor registers what a test asks for through the builders.
class TestCreator final : public QZSubSearchScreenCreatorBase {
 public:
  TestCreator(int32_t type, const char* name, const QZScreenQueryRules& rules)
      : QZSubSearchScreenCreatorBase(type, 64, 0, 0, Permutation().data(), name, "0.9.0", rules) {}

  bool PrepareQuery(QZQMolBase&) const override { return true; }
  void SetFeatureBits(QZSubSearchScreen& screen, const QZScreenSide& side) const override {
    QZScreenRunPatterns(patterns, screen, side.Graph());
  }

  using QZSubSearchScreenCreatorBase::AddCountBits;
  using QZSubSearchScreenCreatorBase::AddPatterns;
  using QZSubSearchScreenCreatorBase::MultiPattern;
  using QZSubSearchScreenCreatorBase::RegisterSlot;
  using QZSubSearchScreenCreatorBase::SlotBits;

  QZScreenPatternList patterns;

 private:
  static const std::vector<int32_t>& Permutation() {
    static const std::vector<int32_t> table = [] {
      std::vector<int32_t> entries(64);
      std::iota(entries.rbegin(), entries.rend(), 0);  // 63, 62, ...
      return entries;
    }();
    return table;
  }
};

const QZScreenQueryRules& MoleculeRules = QZMoleculeScreenQueryRules();
const QZScreenQueryRules& MDLRules = QZMDLScreenQueryRules();
const QZScreenQueryRules& SMARTSRules = QZSMARTSScreenQueryRules();

std::vector<std::string> Names(const std::vector<QZScreenSetterRecord>& records) {
  std::vector<std::string> names;
  for (const auto& record : records) names.push_back(record.name);
  return names;
}

TEST(ScreenCreatorBase, TypeAndEmptyLayout) {
  const TestCreator creator(1, "Molecule SubSearch Screen", MoleculeRules);
  EXPECT_EQ(creator.GetScreenType().GetType(), 1);
  EXPECT_EQ(creator.GetScreenType().GetBitCount(), 64);
  EXPECT_EQ(creator.GetScreenType().GetVersion(), 144);
  EXPECT_EQ(creator.GetLayout().GetRegisteredCount(), 0u);  // no hashed ranges
}

TEST(ScreenCreatorBase, CountBitNames) {
  TestCreator creator(1, "Molecule SubSearch Screen", MoleculeRules);
  const auto lone = creator.AddCountBits("F", {1});
  EXPECT_EQ(Names(lone), std::vector<std::string>{"F"});
  EXPECT_EQ(lone[0].bit, 63);
  EXPECT_EQ(Names(creator.AddCountBits("G", {2})), std::vector<std::string>{"G (2X)"});
  const auto three = creator.AddCountBits("F", {1, 2, 3});
  EXPECT_EQ(Names(three), (std::vector<std::string>{"F (1X)", "F (2X)", "F (3X)"}));
  EXPECT_EQ(three[2].threshold, 3);
  EXPECT_TRUE(creator.AddCountBits("H", {}).empty());
  // Asked again: the same bit, no permutation entry used.
  EXPECT_EQ(creator.AddCountBits("F", {1})[0].bit, 63);
  EXPECT_EQ(creator.GetLayout().GetRegisteredCount(), 5u);
}

TEST(ScreenCreatorBase, SlotBitsOfConsecutiveSlots) {
  TestCreator creator(1, "Molecule SubSearch Screen", MoleculeRules);
  creator.RegisterSlot(5, "five");
  creator.RegisterSlot(6, "six");
  creator.RegisterSlot(63, "last");
  // An unregistered slot keeps 0; slots past the table have no bit.
  EXPECT_EQ(creator.SlotBits(5, 3), (std::vector<int32_t>{63, 62, 0}));
  EXPECT_EQ(creator.SlotBits(63, 2), (std::vector<int32_t>{61, QZScreenNoBit}));
  EXPECT_TRUE(creator.SlotBits(5, 0).empty());
}

TEST(ScreenCreatorBase, PatternBuildersNameByDisplayName) {
  TestCreator creator(3, "SMARTS SubSearch Screen", SMARTSRules);
  const std::unique_ptr<QZMultiScreenPattern> single = creator.MultiPattern("[#8]", "oxygen ", {1});
  ASSERT_TRUE(single);
  EXPECT_EQ(creator.GetLayout().FindBit("oxygen O (1X)"), 63);
  creator.patterns.push_back(creator.MultiPattern("[#7]", "", {1, 2}));
  creator.AddPatterns(creator.patterns, "ring ", {"[#6]1~[#6]~[#6]~1"});
  EXPECT_EQ(creator.GetLayout().FindBit("N (1X)"), 62);
  EXPECT_EQ(creator.GetLayout().FindBit("N (2X)"), 61);
  EXPECT_EQ(creator.GetLayout().FindBit("ring C1~C~C~1"), 60);
  // Filling a screen: type first, then the patterns' own bits.
  QZSubSearchScreen screen;
  ASSERT_TRUE(creator.SetMoleculeBits(screen, Molecule("NCC1CC1")));
  EXPECT_EQ(screen.GetSize(), 64u);
  EXPECT_EQ(SetBitsOf(screen), (std::vector<uint32_t>{60, 62}));
}

struct QueryRow {
  const char* creator;  // "Molecule", "MDL" or "SMARTS"
  const char* smarts;
  const char* warning;  // null when the query is accepted
};

class ScreenQueryCheck : public testing::TestWithParam<QueryRow> {};

TEST_P(ScreenQueryCheck, AcceptsOrWarnsWithTheExactText) {
  const QueryRow& row = GetParam();
  const std::string kind = row.creator;
  const TestCreator creator(kind == "Molecule" ? 1 : kind == "MDL" ? 2 : 3,
                            (kind + " SubSearch Screen").c_str(),
                            kind == "Molecule" ? MoleculeRules : kind == "MDL" ? MDLRules : SMARTSRules);
  const auto query = QZScreenTesting::Query(row.smarts);
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_EQ(creator.IsValidQuery(*query, "T"), row.warning == nullptr) << row.smarts;
  EXPECT_FALSE(creator.IsValidQuery(*query, nullptr) != (row.warning == nullptr));
  const auto messages = handler.Messages();
  if (row.warning == nullptr) {
    EXPECT_TRUE(messages.empty()) << row.smarts;
  } else {
    ASSERT_EQ(messages.size(), 1u) << row.smarts;  // the null caller text warned nothing
    EXPECT_EQ(messages[0].text, row.warning);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScreenQueryCheck,
    testing::Values(
        QueryRow{"Molecule", "", "T : 'Molecule SubSearch Screen' invalid query molecule!"},
        QueryRow{"MDL", "", "T : 'MDL SubSearch Screen' invalid query molecule!"},
        QueryRow{"Molecule", "C[#1]",
                 "Molecule SubSearch Screen : 'T' can not be generated for a query with explicit "
                 "hydrogen!"},
        QueryRow{"SMARTS", "C[#1]",
                 "T : 'SMARTS SubSearch Screen' can not be generated for a query with explicit "
                 "hydrogen!"},
        QueryRow{"Molecule", "C[C,N]",
                 "Molecule SubSearch Screen : 'T' can not be generated for a query with undefined "
                 "atomic number!"},
        QueryRow{"Molecule", "C=,-C",
                 "Molecule SubSearch Screen : 'T' can not be generated for a query with undefined "
                 "bond order!"},
        QueryRow{"Molecule", "c:c", nullptr},
        QueryRow{"Molecule", "C-C(-C)-C", nullptr},
        // SMARTS bonds without an order are default edges, which a molecule query never has.
        QueryRow{"Molecule", "CC", "Molecule SubSearch Screen : 'T' can not be generated for a query with undefined bond order!"},
        QueryRow{"SMARTS", "C[CH2]", nullptr},
        QueryRow{"SMARTS", "[12C]",
                 "SMARTS SubSearch Screen : 'T' can not be generated for a query!"},
        QueryRow{"SMARTS", "[$(CC)]C", nullptr},
        QueryRow{"SMARTS", "[$([12C]C)]C",
                 "SMARTS SubSearch Screen : 'T' can not be generated for a query!"},
        QueryRow{"MDL", "C!-C", "MDL SubSearch Screen : 'T' can not be generated for a query!"},
        QueryRow{"MDL", "[!#7]", nullptr}));

TEST(ScreenQueryChecks, KindSetsAndQueriesWithoutAtomsOrBonds) {
  EXPECT_FALSE(QZQueryAtomExprKindsIn(*QZScreenTesting::Query(""), SMARTSRules.atomKinds));
  const auto single = QZScreenTesting::Query("[#6]");
  EXPECT_TRUE(QZQueryAtomExprKindsIn(*single, {QZExprKind::Element}));
  EXPECT_FALSE(QZQueryAtomExprKindsIn(*single, {QZExprKind::Charge}));
  EXPECT_TRUE(QZQueryBondExprKindsIn(*single, {}));  // no bonds, nothing collected
  EXPECT_TRUE(QZQueryHasAllExpressions(*single));
  EXPECT_FALSE(QZQueryHasAllExpressions(*QZScreenTesting::Query("")));
}

// Every creator prepares targets the same way: hydrogens become counts and the rings and
// aromaticity the counts read are perceived.
TEST(ScreenCreatorBase, PrepareMoleculeIsTheSharedTargetPreparation) {
  const TestCreator creator(2, "MDL SubSearch Screen", MDLRules);
  QZGraphMolecule water = Molecule("[H]O[H]");
  ASSERT_TRUE(creator.PrepareMolecule(water));
  ASSERT_EQ(water.NumAtoms(), 1u);
  EXPECT_EQ(QZSystem::QZIterHandle<QZAtomBase>(water.GetAtoms())->GetImplicitHCount(), 2u);
  QZGraphMolecule benzene = Molecule("C1=CC=CC=C1");
  ASSERT_TRUE(creator.PrepareMolecule(benzene));
  EXPECT_TRUE(QZSystem::QZIterHandle<QZAtomBase>(benzene.GetAtoms())->IsAromatic());
  EXPECT_TRUE(benzene.HasPerceived(QZPerceived::Hybridization));
}

// A screen made from a target leaves the caller's molecule as it was: it is counted on a prepared
// copy, where the explicit hydrogens are gone.
TEST(ScreenCreatorBase, MoleculeScreenIsCountedOnAPreparedCopy) {
  TestCreator creator(2, "MDL SubSearch Screen", MDLRules);
  creator.AddPatterns(creator.patterns, "", {"[#1]", "[#8;H2]", "c"});
  const int32_t hydrogen = creator.GetLayout().FindBit("[#1]");
  const int32_t water = creator.GetLayout().FindBit("[#8;H2]");
  QZGraphMolecule mol = Molecule("[H]O[H].C1=CC=CC=C1");
  const uint32_t perceived = QZPerceived::Rings;
  ASSERT_TRUE(mol.HasPerceived(perceived));
  QZSubSearchScreen screen;
  ASSERT_TRUE(creator.MakeMoleculeScreen(screen, mol));
  EXPECT_EQ(mol.NumAtoms(), 9u);
  EXPECT_FALSE(mol.HasPerceived(QZPerceived::Hybridization));
  EXPECT_EQ(screen.GetSize(), 64u);
  const std::vector<uint32_t> bits = SetBitsOf(screen);
  EXPECT_EQ(bits.size(), 2u);
  EXPECT_EQ(std::count(bits.begin(), bits.end(), static_cast<uint32_t>(hydrogen)), 0);
  EXPECT_EQ(std::count(bits.begin(), bits.end(), static_cast<uint32_t>(water)), 1);
  // The same bits as preparing a copy by hand.
  QZGraphMolecule copy(mol);
  ASSERT_TRUE(creator.PrepareMolecule(copy));
  QZSubSearchScreen byHand;
  ASSERT_TRUE(creator.SetMoleculeBits(byHand, copy));
  EXPECT_EQ(SetBitsOf(byHand), bits);
}

TEST(ScreenQueryPreparation, OnlyCertainElementsAndOrdersAreWritten) {
  const auto query = QZScreenTesting::Query("[#7]-[#6,#7]=CC~C");
  // Values the query happened to hold before must not survive on the open atoms and bonds.
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query->GetQAtoms()); atom; ++atom) {
    atom->SetAtomicNum(6);
  }
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query->GetQBonds()); bond; ++bond) {
    bond->SetOrder(1);
  }
  QZScreenSetFixedElementsAndOrders(*query);
  std::vector<uint32_t> elements;
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query->GetQAtoms()); atom; ++atom) {
    elements.push_back(atom->GetAtomicNum());
  }
  std::vector<uint32_t> orders;
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query->GetQBonds()); bond; ++bond) {
    orders.push_back(bond->GetOrder());
  }
  // [#6,#7], the default bond (single or aromatic) and ~ are open: they get the neutral 0.
  EXPECT_EQ(elements, (std::vector<uint32_t>{7, 0, 6, 6, 6}));
  EXPECT_EQ(orders, (std::vector<uint32_t>{1, 2, 0, 0}));
}

}  // namespace

}  // namespace qzscreencreatorbase_test
