// Real-world SMARTS (tests/data/chem/smiles/smarts_corpus.tsv, written by make_smarts_corpus.py
// from the functional-group, filter and atom-typing files RDKit ships): every pattern parses
// without a message, with and without the ring pass and the optimiser, into as many query atoms and
// bonds as RDKit's query molecule has, and each "$(...)" becomes a recursive leaf. Anchored on each
// atom of a few dozen target molecules (smarts_matches.tsv), the parsed pattern holds on the atoms
// where RDKit finds a match of the pattern's first atom.
#include <gtest/gtest.h>

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <fstream>  // for std::ifstream
#include <set>      // for std::set
#include <memory>   // for std::unique_ptr, std::make_unique
#include <sstream>  // for std::istringstream
#include <string>   // for std::string, std::getline
#include <vector>   // for std::vector

#include "chem/match/qzsubsearch.h"           // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/model/qzmolfactory.h"          // for QZChem::QZNewQMolBase
#include "chem/model/qzqmolbase.h"            // for QZChem::QZQMolBase
#include "chem/smiles/qzsmartsparse.h"        // for QZChem::QZParseSmarts, QZChem::QZSmartsFlag
#include "chem/smiles/qzsmilesparse.h"        // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "tests/chem/query/qzexprtesting.h"   // for QZExprTesting::DescribeQuery
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler, ...

namespace qzsmartscorpus_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZQMolBase;

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, separator)) fields.push_back(field);
  return fields;
}

struct CorpusPattern {
  std::string smarts;
  uint32_t atoms;
  uint32_t bonds;
  std::string source;
};

std::vector<CorpusPattern> ReadCorpus() {
  std::vector<CorpusPattern> patterns;
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/smarts_corpus.tsv");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() != 4) {
      ADD_FAILURE() << "malformed corpus line: " << line;
      continue;
    }
    patterns.push_back({fields[0], static_cast<uint32_t>(std::stoul(fields[1])),
                        static_cast<uint32_t>(std::stoul(fields[2])), fields[3]});
  }
  return patterns;
}

const unsigned FlagSets[] = {0,
                             QZChem::QZSmartsFlag::RingPostPass | QZChem::QZSmartsFlag::Optimize};

TEST(SmartsCorpus, EveryPatternParsesToRDKitsAtomAndBondCounts) {
  const std::vector<CorpusPattern> corpus = ReadCorpus();
  ASSERT_GE(corpus.size(), 300u) << "the corpus file is missing or cut short";
  size_t recursivePatterns = 0;
  for (const CorpusPattern& pattern : corpus) {
    SCOPED_TRACE(pattern.smarts + " (" + pattern.source + ")");
    const bool recursive = pattern.smarts.find("$(") != std::string::npos;
    recursivePatterns += recursive;
    for (unsigned flags : FlagSets) {
      SCOPED_TRACE("flags " + std::to_string(flags));
      QZErrorTesting::RecordingHandler recorder;
      QZErrorTesting::ScopedHandler scoped(recorder);
      std::unique_ptr<QZQMolBase> query(QZChem::QZNewQMolBase(1));
      EXPECT_TRUE(QZChem::QZParseSmarts(*query, pattern.smarts.c_str(), flags));
      EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front().text;
      EXPECT_EQ(query->NumAtoms(), pattern.atoms);
      EXPECT_EQ(query->NumBonds(), pattern.bonds);
      if (recursive) {
        EXPECT_NE(QZExprTesting::DescribeQuery(*query).find("$("), std::string::npos);
      }
    }
  }
  EXPECT_GE(recursivePatterns, 100u);
}

// Patterns whose anchored matches differ from RDKit's on purpose. "R" with a number counts the
// atom's ring bonds here (as "x" does), while RDKit counts the smallest rings the atom lies in: an
// atom of one ring has two ring bonds, so R1 never holds here and R2 holds on every atom of a lone
// ring rather than on fusion atoms.
const std::set<std::string>& ExpectedMatchDifferences() {
  static const std::set<std::string> differences = {
      "[R2][R2]",
      "[C&R1](=O)[O&R1][C&R1]",
      "[$([N&R1]1(-C)CCC1),$([N&R1]1(-C)CCCC1),$([N&R1]1(-C)CCCCC1),$([N&R1]1(-C)CCCCCC1),"
      "$([N&R1]1(-C)CCCCCCC1)]",
  };
  return differences;
}

// The atoms of the target, in SMILES order, on which the search holds, written as in the match
// file.
std::string AnchoredAtoms(const QZChem::QZSubSearch& search, const QZGraphMolecule& target) {
  std::string atoms;
  uint32_t index = 0;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom, ++index) {
    if (!search.AtomMatch(**atom)) continue;
    if (!atoms.empty()) atoms += " ";
    atoms += std::to_string(index);
  }
  return atoms.empty() ? "-" : atoms;
}

TEST(SmartsCorpus, AnchoredMatchesAgreeWithRDKit) {
  std::ifstream in(std::string(QZ_TEST_DATA_DIR) + "/chem/smiles/smarts_matches.tsv");
  std::string line;
  ASSERT_TRUE(std::getline(in, line)) << "the match file is missing";
  const std::vector<std::string> header = Split(line, '\t');
  std::vector<std::unique_ptr<QZGraphMolecule>> targets;
  for (size_t i = 1; i < header.size(); ++i) {
    targets.push_back(std::make_unique<QZGraphMolecule>());
    ASSERT_TRUE(QZChem::QZParseSmiles(*targets.back(), header[i], false, false)) << header[i];
  }
  ASSERT_GE(targets.size(), 30u);
  size_t patterns = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = Split(line, '\t');
    ASSERT_EQ(fields.size(), targets.size() + 1) << line;
    const std::string& smarts = fields[0];
    if (ExpectedMatchDifferences().count(smarts)) continue;
    ++patterns;
    for (unsigned flags : FlagSets) {
      std::unique_ptr<QZQMolBase> query(QZChem::QZNewQMolBase(1));
      ASSERT_TRUE(QZChem::QZParseSmarts(*query, smarts.c_str(), flags)) << smarts;
      const QZChem::QZSubSearch search(*query);
      for (size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(AnchoredAtoms(search, *targets[i]), fields[i + 1])
            << smarts << " with flags " << flags << " on " << header[i + 1];
      }
    }
  }
  EXPECT_GE(patterns, 300u);
}

}  // namespace

}  // namespace qzsmartscorpus_test
