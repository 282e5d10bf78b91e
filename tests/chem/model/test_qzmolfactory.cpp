// The molecule factories: the class made for each type code, the warning and code-1 product for
// codes outside a table, the lean molecule's pool cell, and the content of the copying forms.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "chem/model/qzdbmcmolecule.h"
#include "chem/model/qzdbmolecule.h"
#include "chem/model/qzgraphmolecule.h"
#include "chem/model/qzmcmolecule.h"
#include "chem/model/qzminimol.h"
#include "chem/model/qzmolfactory.h"
#include "chem/model/qzqmol.h"
#include "foundation/qzmempool.h"
#include "foundation/qztypeid.h"
#include "tests/chem/model/qzmcmoltesting.h"
#include "tests/chem/model/qzmoltesting.h"

namespace qzmolfactory_test {

using namespace QZChem;
using QZMCMolTesting::WarningsOf;
using QZMolTesting::AtomicNumbers;
using QZMolTesting::Build;
using QZMolTesting::CoordsOf;
using QZMolTesting::Ends;
using QZMolTesting::SetXyz;
using QZSystem::QZTypeId;

namespace {

using Texts = std::vector<std::string>;
using Xyz = std::array<float, 3>;

// Compared as whole strings with the recorded warnings, so a change of wording in a factory has to
// be made here as well.
const std::string MolWarning = "nonexistent QZMolBase type requested";
const std::string MCMolWarning = "nonexistent QZMCMolBase type requested";
const std::string QMolWarning = "nonexistent QZQMolBase type requested";

// One line of a factory table: the code asked for, the class identifier that GetDataType must
// return, and the exact list of warnings. An empty list demands silence.
struct Row {
  unsigned type;
  uint64_t made;  // type identifier of the product
  Texts warnings;
};

// Water with coordinates, a title and one text datum.
struct Water {
  QZGraphMolecule mol;
  Water() {
    std::vector<QZAtomBase*> atoms = Build(mol, {8, 1, 1}, {{0, 1, 1}, {0, 2, 1}});
    // The coordinates are sums of a few powers of two, such as 0.75 = 0.5 + 0.25. They pass
    // unchanged through every precision used below, which lets the tests compare with exact
    // equality.
    SetXyz(mol, atoms[0], 0.0f, 0.0f, 0.125f);
    SetXyz(mol, atoms[1], 0.75f, 0.0f, -0.5f);
    SetXyz(mol, atoms[2], -0.75f, 0.0f, -0.5f);
    mol.SetTitle("water");
    mol.SetStringDataByName("origin", "factory test");
  }
};

// Lists positions in atom order, so a swap of two atoms shows up as a difference even when the set
// of positions is the same.
std::vector<Xyz> AllCoords(const QZMolBase& mol) {
  std::vector<Xyz> coords;
  for (QZAtomBase* atom : QZMolTesting::Atoms(mol)) coords.push_back(CoordsOf(mol, atom));
  return coords;
}

// Compares through the abstract interface only, so the two molecules may be of different classes.
// Bond orders and attached data are not compared; a test that cares about them checks them itself.
void ExpectSameContent(const QZMolBase& copy, const QZMolBase& source) {
  EXPECT_EQ(AtomicNumbers(copy), AtomicNumbers(source));
  EXPECT_EQ(Ends(copy), Ends(source));
  EXPECT_EQ(AllCoords(copy), AllCoords(source));
  EXPECT_STREQ(copy.GetTitle(), source.GetTitle());
}

// Codes 0, 7 and the largest 32-bit value lie outside the table and must still give a usable graph
// molecule, so a caller never has to handle a null product.
TEST(QZNewMolBase, EachCodeMakesItsEmptyMoleculeAndUnknownCodesAGraphMoleculeAfterOneWarning) {
  const uint64_t graph = QZTypeId<QZGraphMolecule>;
  const Row rows[] = {{1, graph, {}},
                      {2, QZTypeId<QZChem::QZDBMolecule>, {}},
                      {3, QZTypeId<QZMiniMol>, {}},
                      {0, graph, {MolWarning}},
                      {7, graph, {MolWarning}},
                      {4294967295u, graph, {MolWarning}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::unique_ptr<QZMolBase> mol;
    // The product is stored from inside the lambda so that it outlives the recording and can be
    // examined afterwards.
    EXPECT_EQ(WarningsOf([&] { mol.reset(QZNewMolBase(row.type)); }), row.warnings);
    ASSERT_NE(mol, nullptr);
    EXPECT_EQ(mol->GetDataType(), row.made);
    EXPECT_EQ(mol->NumAtoms(), 0u);
  }
}

// The free list is last in, first out: the cell the lean molecule gave back is the next one.
TEST(QZNewMolBase, TheLeanMoleculeLivesInASeventyTwoByteCell) {
  QZMolBase* mol = QZNewMolBase(3);
  // A dynamic_cast to void* yields the start of the complete object, which is the address of the
  // pool cell even if the base part lies at an offset. It must be taken before the delete, while
  // the object still exists.
  void* cell = dynamic_cast<void*>(mol);
  delete mol;
  void* next = QZSystem::QZPoolAlloc<72>::Allocate();
  // Holds only while no other 72-byte cell is allocated or freed between the delete and this
  // request.
  EXPECT_EQ(next, cell);
  // Handed back by hand, as no object was built in the cell.
  QZSystem::QZPoolAlloc<72>::Free(next);
}

TEST(QZNewMolBase, TheCopyingFormCopiesAtomsBondsCoordinatesTitleAndData) {
  Water water;
  const Row rows[] = {{1, QZTypeId<QZGraphMolecule>, {}},
                      {2, QZTypeId<QZChem::QZDBMolecule>, {}},
                      {3, QZTypeId<QZMiniMol>, {}},
                      {7, QZTypeId<QZGraphMolecule>, {MolWarning}}};
  // Code 7 shows that falling back to code 1 changes only the class: the source is still copied in
  // full.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::unique_ptr<QZMolBase> copy;
    EXPECT_EQ(WarningsOf([&] { copy.reset(QZNewMolBase(water.mol, row.type)); }), row.warnings);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDataType(), row.made);
    ExpectSameContent(*copy, water.mol);
    // Checked here because ExpectSameContent leaves attached data out.
    EXPECT_EQ(copy->GetStringData("origin"), "factory test");
  }
}

TEST(QZMCMolFactory, EachCodeMakesItsPrecisionWithOneEmptyActiveConformer) {
  const uint64_t floats = QZTypeId<QZFloatMCMol>;
  const Row rows[] = {{1, floats, {}},
                      {2, QZTypeId<QZDoubleMCMol>, {}},
                      {3, QZTypeId<QZLongDoubleMCMol>, {}},
                      {4, QZTypeId<QZHalfMCMol>, {}},
                      {5, QZTypeId<QZChem::QZDBMCMolecule>, {}},
                      {0, floats, {MCMolWarning}},
                      {6, floats, {MCMolWarning}},
                      {9, floats, {MCMolWarning}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::unique_ptr<QZMCMolBase> mol;
    EXPECT_EQ(WarningsOf([&] { mol.reset(QZMCMolFactory(row.type)); }), row.warnings);
    ASSERT_NE(mol, nullptr);
    EXPECT_EQ(mol->GetDataType(), row.made);
    EXPECT_EQ(mol->NumAtoms(), 0u);
    // Even without atoms there is one conformer and it is active, so GetActive can be followed
    // right after construction.
    EXPECT_EQ(mol->NumConfs(), 1u);
    EXPECT_NE(mol->GetActive(), nullptr);
  }
}

TEST(QZMCMolFactory, TheCopyingFormMakesOneConformerOfTheSource) {
  Water water;
  // Code 3 is not in this table; the test over all molecule classes below makes it from each
  // source.
  const Row rows[] = {{1, QZTypeId<QZFloatMCMol>, {}},
                      {2, QZTypeId<QZDoubleMCMol>, {}},
                      {4, QZTypeId<QZHalfMCMol>, {}},
                      {5, QZTypeId<QZChem::QZDBMCMolecule>, {}},
                      {9, QZTypeId<QZFloatMCMol>, {MCMolWarning}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::unique_ptr<QZMCMolBase> mol;
    EXPECT_EQ(WarningsOf([&] { mol.reset(QZMCMolFactory(water.mol, row.type)); }), row.warnings);
    ASSERT_NE(mol, nullptr);
    EXPECT_EQ(mol->GetDataType(), row.made);
    EXPECT_EQ(mol->NumConfs(), 1u);
    ExpectSameContent(*mol, water.mol);
  }
}

// Every factory copies from every molecule class through the common interface alone.
TEST(QZMolFactories, EveryFactoryCopiesEveryMoleculeClass) {
  Water water;
  const QZMiniMol lean(water.mol);
  const QZDoubleMCMol multi(water.mol);
  const QZQueryMolecule query(water.mol);
  // Holds references, so the molecules declared above must outlive the array. The last source is a
  // conformer that belongs to multi and is passed as a molecule in its own right.
  struct Source {
    const char* name;
    const QZMolBase& mol;
  } sources[] = {{"graph", water.mol},
                 {"lean", lean},
                 {"multi-conformer", multi},
                 {"query", query},
                 {"conformer", *multi.GetActive()}};
  for (const Source& source : sources) {
    SCOPED_TRACE(source.name);
    // Five sources with six products each give thirty copies, all held through the abstract class.
    const std::unique_ptr<QZMolBase> products[] = {
        std::unique_ptr<QZMolBase>(QZNewMolBase(source.mol, 1)),
        std::unique_ptr<QZMolBase>(QZNewMolBase(source.mol, 3)),
        std::unique_ptr<QZMolBase>(QZMCMolFactory(source.mol, 1)),
        std::unique_ptr<QZMolBase>(QZMCMolFactory(source.mol, 3)),
        std::unique_ptr<QZMolBase>(QZMCMolFactory(source.mol, 5)),
        std::unique_ptr<QZMolBase>(QZNewQMolBase(source.mol, 1))};
    for (const std::unique_ptr<QZMolBase>& product : products) {
      SCOPED_TRACE(product->GetDataType());
      // Compared with the original water and not with the source at hand, so content lost while
      // building the lean, multi-conformer or query source is noticed too.
      ExpectSameContent(*product, water.mol);
    }
  }
}

// The code does not change the class here; it only decides whether a warning is given.
TEST(QZNewQMolBase, EveryCodeMakesTheQueryMoleculeAndOnlyCodeOneIsQuiet) {
  Water water;
  const Row rows[] = {{1, QZTypeId<QZQueryMolecule>, {}},
                      {0, QZTypeId<QZQueryMolecule>, {QMolWarning}},
                      {2, QZTypeId<QZQueryMolecule>, {QMolWarning}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::unique_ptr<QZQMolBase> empty;
    std::unique_ptr<QZQMolBase> copy;
    EXPECT_EQ(WarningsOf([&] { empty.reset(QZNewQMolBase(row.type)); }), row.warnings);
    // The copying form must warn again for the same code, so this warning comes with each call and
    // not once per process.
    EXPECT_EQ(WarningsOf([&] { copy.reset(QZNewQMolBase(water.mol, row.type)); }), row.warnings);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(empty->GetDataType(), row.made);
    EXPECT_EQ(empty->NumAtoms(), 0u);
    EXPECT_EQ(copy->GetDataType(), row.made);
    ExpectSameContent(*copy, water.mol);
  }
}

}  // namespace

}  // namespace qzmolfactory_test
