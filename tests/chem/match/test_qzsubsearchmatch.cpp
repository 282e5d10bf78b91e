// QZSubSearch on SMILES targets: match counts in all and unique mode, the match limit and its
// warning, searches without a query or with a SMARTS that does not parse, components, recursion
// and copies.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/match/qzmatch.h"       // for QZChem::QZMatchBase
#include "chem/match/qzmatchscope.h"  // for QZChem::QZSetMatchStepBudget
#include "chem/match/qzsubsearch.h"
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"          // for QZChem::QZPerceiveRings
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/match/qzsubsearchtesting.h"  // for CountMatches, Target
#include "tests/foundation/qzerrortesting.h"      // for RecordingHandler

namespace qzsubsearchmatch_test {

namespace {

using QZChem::QZMatchBase;
using QZChem::QZSubSearch;
using QZSubSearchTesting::AtomVerdicts;
using QZSubSearchTesting::CountMatches;
using QZSubSearchTesting::MatchedAtoms;
using QZSubSearchTesting::Target;

struct CountRow {
  const char* smarts;
  const char* smiles;
  uint32_t all;
  uint32_t unique;
};

TEST(SubSearchMatch, CountsInAllAndUniqueMode) {
  const CountRow rows[] = {
      {"c1ccccc1", "c1ccccc1", 12, 1},  // six rotations, two directions
      {"CC", "CC", 2, 1},               // both orientations of one bond
      {"C=O", "CC(=O)O", 1, 1},
      {"[OX2H]", "CC(=O)O", 1, 1},
      {"C(=O)[OH]", "OC(=O)CC(=O)O", 2, 2},
      {"*~*", "C1CC1", 6, 3},
      {"[#7]", "c1ccncc1", 1, 1},
      {"N", "c1ccncc1", 0, 0},  // aliphatic nitrogen only
      {"C.C", "CC", 2, 1},      // two parts, no component condition
      {"(C.C)", "CC", 2, 1},    // one component
      {"(C).(C)", "CC", 0, 0},  // two components in a connected target
      {"(C).(C)", "C.C", 2, 1},
      // RDKit's counts (GetSubstructMatches, no limit): more unique sets than the table's first
      // size, recursive leaves that list neighbours while the outer search extends, targets
      // large and small in turn, so that each search takes over the arrays the last one left.
      {"CC", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC", 78, 39},
      {"C~C~C", "C1CCCCCCCCCCCCCCCCCCC1", 40, 20},
      {"[$(C~O)]~[$(C~N)]", "OCC(N)CC(O)C(N)CO", 3, 3},
      {"c1ccccc1", "c1ccc2cc3ccccc3cc2c1", 36, 3},
      {"[#6;$(*~[#8])]-,=[#6]", "OCC(=O)CC(O)CCOC", 6, 5},
      {"[$(c1ccccc1)]-[$(C=O)]", "O=C(c1ccccc1)c1ccccc1", 2, 2},
      {"C.O", "OCCO.CCO", 12, 12},
      {"*~*~*~*", "CC(C)(C)C(C)(C)CC1CCC1", 40, 17},
  };
  for (const CountRow& row : rows) {
    SCOPED_TRACE(std::string(row.smarts) + " in " + row.smiles);
    EXPECT_EQ(CountMatches(row.smarts, row.smiles, false), row.all);
    EXPECT_EQ(CountMatches(row.smarts, row.smiles, true), row.unique);
    const QZSubSearch search(row.smarts);
    EXPECT_EQ(search.SingleMatch(*Target(row.smiles)), row.all > 0);
  }
}

TEST(SubSearchMatch, MatchesPairQueryAtomsInOrderWithTheirTargets) {
  const QZSubSearch search("C(=O)O");
  const auto target = Target("CC(=O)O");
  QZSystem::QZIterHandle<QZMatchBase> match(search.Match(*target, false));
  ASSERT_TRUE(match);
  EXPECT_EQ(match->NumAtoms(), 3u);
  EXPECT_EQ(match->NumBonds(), 2u);
  std::vector<uint32_t> pattern;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(match->GetPatternAtoms()); atom; ++atom) {
    pattern.push_back(atom->GetIdx());
  }
  EXPECT_EQ(pattern, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(MatchedAtoms(search, *target, false), (std::vector<std::vector<uint32_t>>{{1, 2, 3}}));
}

TEST(SubSearchMatch, LimitStopsStoringAndOnlyTheDefaultWarns) {
  const auto benzene = Target("c1ccccc1");
  QZSubSearch search("c1ccccc1");
  search.SetMaxMatches(3);
  EXPECT_EQ(CountMatches(search, *benzene, false), 3u);
  // The first three in search order are a prefix of the unlimited list.
  const auto firstThree = MatchedAtoms(search, *benzene, false);
  search.SetMaxMatches(0);
  const auto all = MatchedAtoms(search, *benzene, false);
  ASSERT_EQ(all.size(), 12u);
  EXPECT_EQ(firstThree, std::vector<std::vector<uint32_t>>(all.begin(), all.begin() + 3));

  // Every atom of a 1024-atom chain matches "*" once; a longer chain has more matches than the
  // default limit stores.
  for (const uint32_t length : {1024u, 1500u}) {
    SCOPED_TRACE(length);
    const auto chain = Target(std::string(length, 'C'));
    QZErrorTesting::RecordingHandler recorder;
    QZErrorTesting::ScopedHandler scoped(recorder);
    QZSubSearch any("*");
    EXPECT_EQ(CountMatches(any, *chain, false), 1024u);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text,
              "default number of matches limit reached in substructure search");
    any.SetMaxMatches(0);
    EXPECT_EQ(CountMatches(any, *chain, false), length);
    any.SetMaxMatches(5);
    EXPECT_EQ(CountMatches(any, *chain, false), 5u);
    EXPECT_EQ(recorder.Messages().size(), 1u);
  }
}

TEST(SubSearchMatch, SearchWithoutQueryMatchesOnceWithNothingInTheMatch) {
  const auto target = Target("CCO");
  const QZSubSearch empty("");
  QZSystem::QZIterHandle<QZMatchBase> match(empty.Match(*target, false));
  ASSERT_TRUE(match);
  EXPECT_FALSE(match->IsValid());
  EXPECT_FALSE(++match);
  EXPECT_TRUE(empty.SingleMatch(*target));
  EXPECT_FALSE(empty.AtomMatch(*target->GetAtoms()->Current()));
  // A target without atoms is rejected before anything else.
  const QZChem::QZGraphMolecule nothing;
  EXPECT_EQ(CountMatches(empty, nothing, false), 0u);
  EXPECT_FALSE(empty.SingleMatch(nothing));
}

// A pattern that does not parse must not match everything as an empty query would.
TEST(SubSearchMatch, UnparsableSmartsMatchesNothingAndSaysSo) {
  const auto target = Target("CCO");
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  const QZSubSearch broken("C(C");
  EXPECT_TRUE(broken.HasParseError());
  EXPECT_EQ(CountMatches(broken, *target, false), 0u);
  EXPECT_FALSE(broken.SingleMatch(*target));
  bool warned = false;
  for (const auto& message : recorder.Messages()) {
    warned = warned ||
             message.text.find("does not parse; the search matches nothing") != std::string::npos;
  }
  EXPECT_TRUE(warned);
  const QZSubSearch copy(broken);
  EXPECT_TRUE(copy.HasParseError());
  EXPECT_FALSE(copy.SingleMatch(*target));
  // Patterns that parse, the empty one included, are not parse errors.
  for (const char* smarts : {"CO", "", "[$(C=O)]"}) {
    SCOPED_TRACE(smarts);
    EXPECT_FALSE(QZSubSearch(smarts).HasParseError());
  }
}

TEST(SubSearchMatch, RecursiveCarboxylHoldsOnTheAcidCarbonOnly) {
  const QZSubSearch search("[$(C(=O)O)]");
  EXPECT_EQ(AtomVerdicts(search, "CC(=O)O"), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(AtomVerdicts(search, "CC(=O)C"), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(CountMatches("[$(C(=O)O)]", "OC(=O)CC(=O)O", false), 2u);
  EXPECT_EQ(CountMatches("[C;!$(C=O)]", "CC(=O)O", false), 1u);
}

TEST(SubSearchMatch, CopyMatchesLikeItsSourceAfterTheSourceIsGone) {
  const auto target = Target("OC(=O)c1ccccc1");
  auto source = std::make_unique<QZSubSearch>("[$(C=O)]~c1ccccc1");
  source->SetMaxMatches(7);
  const uint32_t all = CountMatches(*source, *target, false);
  const uint32_t unique = CountMatches(*source, *target, true);
  const QZSubSearch copy(*source);
  source.reset();
  EXPECT_EQ(copy.GetMaxMatches(), 7u);
  EXPECT_EQ(CountMatches(copy, *target, false), all);
  EXPECT_EQ(CountMatches(copy, *target, true), unique);
  EXPECT_EQ(unique, 1u);
}

// Nested recursion on a long chain: each nested pattern is matched once per atom, so this finishes
// at once instead of growing with the nesting depth as a power.
TEST(SubSearchMatch, DeeplyNestedRecursionOnALargeTargetStaysBounded) {
  std::string smarts = "C";
  for (int depth = 0; depth < 40; ++depth) smarts = "[$(" + smarts + "C)]";
  const auto chain = Target(std::string(3000, 'C'));
  QZSubSearch search(smarts.c_str());
  search.SetMaxMatches(0);
  EXPECT_EQ(CountMatches(search, *chain, true), 3000u);
}

// Looking for a 13-membered ring of arbitrary atoms in a complete graph on 12 atoms explores
// every path: the step budget ends the search with a warning instead of running for days.
TEST(SubSearchMatch, HopelessCageSearchStopsAtTheStepBudget) {
  QZChem::QZGraphMolecule cage;
  std::vector<QZChem::QZAtomBase*> atoms;
  for (int i = 0; i < 12; ++i) atoms.push_back(cage.NewAtom(6));
  for (size_t i = 0; i < atoms.size(); ++i) {
    for (size_t j = i + 1; j < atoms.size(); ++j) cage.NewBond(atoms[i], atoms[j], 1);
  }
  QZChem::QZPerceiveRings(cage);
  const uint64_t budget = QZChem::QZGetMatchStepBudget();
  QZChem::QZSetMatchStepBudget(1'000'000);
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  const QZSubSearch ring("*1~*~*~*~*~*~*~*~*~*~*~*~*~1");
  EXPECT_FALSE(ring.SingleMatch(cage));
  QZChem::QZSetMatchStepBudget(budget);
  ASSERT_EQ(recorder.Messages().size(), 1u);
  EXPECT_EQ(recorder.Messages()[0].text,
            "QZSubSearch::SingleMatch() : gave up after 1000000 candidate tests in the target (); "
            "the matches found so far are kept");
  EXPECT_EQ(budget, 50'000'000u);
}

// A pattern asking for hydrogen atoms cannot find them among implicit hydrogens: every call says
// so, unless the target has no hydrogens of either kind.
TEST(SubSearchMatch, ExplicitHydrogenPatternWarnsOnImplicitHydrogenTargets) {
  const QZSubSearch search("C[#1]");  // anchored on the carbon, so AtomMatch gets to the check
  const auto implicitOnly = Target("CC");
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  EXPECT_EQ(CountMatches(search, *implicitOnly, false), 0u);
  EXPECT_FALSE(search.SingleMatch(*implicitOnly));
  search.AtomMatch(*implicitOnly->GetAtoms()->Current());
  const auto messages = recorder.Messages();
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].text,
            "QZSubSearch::Match() is unable to match implicit hydrogen(s) in the target () for "
            "patterns with explicit hydrogen(s), suppress the hydrogens of the query or call "
            "QZAddExplicitHydrogens on the target first");
  EXPECT_EQ(messages[1].text.rfind("QZSubSearch::SingleMatch() is unable", 0), 0u);
  EXPECT_EQ(messages[2].text.rfind("QZSubSearch::AtomMatch() is unable", 0), 0u);
  const auto bare = Target("[C]");
  search.SingleMatch(*bare);
  EXPECT_EQ(recorder.Messages().size(), 3u);
}

// A one-atom pattern answers what its atom's tree says, maybe counting as yes.
TEST(SubSearchMatch, OneAtomAnchoredPatternIsItsAtomsVerdict) {
  EXPECT_EQ(AtomVerdicts(QZSubSearch("[O,N]"), "CCO"), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(AtomVerdicts(QZSubSearch("[C@H]"), "CCO"), (std::vector<bool>{true, true, false}));
}

}  // namespace

}  // namespace qzsubsearchmatch_test
