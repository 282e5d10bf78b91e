// Kekule forms of molecules as the readers leave them: the forms of the common rings, target
// valences by element and charge, failures and their result, ring systems that do not disturb one
// another, and sheets of ten thousand atoms.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                   // for QZChem::QZPerceived
#include "chem/perception/qzkekulize.h"             // for QZChem::QZKekulize
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/perception/qzkekuletesting.h"  // for QZKekuleTesting::AddTyped, ...
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzkekulize_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZChem::QZKekulize;
using QZKekuleTesting::AddTyped;
using QZKekuleTesting::AromaticRingBonds;
using QZKekuleTesting::AtomSpec;
using QZKekuleTesting::DoubleBonds;
using QZKekuleTesting::TypedBond;

constexpr AtomSpec CH{6, 1};
constexpr AtomSpec C{6, 0};

struct FormRow {
  std::string name;
  std::vector<AtomSpec> atoms;
  std::vector<TypedBond> bonds;
  std::vector<uint32_t> doubles;  // positions in the bond list
};

// Atoms and bonds in the order of each ring's SMILES; the form gives the lowest-index bond that can
// be double a double bond, then the next.
std::vector<FormRow> FormRows() {
  return {
      {"benzene c1ccccc1", std::vector<AtomSpec>(6, CH), AromaticRingBonds(0, 6), {0, 2, 4}},
      {"pyridine c1ccncc1", {CH, CH, CH, {7, 0}, CH, CH}, AromaticRingBonds(0, 6), {0, 2, 4}},
      // The NH nitrogen needs nothing, so bond 0 cannot be double: atom 2 would have no partner.
      {"pyrrole c1cc[nH]c1", {CH, CH, CH, {7, 1}, CH}, AromaticRingBonds(0, 5), {1, 4}},
      {"thiophene c1ccsc1", {CH, CH, CH, {16, 0}, CH}, AromaticRingBonds(0, 5), {1, 4}},
      {"naphthalene c1ccc2ccccc2c1",
       {CH, CH, CH, C, CH, CH, CH, CH, C, CH},
       {{0, 1, 5},
        {1, 2, 5},
        {2, 3, 5},
        {3, 4, 5},
        {4, 5, 5},
        {5, 6, 5},
        {6, 7, 5},
        {7, 8, 5},
        {8, 3, 5},
        {8, 9, 5},
        {9, 0, 5}},
       {0, 2, 4, 6, 9}},
      {"azulene c1ccc2cccc2cc1",
       {CH, CH, CH, C, CH, CH, CH, C, CH, CH},
       {{0, 1, 5},
        {1, 2, 5},
        {2, 3, 5},
        {3, 4, 5},
        {4, 5, 5},
        {5, 6, 5},
        {6, 7, 5},
        {7, 3, 5},
        {7, 8, 5},
        {8, 9, 5},
        {9, 0, 5}},
       {0, 2, 4, 6, 9}},
      // A neutral nitrogen of valence 4 aims at 5, so it still takes a ring double bond.
      {"pyridine N-oxide c1ccn(=O)cc1",
       {CH, CH, CH, {7, 0}, {8, 0}, CH, CH},
       {{0, 1, 5}, {1, 2, 5}, {2, 3, 5}, {3, 4, 2}, {3, 5, 5}, {5, 6, 5}, {6, 0, 5}},
       {0, 2, 3, 5}},
      {"pyridine N-oxide c1cc[n+]([O-])cc1",
       {CH, CH, CH, {7, 0, 1}, {8, 0, -1}, CH, CH},
       {{0, 1, 5}, {1, 2, 5}, {2, 3, 5}, {3, 4, 1}, {3, 5, 5}, {5, 6, 5}, {6, 0, 5}},
       {0, 2, 5}},
  };
}

TEST(QZKekulize, FormsOfCommonRings) {
  for (const FormRow& row : FormRows()) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    const QZTest::Built built = AddTyped(mol, row.atoms, row.bonds);
    EXPECT_TRUE(QZKekulize(mol));
    EXPECT_EQ(DoubleBonds(built), row.doubles);
    for (uint32_t i = 0; i < row.bonds.size(); ++i) {
      const uint32_t order = built.bonds[i]->GetOrder();
      if (row.bonds[i].intType != 5) {
        EXPECT_EQ(order, row.bonds[i].intType);
      }
    }
  }
}

