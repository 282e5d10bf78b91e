// Soundness of the whole MDL screen: for random fragments of the corpus molecules, made queries in
// the forms MDL query files take (atom lists, any atoms, any and exact bonds, written as SMARTS;
// and read from V2000 molfiles with atom lists, any and hetero atoms and query bond types) and as
// plain molecules become queries, the query screen has no bit that the screen of a molecule the
// query matches lacks.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <random>   // for std::mt19937
#include <set>      // for std::set
#include <tuple>    // for std::tuple
#include <vector>   // for std::vector

#include "chem/model/qzqmolbase.h"                                    // for QZChem::QZQMolBase
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"        // for the creator
#include "tests/chem/search/screencreators/mdl/qzmdlscreenqueries.h"  // for QZMDLScreenQueries::MolfileQuery
#include "tests/chem/search/screencreators/qzscreensoundness.h"       // for QZScreenSoundness::Check

namespace qzmdlscreensoundness_test {

using namespace QZChem;

const QZMDLSubSearchScreenCreator& Creator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

// Small fragments match many corpus molecules; large ones carry ring systems, branches and
// substituted rings.
class MDLScreenSoundness
    : public testing::TestWithParam<std::tuple<QZScreenSoundness::QueryForm, uint32_t>> {};

TEST_P(MDLScreenSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  QZScreenSoundness::Options options;
  options.form = std::get<0>(GetParam());
  options.maxFragmentAtoms = std::get<1>(GetParam());
  options.seed += options.maxFragmentAtoms + 2;
  options.prepareQuery = [](QZQMolBase& query) { Creator().PrepareQuery(query); };
  options.buildQuery = [](const std::vector<QZAtomBase*>& atoms,
                          const std::set<QZBondBase*>& bonds, std::mt19937& random) {
    return QZMDLScreenQueries::MolfileQuery(
        QZMDLScreenQueries::FragmentMolfile(atoms, bonds, random), random);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(QZScreenSoundness::ScreenFeature(Creator()),
                               QZScreenSoundness::Corpus(), options);
  EXPECT_GT(report.queries, 500u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 2000u);
  EXPECT_TRUE(report.violations.empty())
      << QZScreenSoundness::ViolationSummary(report, Creator(), "mdl");
}

INSTANTIATE_TEST_SUITE_P(
    FormsAndFragmentSizes, MDLScreenSoundness,
    testing::Combine(testing::Values(QZScreenSoundness::QueryForm::Smarts,
                                     QZScreenSoundness::QueryForm::Molecule,
                                     QZScreenSoundness::QueryForm::Built),
                     testing::Values(6u, 20u)));

}  // namespace qzmdlscreensoundness_test
