// The type-2 screen creator end to end: its table against the golden list (names in registration
// order, bits through the permutation table, feature slots, the unused last entries), construction
// without a warning, and the bit-setting operations on small molecules and on queries built from
// them.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <set>      // for std::set
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                             // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                                      // for QZChem::QZQueryMolecule
#include "chem/query/qzexprbuilder.h"                               // for QZChem::QZAtomExprOption
#include "chem/search/screenbase/qzscreentype.h"                    // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"               // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"      // for the creator
#include "chem/search/screencreators/mdl/qzmdlscreenpermutation.h"  // for the permutation
#include "chem/search/screencreators/qzscreenbitlayout.h"           // for QZChem::QZScreenBitLayout
#include "chem/smiles/qzsmartsparse.h"                              // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                              // for QZChem::QZParseSmiles
#include "tests/chem/search/screencreators/qzscreengolden.h"        // for QZScreenGolden::Rows
#include "tests/foundation/qzerrortesting.h"                        // for QZErrorTesting::RecordingHandler

namespace qzmdlscreencreator_test {

namespace {

using QZChem::QZMDLScreenPermutation;
using QZChem::QZMDLSubSearchScreenCreator;
using QZChem::QZSubSearchScreen;

const QZMDLSubSearchScreenCreator& MDLCreator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

constexpr uint32_t kMDLAtomOptions =
    QZChem::QZAtomExprOption::AtomicNumber | QZChem::QZAtomExprOption::FormalCharge;

QZSubSearchScreen MDLMoleculeScreen(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZSubSearchScreen screen;
  EXPECT_TRUE(MDLCreator().MakeMoleculeScreen(screen, mol)) << smiles;
  return screen;
}

// The query of an MDL file without lists or query bonds: elements, charges, bond orders and
// aromatic bonds.
QZSubSearchScreen MDLQueryScreen(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZChem::QZQueryMolecule query(mol);
  query.BuildExpressions(kMDLAtomOptions, QZChem::QZBondExprOption::DefaultBonds);
  EXPECT_TRUE(MDLCreator().IsValidQuery(query, "test")) << smiles;
  EXPECT_TRUE(MDLCreator().PrepareQuery(query));
  QZSubSearchScreen screen;
  EXPECT_TRUE(MDLCreator().SetQueryBits(screen, query));
  return screen;
}

bool MDLSlotSet(const QZSubSearchScreen& screen, uint32_t slot) {
  return screen.IsBitSet(static_cast<uint32_t>(MDLCreator().SlotBit(slot)));
}

bool MDLNameSet(const QZSubSearchScreen& screen, const std::string& name) {
  const int32_t bit = MDLCreator().GetLayout().FindBit(name);
  EXPECT_GE(bit, 0) << name;
  return screen.IsBitSet(static_cast<uint32_t>(bit));
}

// The slots of first to last that are set.
std::vector<uint32_t> MDLSlotsSet(const QZSubSearchScreen& screen, uint32_t first, uint32_t last) {
  std::vector<uint32_t> set;
  for (uint32_t slot = first; slot <= last; ++slot) {
    if (MDLSlotSet(screen, slot)) set.push_back(slot);
  }
  return set;
}

TEST(MDLScreenTable, RegistersTheGoldenNamesInOrderWithTheirSlots) {
  const auto rows = QZScreenGolden::Rows("mdl");
  ASSERT_EQ(rows.size(), 893u);
  EXPECT_EQ(MDLCreator().GetLayout().GetRegisteredCount(), 893u);
  std::set<int32_t> bits;
  for (const QZScreenGolden::Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.index) + " " + row.name);
    const int32_t bit = MDLCreator().GetLayout().FindBit(row.name);
    EXPECT_EQ(bit, QZMDLScreenPermutation[row.index]);
    if (row.bit >= 0) {
      EXPECT_EQ(bit, row.bit);
    }
    if (row.slot >= 0) {
      EXPECT_EQ(MDLCreator().SlotBit(static_cast<uint32_t>(row.slot)), bit);
    }
    bits.insert(bit);
  }
  EXPECT_EQ(bits.size(), 893u);
  // Slot 47 takes registration index 68, slot 204 index 225.
  EXPECT_EQ(MDLCreator().SlotBit(47), QZMDLScreenPermutation[68]);
  EXPECT_EQ(MDLCreator().SlotBit(204), QZMDLScreenPermutation[225]);
}

