// The walks that answer the screen patterns of bare element graphs, against the patterns' own
// searches over the corpus: whether each pattern matches, and its unique count; and the cases
// they leave to the search: a step budget the search might spend, cycles the memo cannot list.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr, std::make_unique
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/match/qzmatchscope.h"                             // for QZChem::QZSetMatchStepBudget
#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/search/screencreators/qzscreencycleshapes.h"      // for QZScreenReadCycleShape
#include "chem/search/screencreators/qzscreenbranching.h"        // for the generic texts
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"          // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreenshapeanswers.h"     // for QZScreenAnswerShape
#include "chem/search/screencreators/qzscreentablelists.h"       // for the table texts
#include "chem/search/screencreators/qzscreentreeshapes.h"       // for QZScreenReadTreeShape
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus

namespace qzscreenshapeanswers_test {

namespace {

using namespace QZChem;
using Answers = QZScreenMoleculeMemo::PatternAnswers;

// The table texts that read as shapes, and the generic patterns of the groups and families.
std::vector<std::string> TableShapes() {
  std::vector<std::string> texts = {
      "*1~*~*(~*)~*(~*)~*~1", "*1~*(~*)~*~*(~*)~*~1", "*1~*~*(~*)~*(~*)~*~*~1",
      "*1~*~*(~*)~*~*(~*)~*~1", "*1~*(~*)~*~*~*(~*)~*~1", "*1~*~*~*~*~1",
      "*~*~*", "*(~*)(~*)~*", "*(~*)(~*)(~*)~*", "*~*",
      // Ring exocyclic patterns and others with organic atoms and explicit bonds.
      "*1~*~*~*~*~1-C", "*1~*~*~*~*~1:c", "*1~*~*~*~*~*~1=O", "*1~*~*~*~*~*~1-N",
      "c1ccccc1", "C1CCCCC1", "C-C=O", "c:c-N", "[#6]-[#6]=[#8]", "C(=O)(O)", "a:a-A",
      "Cl~c", "[#6]-[#7](-[#6])-[#6]"};
  for (const auto* list :
       {&QZScreenFiveOrthoCommonSmarts(), &QZScreenFiveOrthoUncommonSmarts(),
        &QZScreenFiveOrthoAtomsSmarts(), &QZScreenSixMetaCommonSmarts(),
        &QZScreenSixParaCommonSmarts(), &QZScreenSixOrthoAtomsSmarts(),
        &QZScreenFiveRingCommonSmarts(), &QZScreenNitrogenPatternsSmarts(),
        &QZScreenOxygenPatternsSmarts(), &QZScreenButanePatternsSmarts(),
        &QZScreenPropanePatternsSmarts(), &QZScreenQuaternaryPatternsSmarts(),
        &QZScreenHalidePatternsSmarts(), &QZScreenPropaneUncommonSmarts(),
        &QZScreenTertiaryCommonSmarts(), &QZScreenTertiaryUncommonSmarts(),
        &QZScreenQuaternaryCommonSmarts(), &QZScreenQuaternaryUncommonSmarts()}) {
    for (const std::string& text : *list) {
      if (QZScreenReadCycleShape(text) || QZScreenReadTreeShape(text)) texts.push_back(text);
    }
  }
  return texts;
}

// The memo's answer for the pattern after the walks ran, with a memo of the molecule open.
Answers AnsweredInMemo(const QZMolBase& mol, const QZScreenPattern& pattern,
                       QZScreenShapeNeed need) {
  const QZScreenMoleculeMemo memo(mol);
  QZScreenAnswerShape(mol, pattern, need);
  return *QZScreenMoleculeMemo::FindAnswers(mol, pattern.GetAnswerNumber());
}

// Every twentieth corpus molecule, prepared as the screens prepare targets.
TEST(ScreenShapeAnswers, AnswerAsThePatternSearches) {
  std::vector<std::unique_ptr<QZScreenPattern>> patterns;
  for (const std::string& text : TableShapes()) {
    patterns.push_back(std::make_unique<QZScreenPattern>(text));
  }
  ASSERT_GT(patterns.size(), 150u);
  uint32_t counted = 0;
  uint32_t matched = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (const auto& pattern : patterns) {
      SCOPED_TRACE(smiles + ", " + pattern->GetSmarts());
      // Searched with no memo open, so nothing answered stands in for the search.
      const uint32_t searched = pattern->CountInMolecule(*mol);
      const Answers asMatch = AnsweredInMemo(*mol, *pattern, QZScreenShapeNeed::Match);
      if (asMatch.searchedOnce) {
        EXPECT_EQ(asMatch.matched, searched != 0);
      }
      const Answers asCount = AnsweredInMemo(*mol, *pattern, QZScreenShapeNeed::Count);
      if (asCount.searchedOnce) {
        EXPECT_EQ(asCount.matched, searched != 0);
      }
      if (asCount.uniqueMatches == Answers::Unknown) continue;
      EXPECT_EQ(asCount.uniqueMatches, searched);
      ++counted;
      matched += searched != 0;
    }
  }
  EXPECT_GT(counted, 20000u);
  EXPECT_GT(matched, 2000u);
}

// Patterns of ring atoms, ring sizes, open bracket atoms and element lists, as the SMARTS and MDL
// tables write their ring substituents, a few more mixed with elements and aromaticity, rings
// with trees on them and two-ring patterns: the walks ask each ring size of an atom as the
// pattern's test does, a tree's atoms may lie on other rings, but not on the matched one, and a
// bridge may take any path between its ring atoms that the ring leaves free.
TEST(ScreenShapeAnswers, AnswerRingAndListAtomsAsThePatternSearches) {
  const char* texts[] = {
      "[r3,r4,r7,r8](~[!r0])(~[!r0])-[#6]", "[r3,r4,r7,r8](~[!r0])(~[!r0])=[#6]",
      "[r3,r4,r7,r8](~[!r0])(~[!r0])~*~*~[#7]", "[r5](~[!r0])(~[!r0])~*~[#8]",
      "[r6](~[!r0])(~[!r0])~*~*~*~[#8]", "[r5,r6]~[r5,r6]~[r3,r4,r5]",
      "[!r0](~[!r0])(~[!r0])~*~[#9,#17,#35,#53]", "[!r0](~[!r0])(~[!r0])~*~*~*~[#9,#17,#35,#53]",
      "[R](~[R])(~[R])~[*]~[#7]", "[R](~[R])(~[R])~[*]~[*]~[*]~[*](~[*])~[#8]",
      "[R](~[R])(~[R])~[*]~[#7](~[*])~[*]", "[R](~[R])(~[R])~[#16]", "c~[R]~[R]~C",
      "[R]-[#7,#8]", "[#6,#7]~[#6,#7]~[#8,#16]", "*1~*~*~*~*~1~[#9,#17,#35,#53]",
      "[R]1~*~*~*~*~*~1", "*1~*~*~*~*~1~[!r0]",
      // Rings with trees on them.
      "*1~*~*~*~*~1~*~*~*~*~[#7]", "*1~*~*~*~*~*~1~*~*~[#8]", "*1~*~*~*~*~*~1~*(~*)~[#8]",
      "*1~*~*(~*~*)~*~1", "c1ccccc1-C=O", "*1~*~*~*~*~*~1~*~*~[#7]~*",
      // Two rings fused on a bond or bridged.
      "*1~*~*~*2~*~1~*~*~*~*~2", "*1~*~*~*~*2~*~1~*~*~*~*~2", "*1~*2~*~*(~*~2)~*~*1",
      "*1~*~*~2~*~*~*(~*~1)~*~2", "*1~*~*~2~*~*~*~1~*~2", "*1~*~*~2*~*~1~*~2",
      "c1ccc2ccccc2c1", "*1~*~*~2~*~*~*~*~2~*~1~[#8]", "[#7]1~*~*~2~*~*~*~*~2~*~1"};
  std::vector<std::unique_ptr<QZScreenPattern>> patterns;
  for (const char* text : texts) {
    ASSERT_TRUE(QZScreenReadCycleShape(text) ||
                QZScreenReadTreeShape(text))
        << text;
    patterns.push_back(std::make_unique<QZScreenPattern>(text));
  }
  // Each pattern is asked as the screens ask it: whether it matches, then how often, with the
  // molecule's memo open, against its search alone. A molecule whose cycles the memo cannot
  // list, or whose size the search's budget might not cover, is left to the search.
  uint32_t walked = 0;
  uint32_t matched = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(7)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    std::vector<uint32_t> searched;
    for (const auto& pattern : patterns) searched.push_back(pattern->CountInMolecule(*mol));
    const QZScreenMoleculeMemo memo(*mol);
    for (size_t at = 0; at < patterns.size(); ++at) {
      const QZScreenPattern& pattern = *patterns[at];
      SCOPED_TRACE(smiles + ", " + pattern.GetSmarts());
      EXPECT_EQ(pattern.MatchesMolecule(*mol), searched[at] != 0);
      QZScreenAnswerShape(*mol, pattern, QZScreenShapeNeed::Count);
      const Answers* known = QZScreenMoleculeMemo::FindAnswers(*mol, pattern.GetAnswerNumber());
      walked += known->uniqueMatches != Answers::Unknown;
      matched += known->uniqueMatches != Answers::Unknown && searched[at] != 0;
      EXPECT_EQ(pattern.CountInMolecule(*mol), searched[at]);
    }
  }
  EXPECT_GT(walked, 5000u);
  EXPECT_GT(matched, 1000u);
}

