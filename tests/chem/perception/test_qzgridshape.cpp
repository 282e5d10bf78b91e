// The sheet test on square carbon lattices around the size threshold, with one nitrogen and with
// a fifth corner, and the ring-subsearch skip with its warning.
#include "chem/perception/qzgridshape.h"

#include <gtest/gtest.h>

#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"      // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzmolbuilding.h"   // for QZTest::AddGraph, AddRing, AddChain
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzgridshape_test {

namespace {

// n by n carbons, atom i * n + j bonded to its right and lower neighbours.
QZTest::Built AddLattice(QZChem::QZMolBase& mol, uint32_t n) {
  std::vector<QZTest::BondSpec> bonds;
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t j = 0; j < n; ++j) {
      if (j + 1 < n) bonds.push_back({i * n + j, i * n + j + 1, 1});
      if (i + 1 < n) bonds.push_back({i * n + j, (i + 1) * n + j, 1});
    }
  }
  return QZTest::AddGraph(mol, std::vector<uint32_t>(n * n, 6), bonds);
}

TEST(QZIsGridShapedMolecule, SquareLatticesAboveTheSizeThreshold) {
  for (const auto& [n, expected] : std::vector<std::pair<uint32_t, bool>>{
           {10, false}, {11, true}, {12, true}, {20, true}}) {
    SCOPED_TRACE(n);
    QZChem::QZGraphMolecule mol;
    AddLattice(mol, n);
    EXPECT_EQ(QZChem::QZIsGridShapedMolecule(mol), expected);
  }
}

TEST(QZIsGridShapedMolecule, OneNitrogenOrAFifthCornerFails) {
  QZChem::QZGraphMolecule withNitrogen;
  AddLattice(withNitrogen, 12).atoms[77]->SetAtomicNum(7);
  EXPECT_FALSE(QZChem::QZIsGridShapedMolecule(withNitrogen));

  // A carbon bridging two neighbouring edge atoms has heavy degree 2.
  QZChem::QZGraphMolecule withCorner;
  const QZTest::Built lattice = AddLattice(withCorner, 12);
  QZChem::QZAtomBase* corner = withCorner.NewAtom(6);
  withCorner.NewBond(lattice.atoms[4], corner, 1);
  withCorner.NewBond(lattice.atoms[5], corner, 1);
  EXPECT_FALSE(QZChem::QZIsGridShapedMolecule(withCorner));
}

TEST(QZIsGridShapedMolecule, HydrogensDoNotCount) {
  QZChem::QZGraphMolecule mol;
  const QZTest::Built lattice = AddLattice(mol, 12);
  mol.NewBond(lattice.atoms[0], mol.NewAtom(1), 1);
  EXPECT_TRUE(QZChem::QZIsGridShapedMolecule(mol));
}

TEST(QZShouldSkipRingSubsearch, SkipsRingPatternsOnSheets) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  QZChem::QZGraphMolecule sheet;
  AddLattice(sheet, 12);
  QZChem::QZGraphMolecule ring;
  QZTest::AddRing(ring, 6);
  QZChem::QZPerceiveRings(ring);
  QZChem::QZGraphMolecule chain;
  QZTest::AddChain(chain, 6);
  QZChem::QZPerceiveRings(chain);

  EXPECT_FALSE(QZChem::QZShouldSkipRingSubsearch(sheet, chain));
  EXPECT_FALSE(QZChem::QZShouldSkipRingSubsearch(ring, ring));
  EXPECT_TRUE(handler.Messages().empty());
  EXPECT_TRUE(QZChem::QZShouldSkipRingSubsearch(sheet, ring));
  EXPECT_EQ(handler.Messages(),
            (std::vector<QZErrorTesting::Message>{
                {4, "Skipping subsearch for ring in 2D grid shaped molecule"}}));
}

}  // namespace

}  // namespace qzgridshape_test
