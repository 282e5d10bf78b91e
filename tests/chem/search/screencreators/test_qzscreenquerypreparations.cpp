// Query screens made the way a caller makes them, IsValidQuery, PrepareQuery and SetQueryBits and
// nothing else, rule out no molecule the query matches, for every screen type; and neither do
// those made with the fixed elements and orders written into the query graph first. The table:
// molecules with charges, aromatic heterocycles, metals, isotopes and explicit hydrogens
// (tests/data/screens/preparation_molecules.smi) against queries of element numbers and any bonds,
// with charges, lists, hydrogen counts, orders, ring tests and recursive SMARTS
// (preparation_queries.smarts). Which pairs match is RDKit's answer (preparation_matches.tsv,
// written by write_rdkit_preparation_matches.py beside this file), and our search must give it too.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <set>      // for std::set
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/match/qzsubsearch.h"                                       // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"                                   // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"  // for QZChem::QZQueryMolecule
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/mdl/qzmdlscreencreator.h"            // for the type-2 creator
#include "chem/search/screencreators/molecule/qzmoleculescreencreator.h"  // for the type-1 creator
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/search/screencreators/smarts/qzsmartsscreencreator.h"      // for the type-3 creator
#include "chem/smiles/qzsmartsparse.h"                                    // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                                    // for QZChem::QZParseSmiles

namespace qzscreenquerypreparations_test {

using namespace QZChem;

std::string PreparationFile(const char* name) {
  return std::string(QZ_TEST_DATA_DIR) + "/screens/" + name;
}

struct FixtureMolecule {
  std::string smiles;
  std::string name;
  std::unique_ptr<QZGraphMolecule> molecule;  // as read, as a caller searches it
};

std::vector<FixtureMolecule> PreparationMolecules() {
  std::ifstream in(PreparationFile("preparation_molecules.smi"));
  EXPECT_TRUE(in) << "preparation_molecules.smi";
  std::vector<FixtureMolecule> molecules;
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    FixtureMolecule entry{line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1),
                          std::make_unique<QZGraphMolecule>()};
    EXPECT_TRUE(QZParseSmiles(*entry.molecule, entry.smiles, false, false)) << entry.smiles;
    molecules.push_back(std::move(entry));
  }
  return molecules;
}

struct FixtureQuery {
  std::string smarts;
  std::set<size_t> rdkitMatches;  // indexes into the molecules
};

std::vector<FixtureQuery> PreparationQueries() {
  std::ifstream in(PreparationFile("preparation_matches.tsv"));
  EXPECT_TRUE(in) << "preparation_matches.tsv";
  std::vector<FixtureQuery> queries;
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    FixtureQuery query{line.substr(0, tab), {}};
    std::istringstream hits(tab == std::string::npos ? "-" : line.substr(tab + 1));
    for (std::string hit; std::getline(hits, hit, ',');) {
      if (hit != "-") query.rdkitMatches.insert(std::stoul(hit));
    }
    queries.push_back(std::move(query));
  }
  return queries;
}

std::unique_ptr<QZQueryMolecule> ParsedQuery(const std::string& smarts) {
  auto query = std::make_unique<QZQueryMolecule>();
  EXPECT_TRUE(QZParseSmarts(*query, smarts.c_str(), 3)) << smarts;
  return query;
}

// The queries in the file are the queries of the table.
TEST(ScreenQueryPreparations, TheTableHoldsRDKitsAnswerForEveryQuery) {
  std::ifstream in(PreparationFile("preparation_queries.smarts"));
  std::vector<std::string> written;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) written.push_back(line);
  }
  std::vector<std::string> tabled;
  for (const FixtureQuery& query : PreparationQueries()) tabled.push_back(query.smarts);
  EXPECT_EQ(written, tabled) << "run write_rdkit_preparation_matches.py";
  EXPECT_GT(written.size(), 50u);
}

