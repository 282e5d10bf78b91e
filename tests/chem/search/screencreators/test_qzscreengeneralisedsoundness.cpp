// Soundness of the whole screens of every screen type for generalised SMARTS queries (any atoms,
// element lists, any bonds, bond lists, recursive ORs and ANDs, NOTs of elements and of recursive
// patterns): for every (query, molecule) pair that the search matches, the query screen has no
// bit that the molecule screen lacks; for every query, prepared by the type's own preparation
// alone (IsValidQuery, PrepareQuery, SetQueryBits, as a caller makes a query screen) and after its
// fixed elements and orders were written into its graph first, and as a search screens (the
// queries the type accepts, its own preparation alone). CTest runs
// every ninth corpus molecule; the whole corpus runs with QZ_SCREEN_SOUNDNESS=full in the
// environment (make check-screen-soundness).
#include <gtest/gtest.h>

#include <algorithm>  // for std::fill
#include <cstdint>   // for uint32_t
#include <cstdlib>   // for std::getenv
#include <cstring>   // for std::strcmp
#include <iostream>  // for std::cout
#include <memory>    // for std::unique_ptr
#include <random>    // for std::mt19937
#include <string>    // for std::string
#include <tuple>     // for std::tuple
#include <vector>    // for std::vector

#include "chem/model/qzexpr.h"                                            // for QZChem::QZExprBase
#include "chem/model/qzqatom.h"                                           // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                                           // for QZChem::QZQBondBase
#include "chem/model/qzqmol.h"                                            // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                                  // for QZChem::QZPerceiveRings
#include "chem/query/qzexpranalysis.h"                                    // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexpratom.h"                                        // for QZChem::QZElementExpr
#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"            // for the type-2 creator
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for the type-1 creator
#include "chem/search/screencreators/qzscreenside.h"                      // for QZChem::QZScreenSide
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for the type-3 creator
#include "chem/smiles/qzsmartsparse.h"                                    // for QZChem::QZParseSmarts
#include "foundation/qziterhandle.h"                                      // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreengeneralisedsmarts.h"   // for QZScreenGeneralisedSmarts::Query
#include "tests/chem/search/screencreators/qzscreensoundness.h"           // for QZScreenSoundness::Check

namespace qzscreengeneralisedsoundness_test {

using namespace QZChem;

bool FullRun() {
  const char* run = std::getenv("QZ_SCREEN_SOUNDNESS");
  return run && std::strcmp(run, "full") == 0;
}

std::vector<std::string> TestCorpus() { return QZScreenSoundness::Corpus(FullRun() ? 1 : 9); }

struct ScreenType {
  const char* golden;  // the golden list's name, which names the type in the output too
  const QZSubSearchScreenCreatorBase& (*creator)();
  bool acceptsSmarts;  // whether the type's query check accepts every generalised query
};

const QZSubSearchScreenCreatorBase& MoleculeCreator() {
  static const QZMoleculeSubSearchScreenCreator creator;
  return creator;
}

const QZSubSearchScreenCreatorBase& MDLCreator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

const QZSubSearchScreenCreatorBase& SMARTSCreator() {
  static const QZSMARTSSubSearchScreenCreator creator;
  return creator;
}

const ScreenType ScreenTypes[] = {
    {"molecule", MoleculeCreator, false}, {"mdl", MDLCreator, false}, {"smarts", SMARTSCreator, true}};

// Values a stored query, or one built from a molecule, may hold where its expressions leave the
// element or the order open: a nitrogen on every atom, a double order on every bond.
void StoreValues(QZQMolBase& query) {
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) atom->SetAtomicNum(7);
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) bond->SetOrder(2);
}

// How the query screen's query is prepared before SetQueryBits.
struct QueryPreparation {
  const char* name;
  // Whether the elements and orders the expressions fix, and neutral values elsewhere, are written
  // into the query graph before the type's own preparation runs.
  bool fixedFirst;
};

const QueryPreparation QueryPreparations[] = {{"own", false}, {"fixedfirst", true}};

// Small fragments match many corpus molecules; large ones carry ring systems and long paths
// inside their recursive alternatives.
class GeneralisedSmartsSoundness
    : public testing::TestWithParam<std::tuple<ScreenType, uint32_t, QueryPreparation>> {};

