// QZMolBase::ClearForRefill on the graph molecule, which keeps its atom objects and their
// generic-data entries for the atoms made next: the oracle is a fresh molecule filled the same
// way, which a refilled one must equal in every property and generic datum, whatever the
// molecule held before (more or fewer atoms, other tags, the same tags with other types).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chem/model/qzatombase.h"
#include "chem/model/qzgraphmolecule.h"
#include "foundation/qzbasedata.h"
#include "foundation/qziterhandle.h"
#include "foundation/qztags.h"
#include "tests/chem/model/qzmolequality.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmolrefill_test {

namespace {

using QZChem::QZGraphMolecule;

// How a molecule is filled: its size and whether its atoms' data under the shared tag are texts
// or integers (the same tag with another type must not take over an old entry).
struct RefillShape {
  uint32_t atoms;
  bool textData;
  bool named;
};

std::string RefillShapeText(const RefillShape& shape) {
  return std::to_string(shape.atoms) + (shape.textData ? " text" : " int") +
         (shape.named ? " named" : "");
}

void FillRefillChain(QZGraphMolecule& mol, const RefillShape& shape) {
  const uint32_t shared = QZSystem::QZGetTag("test_refill_shared");
  const uint32_t odd = QZSystem::QZGetTag("test_refill_odd");
  QZChem::QZAtomBase* previous = nullptr;
  for (uint32_t i = 0; i < shape.atoms; ++i) {
    QZChem::QZAtomBase* atom = mol.NewAtom(6 + i % 3);
    if (shape.named) atom->SetName(("N" + std::to_string(i)).c_str());
    if (i % 2 == 1) atom->SetIntData(odd, static_cast<int>(i));
    if (shape.textData) {
      atom->SetStringData(shared, "value " + std::to_string(i));
    } else {
      atom->SetIntData(shared, static_cast<int>(i) * 7);
    }
    atom->SetFormalCharge(i % 4 == 3 ? -1 : 0);
    QZMolTesting::SetXyz(mol, atom, 1.0f * i, 2.0f, -1.0f * i);
    if (previous) mol.NewBond(previous, atom, 1 + i % 2);
    previous = atom;
  }
  mol.SetTitle("shape " + RefillShapeText(shape));
  mol.SetDimension(3);
}

// Each atom's entries, tag and value text, in store order.
std::vector<std::string> AtomDataTexts(const QZGraphMolecule& mol) {
  std::vector<std::string> texts;
  for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(mol)) {
    std::string text = std::to_string(atom->GetIdx()) + ":";
    for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(atom->GetAllDataIter()); entry;
         ++entry) {
      text += " " + std::to_string(entry->GetTag()) + "=";
      const uint64_t type = entry->GetDataType();
      if (type == QZSystem::QZDataTypeId<int>) {
        text += std::to_string(atom->GetTypedData<int>(entry->GetTag()));
      } else if (type == QZSystem::QZDataTypeId<std::string>) {
        text += atom->GetTypedData<std::string>(entry->GetTag());
      } else {
        text += "?";
      }
    }
    texts.push_back(text);
  }
  return texts;
}

void ExpectLikeFresh(const QZGraphMolecule& refilled, const RefillShape& shape) {
  QZGraphMolecule fresh;
  FillRefillChain(fresh, shape);
  QZMolTesting::ExpectSameMolecule(fresh, refilled);
  EXPECT_EQ(AtomDataTexts(fresh), AtomDataTexts(refilled));
  for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(refilled)) {
    EXPECT_EQ(&refilled, atom->GetParent());
  }
}

// Sizes on both sides of the 32 inline cells, growing and shrinking, with the shared tag's
// type changing between fills.
TEST(QZMolRefill, RefilledMoleculeEqualsAFreshOne) {
  const RefillShape shapes[] = {{40, false, true}, {5, true, false}, {70, true, true},
                                {0, false, false}, {33, false, true}, {33, true, false},
                                {1, false, true}};
  QZGraphMolecule mol;
  for (const RefillShape& shape : shapes) {
    SCOPED_TRACE(RefillShapeText(shape));
    mol.ClearForRefill();
    EXPECT_EQ(0u, mol.NumAtoms());
    EXPECT_EQ(0u, mol.NumBonds());
    FillRefillChain(mol, shape);
    ExpectLikeFresh(mol, shape);
  }
  // Editing a refilled molecule, then a plain Clear, which lets the kept atoms go as well.
  QZChem::QZAtomBase* first = QZMolTesting::Atoms(mol).front();
  EXPECT_TRUE(mol.DeleteAtom(first));
  EXPECT_TRUE(mol.Sweep());
  EXPECT_EQ(0u, mol.NumAtoms());
  mol.Clear();
  EXPECT_EQ(0u, mol.Record().ExtraAtomBlocks());
}

