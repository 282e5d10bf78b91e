// The ring and fragment group every creator registers first: its names, registration indexes,
// slots and bits against the golden lists of the three creators, the bits it sets on molecules
// and queries, and soundness on random query fragments of the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "chem/search/screenbase/qzscreenbits.h"
#include "chem/search/screenbase/qzscreentype.h"
#include "chem/search/screenbase/qzsubsearchscreen.h"
#include "chem/search/screencreators/qzscreenbitlayout.h"
#include "chem/search/screencreators/qzscreencommonfeatures.h"
#include "chem/search/screencreators/qzscreencreatorbase.h"
#include "chem/search/screencreators/qzscreenqueryrules.h"
#include "chem/search/screencreators/qzscreenside.h"
#include "tests/chem/search/screencreators/qzscreengolden.h"
#include "tests/chem/search/screencreators/qzscreensoundness.h"
#include "tests/chem/search/screencreators/qzscreentesting.h"

namespace qzscreencommonfeatures_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;
using QZScreenTesting::SetBitsOf;

struct CreatorRow {
  const char* golden;  // the golden list's name
  const QZScreenCommonFeatureShape* shape;
  uint32_t bitCount;
  uint32_t groupNames;
};

const CreatorRow MoleculeRow{"molecule", &QZScreenMoleculeCommonShape, 768, 71};
const CreatorRow MDLRow{"mdl", &QZScreenMDLCommonShape, 896, 68};
const CreatorRow SMARTSRow{"smarts", &QZScreenSMARTSCommonShape, 896, 68};

// The identity permutation: a bit is its registration index.
std::vector<int32_t> Identity(uint32_t bitCount) {
  std::vector<int32_t> table(bitCount);
  for (uint32_t i = 0; i < bitCount; ++i) table[i] = static_cast<int32_t>(i);
  return table;
}

// The golden list's bits at the indexes it gives, the unused bits in increasing order elsewhere.
std::vector<int32_t> GoldenPermutation(const std::vector<QZScreenGolden::Row>& rows,
                                       uint32_t bitCount) {
  std::vector<int32_t> table(bitCount, -1);
  std::vector<bool> used(bitCount, false);
  for (const QZScreenGolden::Row& row : rows) {
    if (row.bit < 0 || row.index >= bitCount) continue;
    table[row.index] = row.bit;
    used[static_cast<uint32_t>(row.bit)] = true;
  }
  uint32_t next = 0;
  for (int32_t& entry : table) {
    if (entry >= 0) continue;
    while (used[next]) ++next;
    entry = static_cast<int32_t>(next);
    used[next] = true;
  }
  return table;
}

// A creator that registers only the group and sets only its bits.
class GroupCreator final : public QZSubSearchScreenCreatorBase {
 public:
  GroupCreator(const CreatorRow& row, const std::vector<int32_t>& permutation)
      : QZSubSearchScreenCreatorBase(3, row.bitCount, 0, 0, permutation.data(), "group", "0.9.0",
                                     QZSMARTSScreenQueryRules()) {
    RegisterCommonFeatures(*row.shape);
  }
  bool PrepareQuery(QZQMolBase&) const override { return true; }
  void SetFeatureBits(QZSubSearchScreen& screen, const QZScreenSide& side) const override {
    SetCommonBits(screen, side);
  }
  using QZSubSearchScreenCreatorBase::SlotBit;
};

class ScreenCommonFeatures : public testing::TestWithParam<CreatorRow> {};

