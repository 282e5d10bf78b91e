// The type-3 screen creator end to end: its table against the golden list (names in registration
// order, bits through the permutation table, feature slots, the fixed anchors, the
// unused last entries), construction without a warning, and the bit-setting operations on small
// molecules and on the SMARTS queries written for them.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <set>      // for std::set
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzsubsearch.h"                                       // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"                                   // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"  // for QZChem::QZQueryMolecule
#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenbitlayout.h"                 // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/qzscreenpatternnames.h"              // for QZChem::QZScreenPatternDisplayName
#include "chem/search/screencreators/qzscreentablelists.h"                // for QZChem::QZScreenButanePatternsSmarts
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for the creator
#include "chem/search/screencreators/smarts/qzsmartsscreenpermutation.h"  // for the permutation
#include "chem/smiles/qzsmartsparse.h"                                    // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                                    // for QZChem::QZParseSmiles
#include "tests/chem/search/screencreators/qzscreengolden.h"              // for QZScreenGolden::Rows
#include "tests/foundation/qzerrortesting.h"                              // for QZErrorTesting::RecordingHandler

namespace qzsmartsscreencreator_test {

namespace {

using QZChem::QZSMARTSScreenPermutation;
using QZChem::QZSMARTSSubSearchScreenCreator;
using QZChem::QZSubSearchScreen;

constexpr uint32_t kSMARTSNames = 876;

const QZSMARTSSubSearchScreenCreator& SMARTSCreator() {
  static const QZSMARTSSubSearchScreenCreator creator;
  return creator;
}

QZSubSearchScreen SMARTSMoleculeScreen(const std::string& smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  QZSubSearchScreen screen;
  EXPECT_TRUE(SMARTSCreator().MakeMoleculeScreen(screen, mol)) << smiles;
  return screen;
}

QZSubSearchScreen SMARTSQueryScreen(const std::string& smarts) {
  QZChem::QZQueryMolecule query;
  EXPECT_TRUE(QZChem::QZParseSmarts(query, smarts.c_str(), 3)) << smarts;
  EXPECT_TRUE(SMARTSCreator().IsValidQuery(query, "test")) << smarts;
  EXPECT_TRUE(SMARTSCreator().PrepareQuery(query));
  QZSubSearchScreen screen;
  EXPECT_TRUE(SMARTSCreator().SetQueryBits(screen, query));
  return screen;
}

bool SMARTSSlotSet(const QZSubSearchScreen& screen, uint32_t slot) {
  return screen.IsBitSet(static_cast<uint32_t>(SMARTSCreator().SlotBit(slot)));
}

bool SMARTSNameSet(const QZSubSearchScreen& screen, const std::string& name) {
  const int32_t bit = SMARTSCreator().GetLayout().FindBit(name);
  EXPECT_GE(bit, 0) << name;
  return screen.IsBitSet(static_cast<uint32_t>(bit));
}

std::vector<uint32_t> SMARTSSlotsSet(const QZSubSearchScreen& screen, uint32_t first,
                                     uint32_t last) {
  std::vector<uint32_t> set;
  for (uint32_t slot = first; slot <= last; ++slot) {
    if (SMARTSSlotSet(screen, slot)) set.push_back(slot);
  }
  return set;
}

// The query bits a molecule screen lacks; a molecule the query matches must have them all.
std::vector<uint32_t> BitsMissingFrom(const QZSubSearchScreen& query,
                                      const QZSubSearchScreen& molecule) {
  std::vector<uint32_t> missing;
  for (uint32_t bit = query.FirstBit(); bit != QZSubSearchScreen::NoBit; bit = query.NextBit(bit)) {
    if (!molecule.IsBitSet(bit)) missing.push_back(bit);
  }
  return missing;
}

TEST(SMARTSScreenTable, RegistersTheGoldenNamesInOrderWithTheirSlots) {
  const auto rows = QZScreenGolden::Rows("smarts");
  ASSERT_EQ(rows.size(), kSMARTSNames);
  EXPECT_EQ(SMARTSCreator().GetLayout().GetRegisteredCount(), kSMARTSNames);
  std::set<int32_t> bits;
  for (const QZScreenGolden::Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.index) + " " + row.name);
    const int32_t bit = SMARTSCreator().GetLayout().FindBit(row.name);
    EXPECT_EQ(bit, QZSMARTSScreenPermutation[row.index]);
    if (row.bit >= 0) {
      EXPECT_EQ(bit, row.bit);
    }
    if (row.slot >= 0) {
      EXPECT_EQ(SMARTSCreator().SlotBit(static_cast<uint32_t>(row.slot)), bit);
    }
    bits.insert(bit);
  }
  EXPECT_EQ(bits.size(), kSMARTSNames);
}

