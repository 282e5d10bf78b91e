// Soundness of the whole MDL screen: for random fragments of the corpus molecules, made queries in
// the forms MDL query files take (atom lists, any atoms, any and exact bonds, written as SMARTS;
// and read from V2000 molfiles with atom lists, any and hetero atoms and query bond types) and as
// plain molecules become queries, the query screen has no bit that the screen of a molecule the
// query matches lacks.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <map>      // for std::map
#include <string>   // for std::string
#include <tuple>    // for std::tuple
#include <vector>   // for std::vector

#include "chem/model/qzqmolbase.h"                       // for QZChem::QZQMolBase
#include "chem/search/screen/qzsubsearchscreen.h"        // for QZChem::QZSubSearchScreen
#include "chem/search/screens/mdl/qzmdlscreencreator.h"  // for the creator
#include "chem/search/screens/qzscreenbitlayout.h"       // for QZChem::QZScreenBitLayout
#include "tests/chem/search/screens/mdl/qzmdlscreenqueries.h"  // for QZMDLScreenQueries::MolfileQuery
#include "tests/chem/search/screens/qzscreengolden.h"    // for QZScreenGolden::Rows
#include "tests/chem/search/screens/qzscreensoundness.h"  // for QZScreenSoundness::Check

namespace QZMDLScreenSoundnessTests {

using namespace QZChem;

constexpr uint32_t ScreenBits = 896;

const QZMDLSubSearchScreenCreator& Creator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

std::vector<uint32_t> Values(const QZSubSearchScreen& screen) {
  std::vector<uint32_t> values(ScreenBits, 0);
  for (uint32_t bit = 0; bit < ScreenBits && bit < screen.GetSize(); ++bit) {
    values[bit] = screen.IsBitSet(bit) ? 1 : 0;
  }
  return values;
}

// Small fragments match many corpus molecules; large ones carry ring systems, branches and
// substituted rings.
class MDLScreenSoundness
    : public testing::TestWithParam<std::tuple<QZScreenSoundness::QueryForm, uint32_t>> {};

TEST_P(MDLScreenSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  QZScreenSoundness::Feature screens;
  screens.querySide = [](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    Creator().SetQueryBits(screen, query);
    return Values(screen);
  };
  // The harness prepares its molecules as PrepareMolecule does.
  screens.moleculeSide = [](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    Creator().SetMoleculeBits(screen, molecule);
    return Values(screen);
  };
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
      QZScreenSoundness::Check(screens, QZScreenSoundness::Corpus(), options);
  EXPECT_GT(report.queries, 500u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 2000u);
  // Violations by feature name, so that a failure says which features are unsound.
  std::map<int32_t, std::string> names;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("mdl")) {
    names[Creator().GetLayout().FindBit(row.name)] = row.name;
  }
  std::map<std::string, uint32_t> byName;
  for (const std::string& violation : report.violations) {
    const size_t entry = violation.rfind(": entry ");
    const int32_t bit = entry == std::string::npos ? -1 : std::stoi(violation.substr(entry + 8));
    ++byName[names.count(bit) ? names[bit] : violation];
  }
  std::string summary;
  for (const auto& [name, count] : byName) summary += "\n  " + name + ": " + std::to_string(count);
  EXPECT_TRUE(report.violations.empty())
      << report.violations.size() << " violations, the first: " << report.violations.front()
      << summary;
}

INSTANTIATE_TEST_SUITE_P(
    FormsAndFragmentSizes, MDLScreenSoundness,
    testing::Combine(testing::Values(QZScreenSoundness::QueryForm::Smarts,
                                     QZScreenSoundness::QueryForm::Molecule,
                                     QZScreenSoundness::QueryForm::Built),
                     testing::Values(6u, 20u)));

}  // namespace QZMDLScreenSoundnessTests