// With a memo open, a pattern's own match and count take the walks' answer, which is the search's.
TEST(ScreenShapeAnswers, PatternsAskTheWalksThemselves) {
  const QZScreenPattern exo("[r3,r4,r7,r8](~[!r0])(~[!r0])~[#6]");
  const auto mol = QZScreenFragments::PreparedMolecule("CC1CCC1C(C)C1CCCCCC1");
  ASSERT_TRUE(mol);
  // The two substituted atoms of the four-ring and the one of the seven-ring.
  const uint32_t searched = exo.CountInMolecule(*mol);
  EXPECT_EQ(searched, 3u);
  const QZScreenMoleculeMemo memo(*mol);
  EXPECT_TRUE(exo.MatchesMolecule(*mol));
  const Answers* known = QZScreenMoleculeMemo::FindAnswers(*mol, exo.GetAnswerNumber());
  ASSERT_NE(known, nullptr);
  EXPECT_TRUE(known->searchedOnce);
  EXPECT_EQ(known->uniqueMatches, Answers::Unknown);
  EXPECT_EQ(exo.CountInMolecule(*mol), searched);
  EXPECT_EQ(known->uniqueMatches, searched);
}

// Each pattern's count and match as the walks answer them in each molecule, where they do,
// against the pattern's search: how many the walks answered, and how many of those matched.
struct Walked {
  uint32_t answers = 0;
  uint32_t matched = 0;
};