// The table is a permutation of the 896 bits with its first and last four entries fixed,
// and no name reaches the last three.
TEST(MDLScreenTable, PermutationAnchorsAndUnusedEntries) {
  std::set<int32_t> bits(std::begin(QZMDLScreenPermutation), std::end(QZMDLScreenPermutation));
  ASSERT_EQ(bits.size(), 896u);
  EXPECT_EQ(*bits.begin(), 0);
  EXPECT_EQ(*bits.rbegin(), 895);
  const std::vector<int32_t> first = {289, 28, 221, 378};
  const std::vector<int32_t> last = {730, 889, 888, 890};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(QZMDLScreenPermutation[i], first[i]);
    EXPECT_EQ(QZMDLScreenPermutation[892 + i], last[i]);
  }
  std::set<int32_t> named;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("mdl")) {
    named.insert(MDLCreator().GetLayout().FindBit(row.name));
  }
  EXPECT_EQ(named.count(730), 1u);
  for (int32_t unused : {889, 888, 890}) EXPECT_EQ(named.count(unused), 0u) << unused;
}

TEST(MDLScreenTable, TypeRecord) {
  const QZChem::QZScreenType& type = MDLCreator().GetScreenType();
  EXPECT_EQ(type.GetType(), 2);
  EXPECT_EQ(type.GetBitCount(), 896);
  EXPECT_EQ(type.GetName(), "MDL SubSearch Screen");
  EXPECT_EQ(type.GetVersion(), 144);
}

// Every SMARTS of the table, those of the bitless lists too, compiles without a warning.
TEST(MDLScreenTable, ConstructionWarnsNothing) {
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  const QZMDLSubSearchScreenCreator creator;
  EXPECT_EQ(creator.GetLayout().GetRegisteredCount(), 893u);
  EXPECT_TRUE(handler.Messages().empty()) << handler.Messages()[0].text;
}

struct MDLRangeCase {
  const char* what;
  const char* smiles;
  uint32_t first;  // the slots first to last set on the molecule side are exactly set
  uint32_t last;
  std::vector<uint32_t> set;
};

// The atom routines of nitrogen, oxygen, sulfur and phosphorus, slot for slot.
const MDLRangeCase kAtomCases[] = {
    {"trimethylamine: aliphatic, valence 3, three connections, no hydrogen", "CN(C)C", 245, 286,
     {245, 253, 260, 263, 272, 274}},
    {"five nitrogens: no slot stands for more than four", "NCNCNCNCN", 245, 248,
     {245, 246, 247, 248}},
    {"no nitrogen sets no nitrogen slot", "CCO", 245, 286, {}},
    // The prepared oxygen of water carries its two hydrogens as implicit ones, which count as
    // connections: it is [OX2] as SMARTS reads it.
    {"water: two connections, two hydrogens", "O", 287, 313, {287, 292, 306, 310}},
    {"dimethyl sulfone: valence 6, four connections, one sulfur with a double bond",
     "CS(C)(=O)=O", 314, 333, {314, 318, 320, 322, 323, 324, 325, 329}},
    {"thiophene: an aromatic sulfur in a ring", "c1ccsc1", 314, 333,
     {314, 317, 320, 328, 331, 332, 333}},
    {"trimethyl phosphate: one phosphorus of valence 5 with four connections", "COP(=O)(OC)OC",
     334, 344, {334, 337, 338, 340, 342, 344}},
};

TEST(MDLScreenBits, HeteroatomSlots) {
  for (const MDLRangeCase& c : kAtomCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MDLSlotsSet(MDLMoleculeScreen(c.smiles), c.first, c.last), c.set);
  }
}

struct MDLSlotCase {
  const char* what;
  const char* smiles;
  std::vector<uint32_t> set;         // slots set on the molecule side
  std::vector<uint32_t> unset;       // slots left clear on the molecule side
  std::vector<uint32_t> querySet;    // slots the query built from the molecule sets too
  std::vector<uint32_t> queryUnset;  // slots the query leaves clear
};