TEST_P(ScreenCommonFeatures, RegistersTheGoldenNamesSlotsAndBits) {
  const CreatorRow& creator = GetParam();
  const std::vector<QZScreenGolden::Row> rows = QZScreenGolden::Rows(creator.golden);
  ASSERT_GT(rows.size(), creator.groupNames);

  const GroupCreator byIndex(creator, Identity(creator.bitCount));
  EXPECT_EQ(byIndex.GetLayout().GetRegisteredCount(), creator.groupNames);
  const std::vector<int32_t> golden = GoldenPermutation(rows, creator.bitCount);
  const GroupCreator byGolden(creator, golden);
  uint32_t goldenBits = 0;
  for (const QZScreenGolden::Row& row : rows) {
    SCOPED_TRACE(row.name);
    if (row.index >= creator.groupNames) {
      EXPECT_EQ(byIndex.GetLayout().FindBit(row.name), QZScreenNoBit);
      continue;
    }
    EXPECT_EQ(byIndex.GetLayout().FindBit(row.name), static_cast<int32_t>(row.index));
    if (row.slot >= 0) {
      EXPECT_EQ(byIndex.SlotBit(static_cast<uint32_t>(row.slot)), static_cast<int32_t>(row.index));
    }
    if (row.bit >= 0) {
      ++goldenBits;
      EXPECT_EQ(byGolden.GetLayout().FindBit(row.name), row.bit);
      if (row.slot >= 0) {
        EXPECT_EQ(byGolden.SlotBit(static_cast<uint32_t>(row.slot)), row.bit);
      }
    }
  }
  EXPECT_GE(goldenBits, 4u);  // the bits the golden list gives for the group
  // In every creator the slot-bound names take the first indexes, each its own slot.
  const std::vector<QZScreenCommonSlot> slots = QZScreenCommonSlots(*creator.shape);
  EXPECT_EQ(slots.size() + 21, creator.groupNames);
  for (uint32_t slot = 0; slot < slots.size(); ++slot) {
    EXPECT_EQ(byIndex.SlotBit(slot), static_cast<int32_t>(slot)) << slots[slot].name;
  }
  EXPECT_EQ(byIndex.SlotBit(creator.bitCount), QZScreenNoBit);
}

// Query bits of the group are molecule bits of every molecule the query matches.
TEST_P(ScreenCommonFeatures, QueryBitsAreBitsOfEveryHit) {
  const CreatorRow& creator = GetParam();
  const GroupCreator group(creator, Identity(creator.bitCount));
  const auto bits = [&](const QZSubSearchScreen& screen) {
    std::vector<uint32_t> values(creator.groupNames, 0);
    for (uint32_t bit : SetBitsOf(screen)) {
      if (bit < values.size()) values[bit] = 1;
    }
    return values;
  };
  QZScreenSoundness::Feature feature;
  feature.querySide = [&](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    group.SetQueryBits(screen, query);
    return bits(screen);
  };
  feature.moleculeSide = [&](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    group.SetMoleculeBits(screen, molecule);
    return bits(screen);
  };
  QZScreenSoundness::Options options;
  options.maxFragmentAtoms = 20;  // large enough for fragment, near-atom and fused-ring bits
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), options);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 150u);
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

INSTANTIATE_TEST_SUITE_P(Creators, ScreenCommonFeatures,
                         testing::Values(MoleculeRow, MDLRow, SMARTSRow),
                         [](const testing::TestParamInfo<CreatorRow>& info) {
                           return std::string(info.param.golden);
                         });

// The names of the set bits, from a creator whose bits are registration indexes.
std::vector<std::string> NamesOf(const QZSubSearchScreen& screen, const CreatorRow& creator) {
  const std::vector<QZScreenCommonSlot> slots = QZScreenCommonSlots(*creator.shape);
  const std::vector<QZScreenGolden::Row> rows = QZScreenGolden::Rows(creator.golden);
  std::vector<std::string> names;
  for (uint32_t bit : SetBitsOf(screen)) {
    names.push_back(bit < rows.size() ? rows[bit].name : "bit " + std::to_string(bit));
  }
  return names;
}

std::vector<std::string> MoleculeNames(const CreatorRow& creator, const char* smiles) {
  const GroupCreator group(creator, Identity(creator.bitCount));
  QZSubSearchScreen screen;
  EXPECT_TRUE(group.SetMoleculeBits(screen, Molecule(smiles)));
  EXPECT_EQ(screen.GetSize(), creator.bitCount);
  return NamesOf(screen, creator);
}

