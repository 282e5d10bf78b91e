// The ring-pair test that spares fused-ring and ring-framework patterns their search: small
// molecules whose rings share a bond, one atom, three atoms or none; a molecule's lists known
// incomplete, which rule nothing out; and over the corpus, every pattern the test rules out finds
// no match in its plain search.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzmatchscope.h"                             // for QZChem::QZSetMatchStepBudget
#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/search/screencreators/qzscreencommonfeatures.h"   // for QZChem::QZScreenFusedRingSmarts
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"          // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenringjoins.h"        // for QZChem::QZScreenMayHoldRingPair
#include "chem/search/screencreators/qzscreenrings.h"            // for QZChem::QZScreenCompleteRingsOfSize
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule
#include "tests/foundation/qzerrortesting.h"                     // for RecordingHandler

namespace qzscreenringjoins_test {

namespace {

using namespace QZChem;
using QZScreenTesting::Molecule;

constexpr QZScreenRingJoin Fused = QZScreenRingJoin::SharedBond;
constexpr QZScreenRingJoin Apart = QZScreenRingJoin::Disjoint;

struct JoinRow {
  const char* smiles;
  QZScreenRingPair pair;
  bool mayHold;
  const char* why;
};

const JoinRow JoinRows[] = {
    {"c1ccc2ccccc2c1", {6, 6, Fused}, true, "naphthalene's six-rings share a bond"},
    {"c1ccc2ccccc2c1", {6, 6, Apart}, false, "and no two are apart"},
    {"c1ccc2ccccc2c1", {5, 6, Fused}, false, "it has no five-ring at all"},
    {"c1ccc2CCCc2c1", {5, 6, Fused}, true, "indane fuses a five- and a six-ring"},
    {"c1ccc(cc1)-c1ccccc1", {6, 6, Apart}, true, "biphenyl's rings share no atom"},
    {"c1ccc(cc1)-c1ccccc1", {6, 6, Fused}, false, "nor a bond"},
    {"C1CCC2(C1)CCCC2", {5, 5, Fused}, false, "spiro rings share one atom"},
    {"C1CCC2(C1)CCCC2", {5, 5, Apart}, false, "which keeps them from being apart"},
    {"C1CC2CCC1C2", {5, 5, Fused}, false, "norbornane's five-rings share three atoms"},
    {"C1CC2CCC1C2", {5, 6, Fused}, false, "its five- and six-rings four"},
    {"C1CCCCC1CCC1CCCCC1", {6, 6, Apart, 2}, true, "rings apart behind a chain of two"},
    {"C1CCCCC1CCC1CCCCC1", {6, 6, Apart, 1}, false, "and none of one"},
    {"C1CCCCC1CCC1CCCCC1", {6, 6, Apart, 3}, false, "or three"},
    {"C1CCC(CC1)C(C1CCCCC1)C1CCCCC1", {6, 6, Apart, 1}, true, "a chain atom of three rings"},
    {"C1CC2CCC1CCC1CCCCC1C2", {6, 6, Apart, 2}, true,
     "two chains of two between the same rings, one through a third ring's atoms"},
};

TEST(ScreenRingJoins, RingsOfTheMemoDecide) {
  for (const JoinRow& row : JoinRows) {
    SCOPED_TRACE(std::string(row.smiles) + ": " + row.why);
    const QZGraphMolecule mol = Molecule(row.smiles);
    const QZScreenMoleculeMemo memo(mol);
    EXPECT_EQ(QZScreenMayHoldRingPair(mol, row.pair), row.mayHold);
  }
}

// Without a memo there are no lists to read, so nothing is ruled out.
TEST(ScreenRingJoins, NoMemoRulesNothingOut) {
  const QZGraphMolecule mol = Molecule("c1ccc2ccccc2c1");
  EXPECT_TRUE(QZScreenMayHoldRingPair(mol, {6, 6, Apart}));
  EXPECT_EQ(QZScreenCompleteRingsOfSize(mol, 6), nullptr);
}

// A ring search that spends the match step budget may have missed rings: its list is not known
// complete and rules nothing out, though it holds no ring apart from another. Tetrahedrane's four
// atoms hold three four-rings, which only the ring pattern's search lists.
TEST(ScreenRingJoins, ASpentBudgetLeavesTheListsIncomplete) {
  const QZGraphMolecule mol = Molecule("C12C3C1C23");
  {
    const QZScreenMoleculeMemo memo(mol);
    EXPECT_FALSE(QZScreenMayHoldRingPair(mol, {4, 4, Apart}));
  }
  const uint64_t budget = QZGetMatchStepBudget();
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler scoped(quiet);
  QZSetMatchStepBudget(3);
  {
    const QZScreenMoleculeMemo memo(mol);
    EXPECT_EQ(QZScreenCompleteRingsOfSize(mol, 4), nullptr);
    EXPECT_TRUE(QZScreenMayHoldRingPair(mol, {4, 4, Apart}));
  }
  QZSetMatchStepBudget(budget);
  EXPECT_FALSE(quiet.Messages().empty());
}

std::vector<std::pair<QZScreenRingPairSmarts, bool>> TableRows() {
  std::vector<std::pair<QZScreenRingPairSmarts, bool>> rows;
  for (const auto* table : {&QZScreenFusedRingSmarts(), &QZScreenCountedFusedRingSmarts(),
                            &QZScreenRingFrameworkSmarts()}) {
    for (const QZScreenRingPairSmarts& row : *table) rows.emplace_back(row, false);
  }
  return rows;
}

// Every twentieth corpus molecule, prepared as a screen prepares its targets: a pattern ruled out
// never matches, and each table row is ruled out somewhere.
TEST(ScreenRingJoins, WhatTheCorpusRulesOutNeverMatches) {
  auto rows = TableRows();
  uint32_t ruledOut = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    std::vector<bool> matches;
    for (const auto& row : rows) {
      matches.push_back(QZScreenPattern(row.first.smarts).MatchesMolecule(*mol));
    }
    const QZScreenMoleculeMemo memo(*mol);
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(rows[k].first.smarts + " in " + smiles);
      const QZScreenRingPair& pair = rows[k].first.rings;
      const bool mayHold = QZScreenMayHoldRingPair(*mol, pair);
      // Rings apart and the chain between them are all such a pattern asks for.
      if (pair.join == QZScreenRingJoin::Disjoint) {
        EXPECT_EQ(mayHold, matches[k]);
      }
      if (mayHold) continue;
      EXPECT_FALSE(matches[k]);
      rows[k].second = true;
      ++ruledOut;
    }
  }
  for (const auto& [row, seen] : rows) EXPECT_TRUE(seen) << row.smarts;
  EXPECT_GT(ruledOut, 1000u);
}

}  // namespace

}  // namespace qzscreenringjoins_test
