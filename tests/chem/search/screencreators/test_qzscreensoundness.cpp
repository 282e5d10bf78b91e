// Soundness of the counted screen patterns: on a few hundred corpus molecules and random query
// fragments of them, a query's unique matches of each counted pattern of the Molecule creator's
// golden list never exceed those of a molecule the query matches.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <memory>   // for std::unique_ptr
#include <set>      // for std::set
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/search/screenbase/qzsubsearchscreen.h"            // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenpattern.h"          // for QZChem::QZScreenPattern
#include "tests/chem/search/screencreators/qzscreengolden.h"     // for QZScreenGolden::Rows
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Check

namespace qzscreensoundness_test {

namespace {

TEST(ScreenSoundness, CountedPatternsNeverAskMoreThanAMatchedMoleculeHas) {
  std::vector<std::unique_ptr<QZChem::QZScreenPattern>> patterns;
  std::set<std::string> seen;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("molecule")) {
    if (row.threshold != 0 && seen.insert(row.smarts).second) {
      patterns.push_back(std::make_unique<QZChem::QZScreenPattern>(row.smarts));
    }
  }
  ASSERT_GT(patterns.size(), 80u);
  QZScreenSoundness::Feature counts;
  counts.querySide = [&](const QZChem::QZQMolBase& query) {
    std::vector<uint32_t> values;
    for (const auto& pattern : patterns) values.push_back(pattern->CountInQuery(query));
    return values;
  };
  counts.moleculeSide = [&](const QZChem::QZMolBase& molecule) {
    std::vector<uint32_t> values;
    for (const auto& pattern : patterns) values.push_back(pattern->CountInMolecule(molecule));
    return values;
  };
  const std::vector<std::string> corpus = QZScreenSoundness::Corpus();
  ASSERT_GT(corpus.size(), 250u);
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(counts, corpus, {});
  // Most fragments match their own molecule and some others; enough query values are not 0 for
  // the check to bite.
  EXPECT_GT(report.queries, 500u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 100u);
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

// Every pattern row of a creator's golden list, through the bit setters the creators run on both
// sides: a bit set for a query is set for every molecule the query matches.
class ScreenPatternSoundness : public testing::TestWithParam<const char*> {};

TEST_P(ScreenPatternSoundness, PatternBitsOfAQueryAreBitsOfItsHits) {
  QZChem::QZScreenPatternList patterns;
  int32_t bit = 0;
  std::set<std::string> seen;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows(GetParam())) {
    if (row.smarts.empty() || !seen.insert(row.smarts).second) continue;
    patterns.push_back(std::make_unique<QZChem::QZScreenPattern>(row.smarts, bit++));
  }
  const auto bits = [&](const QZChem::QZMolBase& mol) {
    QZChem::QZSubSearchScreen screen;
    screen.Resize(static_cast<uint32_t>(bit));
    QZChem::QZScreenRunPatterns(patterns, screen, mol);
    std::vector<uint32_t> values;
    for (int32_t b = 0; b < bit; ++b) values.push_back(screen.IsBitSet(static_cast<uint32_t>(b)));
    return values;
  };
  QZScreenSoundness::Feature feature{bits, bits};
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(feature, QZScreenSoundness::Corpus(), {});
  EXPECT_GT(report.nonZeroQueryValues, 300u);
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front();
}

INSTANTIATE_TEST_SUITE_P(GoldenLists, ScreenPatternSoundness,
                         testing::Values("molecule", "mdl", "smarts"));

// The checker itself: the atom count is sound (a match maps query atoms to distinct atoms); a
// molecule side that stays at one while queries grow is not.
TEST(ScreenSoundness, CheckerTellsSoundFromUnsoundFeatures) {
  std::vector<std::string> corpus = QZScreenSoundness::Corpus();
  corpus.resize(30);
  const auto atoms = [](const QZChem::QZMolBase& mol) {
    return std::vector<uint32_t>{mol.NumAtoms()};
  };
  QZScreenSoundness::Feature sound{atoms, atoms};
  QZScreenSoundness::Feature unsound{
      [](const QZChem::QZQMolBase& query) { return std::vector<uint32_t>{query.NumAtoms()}; },
      [](const QZChem::QZMolBase&) { return std::vector<uint32_t>{1}; }};
  for (const auto form : {QZScreenSoundness::QueryForm::Smarts, QZScreenSoundness::QueryForm::Molecule}) {
    SCOPED_TRACE(static_cast<int>(form));
    QZScreenSoundness::Options options;
    options.form = form;
    const QZScreenSoundness::Report good = QZScreenSoundness::Check(sound, corpus, options);
    EXPECT_GT(good.matchedPairs, good.queries / 2);
    EXPECT_TRUE(good.violations.empty()) << good.violations.front();
    const QZScreenSoundness::Report bad = QZScreenSoundness::Check(unsound, corpus, options);
    EXPECT_GT(bad.violations.size(), bad.matchedPairs / 2);
  }
}

}  // namespace

}  // namespace qzscreensoundness_test