size_t ExtraBlocks(const QZGraphMolecule& mol) {
  return mol.Record().ExtraAtomBlocks() + mol.Record().ExtraBondBlocks();
}

// The threaded reader's cycle: refill with heap cells reserved, hand the content over by
// SwapContent, get the other content back, refill again. The kept atoms travel with their heap
// blocks, and neither atom nor bond blocks grow from round to round.
TEST(QZMolRefill, KeptAtomsTravelWithSwappedContent) {
  const RefillShape shapes[] = {{40, false, true}, {36, true, false}, {90, false, false},
                                {12, true, true}};
  QZGraphMolecule worker, caller;
  size_t blocksAfterFirstRounds = 0;
  for (int round = 0; round < 40; ++round) {
    const RefillShape& shape = shapes[round % 4];
    SCOPED_TRACE("round " + std::to_string(round) + ", " + RefillShapeText(shape));
    worker.ClearForRefill();
    worker.Record().ReserveHeapCells(shape.atoms, shape.atoms);
    FillRefillChain(worker, shape);
    ASSERT_TRUE(caller.SwapContent(worker));
    ExpectLikeFresh(caller, shape);
    if (round == 7) blocksAfterFirstRounds = ExtraBlocks(caller) + ExtraBlocks(worker);
  }
  EXPECT_EQ(blocksAfterFirstRounds, ExtraBlocks(caller) + ExtraBlocks(worker));
}

// A refill keeps the bonds' blocks, as it keeps the atoms: the next molecule of the same size
// takes none, a bigger one only what it needs beyond them. Clear gives them back.
TEST(QZMolRefill, BondBlocksStayForTheNextMolecule) {
  QZGraphMolecule mol;
  FillRefillChain(mol, {70, false, false});
  const size_t bondBlocks = mol.Record().ExtraBondBlocks();
  ASSERT_GT(bondBlocks, 0u);
  for (const RefillShape& shape : {RefillShape{70, true, true}, RefillShape{20, false, false},
                                   RefillShape{70, false, true}}) {
    SCOPED_TRACE(RefillShapeText(shape));
    mol.ClearForRefill();
    EXPECT_EQ(bondBlocks, mol.Record().ExtraBondBlocks());
    FillRefillChain(mol, shape);
    ExpectLikeFresh(mol, shape);
    EXPECT_EQ(bondBlocks, mol.Record().ExtraBondBlocks());
  }
  mol.ClearForRefill();
  FillRefillChain(mol, {200, false, false});
  EXPECT_GT(mol.Record().ExtraBondBlocks(), bondBlocks);
  ExpectLikeFresh(mol, {200, false, false});
  mol.Clear();
  EXPECT_EQ(0u, mol.Record().ExtraBondBlocks());
}

// A refill keeps the coordinate block, as it keeps the atom list: the next molecule's atoms read
// as at the origin until set, whatever the atoms before them held. Clear gives the block back.
TEST(QZMolRefill, CoordinateBlockStaysAndReadsAsZeros) {
  QZGraphMolecule mol;
  FillRefillChain(mol, {70, false, false});
  const uint32_t capacity = mol.Record().GetCoordCapacity();
  ASSERT_GT(capacity, 0u);
  mol.ClearForRefill();
  EXPECT_EQ(capacity, mol.Record().GetCoordCapacity());
  QZChem::QZAtomBase* first = mol.NewAtom(6);
  QZChem::QZAtomBase* second = mol.NewAtom(8);
  QZMolTesting::SetXyz(mol, second, 4.0f, 5.0f, 6.0f);
  EXPECT_EQ(QZMolTesting::CoordsOf(mol, first), (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(QZMolTesting::CoordsOf(mol, second), (std::array<float, 3>{4, 5, 6}));
  mol.ClearForRefill();
  mol.NewAtom(6);
  mol.NewAtom(6);
  std::vector<float> xyz(6, -1.0f);
  ASSERT_TRUE(mol.GetCoords(xyz.data()));
  EXPECT_EQ(xyz, std::vector<float>(6, 0.0f));
  EXPECT_EQ(capacity, mol.Record().GetCoordCapacity());
  mol.Clear();
  EXPECT_EQ(0u, mol.Record().GetCoordCapacity());
}

}  // namespace

}  // namespace qzmolrefill_test
