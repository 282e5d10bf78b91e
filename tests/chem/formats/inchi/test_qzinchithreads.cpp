// InChI creation and parsing from eight threads at once give what one thread gives: the library
// lock keeps its calls apart.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "chem/formats/inchi/qzinchicreate.h"
#include "chem/formats/inchi/qzinchiflavors.h"
#include "chem/formats/inchi/qzinchioptions.h"
#include "chem/formats/inchi/qzinchiparse.h"
#include "chem/model/qzgraphmolecule.h"
#include "tests/chem/formats/inchi/qzinchitesting.h"

namespace qzinchithreads_test {

const char* const kSmiles[] = {
    "N[C@@H](C)C(=O)O", "C/C=C/C", "F/C=C\\F", "[2H]C([2H])([2H])[2H]", "C[S@@](=O)CC",
    "c1ccccc1O", "OC[C@H]1OC(O)[C@H](O)[C@@H](O)[C@@H]1O", "CC(C)(C)c1ccc(cc1)[N+](=O)[O-]",
};

// The InChI of each SMILES, and the InChI of the molecule parsed back from it.
std::vector<std::string> Work() {
  std::vector<std::string> texts;
  const QZChem::QZInChIOptions options(QZChem::QZOFlavor::InChI::Stereo);
  for (const char* smiles : kSmiles) {
    std::string inchi;
    QZChem::QZCreateInChI(inchi, QZInChITesting::FromSmiles(smiles), options);
    QZChem::QZGraphMolecule parsed;
    QZChem::QZParseInChI(parsed, inchi);
    std::string again;
    QZChem::QZCreateInChI(again, parsed, options);
    texts.push_back(inchi);
    texts.push_back(again);
  }
  return texts;
}

TEST(InChIThreadsTest, EightThreadsAgreeWithOne) {
  const std::vector<std::string> expected = Work();
  for (const std::string& text : expected) ASSERT_EQ(text.rfind("InChI=1S/", 0), 0u) << text;
  constexpr int kThreads = 8;
  constexpr int kRounds = 10;
  std::vector<std::vector<std::string>> results(kThreads * kRounds);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &results] {
      for (int round = 0; round < kRounds; ++round) results[t * kRounds + round] = Work();
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::vector<std::string>& result : results) EXPECT_EQ(result, expected);
}

}  // namespace qzinchithreads_test