std::vector<std::string> QueryNames(const CreatorRow& creator, const char* smarts) {
  const GroupCreator group(creator, Identity(creator.bitCount));
  QZSubSearchScreen screen;
  EXPECT_TRUE(group.SetQueryBits(screen, *PreparedQuery(smarts)));
  return NamesOf(screen, creator);
}

using Names = std::vector<std::string>;

TEST(ScreenCommonFeatureBits, FragmentsWithoutRings) {
  // Seven carbons reach no carbon fragment name; twelve reach 8, 10 and 12. No ring, no ring bit.
  EXPECT_EQ(MoleculeNames(MoleculeRow, "CCCCCCC"),
            (Names{"saturated carbon fragment 4", "saturated carbon fragment 6"}));
  EXPECT_EQ(MoleculeNames(MoleculeRow, "CCCCCCCCCCCC"),
            (Names{"carbon fragment 8", "carbon fragment 10", "carbon fragment 12",
                   "saturated carbon fragment 4", "saturated carbon fragment 6",
                   "saturated carbon fragment 8", "saturated carbon fragment 10",
                   "saturated carbon fragment 12"}));
  // The same chain as a query asks for the same.
  EXPECT_EQ(QueryNames(MoleculeRow, "CCCCCCC"), MoleculeNames(MoleculeRow, "CCCCCCC"));
  // A double bond splits the saturated carbon fragments.
  EXPECT_EQ(MoleculeNames(SMARTSRow, "CCCC=CCCC"),
            (Names{"carbon fragment 8", "saturated carbon fragment 4"}));
}

TEST(ScreenCommonFeatureBits, SaturatedFragmentAndNearAtomsOfTheMDLAndSMARTSCreators) {
  // Eleven atoms over single bonds reach 6, 8 and 10; the Molecule creator leaves its slots clear.
  const auto saturated = [](const CreatorRow& creator, const char* smiles) {
    Names names;
    for (const std::string& name : MoleculeNames(creator, smiles)) {
      if (name.rfind("saturated fragment ", 0) == 0) names.push_back(name);
    }
    return names;
  };
  for (const CreatorRow& creator : {MDLRow, SMARTSRow}) {
    SCOPED_TRACE(creator.golden);
    EXPECT_EQ(saturated(creator, "CCCCCCCCCCN"),
              (Names{"saturated fragment 6", "saturated fragment 8", "saturated fragment 10"}));
  }
  EXPECT_EQ(saturated(MoleculeRow, "CCCCCCCCCCN"), Names{});

  // Five quaternary carbons in a row: five atoms have at least 6 atoms within two bonds (and 7),
  // three have 10. No radius-1 name is ever set.
  const char* chain = "CC(C)(C)C(C)(C)C(C)(C)C(C)(C)C(C)(C)C";
  for (const CreatorRow& creator : {MDLRow, SMARTSRow}) {
    SCOPED_TRACE(creator.golden);
    Names near;
    for (const std::string& name : MoleculeNames(creator, chain)) {
      if (name.find("min neighbors") != std::string::npos) near.push_back(name);
    }
    EXPECT_EQ(near, (Names{"6 min neighbors (radius 2) (5X)", "7 min neighbors (radius 2) (1X)",
                           "7 min neighbors (radius 2) (2X)", "7 min neighbors (radius 2) (3X)",
                           "7 min neighbors (radius 2) (4X)", "7 min neighbors (radius 2) (5X)",
                           "8 min neighbors (radius 2) (1X)", "8 min neighbors (radius 2) (2X)",
                           "8 min neighbors (radius 2) (3X)", "9 min neighbors (radius 2) (1X)",
                           "9 min neighbors (radius 2) (2X)"}));
    EXPECT_EQ(QueryNames(creator, chain), MoleculeNames(creator, chain));
  }
}

