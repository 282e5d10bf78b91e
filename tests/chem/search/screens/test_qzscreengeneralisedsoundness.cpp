// Soundness of the whole screens of every screen type for generalised SMARTS queries (any atoms,
// element lists, any bonds, bond lists, recursive ORs and ANDs, NOTs of elements and of recursive
// patterns): for every (query, molecule) pair that the search matches, the query screen has no
// bit that the molecule screen lacks. CTest runs every ninth corpus molecule; the whole corpus
// runs with QZ_SCREEN_SOUNDNESS=full in the environment (make check-screen-soundness).
#include <gtest/gtest.h>

#include <cstdint>   // for uint32_t
#include <cstdlib>   // for std::getenv
#include <cstring>   // for std::strcmp
#include <iostream>  // for std::cout
#include <memory>    // for std::unique_ptr
#include <random>    // for std::mt19937
#include <string>    // for std::string
#include <tuple>     // for std::tuple
#include <vector>    // for std::vector

#include "chem/model/qzexpr.h"                                      // for QZChem::QZExprBase
#include "chem/model/qzqatom.h"                                     // for QZChem::QZQAtomBase
#include "chem/model/qzqmol.h"                                      // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                            // for QZChem::QZPerceiveRings
#include "chem/search/qzexpratom.h"                                 // for QZChem::QZElementExpr
#include "chem/search/screen/qzscreentype.h"                        // for QZChem::QZScreenType
#include "chem/search/screens/mdl/qzmdlscreencreator.h"            // for the type-2 creator
#include "chem/search/screens/molecule/qzmoleculescreencreator.h"  // for the type-1 creator
#include "chem/search/screens/qzscreenelementcounters.h"           // for QZChem::QZScreenCountElement
#include "chem/search/screens/qzscreenqueryprep.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/smiles/qzsmartsparse.h"              // for QZChem::QZParseSmarts
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/search/screens/qzscreengeneralisedsmarts.h"  // for QZScreenGeneralisedSmarts::Query
#include "tests/chem/search/screens/qzscreensoundness.h"          // for QZScreenSoundness::Check

namespace QZScreenGeneralisedSoundnessTests {

using namespace QZChem;

bool FullRun() {
  const char* run = std::getenv("QZ_SCREEN_SOUNDNESS");
  return run && std::strcmp(run, "full") == 0;
}

std::vector<std::string> TestCorpus() { return QZScreenSoundness::Corpus(FullRun() ? 1 : 9); }

struct ScreenType {
  const char* golden;  // the golden list's name, which names the type in the output too
  const QZSubSearchScreenCreatorBase& (*creator)();
};

const QZSubSearchScreenCreatorBase& MoleculeCreator() {
  static const QZMoleculeSubSearchScreenCreator creator;
  return creator;
}

const QZSubSearchScreenCreatorBase& MDLCreator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

const ScreenType ScreenTypes[] = {{"molecule", MoleculeCreator}, {"mdl", MDLCreator}};

// Small fragments match many corpus molecules; large ones carry ring systems and long paths
// inside their recursive alternatives.
class GeneralisedSmartsSoundness
    : public testing::TestWithParam<std::tuple<ScreenType, uint32_t>> {};

// Every query is screened, whether or not the type's query check accepts it (the Molecule and MDL
// types refuse nearly all SMARTS: their kinds differ). The query graph first gets the elements
// and orders its expressions fix, as the SMARTS type's preparation writes them; the Molecule and
// MDL preparations, made for queries whose graph holds them already, then run as well.
TEST_P(GeneralisedSmartsSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  const ScreenType& type = std::get<0>(GetParam());
  const QZSubSearchScreenCreatorBase& creator = type.creator();
  uint32_t accepted = 0;
  QZScreenSoundness::Options options;
  options.form = QZScreenSoundness::QueryForm::GeneralisedSmarts;
  options.maxFragmentAtoms = std::get<1>(GetParam());
  options.seed += options.maxFragmentAtoms + 45;
  options.fragmentsPerMolecule = FullRun() ? 2 : 1;
  options.prepareQuery = [&creator, &accepted](QZQMolBase& query) {
    accepted += creator.IsValidQuery(query, nullptr);
    QZScreenSetFixedElementsAndOrders(query);
    creator.PrepareQuery(query);
  };
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(
      QZScreenSoundness::ScreenFeature(creator), TestCorpus(), options);
  std::cout << "type " << creator.GetScreenType().GetType() << " (" << type.golden
            << "), fragments of up to " << options.maxFragmentAtoms << " atoms: " << report.queries
            << " queries (" << accepted << " accepted by its query check), "
            << report.matchedPairs << " matched pairs, " << report.violations.size()
            << " violations\n";
  EXPECT_GT(report.queries, 250u);
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, report.queries / 2);
  EXPECT_TRUE(report.unmatchedSources.empty())
      << report.unmatchedSources.size() << ", the first: " << report.unmatchedSources.front();
  EXPECT_TRUE(report.violations.empty())
      << QZScreenSoundness::ViolationSummary(report, creator, type.golden);
}