// The registration indexes of the first and last names of the table's sections.
TEST(SMARTSScreenTable, SectionAnchors) {
  struct Anchor {
    uint32_t index;
    const char* name;
  };
  const Anchor anchors[] = {
      {68, "3-membered ring"},
      {153, "25-30-membered ring"},
      {233, "6-membered para atom *~1*~O~*~*~*~1~O"},
      {234, "ring exo *1~*~*~*~*~1-C (1X)"},
      {314, "ring exo [!r0](~[!r0])(~[!r0])~*~*~*~*~[F,Cl,Br,I] (2X)"},
      {522, "[N,O,S] = exo (2X)"},
      {801, "halide pattern Br~C~C(~C)~N"},
      {828, "'propane' uncommon"},
      {829, "'propane' rare"},
  };
  for (const Anchor& anchor : anchors) {
    EXPECT_EQ(SMARTSCreator().GetLayout().FindBit(anchor.name),
              QZSMARTSScreenPermutation[anchor.index])
        << anchor.index << " " << anchor.name;
  }
  // Slot 47 takes registration index 68 and slot 132 index 153; slot 181 index 828.
  EXPECT_EQ(SMARTSCreator().SlotBit(47), QZSMARTSScreenPermutation[68]);
  EXPECT_EQ(SMARTSCreator().SlotBit(132), QZSMARTSScreenPermutation[153]);
  EXPECT_EQ(SMARTSCreator().SlotBit(181), QZSMARTSScreenPermutation[828]);
  // 'butane' entry k (from 1) registers index 829 + k.
  const std::vector<std::string>& butane = QZChem::QZScreenButanePatternsSmarts();
  ASSERT_EQ(butane.size(), 46u);
  for (uint32_t k = 1; k <= butane.size(); ++k) {
    const std::string name = "'butane' " + QZChem::QZScreenPatternDisplayName(butane[k - 1]);
    EXPECT_EQ(SMARTSCreator().GetLayout().FindBit(name), QZSMARTSScreenPermutation[829 + k])
        << name;
  }
  // The trailing blank makes another name, which looking up does not register.
  EXPECT_EQ(SMARTSCreator().GetLayout().FindBit("3-membered ring "), -1);
}

// The table is a permutation of the 896 bits with its first and last four entries fixed,
// and no name reaches the last twenty.
TEST(SMARTSScreenTable, PermutationAnchorsAndUnusedEntries) {
  std::set<int32_t> bits(std::begin(QZSMARTSScreenPermutation),
                         std::end(QZSMARTSScreenPermutation));
  ASSERT_EQ(bits.size(), 896u);
  EXPECT_EQ(*bits.begin(), 0);
  EXPECT_EQ(*bits.rbegin(), 895);
  const std::vector<int32_t> first = {441, 19, 194, 345};
  const std::vector<int32_t> last = {877, 876, 875, 874};
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(QZSMARTSScreenPermutation[i], first[i]);
    EXPECT_EQ(QZSMARTSScreenPermutation[892 + i], last[i]);
  }
  std::set<int32_t> named;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("smarts")) {
    named.insert(SMARTSCreator().GetLayout().FindBit(row.name));
  }
  for (uint32_t index = kSMARTSNames; index < 896; ++index) {
    EXPECT_EQ(named.count(QZSMARTSScreenPermutation[index]), 0u) << index;
  }
}

