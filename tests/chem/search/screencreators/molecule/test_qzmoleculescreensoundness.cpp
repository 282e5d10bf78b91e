// Soundness of the whole Molecule screen: for random fragments of the corpus molecules, made
// queries the way plain molecules become queries, the query screen has no bit that the screen of a
// molecule the query matches lacks.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t

#include "chem/model/qzqmolbase.h"                                        // for QZChem::QZQMolBase
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for the creator
#include "tests/chem/search/screencreators/qzscreensoundness.h"           // for QZScreenSoundness::Check

namespace qzmoleculescreensoundness_test {

using namespace QZChem;

// Small fragments match many corpus molecules; large ones carry ring systems, branches and
// four-atom chains.
class MoleculeScreenSoundness : public testing::TestWithParam<uint32_t> {};

TEST_P(MoleculeScreenSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  static const QZMoleculeSubSearchScreenCreator creator;
  QZScreenSoundness::Options options;
  options.form = QZScreenSoundness::QueryForm::Molecule;
  options.maxFragmentAtoms = GetParam();
  options.seed += GetParam();
  options.prepareQuery = [](QZQMolBase& query) {
    EXPECT_TRUE(creator.IsValidQuery(query, "soundness"));
    creator.PrepareQuery(query);
  };
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(
      QZScreenSoundness::ScreenFeature(creator), QZScreenSoundness::Corpus(), options);
  EXPECT_GT(report.queries, 500u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 2000u);
  EXPECT_TRUE(report.violations.empty())
      << QZScreenSoundness::ViolationSummary(report, creator, "molecule");
}

INSTANTIATE_TEST_SUITE_P(FragmentSizes, MoleculeScreenSoundness, testing::Values(6u, 20u));

}  // namespace qzmoleculescreensoundness_test