// No Kekule form: every aromatic bond is still single or double, and no atom gets two doubles.
void ExpectFailedFormIsSound(const QZTest::Built& built) {
  for (const QZBondBase* bond : built.bonds) {
    EXPECT_TRUE(bond->GetOrder() == 1 || bond->GetOrder() == 2);
  }
  for (const QZAtomBase* atom : built.atoms) {
    uint32_t doubles = 0;
    for (const QZBondBase* bond : built.bonds) {
      if ((bond->GetBgn() == atom || bond->GetEnd() == atom) && bond->GetOrder() == 2) ++doubles;
    }
    EXPECT_LE(doubles, 1u);
  }
}

TEST(QZKekulize, CyclopentadienylHasNoFormAndSaysNothing) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  QZGraphMolecule mol;
  const QZTest::Built built = AddTyped(mol, std::vector<AtomSpec>(5, CH), AromaticRingBonds(0, 5));
  EXPECT_FALSE(QZKekulize(mol));
  ExpectFailedFormIsSound(built);
  EXPECT_TRUE(recorder.Messages().empty());
}

// The carbon between two NH nitrogens needs a double bond, but both its aromatic bonds lead to
// atoms that need none, so it is in no set of candidates; without a check of its own the molecule
// would be reported as solved.
TEST(QZKekulize, AtomWithoutAnyPartnerFails) {
  QZGraphMolecule mol;
  AddTyped(mol, {CH, {7, 1}, CH, {7, 1}, CH}, AromaticRingBonds(0, 5));
  EXPECT_FALSE(QZKekulize(mol));
}

TEST(QZKekulize, InvalidIntegerTypeWarnsAndStopsThere) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  QZGraphMolecule mol;
  const QZTest::Built built = AddTyped(mol, {CH, CH, CH, CH}, {{0, 1, 2}, {1, 2, 0}, {2, 3, 5}});
  EXPECT_FALSE(QZKekulize(mol));
  EXPECT_EQ(built.bonds[0]->GetOrder(), 2u);
  EXPECT_EQ(built.bonds[1]->GetOrder(), 0u);
  EXPECT_EQ(built.bonds[2]->GetOrder(), 0u);
  const std::vector<QZErrorTesting::Message> expected = {
      {QZSystem::QZErrorLevel::Warning, "QZKekulize invalid integer bond type!"}};
  EXPECT_EQ(recorder.Messages(), expected);
}

TEST(QZKekulize, WithoutAromaticBondsOrdersAreTheTypes) {
  QZGraphMolecule mol;
  const QZTest::Built built =
      AddTyped(mol, {C, C, C, C, C}, {{0, 1, 1}, {1, 2, 2}, {2, 3, 3}, {3, 4, 4}});
  EXPECT_TRUE(QZKekulize(mol));
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(built.bonds[i]->GetOrder(), i + 1);
}

TEST(QZKekulize, LeavesTypesAromaticFlagsAndPerceivedWordAlone) {
  QZGraphMolecule mol;
  const QZTest::Built built = AddTyped(mol, std::vector<AtomSpec>(6, CH), AromaticRingBonds(0, 6));
  for (QZBondBase* bond : built.bonds) {
    bond->SetOrder(1);
    bond->SetAromatic(true);
  }
  mol.SetPerceived(QZChem::QZPerceived::Rings | QZChem::QZPerceived::Aromaticity |
                       QZChem::QZPerceived::BondStereo,
                   true);
  EXPECT_TRUE(QZKekulize(mol));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Aromaticity));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::BondStereo));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::Rings));
  for (const QZBondBase* bond : built.bonds) {
    EXPECT_EQ(bond->GetIntType(), 5u);
    EXPECT_TRUE(bond->IsAromatic());
  }
}