TEST(SMARTSScreenTable, TypeRecord) {
  const QZChem::QZScreenType& type = SMARTSCreator().GetScreenType();
  EXPECT_EQ(type.GetType(), 3);
  EXPECT_EQ(type.GetBitCount(), 896);
  EXPECT_EQ(type.GetName(), "SMARTS SubSearch Screen");
  EXPECT_EQ(type.GetVersion(), 144);
}

// Every SMARTS of the table, those of the bitless lists too, compiles without a warning.
TEST(SMARTSScreenTable, ConstructionWarnsNothing) {
  QZErrorTesting::RecordingHandler handler;
  const QZErrorTesting::ScopedHandler scope(handler);
  const QZSMARTSSubSearchScreenCreator creator;
  EXPECT_EQ(creator.GetLayout().GetRegisteredCount(), kSMARTSNames);
  EXPECT_TRUE(handler.Messages().empty()) << handler.Messages()[0].text;
}

struct SMARTSSlotCase {
  const char* what;
  const char* smiles;
  const char* smarts;                // the query written for the molecule; it matches it
  std::vector<uint32_t> set;         // slots set on the molecule side
  std::vector<uint32_t> unset;       // slots left clear on the molecule side
  std::vector<uint32_t> querySet;    // slots the query sets too
  std::vector<uint32_t> queryUnset;  // slots the query leaves clear
};

// Implicit SMARTS bonds are single or aromatic, so they fix no order: a query written that way
// asks for no saturated ring, one written with "-" does.
const SMARTSSlotCase kSMARTSSlotCases[] = {
    {"pyridine: one aromatic six-ring with one nitrogen, accounted for by the common list",
     "c1ccncc1", "c1ccncc1", {88, 91, 95, 96, 100, 102, 111}, {89, 93, 97, 105, 108, 110, 116},
     {88, 91, 95, 96, 111}, {97, 105, 108, 110, 116}},
    {"pyrrole: aromatic five-ring with exactly one nitrogen", "c1cc[nH]c1", "c1cc[nH]c1",
     {59, 61, 65, 66, 70, 71, 72, 80}, {60, 63, 73, 74, 75, 87}, {59, 61, 65, 66, 80}, {87}},
    {"furan: an aromatic oxygen, no nitrogen", "c1ccoc1", "c1ccoc1", {70, 73, 83}, {71, 72}, {83},
     {71, 72}},
    {"imidazole: two nitrogens, so not exactly one", "c1cnc[nH]1", "c1cnc[nH]1", {63, 67, 70, 72, 82},
     {71, 81}, {63, 67, 82}, {71, 81}},
    {"cyclohexane", "C1CCCCC1", "C1CCCCC1", {88, 95, 105, 108, 110}, {91, 100, 116},
     {88, 95, 108, 110}, {105}},
    {"cyclohexane written with single bonds", "C1CCCCC1", "C1-C-C-C-C-C-1", {105}, {},
     {88, 95, 105, 108, 110}, {}},
    {"benzene: aromatic, not saturated", "c1ccccc1", "c1ccccc1", {88, 100, 108, 110}, {101, 105},
     {88, 108, 110}, {105}},
    {"cycloheptane", "C1CCCCCC1", "C1CCCCCC1", {117, 121}, {118, 119, 120, 122}, {117}, {118}},
    {"azepane: one nitrogen in the seven-ring", "C1CCCNCC1", "C1CCCNCC1", {117, 118, 121}, {119},
     {117, 118}, {119}},
    {"azocane", "C1CCCNCCC1", "C1CCCNCCC1", {122, 123}, {117, 124, 125}, {122, 123}, {}},
    {"a ring of one sulfur and four carbons is not in the common list", "C1CCSC1", "C1CCSC1",
     {59, 85, 87}, {86}, {85}, {}},
};

