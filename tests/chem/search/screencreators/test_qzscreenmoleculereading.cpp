// The one reading of a molecule that the element counters count over and the screen memo's views
// are built from must say what the model's iterators and getters say, in their order, or every
// count and view built from it drifts from the molecule; the counters give the same counts from
// the reading an open memo keeps as from one read afresh; and the pattern answers a thread's memos
// pass on from molecule to molecule must read as unknown to each new memo.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t, UINT32_MAX
#include <string>   // for std::string, std::to_string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                               // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                          // for QZChem::QZGraphMolecule
#include "chem/search/screencreators/qzscreenmoleculememo.h"     // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenmoleculereading.h"  // for QZScreenMoleculeReading
#include "chem/search/screencreators/qzscreenpathgraph.h"        // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenside.h"             // for the element counters
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule

namespace qzscreenmoleculereading_test {

namespace {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZSystem::QZIterHandle;
using Reading = QZScreenMoleculeReading;

void ExpectReadsTheModel(const QZGraphMolecule& mol) {
  const Reading reading(mol);
  EXPECT_EQ(reading.MaxAtomIdx(), mol.GetMaxAtomIdx());
  EXPECT_EQ(reading.NumAtoms(), mol.NumAtoms());
  size_t at = 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom, ++at) {
    ASSERT_LT(at, reading.Atoms().size());
    const Reading::Atom& row = reading.Atoms()[at];
    EXPECT_EQ(row.atom, *atom);
    EXPECT_EQ(row.index, atom->GetIdx());
    EXPECT_EQ(row.element, atom->GetAtomicNum());
    EXPECT_EQ(row.inRing, atom->IsInRing());
    EXPECT_EQ(row.aromatic, atom->IsAromatic());
    EXPECT_EQ(row.halogen, atom->IsHalogen());
    EXPECT_EQ(row.formalCharge, atom->GetFormalCharge());
    EXPECT_EQ(row.totalHCount, atom->GetTotalHCount());
    EXPECT_EQ(row.degree, atom->GetDegree());
    EXPECT_EQ(row.explicitDegree, atom->GetExplicitDegree());
    EXPECT_EQ(row.heavyValence, atom->GetHvyValence());
    uint32_t k = row.firstBond;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond, ++k) {
      ASSERT_LT(k, row.endBond);
      const Reading::AtomBond& seen = reading.AtomBonds()[k];
      EXPECT_EQ(seen.bond, *bond);
      EXPECT_EQ(seen.neighbour, bond->GetNbr(*atom));
      EXPECT_EQ(seen.neighbourIndex, bond->GetNbr(*atom)->GetIdx());
      EXPECT_EQ(seen.order, bond->GetOrder());
      EXPECT_EQ(seen.aromatic, bond->IsAromatic());
      EXPECT_EQ(seen.inRing, bond->IsInRing());
    }
    EXPECT_EQ(k, row.endBond);
  }
  EXPECT_EQ(at, reading.Atoms().size());
  ASSERT_EQ(reading.Bonds().size(), mol.NumBonds());
  size_t k = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond, ++k) {
    const Reading::Bond& row = reading.Bonds()[k];
    SCOPED_TRACE("bond " + std::to_string(k));
    EXPECT_EQ(row.order, bond->GetOrder());
    EXPECT_EQ(row.aromatic, bond->IsAromatic());
    EXPECT_EQ(row.inRing, bond->IsInRing());
    ASSERT_TRUE(row.hasEnds);
    EXPECT_EQ(row.beginElement, bond->GetBgn()->GetAtomicNum());
    EXPECT_EQ(row.endElement, bond->GetEnd()->GetAtomicNum());
  }
}

// Rings, aromatic and charged atoms, a triple bond, two fragments.
TEST(ScreenMoleculeReading, SaysWhatTheModelSays) {
  for (const char* smiles : {"c1ccc2[nH]ccc2c1", "C[N+](C)(C)CC#N.[Cl-]", "C1CC2CCC1CC2", "O",
                             "[NH3+]CC(=O)[O-].C#N.Clc1ccccc1"}) {
    SCOPED_TRACE(smiles);
    ExpectReadsTheModel(Molecule(smiles));
  }
}

// An atom deleted from the middle leaves an index without atom, which the views must skip.
TEST(ScreenMoleculeReading, FollowsAMoleculeWithAGapInItsIndices) {
  QZGraphMolecule mol = Molecule("CC(N)CO");
  QZAtomBase* nitrogen = nullptr;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == 7) nitrogen = *atom;
  }
  ASSERT_NE(nitrogen, nullptr);
  ASSERT_TRUE(mol.DeleteAtom(nitrogen));
  ExpectReadsTheModel(mol);
}

// An order past those the model names is counted like any other.
TEST(ScreenMoleculeReading, CountsBondsOfAnyOrder) {
  QZGraphMolecule mol = Molecule("CC");
  QZIterHandle<QZBondBase> bond(mol.GetBonds());
  ASSERT_TRUE(bond->SetOrder(9));
  const Reading reading(mol);
  EXPECT_EQ(reading.BondsOfOrder(reading.Atoms().front(), 9), 1u);
  EXPECT_EQ(reading.BondsOfOrder(reading.Atoms().front(), 1), 0u);
  EXPECT_EQ(QZScreenSide::Molecule(mol).ElementBondOrder(6, 9, 1), 2u);
}

