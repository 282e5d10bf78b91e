// Soundness of the whole SMARTS screen: for random fragments of the corpus molecules, written as
// SMARTS (atoms and bonds kept or loosened; or with hydrogen counts, degrees, connections and ring
// or chain bonds) and made queries the way plain molecules become queries, the query screen has no bit that the screen of a molecule the query matches lacks. Two
// planted faults show that the check sees every bit of the screen.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <memory>   // for std::unique_ptr
#include <random>   // for std::mt19937
#include <set>      // for std::set
#include <string>   // for std::string
#include <tuple>    // for std::tuple
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                                    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                                    // for QZChem::QZBondBase
#include "chem/model/qzqmol.h"                                        // for QZChem::QZQueryMolecule
#include "chem/model/qzqmolbase.h"                                    // for QZChem::QZQMolBase
#include "chem/search/screenbase/qzsubsearchscreen.h"                 // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreenbitlayout.h"             // for QZChem::QZScreenBitLayout
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"  // for the creator
#include "tests/chem/search/screencreators/qzscreengolden.h"          // for QZScreenGolden::Rows
#include "chem/smiles/qzsmartsparse.h"                                // for QZChem::QZParseSmarts
#include "tests/chem/search/screencreators/qzscreensoundness.h"       // for QZScreenSoundness::Check