const MDLSlotCase kMDLSlotCases[] = {
    {"propane: hydrogen-bearing carbons outside rings only", "CCC", {237, 240}, {233}, {}, {}},
    {"cyclohexane: six ring CH2", "C1CCCCC1", {233, 236, 237, 239}, {240}, {}, {}},
    // A query that leaves hydrogen counts open demands no hydrogen.
    {"ethene: =[CH2]", "C=C", {243}, {230, 244}, {}, {243}},
    {"ethyne: #[CH] and the triple bond", "C#C", {230, 244}, {243}, {230}, {244}},
    {"an ammonium and a carboxylate: both charges", "[NH4+].CC(=O)[O-]", {231, 232}, {}, {231, 232},
     {}},
    {"cyclopropane: both path bits on the molecule side only", "C1CC1", {411, 412}, {}, {},
     {411, 412}},
    {"cycloheptane", "C1CCCCCC1", {125, 129}, {126, 127, 128, 130, 133}, {125}, {}},
    {"azocane: an eight-ring with a nitrogen", "C1CCCNCCC1", {130, 131}, {125, 132, 133}, {130, 131},
     {}},
    {"trimethylamine", "CN(C)C", {245, 253, 260, 263, 272, 274},
     {246, 249, 256, 266, 270, 271, 273, 275, 276, 277, 281}, {245}, {}},
    {"dimethyl sulfone", "CS(C)(=O)=O", {320, 322, 323, 324, 325, 329}, {326}, {320, 325}, {}},
};

TEST(MDLScreenBits, SlotsOfSmallMolecules) {
  for (const MDLSlotCase& c : kMDLSlotCases) {
    SCOPED_TRACE(c.what);
    const QZSubSearchScreen molecule = MDLMoleculeScreen(c.smiles);
    for (uint32_t slot : c.set) EXPECT_TRUE(MDLSlotSet(molecule, slot)) << "slot " << slot;
    for (uint32_t slot : c.unset) EXPECT_FALSE(MDLSlotSet(molecule, slot)) << "slot " << slot;
    const QZSubSearchScreen query = MDLQueryScreen(c.smiles);
    for (uint32_t slot : c.querySet) EXPECT_TRUE(MDLSlotSet(query, slot)) << "query " << slot;
    for (uint32_t slot : c.queryUnset) EXPECT_FALSE(MDLSlotSet(query, slot)) << "query " << slot;
    // A molecule matches the query built from it, so its screen holds every bit of the query's.
    for (uint32_t bit = query.FirstBit(); bit != QZSubSearchScreen::NoBit; bit = query.NextBit(bit)) {
      EXPECT_TRUE(molecule.IsBitSet(bit)) << "query bit " << bit << " not in the molecule screen";
    }
  }
}

// No ring: the ring-system slots 40 to 46, the fused-ring and ring-framework patterns of the
// common group (registration indexes 49 to 67) and the seven- to nine-ring slots stay clear.
TEST(MDLScreenBits, AMoleculeWithoutRingsSetsNoRingBit) {
  const QZSubSearchScreen screen = MDLMoleculeScreen("CC(C)CCN(C)CCO");
  EXPECT_EQ(MDLSlotsSet(screen, 40, 46), std::vector<uint32_t>{});
  EXPECT_EQ(MDLSlotsSet(screen, 125, 140), std::vector<uint32_t>{});
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("mdl")) {
    if (row.index < 68 && !row.smarts.empty()) {
      EXPECT_FALSE(MDLNameSet(screen, row.name)) << row.name;
    }
  }
  EXPECT_TRUE(MDLNameSet(screen, "carbon pattern: C~C(~C)~C"));
}

struct MDLNamesCase {
  const char* what;
  const char* smiles;
  std::vector<std::string> set;
  std::vector<std::string> unset;
};

