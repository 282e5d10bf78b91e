// Canonical ranking with stereo: the stereo-specified predicates, stereo isomers told apart only
// under the stereo flavours, canonical orders (with the stereo-aware search for equivalent
// stereocentres) that do not depend on input order, and very deep molecules.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <random>   // for std::mt19937
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                   // for QZChem::QZStereo
#include "chem/model/qzringperception.h"            // for QZChem::QZPerceiveRings
#include "chem/smiles/qzsmilesflavor.h"             // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesstereosearch.h"       // for QZChem::QZSmilesStereoOrderSearch
#include "chem/smiles/qzsmilestraversal.h"          // for QZChem::QZSmilesTraversal
#include "chem/smiles/qzstereopredicates.h"         // for QZChem::QZHasAtomStereoSpecified, ...
#include "tests/chem/smiles/qzsmilesranktesting.h"  // for QZSmilesRankTesting::FromSmiles, ...
#include "tests/chem/smiles/qzsmilestesting.h"      // for QZSmilesTesting::Atoms, ...

namespace qzsmilesrankstereo_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
namespace QZOFlavor = QZChem::QZOFlavor;
namespace QZStereo = QZChem::QZStereo;
using QZSmilesRankTesting::CanonicalOrder;
using QZSmilesRankTesting::FormInOrder;
using QZSmilesRankTesting::FromSmiles;
using QZSmilesTesting::Atoms;
using QZSmilesTesting::Bonds;

constexpr uint32_t kStereoFlavor =
    QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteAtomStereo |
    QZOFlavor::SMILES::WriteBondStereo | QZOFlavor::SMILES::WriteIsotopes;

TEST(SmilesStereoPredicates, AcceptOnlySpecifiedStereo) {
  auto mol = FromSmiles("C[C@H](F)/C=C/Cl");
  const std::vector<QZAtomBase*> atoms = Atoms(*mol);
  for (uint32_t kind : {QZStereo::Tetrahedral, QZStereo::Any}) {
    SCOPED_TRACE(kind);
    const QZChem::QZHasAtomStereoSpecified hasAtomStereo(kind);
    std::unique_ptr<QZSystem::QZUnaryPredicate<QZAtomBase>> copy(hasAtomStereo.CreateCopy());
    for (size_t k = 0; k < atoms.size(); ++k) {
      EXPECT_EQ(hasAtomStereo(*atoms[k]), k == 1) << k;
      EXPECT_EQ((*copy)(*atoms[k]), k == 1) << k;
    }
  }
  const QZChem::QZHasBondStereoSpecified hasBondStereo(QZStereo::Any);
  std::unique_ptr<QZSystem::QZUnaryPredicate<QZBondBase>> copy(hasBondStereo.CreateCopy());
  for (QZBondBase* bond : Bonds(*mol)) {
    EXPECT_EQ(hasBondStereo(*bond), bond->GetOrder() == 2);
    EXPECT_EQ((*copy)(*bond), bond->GetOrder() == 2);
  }
  EXPECT_FALSE(QZChem::QZHasAtomStereoSpecified(QZStereo::CisTrans)(*atoms[1]));
}

// The tetrahedral value of the first-ranked stereocentre, read with its neighbours by rank.
uint32_t FirstCentreValue(const std::vector<QZAtomBase*>& order) {
  for (size_t p = 0; p < order.size(); ++p) {
    if (!order[p]->HasStereoSpecified(QZStereo::Tetrahedral)) continue;
    std::vector<QZAtomBase*> refs;
    for (QZAtomBase* atom : order) {
      if (order[p]->IsConnected(atom)) refs.push_back(atom);
    }
    return order[p]->GetStereo(refs, QZStereo::Tetrahedral);
  }
  return 0;
}

// L- and D-alanine side by side are constitutionally one class each; only the tetrahedral order
// can rank them, so only with WriteAtomStereo does the first-ranked centre read the same whichever
// enantiomer is written first.
TEST(SmilesRankStereo, EnantiomersRankApartOnlyWithAtomStereo) {
  auto first = FromSmiles("C[C@@H](N)C(=O)O.C[C@H](N)C(=O)O");
  auto second = FromSmiles("C[C@H](N)C(=O)O.C[C@@H](N)C(=O)O");
  const uint32_t stereo = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteAtomStereo;
  EXPECT_EQ(FirstCentreValue(CanonicalOrder(*first, stereo)),
            FirstCentreValue(CanonicalOrder(*second, stereo)));
  EXPECT_NE(FirstCentreValue(CanonicalOrder(*first, QZOFlavor::SMILES::CanonicalOrder)),
            FirstCentreValue(CanonicalOrder(*second, QZOFlavor::SMILES::CanonicalOrder)));
}

