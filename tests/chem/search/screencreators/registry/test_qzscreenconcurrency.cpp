// Screens filled on eight threads at once equal the screens filled on one: the creators, their
// patterns and the function-local tables of their routines are shared read-only. Run as a process
// of its own, so that the threads are also the first users of the registry and of every table built
// on first use (the ThreadSanitizer build runs it: make check-tsan).
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <thread>   // for std::thread
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                                   // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                                            // for QZChem::QZQueryMolecule
#include "chem/query/qzexprbuilder.h"                                     // for QZChem::QZAtomExprOption
#include "chem/search/screenbase/qzscreentype.h"                          // for QZChem::QZScreenType
#include "chem/search/screenbase/qzsubsearchscreen.h"                     // for QZChem::QZSubSearchScreen
#include "chem/search/screencreators/qzscreencreatorbase.h"               // for QZSubSearchScreenCreatorBase
#include "chem/search/screencreators/registry/qzscreencreatorregistry.h"  // for the registry
#include "chem/smiles/qzsmartsparse.h"                                    // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                                    // for QZChem::QZParseSmiles
#include "tests/qztestdirs.h"                                             // for QZ_TEST_DATA_DIR

namespace qzscreenconcurrency_test {

using namespace QZChem;

const int32_t ScreenTypes[] = {1, 2, 3};

// Every 97th molecule of the SMILES corpus: a few dozen of every kind.
std::vector<std::string> Sample() {
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/corpus.smi");
  std::vector<std::string> smiles;
  unsigned line = 0;
  for (std::string text; std::getline(in, text); ++line) {
    if (line % 97 == 0) smiles.push_back(text.substr(0, text.find_first_of("\t ")));
  }
  return smiles;
}

// The query each type is made for: a molecule's atoms and bonds (type 1), its elements and
// charges (type 2), its SMILES read as SMARTS (type 3). Null when the type cannot screen it.
std::unique_ptr<QZQueryMolecule> QueryFor(const QZSubSearchScreenCreatorBase& creator,
                                          const std::string& smiles) {
  auto query = std::make_unique<QZQueryMolecule>();
  const int32_t type = creator.GetScreenType().GetType();
  if (type == 3) {
    if (!QZParseSmarts(*query, smiles.c_str(), 3)) return nullptr;
  } else {
    QZGraphMolecule mol;
    if (!QZParseSmiles(mol, smiles, false, false)) return nullptr;
    query = std::make_unique<QZQueryMolecule>(mol);
    const uint32_t atoms = type == 1 ? QZAtomExprOption::DefaultAtoms
                                     : QZAtomExprOption::AtomicNumber | QZAtomExprOption::FormalCharge;
    query->BuildExpressions(atoms, QZBondExprOption::DefaultBonds);
  }
  if (!creator.IsValidQuery(*query, nullptr)) return nullptr;
  creator.PrepareQuery(*query);
  return query;
}

// For every type and molecule its molecule screen, then its query screen (typeless when the type
// cannot screen the query), in a fixed order.
std::vector<QZSubSearchScreen> FillAll(const std::vector<std::string>& sample) {
  std::vector<QZSubSearchScreen> screens;
  for (const int32_t type : ScreenTypes) {
    const QZSubSearchScreenCreatorBase& creator =
        *QZGetSubSearchScreenCreatorRegistry().FindCreator(type);
    for (const std::string& smiles : sample) {
      QZGraphMolecule mol;
      QZSubSearchScreen screen;
      if (QZParseSmiles(mol, smiles, false, false)) creator.MakeMoleculeScreen(screen, mol);
      screens.push_back(screen);
      QZSubSearchScreen queryScreen;
      if (const auto query = QueryFor(creator, smiles)) creator.SetQueryBits(queryScreen, *query);
      screens.push_back(queryScreen);
    }
  }
  return screens;
}

TEST(QZScreenConcurrency, EightThreadsFillTheScreensOneThreadFills) {
  const std::vector<std::string> sample = Sample();
  ASSERT_GT(sample.size(), 20u);
  constexpr unsigned Threads = 8;
  std::vector<std::vector<QZSubSearchScreen>> filled(Threads);
  std::vector<std::thread> threads;
  for (unsigned i = 0; i < Threads; ++i) {
    threads.emplace_back([&, i] { filled[i] = FillAll(sample); });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<QZSubSearchScreen> serial = FillAll(sample);
  size_t typed = 0;
  for (const QZSubSearchScreen& screen : serial) typed += screen.HasType() ? 1 : 0;
  EXPECT_GT(typed, serial.size() * 3 / 4);  // most molecules make both screens of every type
  for (unsigned i = 0; i < Threads; ++i) {
    ASSERT_EQ(filled[i].size(), serial.size());
    for (size_t k = 0; k < serial.size(); ++k) {
      SCOPED_TRACE("thread " + std::to_string(i) + ", screen " + std::to_string(k));
      EXPECT_EQ(filled[i][k].GetType(), serial[k].GetType());
      EXPECT_EQ(static_cast<const QZSystem::QZBitVector&>(filled[i][k]), serial[k]);
      if (testing::Test::HasFailure()) return;
    }
  }
}

}  // namespace qzscreenconcurrency_test
