// The flat graphs the path tests walk: what each side reads off an atom and a bond, and the graph
// an open memo keeps for a molecule, which must answer every family test and every near-atom count
// as a graph read afresh does.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                               // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                                // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"      // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathfamilies.h"     // for QZScreenPathFamilyTests
#include "chem/search/screencreators/qzscreenpathgraph.h"        // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenside.h"             // for QZChem::QZScreenSide
#include "foundation/qziterhandle.h"                             // for QZSystem::QZIterHandle
#include "tests/chem/query/qzexprtesting.h"                      // for QZExprTesting::MakeQuery
#include "tests/chem/query/qzexprtreetesting.h"                  // for QZExprTreeTesting::Elem
#include "tests/chem/search/screencreators/qzscreenfragments.h"  // for PreparedMolecule
#include "tests/chem/search/screencreators/qzscreensoundness.h"  // for QZScreenSoundness::Corpus
#include "tests/chem/search/screencreators/qzscreentesting.h"    // for QZScreenTesting::Molecule

namespace qzscreenpathgraph_test {

using namespace QZChem;
using QZScreenTesting::Molecule;
using QZScreenTesting::PreparedQuery;

constexpr uint8_t AnyOrder = 1;
constexpr uint8_t Single = 1u << 1;
constexpr uint8_t Double = 1u << 2;

// The atom indices in the structure's atom order: the graph lists atoms by index.
std::vector<uint32_t> Indices(const QZMolBase& structure) {
  std::vector<uint32_t> indices;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(structure.GetAtoms()); atom; ++atom) {
    indices.push_back(atom->GetIdx());
  }
  return indices;
}

// The bond from atom index a to atom index b, which must exist.
const QZScreenPathGraph::Neighbour& BondOf(const QZScreenPathGraph& graph, uint32_t a, uint32_t b) {
  const QZScreenPathGraph::Atom& atom = graph.Atoms()[a];
  for (uint32_t i = atom.firstNeighbour; i < atom.endNeighbour; ++i) {
    if (graph.Neighbours()[i].atom == b) return graph.Neighbours()[i];
  }
  ADD_FAILURE() << "no bond " << a << "-" << b;
  return graph.Neighbours().front();
}

TEST(ScreenPathGraph, MoleculeSideReadsElementsDegreesAndOrders) {
  // Atoms in order: H, C, C, O, then the aromatic ring c c c c c c on the second carbon.
  const auto mol = Molecule("[H]C(C(=O)c1ccccc1)");
  const QZScreenPathGraph graph = QZScreenPathGraph::OfMolecule(mol);
  const std::vector<uint32_t> at = Indices(mol);
  ASSERT_EQ(at.size(), 10u);
  EXPECT_EQ(graph.AtomCount(), 10u);
  const auto& atoms = graph.Atoms();
  EXPECT_EQ(atoms[at[0]].element, 1u);
  // The explicit hydrogen is no heavy neighbour.
  EXPECT_EQ(atoms[at[1]].heavyDegree, 1u);
  EXPECT_EQ(atoms[at[2]].heavyDegree, 3u);
  EXPECT_FALSE(atoms[at[2]].inRing);
  EXPECT_TRUE(atoms[at[4]].inRing);
  const auto& carbonyl = BondOf(graph, at[2], at[3]);
  EXPECT_EQ(carbonyl.orders, AnyOrder | Double);
  EXPECT_EQ(carbonyl.ordersWithAromatic, AnyOrder | Double);
  EXPECT_FALSE(carbonyl.ringBond);
  // An aromatic bond stands for every order where the path allows it, and only there.
  const auto& aromatic = BondOf(graph, at[4], at[5]);
  EXPECT_TRUE(aromatic.ringBond);
  EXPECT_EQ(aromatic.ordersWithAromatic, 0xffu);
  EXPECT_NE(aromatic.orders, 0xffu);
  EXPECT_TRUE(graph.FirstRingBondAromaticAlways());
  EXPECT_FALSE(graph.RingBranchCentreInRing());
}