TEST(ScreenQueryPreparations, OurSearchGivesRDKitsAnswers) {
  const std::vector<FixtureMolecule> molecules = PreparationMolecules();
  uint32_t matchedPairs = 0;
  for (const FixtureQuery& query : PreparationQueries()) {
    const QZSubSearch search(*ParsedQuery(query.smarts));
    for (size_t m = 0; m < molecules.size(); ++m) {
      const bool matched = search.SingleMatch(*molecules[m].molecule);
      matchedPairs += matched;
      EXPECT_EQ(matched, query.rdkitMatches.count(m) == 1)
          << query.smarts << " / " << molecules[m].smiles << " (" << molecules[m].name << ")";
    }
  }
  EXPECT_GT(matchedPairs, 300u);
}

struct ScreenCreator {
  const char* name;
  const QZSubSearchScreenCreatorBase& (*creator)();
};

const QZSubSearchScreenCreatorBase& PreparationMoleculeCreator() {
  static const QZMoleculeSubSearchScreenCreator creator;
  return creator;
}

const QZSubSearchScreenCreatorBase& PreparationMDLCreator() {
  static const QZMDLSubSearchScreenCreator creator;
  return creator;
}

const QZSubSearchScreenCreatorBase& PreparationSMARTSCreator() {
  static const QZSMARTSSubSearchScreenCreator creator;
  return creator;
}

const ScreenCreator PreparationCreators[] = {{"molecule", PreparationMoleculeCreator},
                                             {"mdl", PreparationMDLCreator},
                                             {"smarts", PreparationSMARTSCreator}};

// A query screen made as a caller makes it; fixedFirst writes the fixed elements and orders into
// the query graph before the creator's own preparation. Every query gets a screen, whether or not
// the type's query check accepts it.
QZSubSearchScreen QueryScreen(const QZSubSearchScreenCreatorBase& creator,
                              const std::string& smarts, bool fixedFirst) {
  const std::unique_ptr<QZQueryMolecule> query = ParsedQuery(smarts);
  creator.IsValidQuery(*query, nullptr);
  if (fixedFirst) QZScreenSetFixedElementsAndOrders(*query);
  creator.PrepareQuery(*query);
  QZSubSearchScreen screen;
  creator.SetQueryBits(screen, *query);
  return screen;
}

std::string BitsMissingFrom(const QZSubSearchScreen& molecule, const QZSubSearchScreen& query) {
  std::string missing;
  for (uint32_t bit = query.FirstBit(); bit != QZSystem::QZBitVector::NoBit; bit = query.NextBit(bit)) {
    if (bit >= molecule.GetSize() || !molecule.IsBitSet(bit)) missing += " " + std::to_string(bit);
  }
  return missing;
}

class ScreenQueryPreparationsOfEveryType : public testing::TestWithParam<ScreenCreator> {};

TEST_P(ScreenQueryPreparationsOfEveryType, MatchedMoleculesPassTheQueryScreens) {
  const QZSubSearchScreenCreatorBase& creator = GetParam().creator();
  const std::vector<FixtureMolecule> molecules = PreparationMolecules();
  std::vector<QZSubSearchScreen> screens(molecules.size());
  for (size_t m = 0; m < molecules.size(); ++m) {
    ASSERT_TRUE(creator.MakeMoleculeScreen(screens[m], *molecules[m].molecule)) << molecules[m].smiles;
  }
  uint32_t demandingScreens = 0;
  for (const FixtureQuery& query : PreparationQueries()) {
    for (const bool fixedFirst : {false, true}) {
      const QZSubSearchScreen screen = QueryScreen(creator, query.smarts, fixedFirst);
      demandingScreens += screen.FirstBit() != QZSystem::QZBitVector::NoBit;
      for (const size_t m : query.rdkitMatches) {
        EXPECT_EQ(BitsMissingFrom(screens[m], screen), "")
            << query.smarts << (fixedFirst ? " (fixed elements first)" : " (own preparation)")
            << " rules out " << molecules[m].smiles << " (" << molecules[m].name << "), bits";
      }
    }
  }
  // Screens that ask for nothing would pass whatever the molecules hold.
  EXPECT_GT(demandingScreens, 80u);
}

INSTANTIATE_TEST_SUITE_P(Types, ScreenQueryPreparationsOfEveryType,
                         testing::ValuesIn(PreparationCreators),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace qzscreenquerypreparations_test