TEST(SMARTSScreenBits, SlotsOfSmallMoleculesAndTheirQueries) {
  for (const SMARTSSlotCase& c : kSMARTSSlotCases) {
    SCOPED_TRACE(c.what);
    const QZSubSearchScreen molecule = SMARTSMoleculeScreen(c.smiles);
    for (uint32_t slot : c.set) EXPECT_TRUE(SMARTSSlotSet(molecule, slot)) << "slot " << slot;
    for (uint32_t slot : c.unset) EXPECT_FALSE(SMARTSSlotSet(molecule, slot)) << "slot " << slot;
    const QZSubSearchScreen query = SMARTSQueryScreen(c.smarts);
    for (uint32_t slot : c.querySet) EXPECT_TRUE(SMARTSSlotSet(query, slot)) << "query " << slot;
    for (uint32_t slot : c.queryUnset) EXPECT_FALSE(SMARTSSlotSet(query, slot)) << "query " << slot;
    EXPECT_EQ(BitsMissingFrom(query, molecule), std::vector<uint32_t>{});
  }
}

// No ring: the ring-system slots 40 to 46, the fused-ring and ring-framework patterns of the
// common group (registration indexes 47 to 67) and the seven- to nine-ring slots stay clear.
TEST(SMARTSScreenBits, AMoleculeWithoutRingsSetsNoRingBit) {
  const QZSubSearchScreen screen = SMARTSMoleculeScreen("CC(C)CCN(C)CCO");
  EXPECT_EQ(SMARTSSlotsSet(screen, 40, 46), std::vector<uint32_t>{});
  EXPECT_EQ(SMARTSSlotsSet(screen, 47, 142), std::vector<uint32_t>{});
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("smarts")) {
    if (row.index < 68 && !row.smarts.empty()) {
      EXPECT_FALSE(SMARTSNameSet(screen, row.name)) << row.name;
    }
  }
  EXPECT_TRUE(SMARTSNameSet(screen, "nitrogen  (1X)"));
}

struct SMARTSNamesCase {
  const char* what;
  const char* smiles;
  const char* smarts;  // the query written for the molecule: it sets the names too
  std::vector<std::string> set;
  std::vector<std::string> unset;
};

// The setters, gated by their counts; the names keep the blanks the table gives them.
const SMARTSNamesCase kSMARTSSetterCases[] = {
    {"two chlorines and no other halogen", "ClCCl", "ClCCl",
     {"halide (1X)", "halide (2X)", "Cl (1X)", "Cl (2X)"},
     {"halide (3X)", "Br (1X)", "F  (1X)", "I "}},
    {"no nitrogen: of the nitrogen names only the gate's could be set", "CCO", "CCO", {},
     {"nitrogen  (1X)", "nitrogen aliphatic (1X)", "nitrogen [NX3] (1X)", "nitrogen [NH2]",
      "[N,O] ~ [N,O]  (1X)"}},
    {"one nitrogen: the gate's first record", "CCN", "CCN", {"nitrogen  (1X)", "nitrogen aliphatic (1X)"},
     {"nitrogen  (2X)"}},
    {"a sulfur: the gate with two blanks, its list with a leading blank", "CSC", "CSC",
     {"sulphate  (1X)", "sulphate  aliphatic (1X)"}, {"sulphate  (2X)", "sulphate  ring"}},
    {"allene: three carbons with a double bond, one with two", "C=C=C", "C=C=C",
     {"bond =C=", "bond C= (1X)", "bond C= (2X)", "bond C= (3X)"}, {"bond C# (1X)"}},
    {"one phosphorus", "CP(C)C", "CP(C)C", {"phosphate (1X)", "phosphate aliphatic"},
     {"phosphate (2X)", "phosphate ring"}},
};

