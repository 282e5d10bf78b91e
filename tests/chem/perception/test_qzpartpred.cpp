// The part-number predicate over ring-system labels: part 0 for the atoms outside every ring
// system, its own copy of the numbering, indices beyond it, and the bond form.
#include "chem/perception/qzpartpred.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

#include "chem/model/qzcomponents.h"         // for QZChem::QZDetermineRingSystems
#include "chem/model/qzgraphmolecule.h"      // for QZChem::QZGraphMolecule
#include "chem/model/qzringperception.h"     // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzmolbuilding.h"  // for QZTest::AddGraph
#include "tests/chem/model/qzmoltesting.h"   // for QZMolTesting::Indices, Collect

namespace qzpartpred_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZPartPredT;

// Two cyclopropanes joined by a two-carbon chain: atoms 0-2 system 1, 3-4 no system, 5-7 system 2.
QZTest::Built AddTwoRingsAndChain(QZChem::QZMolBase& mol) {
  // The order of the bond list matters: entry 4 is the chain bond 3-4, which BondsByBondIndex
  // picks out as built.bonds[4].
  QZTest::Built built = QZTest::AddGraph(
      mol, std::vector<uint32_t>(8, 6),
      {{0, 1, 1}, {1, 2, 1}, {2, 0, 1}, {2, 3, 1}, {3, 4, 1}, {4, 5, 1}, {5, 6, 1}, {6, 7, 1},
       {7, 5, 1}});
  QZChem::QZPerceiveRings(mol);
  return built;
}

// Taking the predicate by its base type sends originals and copies alike through the molecule's
// own filtered atom iteration.
std::vector<uint32_t> Accepted(const QZChem::QZMolBase& mol,
                               const QZSystem::QZUnaryPredicate<QZAtomBase>& pred) {
  return QZMolTesting::Indices(QZMolTesting::Collect(mol.GetAtoms(pred)));
}

TEST(QZPartPredT, PicksTheAtomsOfOnePart) {
  QZChem::QZGraphMolecule mol;
  AddTwoRingsAndChain(mol);
  // Labels are looked up by atom index, so the array needs one entry per index up to the maximum,
  // here 8.
  std::vector<uint32_t> systems(mol.GetMaxAtomIdx());
  // The return value is the number of ring systems; a fatal check, since the expectations below
  // rely on the labels 0, 1 and 2.
  ASSERT_EQ(QZChem::QZDetermineRingSystems(mol, systems.data()), 2u);

  QZPartPredT<QZAtomBase> inPart(systems.data(), static_cast<uint32_t>(systems.size()), 0);
  EXPECT_EQ(Accepted(mol, inPart), (std::vector<uint32_t>{3, 4}));
  inPart.SetPart(2);
  EXPECT_EQ(Accepted(mol, inPart), (std::vector<uint32_t>{5, 6, 7}));
  // No atom carries the label -1, so nothing matches, while the numbering itself keeps its 8
  // entries.
  inPart.SetPart(-1);
  EXPECT_TRUE(Accepted(mol, inPart).empty());
  EXPECT_EQ(inPart.GetLength(), 8u);
}

TEST(QZPartPredT, KeepsItsOwnNumbering) {
  QZChem::QZGraphMolecule mol;
  AddTwoRingsAndChain(mol);
  std::vector<uint32_t> parts(mol.GetMaxAtomIdx(), 7);
  std::unique_ptr<QZPartPredT<QZAtomBase>> copy;
  {
    // The inner scope destroys the original before its copy is used.
    const QZPartPredT<QZAtomBase> original(parts.data(), static_cast<uint32_t>(parts.size()), 7);
    copy.reset(original.CreateCopy());
  }
  // Assigning the same size overwrites the caller's buffer in place, so a predicate still reading
  // it would see 0 instead of 7 and accept no atom.
  parts.assign(parts.size(), 0);
  EXPECT_EQ(Accepted(mol, *copy).size(), 8u);
  EXPECT_EQ(copy->GetPart(), 7);
}

TEST(QZPartPredT, IndicesBeyondTheNumberingAreInNoPart) {
  QZChem::QZGraphMolecule mol;
  AddTwoRingsAndChain(mol);
  // Atoms 3 to 7 have no entry; asking for part 0 shows that a missing entry is not taken as label
  // 0.
  const std::vector<uint32_t> parts(3, 0);
  const QZPartPredT<QZAtomBase> shortNumbering(parts.data(), 3, 0);
  EXPECT_EQ(Accepted(mol, shortNumbering), (std::vector<uint32_t>{0, 1, 2}));
  const QZPartPredT<QZAtomBase> noNumbering(nullptr, 0, 0);
  EXPECT_TRUE(Accepted(mol, noNumbering).empty());
}

TEST(QZPartPredT, BondsByBondIndex) {
  QZChem::QZGraphMolecule mol;
  const QZTest::Built built = AddTwoRingsAndChain(mol);
  std::vector<uint32_t> parts(mol.GetMaxBondIdx(), 0);
  // The label is stored under the bond's own index, and the other eight bonds stay in part 0.
  parts[built.bonds[4]->GetIdx()] = 1;
  const QZPartPredT<QZBondBase> inPart(parts.data(), static_cast<uint32_t>(parts.size()), 1);
  EXPECT_EQ(QZMolTesting::Collect(mol.GetBonds(inPart)),
            (std::vector<QZBondBase*>{built.bonds[4]}));
}

}  // namespace

}  // namespace qzpartpred_test