Walked CountAsThePatternSearches(const std::vector<std::unique_ptr<QZScreenPattern>>& patterns,
                                 const std::vector<std::string>& molecules) {
  Walked walked;
  for (const std::string& smiles : molecules) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    EXPECT_TRUE(mol) << smiles;
    if (!mol) continue;
    for (const auto& pattern : patterns) {
      SCOPED_TRACE(smiles + ", " + pattern->GetSmarts());
      const uint32_t searched = pattern->CountInMolecule(*mol);
      const Answers counted = AnsweredInMemo(*mol, *pattern, QZScreenShapeNeed::Count);
      if (counted.uniqueMatches == Answers::Unknown) continue;
      EXPECT_EQ(counted.uniqueMatches, searched);
      EXPECT_EQ(AnsweredInMemo(*mol, *pattern, QZScreenShapeNeed::Match).matched, searched != 0);
      ++walked.answers;
      walked.matched += searched != 0;
    }
  }
  return walked;
}

// Symmetric trees, whose walks take one of each set of swapped twin leaves, and whose matches
// over one atom set come from several bond sets in small rings and cages; stars, counted at each
// centre where no three-membered ring lets two atoms each be bonded to all the others of a set,
// around four-rings (two atoms with the same two neighbours), atoms of four and six neighbours,
// explicit hydrogens, a charged atom and two components; and a long chain and a large ring
// system, whose atoms are too many for the bit keys of the match sets.
TEST(ScreenShapeAnswers, CountSymmetricTreesAsThePatternSearches) {
  const char* texts[] = {"*~*", "*~*~*", "*(~*)(~*)~*", "*(~*)(~*)(~*)~*", "[#6]~[#6]",
                         "C(~O)~O", "[#6](~[#7])(~[#7])~[#7]", "*~*(~*)~*~*",
                         "[#6]~[#6](~[#6])~[#6](~[#6])~[#6]", "[$(*(~*)(~*)~*),$(*~[#8])]",
                         "[#6]~[#7]", "[#8]~[#16]", "*~[#8]", "[#6]~*", "[#6]~[#6]~[#6]",
                         "[#6](~[#6])(~[#6])~[#8]", "[#6](~[#6])(~[#6])(~[#6])~[#6]",
                         "[#9]~[#16](~[#9])~[#9]"};
  std::vector<std::string> molecules = {
      "C1CC1", "C12C3C1C23", "C1C2CC1C2", "C12C3C4C1C5C2C3C45", "CC(C)(C)C(C)(C)C",
      "C1C2CC3CC1CC(C2)C3", "NC(N)(N)N", "OC(=O)C(O)=O", "c1ccc2c(c1)ccc1ccccc12", "CC1CC1",
      "C1CCC1", "CC(C)(C)C(C)(C)N", "FS(F)(F)(F)(F)F", "[H]C([H])([H])O", "C[N+](C)(C)C.[Cl-]",
      "C1CC2(C1)CC2", "OC(=O)C(N)CS",
      "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC(C)CCC(C)(C)C",
      "c1cc2ccc3ccc4ccc5ccc6ccc1c7c2c3c4c5c67"};
  // A branched chain of 300 atoms, past the reach of the bit keys.
  std::string branched = "C";
  for (int unit = 0; unit < 100; ++unit) branched += "C(C)C";
  molecules.push_back(branched);
  std::vector<std::unique_ptr<QZScreenPattern>> patterns;
  for (const char* text : texts) {
    ASSERT_TRUE(QZScreenReadTreeShape(text)) << text;
    patterns.push_back(std::make_unique<QZScreenPattern>(text));
  }
  EXPECT_GT(CountAsThePatternSearches(patterns, molecules).answers, 250u);
}