TEST(SMARTSScreenBits, SettersAndTheirGates) {
  for (const SMARTSNamesCase& c : kSMARTSSetterCases) {
    SCOPED_TRACE(c.what);
    for (const QZSubSearchScreen& screen :
         {SMARTSMoleculeScreen(c.smiles), SMARTSQueryScreen(c.smarts)}) {
      for (const std::string& name : c.set) EXPECT_TRUE(SMARTSNameSet(screen, name)) << name;
      for (const std::string& name : c.unset) EXPECT_FALSE(SMARTSNameSet(screen, name)) << name;
    }
  }
}

// A query that fixes no atom to oxygen has an oxygen gate count of 0 and asks for nothing of the
// oxygen list, however its atoms may match oxygen.
TEST(SMARTSScreenBits, AnOpenElementOpensNoGate) {
  const QZSubSearchScreen screen = SMARTSQueryScreen("[#8,#16]C");
  EXPECT_FALSE(SMARTSNameSet(screen, "oxygen (1X)"));
  for (const char* name : {"oxygen aliphatic (1X)", "oxygen [OX1] (1X)", "oxygen [OD1]"}) {
    EXPECT_FALSE(SMARTSNameSet(screen, name)) << name;
  }
}

// Recursive SMARTS atoms stand for one atom each, whatever their patterns hold: these queries
// match the molecule, so their screens ask for nothing it lacks.
TEST(SMARTSScreenBits, RecursiveQueriesPassTheMoleculesTheyMatch) {
  struct Pair {
    const char* smarts;
    const char* smiles;
    const char* demanded;  // a name the query's screen holds
  };
  const Pair pairs[] = {
      {"[$(CO)]O", "CO", "oxygen (1X)"},
      {"Cl[$(*Cl),$(*Br)]", "CCl", "Cl (1X)"},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.smarts);
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string(pair.smiles), false, false));
    EXPECT_TRUE(QZChem::QZSubSearch(pair.smarts).SingleMatch(mol));
    const QZSubSearchScreen query = SMARTSQueryScreen(pair.smarts);
    EXPECT_TRUE(SMARTSNameSet(query, pair.demanded));
    EXPECT_EQ(BitsMissingFrom(query, SMARTSMoleculeScreen(pair.smiles)), std::vector<uint32_t>{});
  }
}

// Whatever the screen held before, it is retyped, resized to 896 bits and cleared first.
TEST(SMARTSScreenBits, BothSidesStartFromAnEmptyScreenOfTheType) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("CCO"), false, false));
  ASSERT_TRUE(SMARTSCreator().PrepareMolecule(mol));
  QZSubSearchScreen fresh;
  ASSERT_TRUE(SMARTSCreator().SetMoleculeBits(fresh, mol));
  QZSubSearchScreen used;
  used.Resize(2000);
  for (uint32_t bit = 0; bit < 2000; bit += 7) used.SetBit(bit);
  ASSERT_TRUE(SMARTSCreator().SetMoleculeBits(used, mol));
  EXPECT_EQ(used.GetType(), &SMARTSCreator().GetScreenType());
  EXPECT_EQ(used.GetSize(), 896u);
  EXPECT_TRUE(used == fresh);

  QZChem::QZQueryMolecule query;
  ASSERT_TRUE(QZChem::QZParseSmarts(query, "CCO", 3));
  ASSERT_TRUE(SMARTSCreator().PrepareQuery(query));
  ASSERT_TRUE(SMARTSCreator().SetQueryBits(used, query));
  EXPECT_EQ(used.GetSize(), 896u);
  EXPECT_TRUE(SMARTSCreator().SetQueryBits(fresh, query));
  EXPECT_TRUE(used == fresh);
}

}  // namespace

}  // namespace qzsmartsscreencreator_test
