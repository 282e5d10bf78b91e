// Ring patterns with pendant atoms answered from the memo's cycles: the texts read as shapes and
// the ones refused, the answers over the corpus against the patterns' own searches (the unique
// count and whether one matches), and the cases left to the search: a step budget the search
// might spend, and cycles the memo cannot list.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/search/match/qzmatchscope.h"                      // for QZChem::QZSetMatchStepBudget
#include "chem/search/screencreators/qzscreencycleshapes.h"      // for QZScreenReadCycleShape
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpattern.h"          // for QZChem::QZScreenPattern
#include "chem/search/screencreators/qzscreentablelists.h"       // for the table texts
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus

namespace qzscreencycleshapes_test {

namespace {

using namespace QZChem;
using Answers = QZScreenMoleculeMemo::PatternAnswers;

struct ShapeRow {
  const char* smarts;
  uint32_t ringSize;  // 0: no shape
  uint32_t pendants;
  const char* why;
};

TEST(ScreenCycleShapes, ReadsRingsWithPendantAtoms) {
  const ShapeRow rows[] = {
      {"*1~*~*(~*)~*(~*)~*~1", 5, 2, "ortho pair on a five-ring"},
      {"[#7]1~[#6]~[#6]~[#6]~[#6]~1", 5, 0, "elements around the ring"},
      {"*~1*~*~[#7]~*~1~[#6]", 5, 1, "a pendant after the closure, one bond left out"},
      {"*1~*~*~*~*~*~1", 6, 0, "the generic six-ring"},
      {"*1~*~*~*~*~1-C", 0, 0, "an explicit single bond is no shape bond"},
      {"c1ccccc1", 0, 0, "aromatic atoms are no shape atoms"},
      {"*1~*~1", 0, 0, "two atoms make no ring"},
      {"*~*~*", 0, 0, "a chain has no ring"},
      {"*1~*~*~2~*~*~1~2", 0, 0, "two ring closures"},
      {"*1~*~*(~*~*)~*~1", 0, 0, "a pendant of two atoms"},
      {"*1~*~*~*~1.*", 0, 0, "a second component"},
      {"*1~*~*~*~1~", 0, 0, "a bond to nothing"},
      {"*1~*~*~*", 0, 0, "an unclosed ring"},
      {"[#0]1~*~*~1", 0, 0, "element 0"},
  };
  for (const ShapeRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + ": " + row.why);
    const auto shape = QZScreenReadCycleShape(row.smarts);
    if (row.ringSize == 0) {
      EXPECT_FALSE(shape.has_value());
      continue;
    }
    ASSERT_TRUE(shape.has_value());
    EXPECT_EQ(shape->elements.size(), row.ringSize);
    EXPECT_EQ(shape->bonds.size(), row.ringSize);
    EXPECT_EQ(shape->pendants.size(), row.pendants);
  }
}

// The substitution and ring texts of the tables, and the generic patterns of their groups.
std::vector<std::string> TableShapes() {
  std::vector<std::string> texts = {"*1~*~*(~*)~*(~*)~*~1", "*1~*(~*)~*~*(~*)~*~1",
                                    "*1~*~*(~*)~*(~*)~*~*~1", "*1~*~*(~*)~*~*(~*)~*~1",
                                    "*1~*(~*)~*~*~*(~*)~*~1", "*1~*~*~*~*~1"};
  for (const auto* list :
       {&QZScreenFiveOrthoCommonSmarts(), &QZScreenFiveOrthoUncommonSmarts(),
        &QZScreenFiveOrthoAtomsSmarts(), &QZScreenSixMetaCommonSmarts(),
        &QZScreenSixParaCommonSmarts(), &QZScreenSixOrthoAtomsSmarts(),
        &QZScreenFiveRingCommonSmarts()}) {
    texts.insert(texts.end(), list->begin(), list->end());
  }
  return texts;
}

// The memo's answer for the pattern after the shape answers ran, with the molecule's memo open.
Answers AnsweredInMemo(const QZMolBase& mol, const QZScreenPattern& pattern) {
  const QZScreenMoleculeMemo memo(mol);
  QZScreenCycleShapeAnswers(mol).Answer(pattern);
  return *QZScreenMoleculeMemo::FindAnswers(mol, pattern.GetAnswerNumber());
}

// Every twentieth corpus molecule, prepared as the screens prepare targets.
TEST(ScreenCycleShapes, AnswersAsThePatternSearches) {
  std::vector<std::unique_ptr<QZScreenPattern>> patterns;
  for (const std::string& text : TableShapes()) {
    ASSERT_TRUE(QZScreenReadCycleShape(text).has_value()) << text;
    patterns.push_back(std::make_unique<QZScreenPattern>(text));
  }
  uint32_t counted = 0;
  uint32_t matched = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (const auto& pattern : patterns) {
      SCOPED_TRACE(smiles + ", " + pattern->GetSmarts());
      // Searched with no memo open, so nothing answered stands in for the search.
      const uint32_t searched = pattern->CountInMolecule(*mol);
      const Answers answered = AnsweredInMemo(*mol, *pattern);
      if (answered.searchedOnce) EXPECT_EQ(answered.matched, searched != 0);
      if (answered.uniqueMatches != Answers::Unknown) {
        EXPECT_EQ(answered.uniqueMatches, searched);
        ++counted;
        matched += searched != 0;
      }
    }
  }
  EXPECT_GT(counted, 5000u);
  EXPECT_GT(matched, 800u);
}

TEST(ScreenCycleShapes, LeavesToTheSearchWhatItCouldAnswerOtherwise) {
  const QZScreenPattern pattern("*1~*~*(~*)~*(~*)~*~*~1");
  const auto xylene = QZScreenFragments::PreparedMolecule("Cc1ccccc1C");
  ASSERT_TRUE(xylene);
  EXPECT_EQ(AnsweredInMemo(*xylene, pattern).uniqueMatches, 1u);
  // A budget the search might spend before it is done: its answer could be cut short.
  const uint64_t budget = QZGetMatchStepBudget();
  QZSetMatchStepBudget(1000);
  const Answers underBudget = AnsweredInMemo(*xylene, pattern);
  QZSetMatchStepBudget(budget);
  EXPECT_FALSE(underBudget.searchedOnce);
  EXPECT_EQ(underBudget.uniqueMatches, Answers::Unknown);
  // Tetrahedrane's atoms hold three four-rings, which a list of one ring per atom set misses.
  const QZScreenPattern fourRing("*1~*~*~*~1");
  const auto tetrahedrane = QZScreenFragments::PreparedMolecule("C12C3C1C23");
  ASSERT_TRUE(tetrahedrane);
  EXPECT_FALSE(AnsweredInMemo(*tetrahedrane, fourRing).searchedOnce);
}

}  // namespace

}  // namespace qzscreencycleshapes_test