// The cis/trans value of the double bond whose lower-ranked atom comes first.
uint32_t FirstDoubleBondValue(const std::vector<QZAtomBase*>& order) {
  for (size_t p = 0; p < order.size(); ++p) {
    for (QZAtomBase* partner : QZSmilesTesting::Neighbours(*order[p])) {
      const QZBondBase* bond = order[p]->GetBond(partner);
      if (!bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
      std::vector<QZAtomBase*> refs;
      for (const QZAtomBase* end : {order[p], partner}) {
        for (QZAtomBase* neighbour : QZSmilesTesting::Neighbours(*end)) {
          if (neighbour != bond->GetNbr(end) && !neighbour->IsHydrogen()) refs.push_back(neighbour);
        }
      }
      EXPECT_EQ(refs.size(), 2u);
      return bond->GetStereo(refs, QZStereo::CisTrans);
    }
  }
  return 0;
}

TEST(SmilesRankStereo, CisTransIsomersRankApartOnlyWithBondStereo) {
  auto first = FromSmiles("C/C=C/C.C/C=C\\C");
  auto second = FromSmiles("C/C=C\\C.C/C=C/C");
  const uint32_t stereo = QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteBondStereo;
  EXPECT_EQ(FirstDoubleBondValue(CanonicalOrder(*first, stereo)), QZStereo::Trans);
  EXPECT_EQ(FirstDoubleBondValue(CanonicalOrder(*second, stereo)), QZStereo::Trans);
  EXPECT_NE(FirstDoubleBondValue(CanonicalOrder(*first, QZOFlavor::SMILES::CanonicalOrder)),
            FirstDoubleBondValue(CanonicalOrder(*second, QZOFlavor::SMILES::CanonicalOrder)));
}

// Stereo isomers with constitutionally equivalent centres (meso and chiral diols, inositols,
// 1,4-disubstituted rings, conjugated and symmetric double bonds): the canonical order, with the
// stereo read through it, is the same for every shuffled copy.
const char* const kStereoSmiles[] = {
    "C[C@H](O)[C@@H](C)O",
    "C[C@H](O)[C@H](C)O",
    "O[C@H]1CC[C@@H](O)CC1",
    "O[C@H]1CC[C@H](O)CC1",
    "O[C@H]1[C@H](O)[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O",
    "F/C=C/F",
    "F/C=C\\F",
    "C/C=C/C=C/C",
    "C/C=C/C=C\\C",
    "OC(=O)[C@@H](N)C.OC(=O)[C@H](N)C",
    "C[C@@H]1CCCC[C@H]1C",
    "[2H][C@](C)(F)[C@@]([2H])(C)F",
};

TEST(SmilesRankStereo, CanonicalOrderIsCanonicalUnderShuffledCopies) {
  std::mt19937 random(23);
  for (const char* smiles : kStereoSmiles) {
    SCOPED_TRACE(smiles);
    auto mol = FromSmiles(smiles);
    const std::string expected = FormInOrder(CanonicalOrder(*mol, kStereoFlavor), true);
    for (int trial = 0; trial < 30; ++trial) {
      auto copy = QZSmilesRankTesting::ShuffledCopy(*mol, random);
      EXPECT_EQ(FormInOrder(CanonicalOrder(*copy, kStereoFlavor), true), expected) << trial;
    }
  }
}

// The search on a tied pair of stereocentres: afterwards every class has one member at its own
// position and the ambiguity marks are gone.
TEST(SmilesRankStereo, SearchLeavesSingletonsAndClearsMarks) {
  auto mol = FromSmiles("O[C@H]1CC[C@@H](O)CC1");
  QZChem::QZSmilesTraversal traversal(*mol);
  traversal.InitAtomCounts();
  traversal.order = Atoms(*mol);
  traversal.hasAtomStereo = true;
  traversal.RankAtoms();
  for (QZAtomBase* atom : traversal.order) {
    if (atom->HasStereoSpecified(QZStereo::Tetrahedral)) {
      traversal.atoms[atom->GetIdx()].mark = QZChem::QZSmilesAtomRecord::AmbiguousStereo;
    }
  }
  ASSERT_TRUE(QZChem::QZSmilesStereoOrderSearch(traversal));
  ASSERT_EQ(traversal.order.size(), Atoms(*mol).size());
  for (size_t p = 0; p < traversal.order.size(); ++p) {
    const QZChem::QZSmilesAtomRecord& record = traversal.atoms[traversal.order[p]->GetIdx()];
    EXPECT_EQ(record.classIndex, static_cast<int32_t>(p));
    EXPECT_EQ(record.classSize, 1u);
    EXPECT_EQ(record.mark, 0);
  }
}

// A macrocycle of 200 constitutionally equivalent stereocentres with alternating configuration:
// every centre is ambiguous, so the search branches at each; its bounded steps still give one
// order for every shuffled copy.
TEST(SmilesRankStereo, LargeSymmetricStereoRingStaysCanonical) {
  std::string smiles = "C1";
  for (int k = 0; k < 200; ++k) smiles += k % 2 ? "[C@@H](C)C" : "[C@H](C)C";
  smiles += "C1";
  auto mol = FromSmiles(smiles);
  std::mt19937 random(29);
  const std::string expected = FormInOrder(CanonicalOrder(*mol, kStereoFlavor), true);
  for (int trial = 0; trial < 3; ++trial) {
    auto copy = QZSmilesRankTesting::ShuffledCopy(*mol, random);
    EXPECT_EQ(FormInOrder(CanonicalOrder(*copy, kStereoFlavor), true), expected) << trial;
  }
}

// An unbranched chain of 100000 carbons: refinement runs one round per distance from the ends and
// individualisation walks the whole chain; neither may recurse on depth.
TEST(SmilesRankDeep, PlainChainReorders) {
  constexpr uint32_t kChain = 100000;
  QZChem::QZGraphMolecule mol;
  QZAtomBase* previous = nullptr;
  for (uint32_t k = 0; k < kChain; ++k) {
    QZAtomBase* atom = mol.NewAtom(6);
    atom->SetImplicitHCount(k == 0 || k + 1 == kChain ? 3 : 2);
    if (previous) mol.NewBond(previous, atom, 1);
    previous = atom;
  }
  QZChem::QZPerceiveRings(mol);
  ASSERT_TRUE(QZChem::QZReorderAtomsSmilesOrder(mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), kChain);
  // Ends first, then their neighbours, and so on inwards.
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 3u);
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 3u);
  EXPECT_TRUE(atoms[2]->IsConnected(atoms[0]) || atoms[2]->IsConnected(atoms[1]));
}

