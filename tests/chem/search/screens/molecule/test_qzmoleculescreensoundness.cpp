// Soundness of the whole Molecule screen: for random fragments of the corpus molecules, made
// queries the way plain molecules become queries, the query screen has no bit that the screen of a
// molecule the query matches lacks.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "chem/model/qzqmolbase.h"
#include "chem/search/screen/qzsubsearchscreen.h"
#include "chem/search/screens/molecule/qzmoleculescreencreator.h"
#include "chem/search/screens/qzscreenbitlayout.h"
#include "tests/chem/search/screens/qzscreengolden.h"
#include "tests/chem/search/screens/qzscreensoundness.h"

namespace QZMoleculeScreenSoundnessTests {

using namespace QZChem;

constexpr uint32_t ScreenBits = 768;

std::vector<uint32_t> Values(const QZSubSearchScreen& screen) {
  std::vector<uint32_t> values(ScreenBits, 0);
  for (uint32_t bit = 0; bit < ScreenBits && bit < screen.GetSize(); ++bit) {
    values[bit] = screen.IsBitSet(bit) ? 1 : 0;
  }
  return values;
}

// Small fragments match many corpus molecules; large ones carry ring systems, branches and
// four-atom chains.
class MoleculeScreenSoundness : public testing::TestWithParam<uint32_t> {};

TEST_P(MoleculeScreenSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  static const QZMoleculeSubSearchScreenCreator creator;
  QZScreenSoundness::Feature screens;
  screens.querySide = [](const QZQMolBase& query) {
    QZSubSearchScreen screen;
    creator.SetQueryBits(screen, query);
    return Values(screen);
  };
  // The harness prepares its molecules as PrepareMolecule does.
  screens.moleculeSide = [](const QZMolBase& molecule) {
    QZSubSearchScreen screen;
    creator.SetMoleculeBits(screen, molecule);
    return Values(screen);
  };
  QZScreenSoundness::Options options;
  options.form = QZScreenSoundness::QueryForm::Molecule;
  options.maxFragmentAtoms = GetParam();
  options.seed += GetParam();
  options.prepareQuery = [](QZQMolBase& query) {
    EXPECT_TRUE(creator.IsValidQuery(query, "soundness"));
    creator.PrepareQuery(query);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(screens, QZScreenSoundness::Corpus(), options);
  EXPECT_GT(report.queries, 500u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 2000u);
  // Violations by feature name, so that a failure says which features are unsound.
  std::map<int32_t, std::string> names;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("molecule")) {
    names[creator.GetLayout().FindBit(row.name)] = row.name;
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

INSTANTIATE_TEST_SUITE_P(FragmentSizes, MoleculeScreenSoundness, testing::Values(6u, 20u));

}  // namespace QZMoleculeScreenSoundnessTests