INSTANTIATE_TEST_SUITE_P(TypesAndFragmentSizes, GeneralisedSmartsSoundness,
                         testing::Combine(testing::ValuesIn(ScreenTypes),
                                          testing::Values(6u, 16u)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).golden) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The generator writes every form it promises, in SMARTS that we read without a complaint.
TEST(GeneralisedSmartsQueries, WriteEveryGeneralisation) {
  std::mt19937 random(45);
  const std::vector<std::string> corpus = QZScreenSoundness::Corpus();
  const std::vector<std::string> forms = {"*", ",", "~", "$(", ";$(", "!$(", "[!", "!@", "!#"};
  std::vector<uint32_t> seen(forms.size(), 0);
  uint32_t written = 0;
  for (size_t i = 0; i + 1 < corpus.size(); ++i) {
    const auto source = QZScreenSoundness::Detail::PreparedMolecule(corpus[i]);
    const auto other = QZScreenSoundness::Detail::PreparedMolecule(corpus[i + 1]);
    if (!source || !other) continue;
    const std::string smarts = QZScreenGeneralisedSmarts::Query(*source, *other, random, 10);
    QZQueryMolecule query;
    ASSERT_TRUE(QZParseSmarts(query, smarts.c_str(), 3)) << smarts;
    ++written;
    for (size_t f = 0; f < forms.size(); ++f) seen[f] += smarts.find(forms[f]) != std::string::npos;
  }
  EXPECT_GT(written, 250u);
  for (size_t f = 0; f < forms.size(); ++f) {
    EXPECT_GT(seen[f], 10u) << "queries with " << forms[f];
  }
}

// A preparation that trusts the first element an atom's expression names, under an OR or a NOT as
// well: an atom written [N,C] or [!N] becomes a nitrogen.
void PrepareWithFirstElement(QZQMolBase& query) {
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    const QZExprBase* expr = atom->GetExpr();
    while (expr && (expr->GetKind() == QZExprKind::And || expr->GetKind() == QZExprKind::Or ||
                    expr->GetKind() == QZExprKind::Not)) {
      expr = static_cast<const QZOperatorExpr*>(expr)->GetLeft();
    }
    if (expr && expr->GetKind() == QZExprKind::Element) {
      atom->SetAtomicNum(static_cast<uint32_t>(static_cast<const QZElementExpr*>(expr)->GetAtomicNum()));
    } else if (expr && expr->GetKind() == QZExprKind::AromElem) {
      atom->SetAtomicNum(static_cast<uint32_t>(static_cast<const QZAromElemExpr*>(expr)->GetAtomicNum()));
    }
  }
  QZPerceiveRings(query);
}

// Element counts read from the atomic numbers the preparation wrote.
QZScreenSoundness::Feature StoredElementCounts() {
  const std::vector<uint32_t> elements = {6, 7, 8, 9, 15, 16, 17, 35};
  QZScreenSoundness::Feature feature;
  feature.querySide = [elements](const QZQMolBase& query) {
    std::vector<uint32_t> counts;
    for (const uint32_t e : elements) counts.push_back(QZScreenCountElement(query, e));
    return counts;
  };
  feature.moleculeSide = [elements](const QZMolBase& molecule) {
    std::vector<uint32_t> counts;
    for (const uint32_t e : elements) counts.push_back(QZScreenCountElement(molecule, e));
    return counts;
  };
  return feature;
}

// The planted fault is caught; the preparation that writes only certain elements is sound.
TEST(GeneralisedSmartsQueries, CatchAPreparationThatTrustsTheFirstElement) {
  const std::vector<std::string> corpus = QZScreenSoundness::Corpus();
  QZScreenSoundness::Options options;
  options.fragmentsPerMolecule = 1;
  options.maxFragmentAtoms = 8;
  options.prepareQuery = PrepareWithFirstElement;
  options.form = QZScreenSoundness::QueryForm::GeneralisedSmarts;
  const QZScreenSoundness::Report faulty =
      QZScreenSoundness::Check(StoredElementCounts(), corpus, options);
  EXPECT_GT(faulty.violations.size(), 20u);
  options.prepareQuery = [](QZQMolBase& query) {
    QZScreenSetFixedElementsAndOrders(query);
    QZPerceiveRings(query);
  };
  const QZScreenSoundness::Report sound =
      QZScreenSoundness::Check(StoredElementCounts(), corpus, options);
  EXPECT_TRUE(sound.violations.empty()) << sound.violations.front();
  EXPECT_GT(sound.matchedPairs, 1000u);
}

}  // namespace QZScreenGeneralisedSoundnessTests