// benzeneCount benzene rings, then one cyclopentadienyl ring that no form fits. A search over the
// whole molecule that undoes choices in the benzenes to mend the last ring takes time exponential
// in the number of benzenes; each ring system is solved on its own instead.
void ExpectBenzenesUndisturbedByFailingRing(uint32_t benzeneCount) {
  QZGraphMolecule mol;
  std::vector<AtomSpec> atoms(6 * benzeneCount + 5, CH);
  std::vector<TypedBond> bonds;
  for (uint32_t ring = 0; ring <= benzeneCount; ++ring) {
    const std::vector<TypedBond> ringBonds =
        AromaticRingBonds(6 * ring, ring < benzeneCount ? 6 : 5);
    bonds.insert(bonds.end(), ringBonds.begin(), ringBonds.end());
  }
  const QZTest::Built built = AddTyped(mol, atoms, bonds);
  EXPECT_FALSE(QZKekulize(mol));

  QZGraphMolecule alone;
  const QZTest::Built single =
      AddTyped(alone, std::vector<AtomSpec>(6, CH), AromaticRingBonds(0, 6));
  ASSERT_TRUE(QZKekulize(alone));
  for (uint32_t ring = 0; ring < benzeneCount; ++ring) {
    SCOPED_TRACE(ring);
    for (uint32_t i = 0; i < 6; ++i) {
      EXPECT_EQ(built.bonds[6 * ring + i]->GetOrder(), single.bonds[i]->GetOrder());
    }
  }
}

TEST(QZKekulize, TwelveBenzenesAndAFailingRingFinishWithTheirOwnForms) {
  ExpectBenzenesUndisturbedByFailingRing(12);
}

TEST(QZKekulize, ManyAtomIndicesAndAFailingRing) {
  ExpectBenzenesUndisturbedByFailingRing(43);  // 263 atoms
}

// A honeycomb sheet drawn as a brick wall of rows x columns atoms: each atom bonds to its right
// neighbour, and down when row + column is even. Hydrogens fill each carbon to valence 3, so every
// atom needs one double bond. The atoms at the given (row, column) places are left out.
struct Sheet {
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms;
};

void BuildSheet(Sheet& sheet, uint32_t rows, uint32_t columns,
                const std::vector<std::pair<uint32_t, uint32_t>>& holes) {
  std::vector<QZAtomBase*> grid(rows * columns, nullptr);
  auto isHole = [&](uint32_t r, uint32_t c) {
    for (const auto& hole : holes) {
      if (hole.first == r && hole.second == c) return true;
    }
    return false;
  };
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      if (isHole(r, c)) continue;
      grid[r * columns + c] = sheet.mol.NewAtom(6);
      sheet.atoms.push_back(grid[r * columns + c]);
    }
  }
  auto link = [&](QZAtomBase* a, QZAtomBase* b) {
    if (a && b) sheet.mol.NewBond(a, b, 0)->SetIntType(5);
  };
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c) {
      if (c + 1 < columns) link(grid[r * columns + c], grid[r * columns + c + 1]);
      if (r + 1 < rows && (r + c) % 2 == 0)
        link(grid[r * columns + c], grid[(r + 1) * columns + c]);
    }
  }
  for (QZAtomBase* atom : sheet.atoms) atom->SetImplicitHCount(3 - atom->GetExplicitDegree());
}

uint32_t DoubleBondCount(const QZAtomBase& atom) {
  uint32_t count = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() == 2) ++count;
  }
  return count;
}

TEST(QZKekulize, SheetOfTenThousandAtoms) {
  Sheet sheet;
  BuildSheet(sheet, 100, 100, {});
  EXPECT_TRUE(QZKekulize(sheet.mol));
  for (const QZAtomBase* atom : sheet.atoms) ASSERT_EQ(DoubleBondCount(*atom), 1u);
}

// One atom out leaves an odd count; two atoms of the same colour out leave the two colours
// unequal, which no count of atoms shows and only an exhausted search proves.
TEST(QZKekulize, SheetsWithoutAFormFinishWithAsManyDoublesAsFit) {
  struct Row {
    std::vector<std::pair<uint32_t, uint32_t>> holes;
    uint32_t doubleEnds;  // twice the largest number of doubles that fit
  };
  const std::vector<Row> rows = {{{{50, 50}}, 9998}, {{{40, 40}, {60, 60}}, 9996}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.holes.size());
    Sheet sheet;
    BuildSheet(sheet, 100, 100, row.holes);
    EXPECT_FALSE(QZKekulize(sheet.mol));
    uint32_t doubleEnds = 0;
    for (const QZAtomBase* atom : sheet.atoms) {
      const uint32_t count = DoubleBondCount(*atom);
      ASSERT_LE(count, 1u);
      doubleEnds += count;
    }
    EXPECT_EQ(doubleEnds, row.doubleEnds);
  }
}

}  // namespace

}  // namespace qzkekulize_test