// The setters, gated by their counts.
const MDLNamesCase kSetterCases[] = {
    {"one chlorine", "CCCl", {"halide (1X)", "Cl (1X)"}, {"Cl (2X)", "halide (2X)", "Br (1X)"}},
    {"two fluorines: two blanks before the parenthesis", "FCF", {"F  (1X)", "F  (2X)"}, {}},
    {"one iodine: the plain name with its blank", "CI", {"I "}, {"F  (1X)"}},
    {"no nitrogen, no oxygen: no bit of the {N, O} setters", "CCS",
     {"[O,S]  (1X)", "[N,O,S]  (1X)"},
     {"[N,O]  (1X)", "[N,O] min val 2 (1X)", "[N,O] - exo", "[N,O] = exo", "[N,O] double (1X)"}},
    {"one sodium", "[Na+].CC(=O)[O-]",
     {"[Na,Mg,Zn,Fe]", "![H,B,C,N,O,F,P,S,Cl,Br,I] (1X)", "![H,C,N,O,S] (1X)", "![H,C,N,O] (1X)"},
     {"metal and ![Na,Mg,Zn,Fe]", "![H,C,N,O] (2X)"}},
};

TEST(MDLScreenBits, SettersAndTheirGates) {
  for (const MDLNamesCase& c : kSetterCases) {
    SCOPED_TRACE(c.what);
    for (const QZSubSearchScreen& screen : {MDLMoleculeScreen(c.smiles), MDLQueryScreen(c.smiles)}) {
      for (const std::string& name : c.set) EXPECT_TRUE(MDLNameSet(screen, name)) << name;
      for (const std::string& name : c.unset) EXPECT_FALSE(MDLNameSet(screen, name)) << name;
    }
  }
}

// An atom whose query leaves the element open counts for no element's atom routine, while one
// that fixes it counts.
TEST(MDLScreenBits, AnOpenQueryElementCountsForNoAtomRoutine) {
  for (const char* smarts : {"[#7,#8]", "[#7]"}) {
    SCOPED_TRACE(smarts);
    QZChem::QZQueryMolecule query;
    ASSERT_TRUE(QZChem::QZParseSmarts(query, smarts, 3));
    ASSERT_TRUE(MDLCreator().PrepareQuery(query));
    QZSubSearchScreen screen;
    ASSERT_TRUE(MDLCreator().SetQueryBits(screen, query));
    const bool fixed = std::string(smarts) == "[#7]";
    EXPECT_EQ(MDLSlotSet(screen, 245), fixed);
    EXPECT_EQ(MDLSlotsSet(screen, 287, 313), std::vector<uint32_t>{});
  }
}

// Whatever the screen held before, it is retyped, resized to 896 bits and cleared first.
TEST(MDLScreenBits, BothSidesStartFromAnEmptyScreenOfTheType) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("CCO"), false, false));
  ASSERT_TRUE(MDLCreator().PrepareMolecule(mol));
  QZSubSearchScreen fresh;
  ASSERT_TRUE(MDLCreator().SetMoleculeBits(fresh, mol));
  QZSubSearchScreen used;
  used.Resize(2000);
  for (uint32_t bit = 0; bit < 2000; bit += 7) used.SetBit(bit);
  ASSERT_TRUE(MDLCreator().SetMoleculeBits(used, mol));
  EXPECT_EQ(used.GetType(), &MDLCreator().GetScreenType());
  EXPECT_EQ(used.GetSize(), 896u);
  EXPECT_TRUE(used == fresh);

  QZChem::QZQueryMolecule query(mol);
  query.BuildExpressions(kMDLAtomOptions, QZChem::QZBondExprOption::DefaultBonds);
  ASSERT_TRUE(MDLCreator().PrepareQuery(query));
  ASSERT_TRUE(MDLCreator().SetQueryBits(used, query));
  EXPECT_EQ(used.GetSize(), 896u);
  EXPECT_TRUE(MDLCreator().SetQueryBits(fresh, query));
  EXPECT_TRUE(used == fresh);
}

// The MDL type names the caller first in its warning for a query without atoms.
TEST(MDLScreenQueries, RefusesAnEmptyQuery) {
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  QZChem::QZQueryMolecule empty;
  EXPECT_FALSE(MDLCreator().IsValidQuery(empty, "T"));
  ASSERT_EQ(handler.Messages().size(), 1u);
  EXPECT_EQ(handler.Messages()[0].text, "T : 'MDL SubSearch Screen' invalid query molecule!");
}

}  // namespace

}  // namespace qzmdlscreencreator_test