// Every twentieth corpus molecule, prepared as the screens prepare targets.
TEST(ScreenMoleculeReading, KeptReadingCountsAsAFreshOne) {
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    SCOPED_TRACE(smiles);
    const QZScreenSide side = QZScreenSide::Molecule(*mol);
    auto counts = [&side] {
      return std::vector<uint32_t>{side.ElementBondOrder(6, 2, 1), side.ElementHCount(6, 2),
                                   side.ElementConnections(7, 3),  side.ElementMinHvyValence(8, 2),
                                   side.ChargedAtoms(1, 0),        side.AliphaticBonds(2, 6, 8),
                                   side.ChainBonds(1, 6, 7),       side.AromaticElement(7)};
    };
    const std::vector<uint32_t> fresh = counts();
    const QZScreenMoleculeMemo memo(*mol);
    EXPECT_EQ(counts(), fresh);
  }
}

// The flat graph built from the open memo's reading is the one built without a memo, down to the
// shape facts of its atoms and bonds.
TEST(ScreenMoleculeReading, MemoGraphIsThePlainOne) {
  const QZGraphMolecule mol = Molecule("c1ccccc1C(=O)NC1CC1");
  const QZScreenPathGraph plain = QZScreenPathGraph::OfMolecule(mol);
  const QZScreenMoleculeMemo memo(mol);
  ASSERT_NE(QZScreenMoleculeMemo::FindReading(mol), nullptr);
  const QZScreenPathGraph* kept = QZScreenMoleculeMemo::FindPathGraph(mol);
  ASSERT_NE(kept, nullptr);
  ASSERT_EQ(kept->Atoms().size(), plain.Atoms().size());
  for (size_t k = 0; k < kept->Atoms().size(); ++k) {
    EXPECT_EQ(kept->Atoms()[k].atom, plain.Atoms()[k].atom);
    EXPECT_EQ(kept->Atoms()[k].kind, plain.Atoms()[k].kind);
    EXPECT_EQ(kept->Atoms()[k].firstNeighbour, plain.Atoms()[k].firstNeighbour);
  }
  ASSERT_EQ(kept->Neighbours().size(), plain.Neighbours().size());
  for (size_t k = 0; k < kept->Neighbours().size(); ++k) {
    EXPECT_EQ(kept->Neighbours()[k].atom, plain.Neighbours()[k].atom);
    EXPECT_EQ(kept->Neighbours()[k].kinds.kinds, plain.Neighbours()[k].kinds.kinds);
  }
}

bool IsUnknown(const QZScreenMoleculeMemo::PatternAnswers& answers) {
  return answers.uniqueMatches == QZScreenMoleculeMemo::PatternAnswers::Unknown &&
         !answers.searchedOnce && !answers.matched;
}

void Answer(QZScreenMoleculeMemo::PatternAnswers& answers, uint32_t matches) {
  answers.uniqueMatches = matches;
  answers.searchedOnce = true;
  answers.matched = matches != 0;
}

// Pattern numbers well apart, so that the second one grows the buffer the first one sized.
constexpr uint32_t FirstPattern = 3;
constexpr uint32_t LaterPattern = 700;

TEST(ScreenMoleculeReading, AnswersOfAnEarlierMemoAreUnknownToTheNext) {
  const QZGraphMolecule first = Molecule("CCO");
  const QZGraphMolecule second = Molecule("CCN");
  {
    const QZScreenMoleculeMemo memo(first);
    Answer(*QZScreenMoleculeMemo::FindAnswers(first, FirstPattern), 2);
    Answer(*QZScreenMoleculeMemo::FindAnswers(first, LaterPattern), 1);
  }
  const QZScreenMoleculeMemo memo(second);
  EXPECT_TRUE(IsUnknown(*QZScreenMoleculeMemo::FindAnswers(second, FirstPattern)));
  EXPECT_TRUE(IsUnknown(*QZScreenMoleculeMemo::FindAnswers(second, LaterPattern)));
}

// A memo opened inside another keeps answers of its own and leaves the outer one's as they were.
TEST(ScreenMoleculeReading, NestedMemosKeepTheirOwnAnswers) {
  const QZGraphMolecule outer = Molecule("CCO");
  const QZGraphMolecule inner = Molecule("CCN");
  const QZScreenMoleculeMemo outerMemo(outer);
  Answer(*QZScreenMoleculeMemo::FindAnswers(outer, FirstPattern), 2);
  {
    const QZScreenMoleculeMemo innerMemo(inner);
    EXPECT_TRUE(IsUnknown(*QZScreenMoleculeMemo::FindAnswers(inner, FirstPattern)));
    Answer(*QZScreenMoleculeMemo::FindAnswers(inner, FirstPattern), 0);
    Answer(*QZScreenMoleculeMemo::FindAnswers(inner, LaterPattern), 5);
  }
  const QZScreenMoleculeMemo::PatternAnswers& kept =
      *QZScreenMoleculeMemo::FindAnswers(outer, FirstPattern);
  EXPECT_EQ(kept.uniqueMatches, 2u);
  EXPECT_TRUE(kept.searchedOnce);
  EXPECT_TRUE(kept.matched);
  EXPECT_TRUE(IsUnknown(*QZScreenMoleculeMemo::FindAnswers(outer, LaterPattern)));
}

}  // namespace

}  // namespace qzscreenmoleculereading_test