// A chain of 100000 carbons (each with its own isotope, so that the partition is settled by the
// invariant) ending in a stereocentre with two equal methyls: the ambiguity sends the writer's
// ranking into the depth-first search, which must walk the whole chain without recursion.
TEST(SmilesRankDeep, LongChainDoesNotExhaustTheStack) {
  constexpr uint32_t kChain = 100000;
  QZChem::QZGraphMolecule mol;
  QZAtomBase* centre = mol.NewAtom(6);
  QZAtomBase* methyl1 = mol.NewAtom(6);
  QZAtomBase* methyl2 = mol.NewAtom(6);
  mol.NewBond(centre, methyl1, 1);
  mol.NewBond(centre, methyl2, 1);
  QZAtomBase* previous = centre;
  QZAtomBase* firstLink = nullptr;
  for (uint32_t k = 0; k < kChain; ++k) {
    QZAtomBase* atom = mol.NewAtom(6);
    atom->SetIsotope(1000 + k);
    atom->SetImplicitHCount(k + 1 == kChain ? 3 : 2);
    mol.NewBond(previous, atom, 1);
    if (!firstLink) firstLink = atom;
    previous = atom;
  }
  QZChem::QZPerceiveRings(mol);
  centre->SetImplicitHCount(1);
  methyl1->SetImplicitHCount(3);
  methyl2->SetImplicitHCount(3);
  ASSERT_TRUE(
      centre->SetStereo({methyl1, methyl2, firstLink}, QZStereo::Tetrahedral, QZStereo::Right));
  const std::vector<QZAtomBase*> order =
      CanonicalOrder(mol, QZOFlavor::SMILES::CanonicalOrder | QZOFlavor::SMILES::WriteAtomStereo |
                              QZOFlavor::SMILES::WriteIsotopes);
  ASSERT_EQ(order.size(), kChain + 3);
  EXPECT_TRUE(order[0] == methyl1 || order[0] == methyl2);
}

}  // namespace

}  // namespace qzsmilesrankstereo_test