TEST(ScreenCommonFeatureBits, RingSystemsFusionAndPatterns) {
  // Only the MDL creator has a name for a ring carbon fragment of six atoms.
  EXPECT_EQ(MoleculeNames(MDLRow, "C1CCCCC1"),
            (Names{"saturated carbon fragment 4", "saturated carbon fragment 6",
                   "carbon ring fragment 6", "saturated fragment 6"}));
  EXPECT_EQ(MoleculeNames(SMARTSRow, "C1CCCCC1"),
            (Names{"saturated carbon fragment 4", "saturated carbon fragment 6",
                   "saturated fragment 6"}));
  // The spiro atom is the one fusion atom and a bridgehead.
  const Names spiro = MoleculeNames(MoleculeRow, "C1CCC2(C1)CCCC2");
  EXPECT_EQ(std::count(spiro.begin(), spiro.end(), "fused ring atoms (1X)"), 1);
  EXPECT_EQ(std::count(spiro.begin(), spiro.end(), "fused ring atoms (3X)"), 0);
  EXPECT_EQ(std::count(spiro.begin(), spiro.end(), "bridge head atom"), 1);
  EXPECT_EQ(std::count(spiro.begin(), spiro.end(), "min 10 atoms ring system"), 0);

  // Naphthalene holds the 6-6 fusion once, anthracene twice.
  const std::string sixSix = "fused ring *1~*~*~*~*2~*~1~*~*~*~*~2";
  const Names naphthalene = MoleculeNames(MoleculeRow, "c1ccc2ccccc2c1");
  EXPECT_EQ(std::count(naphthalene.begin(), naphthalene.end(), sixSix + " (1X)"), 1);
  EXPECT_EQ(std::count(naphthalene.begin(), naphthalene.end(), sixSix + " (2X)"), 0);
  EXPECT_EQ(std::count(naphthalene.begin(), naphthalene.end(), "min 10 atoms ring system"), 1);
  const Names anthracene = MoleculeNames(MoleculeRow, "c1ccc2cc3ccccc3cc2c1");
  EXPECT_EQ(std::count(anthracene.begin(), anthracene.end(), sixSix + " (2X)"), 1);
  EXPECT_EQ(std::count(anthracene.begin(), anthracene.end(), "fused ring atoms (3X)"), 1);
  EXPECT_EQ(std::count(anthracene.begin(), anthracene.end(), "min 14 atoms ring system"), 1);
  EXPECT_EQ(std::count(anthracene.begin(), anthracene.end(), "min 16 atoms ring system"), 0);

  // Biphenyl: two six-rings joined directly; its ring systems have six atoms each.
  const Names biphenyl = MoleculeNames(SMARTSRow, "c1ccccc1-c1ccccc1");
  const std::string sixJoinedSix = "ring framework *1~*~*~*~*~*~1~*2~*~*~*~*~*~2";
  EXPECT_EQ(std::count(biphenyl.begin(), biphenyl.end(), sixJoinedSix), 1);
  EXPECT_EQ(std::count(biphenyl.begin(), biphenyl.end(), "min 10 atoms ring system"), 0);
  // As a query it asks for a part of that: the molecule's Kekule single bonds give it a saturated
  // carbon fragment the aromatic query bonds do not fix.
  const Names asQuery = QueryNames(SMARTSRow, "c1ccccc1-c1ccccc1");
  for (const std::string& name : asQuery) {
    EXPECT_EQ(std::count(biphenyl.begin(), biphenyl.end(), name), 1) << name;
  }
  EXPECT_LT(asQuery.size(), biphenyl.size());
  EXPECT_EQ(asQuery.back(), biphenyl.back());
  // A query that leaves the bonds open still has its rings.
  EXPECT_EQ(QueryNames(SMARTSRow, "C1~C~C~C~C~C~1~C1~C~C~C~C~C~1").back(), sixJoinedSix);
}

}  // namespace qzscreencommonfeatures_test