namespace qzsmartsscreensoundness_test {

using namespace QZChem;

constexpr uint32_t ScreenBits = 896;

const QZSMARTSSubSearchScreenCreator& Creator() {
  static const QZSMARTSSubSearchScreenCreator creator;
  return creator;
}

std::vector<uint32_t> Values(const QZSubSearchScreen& screen) {
  std::vector<uint32_t> values(ScreenBits, 0);
  for (uint32_t bit = 0; bit < ScreenBits && bit < screen.GetSize(); ++bit) {
    values[bit] = screen.IsBitSet(bit) ? 1 : 0;
  }
  return values;
}

std::vector<uint32_t> QueryValues(const QZQMolBase& query) {
  QZSubSearchScreen screen;
  Creator().SetQueryBits(screen, query);
  return Values(screen);
}

// The harness prepares its molecules as PrepareMolecule does.
std::vector<uint32_t> MoleculeValues(const QZMolBase& molecule) {
  QZSubSearchScreen screen;
  Creator().SetMoleculeBits(screen, molecule);
  return Values(screen);
}

// One fragment atom with its element and, each at random, its hydrogen count, its heavy degree,
// its connections, its ring membership and its aromaticity, as the atom has them.
std::string EnvironmentAtomText(const QZAtomBase& atom, std::mt19937& random) {
  const uint32_t hydrogens = atom.GetTotalHCount();
  const uint32_t degree = atom.GetHvyDegree();
  std::string text = "[#" + std::to_string(atom.GetAtomicNum());
  if (random() % 2) text += ";H" + std::to_string(hydrogens);
  if (random() % 2) text += ";D" + std::to_string(degree);
  if (random() % 2) text += ";X" + std::to_string(degree + hydrogens);
  if (random() % 3 == 0) text += atom.IsInRing() ? ";R" : ";!R";
  if (random() % 3 == 0) text += atom.IsAromatic() ? ";a" : ";A";
  return text + "]";
}

// A bond with its order (or any order) and, at random, whether it is a ring or a chain bond.
std::string EnvironmentBondText(const QZBondBase& bond, std::mt19937& random) {
  std::string text = "~";
  if (random() % 3 != 0) {
    text = bond.IsAromatic() ? ":" : bond.GetOrder() == 2 ? "=" : bond.GetOrder() == 3 ? "#" : "-";
  }
  if (random() % 2) text += bond.IsInRing() ? "@" : "!@";
  return text;
}

// The fragment as SMARTS of dot-separated atoms joined by ring closures, one label per bond: no
// spanning tree is needed, and each bond's text goes where its label closes.
std::unique_ptr<QZQueryMolecule> EnvironmentQuery(const std::vector<QZAtomBase*>& atoms,
                                                  const std::set<QZBondBase*>& bonds,
                                                  std::mt19937& random) {
  std::map<const QZBondBase*, uint32_t> labels;
  for (const QZBondBase* bond : bonds) labels.emplace(bond, 11 + static_cast<uint32_t>(labels.size()));
  if (labels.size() > 89) return nullptr;
  std::set<const QZBondBase*> opened;
  std::string smarts;
  for (const QZAtomBase* atom : atoms) {
    if (!smarts.empty()) smarts += ".";
    smarts += EnvironmentAtomText(*atom, random);
    for (const auto& [bond, label] : labels) {
      if (bond->GetBgn() != atom && bond->GetEnd() != atom) continue;
      if (!opened.insert(bond).second) smarts += EnvironmentBondText(*bond, random);
      smarts += "%" + std::to_string(label);
    }
  }
  auto query = std::make_unique<QZQueryMolecule>();
  if (!QZParseSmarts(*query, smarts.c_str(), 3)) return nullptr;
  return query;
}

// Every form gets the creator's own PrepareQuery.
QZScreenSoundness::Options OptionsFor(QZScreenSoundness::QueryForm form, uint32_t maxAtoms) {
  QZScreenSoundness::Options options;
  options.form = form;
  options.maxFragmentAtoms = maxAtoms;
  options.seed += maxAtoms + 3;
  options.prepareQuery = [](QZQMolBase& query) { Creator().PrepareQuery(query); };
  options.buildQuery = EnvironmentQuery;
  return options;
}

// Small fragments match many corpus molecules; large ones carry ring systems, branches and
// substituted rings.
class SMARTSScreenSoundness
    : public testing::TestWithParam<std::tuple<QZScreenSoundness::QueryForm, uint32_t>> {};

TEST_P(SMARTSScreenSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  // The features some query demands: a check over bits no query sets would prove nothing.
  std::vector<uint32_t> demanded(ScreenBits, 0);
  const QZScreenSoundness::Feature screens{
      [&demanded](const QZQMolBase& query) {
        const std::vector<uint32_t> values = QueryValues(query);
        for (uint32_t bit = 0; bit < ScreenBits; ++bit) demanded[bit] |= values[bit];
        return values;
      },
      MoleculeValues};
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(
      screens, QZScreenSoundness::Corpus(), OptionsFor(std::get<0>(GetParam()), std::get<1>(GetParam())));
  EXPECT_GT(report.queries, 500u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, 2000u);
  uint32_t demandedFeatures = 0;
  for (uint32_t value : demanded) demandedFeatures += value;
  EXPECT_GT(demandedFeatures, 200u);
  // Violations by feature name, so that a failure says which features are unsound.
  std::map<int32_t, std::string> names;
  for (const QZScreenGolden::Row& row : QZScreenGolden::Rows("smarts")) {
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
    FormsAndFragmentSizes, SMARTSScreenSoundness,
    testing::Combine(testing::Values(QZScreenSoundness::QueryForm::Smarts,
                                     QZScreenSoundness::QueryForm::Molecule,
                                     QZScreenSoundness::QueryForm::Built),
                     testing::Values(6u, 20u)));

// Faults a creator could plausibly have: reading the query graph as if it were a molecule (open
// atoms then count as element 0 and as carbons without hydrogens) and a query bit that no count
// backs, here the bit of the last name registered.
TEST(SMARTSScreenSoundnessFaults, PlantedFaultsAreCaught) {
  std::vector<std::string> corpus = QZScreenSoundness::Corpus();
  corpus.resize(40);
  const int32_t lastBit = Creator().GetLayout().FindBit(QZScreenGolden::Rows("smarts").back().name);
  ASSERT_GE(lastBit, 0);
  const QZScreenSoundness::Feature queryAsMolecule{
      [](const QZQMolBase& query) { return MoleculeValues(query); }, MoleculeValues};
  const QZScreenSoundness::Feature unbackedBit{
      [lastBit](const QZQMolBase& query) {
        std::vector<uint32_t> values = QueryValues(query);
        values[static_cast<uint32_t>(lastBit)] = 1;
        return values;
      },
      MoleculeValues};
  for (const auto form : {QZScreenSoundness::QueryForm::Smarts, QZScreenSoundness::QueryForm::Molecule}) {
    SCOPED_TRACE(static_cast<int>(form));
    const QZScreenSoundness::Options options = OptionsFor(form, 10);
    const QZScreenSoundness::Report sound =
        QZScreenSoundness::Check({QueryValues, MoleculeValues}, corpus, options);
    EXPECT_GT(sound.matchedPairs, sound.queries);
    EXPECT_TRUE(sound.violations.empty()) << sound.violations.front();
    const QZScreenSoundness::Report wrongSide = QZScreenSoundness::Check(queryAsMolecule, corpus, options);
    EXPECT_GT(wrongSide.violations.size(), wrongSide.matchedPairs / 4);
    const QZScreenSoundness::Report unbacked = QZScreenSoundness::Check(unbackedBit, corpus, options);
    EXPECT_GT(unbacked.violations.size(), unbacked.matchedPairs / 2);
  }
}

}  // namespace qzsmartsscreensoundness_test