// Rings with pendants on some of their atoms, laid forward and backward round cycles whose
// substituents sit on every pattern of positions: a laying that puts a pendant on an atom with
// nothing off the cycle is skipped before it is tried, and no other.
TEST(ScreenShapeAnswers, CountPendantRingsAsThePatternSearches) {
  const char* texts[] = {"*1~*~*(~*)~*~*(~[#8])~*~1", "*1~*(~[#7])~*(~*)~*~*~1",
                         "*1~*~*(~*)~*(~*)~*~1", "*1~*(~*)~*~*(~*)~*~1",
                         "*1~*~*(~*)~*(~*)~*(~*)~*~1", "*1~*(~*)~*~*~*~1~[#6]",
                         "[#6]1~*~*(~*)~*~*~*~1", "*1~*~*~*(~*~*)~*~*~1"};
  const std::vector<std::string> molecules = {
      "Cc1ccccc1O",    "Cc1cccc(O)c1",    "Cc1ccc(O)cc1",     "Oc1cc(N)cc(C)c1",
      "Cc1c(N)cccc1O", "CC1CCC(O)C(N)C1", "Cc1cc(C)c(C)cc1C", "OCc1ccncc1CC",
      "Cc1ccc2ccccc2c1O", "C1CCCCCC1", "c1ccccc1"};
  std::vector<std::unique_ptr<QZScreenPattern>> patterns;
  for (const char* text : texts) {
    ASSERT_TRUE(QZScreenReadCycleShape(text)) << text;
    patterns.push_back(std::make_unique<QZScreenPattern>(text));
  }
  const Walked walked = CountAsThePatternSearches(patterns, molecules);
  EXPECT_GT(walked.answers, 80u);
  EXPECT_GT(walked.matched, 12u);
}

TEST(ScreenShapeAnswers, LeaveToTheSearchWhatItCouldAnswerOtherwise) {
  const QZScreenPattern orthoPair("*1~*~*(~*)~*(~*)~*~*~1");
  const QZScreenPattern chain("[#6]~[#6]~[#6]");
  const QZScreenPattern branch(QZScreenTertiaryGenericSmarts);
  const auto xylene = QZScreenFragments::PreparedMolecule("Cc1ccccc1C");
  ASSERT_TRUE(xylene);
  EXPECT_EQ(AnsweredInMemo(*xylene, orthoPair, QZScreenShapeNeed::Count).uniqueMatches, 1u);
  EXPECT_TRUE(AnsweredInMemo(*xylene, chain, QZScreenShapeNeed::Match).matched);
  // A budget the search might spend before it is done: its answer could be cut short.
  const uint64_t budget = QZGetMatchStepBudget();
  QZSetMatchStepBudget(100);
  const Answers ringUnderBudget = AnsweredInMemo(*xylene, orthoPair, QZScreenShapeNeed::Count);
  const Answers chainUnderBudget = AnsweredInMemo(*xylene, chain, QZScreenShapeNeed::Match);
  const Answers starUnderBudget = AnsweredInMemo(*xylene, branch, QZScreenShapeNeed::Count);
  QZSetMatchStepBudget(budget);
  EXPECT_FALSE(ringUnderBudget.searchedOnce);
  EXPECT_FALSE(chainUnderBudget.searchedOnce);
  EXPECT_FALSE(starUnderBudget.searchedOnce);
  // Counted at its centres: the two ring atoms that carry the methyls.
  EXPECT_EQ(AnsweredInMemo(*xylene, branch, QZScreenShapeNeed::Count).uniqueMatches, 2u);
  // Tetrahedrane's atoms hold three four-rings, which a list of one ring per atom set misses.
  const QZScreenPattern fourRing("*1~*~*~*~1");
  const auto tetrahedrane = QZScreenFragments::PreparedMolecule("C12C3C1C23");
  ASSERT_TRUE(tetrahedrane);
  EXPECT_FALSE(AnsweredInMemo(*tetrahedrane, fourRing, QZScreenShapeNeed::Count).searchedOnce);
  // Without a memo, as for a query molecule, nothing is answered or needed.
  QZScreenAnswerShape(*xylene, chain, QZScreenShapeNeed::Match);
  EXPECT_EQ(QZScreenMoleculeMemo::FindAnswers(*xylene, chain.GetAnswerNumber()), nullptr);
}

}  // namespace

}  // namespace qzscreenshapeanswers_test