// Every query is screened, whether or not the type's query check accepts it (the Molecule and MDL
// types refuse nearly all SMARTS: their kinds differ). Every second query arrives with stored
// values its expressions leave open. The type's own preparation runs either alone, on the graph as
// the parser or the store left it, or after the graph got the elements and orders its expressions
// fix as the SMARTS type's preparation writes them.
TEST_P(GeneralisedSmartsSoundness, QueryScreenBitsAreBitsOfEveryMatchedMolecule) {
  const ScreenType& type = std::get<0>(GetParam());
  const QueryPreparation& preparation = std::get<2>(GetParam());
  const QZSubSearchScreenCreatorBase& creator = type.creator();
  uint32_t accepted = 0;
  uint32_t prepared = 0;
  QZScreenSoundness::Options options;
  options.form = QZScreenSoundness::QueryForm::GeneralisedSmarts;
  options.maxFragmentAtoms = std::get<1>(GetParam());
  options.seed += options.maxFragmentAtoms + 45;
  options.fragmentsPerMolecule = FullRun() ? 2 : 1;
  options.prepareQuery = [&creator, &accepted, &prepared, &preparation](QZQMolBase& query) {
    if (prepared++ % 2 == 1) StoreValues(query);
    accepted += creator.IsValidQuery(query, nullptr);
    if (preparation.fixedFirst) QZScreenSetFixedElementsAndOrders(query);
    creator.PrepareQuery(query);
  };
  const QZScreenSoundness::Report report = QZScreenSoundness::Check(
      QZScreenSoundness::ScreenFeature(creator), TestCorpus(), options);
  std::cout << "type " << creator.GetScreenType().GetType() << " (" << type.golden << "), "
            << preparation.name << " preparation, fragments of up to " << options.maxFragmentAtoms
            << " atoms: " << report.queries << " queries (" << accepted
            << " accepted by its query check), " << report.matchedPairs << " matched pairs, "
            << report.violations.size() << " violations\n";
  EXPECT_GT(report.queries, 250u);
  if (type.acceptsSmarts) {
    EXPECT_EQ(accepted, report.queries);
  }
  EXPECT_GT(report.matchedPairs, report.queries);
  EXPECT_GT(report.nonZeroQueryValues, report.queries / 2);
  EXPECT_TRUE(report.unmatchedSources.empty())
      << report.unmatchedSources.size() << ", the first: " << report.unmatchedSources.front();
  EXPECT_TRUE(report.violations.empty())
      << QZScreenSoundness::ViolationSummary(report, creator, type.golden);
}

// As a search screens: only the queries the type's query check accepts get a screen, prepared by
// the type's own preparation alone; a refused query rules nothing out.
class GeneralisedSmartsSoundnessOfSearchScreens
    : public testing::TestWithParam<std::tuple<ScreenType, uint32_t>> {};

