// Match records: pairs in query order, empty matches, copies, Clear, and the owning iterator of a
// search.
#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/match/qzmatch.h"
#include "chem/match/qzsubsearch.h"      // for QZChem::QZSubSearch
#include "chem/model/qzgraphmolecule.h"  // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"   // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace qzmatch_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZMatch;
using QZChem::QZMatchBase;
using QZSystem::QZIterHandle;

std::vector<uint32_t> TargetIndices(const QZMatchBase& match) {
  std::vector<uint32_t> indices;
  for (QZIterHandle<QZAtomBase> atom(match.GetTargetAtoms()); atom; ++atom) {
    indices.push_back(atom->GetIdx());
  }
  return indices;
}

TEST(Match, EmptyMatchAndItsCopyHaveNothing) {
  const QZMatch empty({}, {});
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.NumAtoms(), 0u);
  const std::unique_ptr<QZMatchBase> copy(empty.CreateCopy());
  EXPECT_FALSE(copy->IsValid());
  EXPECT_FALSE(QZIterHandle<QZChem::QZAtomMatchPair>(copy->GetAtoms()));
  EXPECT_FALSE(QZIterHandle<QZAtomBase>(copy->GetPatternAtoms()));
}

TEST(Match, PairsFollowTheQueryAndSurviveCopyButNotClear) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("OCC"), false, false));
  const QZChem::QZSubSearch search("CO");
  QZIterHandle<QZMatchBase> match(search.Match(mol, false));
  ASSERT_TRUE(match);
  EXPECT_EQ(TargetIndices(**match), (std::vector<uint32_t>{1, 0}));
  std::vector<uint32_t> pattern;
  for (QZIterHandle<QZAtomBase> atom(match->GetPatternAtoms()); atom; ++atom) {
    pattern.push_back(atom->GetIdx());
  }
  EXPECT_EQ(pattern, (std::vector<uint32_t>{0, 1}));
  EXPECT_EQ(match->NumBonds(), 1u);
  match->AddRole(7);
  std::unique_ptr<QZMatchBase> copy(match->CreateCopy());
  EXPECT_TRUE(copy->HasRole(7));
  EXPECT_EQ(TargetIndices(*copy), (std::vector<uint32_t>{1, 0}));
  copy->Clear();
  EXPECT_FALSE(copy->IsValid());
  EXPECT_FALSE(copy->HasRole(7));
  EXPECT_TRUE(match->IsValid());
}

// The copy keeps its source's position, as every indexed iterator's copy does.
TEST(Match, CopiedMatchIteratorHoldsCopiesOfTheMatches) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("CCC"), false, false));
  const QZChem::QZSubSearch search("C");
  QZIterHandle<QZMatchBase> matches(search.Match(mol, false));
  ++matches;
  ASSERT_TRUE(matches);
  QZIterHandle<QZMatchBase> copy(matches.Get()->CreateCopy());
  ASSERT_TRUE(copy);
  EXPECT_NE(*copy, *matches);
  EXPECT_EQ(TargetIndices(**copy), TargetIndices(**matches));
  matches = QZIterHandle<QZMatchBase>();
  copy.Get()->ToFirst();
  EXPECT_EQ(TargetIndices(**copy), (std::vector<uint32_t>{0}));
}

std::vector<std::vector<uint32_t>> AllTargetIndices(const QZChem::QZSubSearch& search,
                                                    const QZChem::QZMolBase& mol) {
  std::vector<std::vector<uint32_t>> matches;
  for (QZIterHandle<QZMatchBase> match(search.Match(mol, false)); match; ++match) {
    matches.push_back(TargetIndices(**match));
  }
  return matches;
}

// A search's matches share one store that the thread hands on to its next search once their
// iterator ends: matches still held must keep their own pairs while later searches fill and free
// stores, and each match of a store is cut at its own query's width.
TEST(Match, HeldMatchesKeepTheirPairsWhileLaterSearchesReuseStorage) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("OCCN"), false, false));
  const QZChem::QZSubSearch pairs("C~*");
  const QZChem::QZSubSearch chain("O~C~C~N");
  QZIterHandle<QZMatchBase> held(pairs.Match(mol, false));
  EXPECT_EQ(AllTargetIndices(chain, mol), (std::vector<std::vector<uint32_t>>{{0, 1, 2, 3}}));
  EXPECT_EQ(AllTargetIndices(pairs, mol),
            (std::vector<std::vector<uint32_t>>{{1, 0}, {1, 2}, {2, 1}, {2, 3}}));
  std::vector<std::vector<uint32_t>> seen;
  for (; held; ++held) seen.push_back(TargetIndices(**held));
  EXPECT_EQ(seen, (std::vector<std::vector<uint32_t>>{{1, 0}, {1, 2}, {2, 1}, {2, 3}}));
}

// Clear and roles belong to one match, not to the others that share its store.
TEST(Match, ClearingOneMatchLeavesTheOthersOfItsSearch) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("CCC"), false, false));
  const QZChem::QZSubSearch search("CC");
  QZIterHandle<QZMatchBase> matches(search.Match(mol, false));
  ASSERT_TRUE(matches);
  QZMatchBase* first = *matches;
  first->AddRole(3);
  first->Clear();
  EXPECT_FALSE(first->IsValid());
  EXPECT_FALSE(first->HasRole(3));
  ++matches;
  ASSERT_TRUE(matches);
  EXPECT_FALSE(matches->HasRole(3));
  EXPECT_EQ(TargetIndices(**matches), (std::vector<uint32_t>{1, 0}));
  EXPECT_EQ(matches->NumBonds(), 1u);
}

// The match objects are made when the first is asked for: an iterator walked to its end unread,
// then read from its first, and a copy made before any was read, hand out the search's matches,
// and a role given to one of the source's matches afterwards stays the source's.
TEST(Match, MatchesReadLateOrThroughAnEarlyCopyAreTheSearchesOwn) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, std::string("OCCN"), false, false));
  const QZChem::QZSubSearch search("C~*");
  const std::vector<std::vector<uint32_t>> expected{{1, 0}, {1, 2}, {2, 1}, {2, 3}};
  QZIterHandle<QZMatchBase> matches(search.Match(mol, false));
  QZIterHandle<QZMatchBase> copy(matches.Get()->CreateCopy());
  uint32_t count = 0;
  for (; matches; ++matches) ++count;
  EXPECT_EQ(count, expected.size());
  matches.Get()->ToFirst();
  std::vector<std::vector<uint32_t>> read;
  for (; matches; ++matches) read.push_back(TargetIndices(**matches));
  EXPECT_EQ(read, expected);
  matches.Get()->ToFirst();
  matches->AddRole(5);
  read.clear();
  for (; copy; ++copy) {
    EXPECT_FALSE(copy->HasRole(5));
    read.push_back(TargetIndices(**copy));
  }
  EXPECT_EQ(read, expected);
}

}  // namespace

}  // namespace qzmatch_test