TEST(ScreenPathGraph, QuerySideReadsOnlyWhatTheExpressionsFix) {
  using namespace QZExprTreeTesting;
  // A carbon with an open neighbour over a single bond and an oxygen over "aromatic or single".
  const auto query =
      QZExprTesting::MakeQuery({Elem(6), Const(), Elem(8)},
                               {{0, 1, Order(1)}, {0, 2, Make<QZAromOrBondOrderExpr>(1, true)}});
  const QZScreenPathGraph graph = QZScreenPathGraph::OfQuery(*query);
  const std::vector<uint32_t> at = Indices(*query);
  const auto& atoms = graph.Atoms();
  EXPECT_EQ(atoms[at[0]].element, 6u);
  EXPECT_EQ(atoms[at[1]].element, QZScreenPathGraph::NoElement);
  // The open atom might be a hydrogen of the target.
  EXPECT_EQ(atoms[at[0]].heavyDegree, 1u);
  EXPECT_EQ(BondOf(graph, at[0], at[1]).orders, AnyOrder | Single);
  // The fused leaf fixes no order; where aromatic bonds may stand in, it stands for single.
  EXPECT_EQ(BondOf(graph, at[0], at[2]).orders, AnyOrder);
  EXPECT_EQ(BondOf(graph, at[0], at[2]).ordersWithAromatic, AnyOrder | Single);
  EXPECT_FALSE(graph.FirstRingBondAromaticAlways());
  EXPECT_TRUE(graph.RingBranchCentreInRing());
}

TEST(ScreenPathGraph, MemoKeepsOneGraphForMoleculesOnly) {
  const auto mol = Molecule("CCO");
  EXPECT_EQ(QZScreenMoleculeMemo::FindPathGraph(mol), nullptr);
  const QZScreenMoleculeMemo memo(mol);
  const QZScreenPathGraph* kept = QZScreenMoleculeMemo::FindPathGraph(mol);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(QZScreenMoleculeMemo::FindPathGraph(mol), kept);
  const auto query = PreparedQuery("CCO");
  const QZScreenMoleculeMemo queryMemo(*query);
  EXPECT_EQ(QZScreenMoleculeMemo::FindPathGraph(*query), nullptr);
}

bool Holds(const QZMolBase& mol, const QZScreenPathTest& test) {
  return test.branchCentre == 0
             ? QZScreenSide::Molecule(mol).HasElementPath(test.list)
             : QZScreenSide::Molecule(mol).HasElementBondPath(test.branchCentre, test.list, test.inRing);
}

// Every twentieth corpus molecule, prepared as a screen prepares its targets.
TEST(ScreenPathGraph, KeptGraphAnswersEveryFamilyTestAsAFreshOne) {
  const QZScreenPathFamily families[] = {QZScreenPathFamily::Carbon, QZScreenPathFamily::Nitrogen,
                                         QZScreenPathFamily::Oxygen, QZScreenPathFamily::Sulfur,
                                         QZScreenPathFamily::NitrogenOxygen};
  uint32_t held = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    std::vector<bool> fresh;
    for (const QZScreenPathFamily family : families) {
      for (const QZScreenPathTest& test : QZScreenPathFamilyTests(family)) {
        fresh.push_back(Holds(*mol, test));
      }
    }
    const QZScreenMoleculeMemo memo(*mol);
    size_t k = 0;
    for (const QZScreenPathFamily family : families) {
      for (const QZScreenPathTest& test : QZScreenPathFamilyTests(family)) {
        SCOPED_TRACE(smiles + ", test " + std::to_string(k));
        EXPECT_EQ(Holds(*mol, test), fresh[k]);
        held += fresh[k++];
      }
    }
  }
  // The comparison means something only if many tests hold.
  EXPECT_GT(held, 200u);
}

// Every twentieth corpus molecule, radii 1 to 3.
TEST(ScreenPathGraph, KeptGraphCountsNearAtomsAsAFreshOne) {
  uint32_t near = 0;
  for (const std::string& smiles : QZScreenSoundness::Corpus(20)) {
    const auto mol = QZScreenFragments::PreparedMolecule(smiles);
    if (!mol) continue;
    for (const uint32_t radius : {1u, 2u, 3u}) {
      SCOPED_TRACE(smiles + ", radius " + std::to_string(radius));
      const std::vector<uint32_t> fresh = QZScreenSide::Molecule(*mol).NonCarbonNearEachAtom(radius);
      const QZScreenMoleculeMemo memo(*mol);
      EXPECT_EQ(QZScreenSide::Molecule(*mol).NonCarbonNearEachAtom(radius), fresh);
      for (const uint32_t count : fresh) near += count;
    }
  }
  EXPECT_GT(near, 1000u);
}

}  // namespace qzscreenpathgraph_test