TEST_P(GeneralisedSmartsSoundnessOfSearchScreens, ScreensOfAcceptedQueriesRuleOutNoMatch) {
  const ScreenType& type = std::get<0>(GetParam());
  const QZSubSearchScreenCreatorBase& creator = type.creator();
  bool accepted = false;
  uint32_t acceptedQueries = 0;
  QZScreenSoundness::Feature screens = QZScreenSoundness::ScreenFeature(creator);
  const auto screen = screens.querySide;
  screens.querySide = [&screen, &accepted](const QZQMolBase& query) {
    std::vector<uint32_t> values = screen(query);
    if (!accepted) std::fill(values.begin(), values.end(), 0);
    return values;
  };
  QZScreenSoundness::Options options;
  options.form = QZScreenSoundness::QueryForm::GeneralisedSmarts;
  options.maxFragmentAtoms = std::get<1>(GetParam());
  options.seed += options.maxFragmentAtoms + 46;
  options.fragmentsPerMolecule = FullRun() ? 2 : 1;
  options.prepareQuery = [&creator, &accepted, &acceptedQueries](QZQMolBase& query) {
    accepted = creator.IsValidQuery(query, nullptr);
    acceptedQueries += accepted;
    creator.PrepareQuery(query);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(screens, TestCorpus(), options);
  std::cout << "type " << creator.GetScreenType().GetType() << " (" << type.golden
            << "), own preparation, fragments of up to " << options.maxFragmentAtoms << " atoms: "
            << acceptedQueries << " of " << report.queries << " queries accepted, "
            << report.matchedPairs << " matched pairs, " << report.violations.size()
            << " violations\n";
  EXPECT_GT(acceptedQueries, 0u);
  EXPECT_TRUE(report.violations.empty())
      << QZScreenSoundness::ViolationSummary(report, creator, type.golden);
}

INSTANTIATE_TEST_SUITE_P(TypesSizesAndPreparations, GeneralisedSmartsSoundness,
                         testing::Combine(testing::ValuesIn(ScreenTypes),
                                          testing::Values(6u, 16u),
                                          testing::ValuesIn(QueryPreparations)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).golden) + "_" +
                                  std::to_string(std::get<1>(info.param)) + "_" +
                                  std::get<2>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(TypesAndFragmentSizes, GeneralisedSmartsSoundnessOfSearchScreens,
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
    for (const uint32_t e : elements) counts.push_back(QZScreenSide::Molecule(query).Element(e));
    return counts;
  };
  feature.moleculeSide = [elements](const QZMolBase& molecule) {
    std::vector<uint32_t> counts;
    for (const uint32_t e : elements) counts.push_back(QZScreenSide::Molecule(molecule).Element(e));
    return counts;
  };
  return feature;
}

// A preparation that writes the elements and orders the expressions fix and leaves every other
// atom and bond with what it held.
void PrepareKeepingOpenValues(QZQMolBase& query) {
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    int element = 0;
    if (QZExprDeterminesElement(atom->GetExpr(), element).IsTrue()) {
      atom->SetAtomicNum(static_cast<uint32_t>(element));
    }
  }
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    int order = 0;
    if (QZExprDeterminesBondOrder(bond->GetExpr(), order).IsTrue()) {
      bond->SetOrder(static_cast<uint32_t>(order));
    }
  }
  QZPerceiveRings(query);
}

void PrepareAsTheScreensDo(QZQMolBase& query) {
  QZScreenSetFixedElementsAndOrders(query);
  QZPerceiveRings(query);
}

struct PlantedFault {
  const char* name;
  void (*prepare)(QZQMolBase& query);
  bool storedValues;  // whether the queries arrive with the values of StoreValues
  bool caught;
};

class GeneralisedSmartsPlantedFaults : public testing::TestWithParam<PlantedFault> {};

// The stored element counts, which read what the preparation wrote, are sound after the screens'
// preparation and unsound after each faulty one.
TEST_P(GeneralisedSmartsPlantedFaults, AreCaughtThroughTheStoredElementCounts) {
  const PlantedFault& fault = GetParam();
  QZScreenSoundness::Options options;
  options.fragmentsPerMolecule = 1;
  options.maxFragmentAtoms = 8;
  options.form = QZScreenSoundness::QueryForm::GeneralisedSmarts;
  options.prepareQuery = [&fault](QZQMolBase& query) {
    if (fault.storedValues) StoreValues(query);
    fault.prepare(query);
  };
  const QZScreenSoundness::Report report =
      QZScreenSoundness::Check(StoredElementCounts(), QZScreenSoundness::Corpus(), options);
  EXPECT_GT(report.matchedPairs, 1000u);
  if (fault.caught) {
    EXPECT_GT(report.violations.size(), 20u) << fault.name;
  } else {
    EXPECT_TRUE(report.violations.empty()) << fault.name << ": " << report.violations.front();
  }
}

const PlantedFault PlantedFaults[] = {
    {"first element", PrepareWithFirstElement, false, true},
    {"open values kept", PrepareKeepingOpenValues, true, true},
    {"fresh", PrepareAsTheScreensDo, false, false},
    {"stored", PrepareAsTheScreensDo, true, false},
};

INSTANTIATE_TEST_SUITE_P(Preparations, GeneralisedSmartsPlantedFaults,
                         testing::ValuesIn(PlantedFaults), [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

}  // namespace qzscreengeneralisedsoundness_test
