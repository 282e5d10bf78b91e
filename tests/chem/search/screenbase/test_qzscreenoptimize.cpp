// The screen pass over queries read from SMARTS without the parser's own passes: ring membership
// added where the query graph fixes it, then the screen's fused primitives.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzexpr.h"               // for QZChem::QZExprKind
#include "chem/model/qzqatom.h"              // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"              // for QZChem::QZQBondBase
#include "chem/model/qzqmol.h"               // for QZChem::QZQueryMolecule
#include "chem/query/qzexpratom.h"           // for QZChem::QZElementExpr
#include "chem/query/qzexprbond.h"           // for QZChem::QZBondOrderExpr
#include "chem/search/screenbase/qzscreenoptimize.h"
#include "chem/smiles/qzsmartsparse.h"       // for QZChem::QZParseSmarts
#include "foundation/qziterhandle.h"         // for QZSystem::QZIterHandle
#include "tests/chem/query/qzexprtesting.h"  // for QZExprTesting::MakeQuery

namespace qzscreenoptimize_test {

namespace {

using namespace QZChem;
using QZExprTesting::MakeQuery;
using QZExprTesting::SharedExpr;

struct Kinds {
  std::vector<uint32_t> atoms;
  std::vector<uint32_t> bonds;
};

// The root kinds of every atom and bond tree after the pass.
Kinds ScreenKinds(const char* smarts) {
  QZQueryMolecule query;
  EXPECT_TRUE(QZParseSmarts(query, smarts, 0)) << smarts;
  EXPECT_TRUE(QZOptimizeQueryForScreen(query));
  Kinds kinds;
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    kinds.atoms.push_back(atom->GetExpr()->GetKind());
  }
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    kinds.bonds.push_back(bond->GetExpr()->GetKind());
  }
  return kinds;
}

TEST(ScreenOptimize, AliphaticRingAtomsLearnRingMembershipAndFuse) {
  // Aliphatic carbons fix their aromaticity: ring added, then fused with the aromatic element.
  const Kinds aliphatic = ScreenKinds("C1CC1");
  EXPECT_EQ(aliphatic.atoms, std::vector<uint32_t>(3, QZExprKind::AromRingElem));
  // Atomic numbers leave aromaticity open: nothing is added.
  const Kinds open = ScreenKinds("[#6]1[#6][#6]1");
  EXPECT_EQ(open.atoms, std::vector<uint32_t>(3, QZExprKind::Element));
}

TEST(ScreenOptimize, RingBondsUnlessAskedToBeAromatic) {
  // A ring bond with only a bond order gains ring membership and fuses with it.
  const SharedExpr carbon(new QZElementExpr(6));
  const SharedExpr single(new QZBondOrderExpr(1));
  const auto ring =
      MakeQuery({carbon, carbon, carbon}, {{0, 1, single}, {1, 2, single}, {2, 0, single}});
  ASSERT_TRUE(QZOptimizeQueryForScreen(*ring));
  for (QZSystem::QZIterHandle<QZQBondBase> bond(ring->GetQBonds()); bond; ++bond) {
    EXPECT_EQ(bond->GetExpr()->GetKind(), QZExprKind::RingBondOrder);
  }
  // "-" reads as a single bond that is not aromatic: the ring joins that fused pair.
  EXPECT_EQ(ScreenKinds("C1-C-C-1").bonds, std::vector<uint32_t>(3, QZExprKind::AromRingBondOrder));
  // An aromatic bond leaf keeps the bond as it is.
  EXPECT_EQ(ScreenKinds("c1:c:c:c:c:c:1").bonds, std::vector<uint32_t>(6, QZExprKind::Aromatic));
  // Outside rings nothing is added.
  EXPECT_EQ(ScreenKinds("C-C").bonds, std::vector<uint32_t>{QZExprKind::AromBondOrder});
}

TEST(ScreenOptimize, MinimumDegreeFusesWithTheElement) {
  const Kinds branched = ScreenKinds("[#6]([#8])([#8])[#8]");
  EXPECT_EQ(branched.atoms[0], QZExprKind::ElemMinDegree);
  // An OR root is never fused.
  EXPECT_EQ(ScreenKinds("[C,N]").atoms, std::vector<uint32_t>{QZExprKind::Or});
}

}  // namespace

}  // namespace qzscreenoptimize_test
