// Bond orders from 3D coordinates through the whole driver, on molecules read as a coordinates-only
// file gives them: heavy atoms only, bonds from connectivity perception, rings perceived. The
// RDKit molecules were embedded from SMILES (ETKDG, seed 0xC0FFEE), relaxed with MMFF and had
// their hydrogens dropped; the expected orders are RDKit's, except that a nitro group is written
// N(=O)=O without charges, and Kekule forms of aromatic rings are checked by their alternation.
// The others are placed by hand where MMFF has no parameters.
#include "chem/perception/qzbondorders3d.h"

#include <gtest/gtest.h>

#include <cmath>    // for std::sqrt
#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                         // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"                       // for QZSystem::QZIterHandle
#include "tests/chem/perception/qzbondorders3dtesting.h"  // for QZBondOrders3DTesting::Perceived

namespace qzbondorders3d_test {

namespace {

using QZBondOrders3DTesting::AtomRow;
using QZBondOrders3DTesting::BondRow;
using QZBondOrders3DTesting::Perceived;
using QZSystem::QZIterHandle;

constexpr uint32_t C = 6, N = 7, O = 8, P = 15, S = 16, Cl = 17;

// Every bond of the molecule is listed with its order, and nothing else is bonded.
void ExpectBonds(const Perceived& m, const std::vector<BondRow>& bonds) {
  EXPECT_EQ(m.mol.NumBonds(), bonds.size());
  for (const BondRow& bond : bonds) {
    EXPECT_EQ(m.Order(bond.first, bond.second), bond.order)
        << "bond " << bond.first << "-" << bond.second;
  }
}

void ExpectNoAromaticFlags(const Perceived& m) {
  for (QZIterHandle<QZChem::QZAtomBase> atom(m.mol.GetAtoms()); atom; ++atom) {
    EXPECT_FALSE(atom->IsAromatic()) << "atom " << atom->GetIdx();
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(m.mol.GetBonds()); bond; ++bond) {
    EXPECT_FALSE(bond->IsAromatic()) << "bond " << bond->GetIdx();
  }
}

struct Case {
  std::string name;
  std::vector<AtomRow> atoms;
  std::vector<BondRow> bonds;
};

// Functional groups that the element rules settle (or, for the ketone, the terminal-partner pass),
// none of them aromatic.
TEST(QZAssignBondOrdersFrom3D, FunctionalGroupsFromRDKitGeometries) {
  const std::vector<Case> cases = {
      {"acetonitrile CC#N: a linear carbon between two terminal atoms",
       {{C, -0.4862f, -0.0003f, 0.0090f}, {C, 0.9754f, 0.0007f, -0.0181f},
        {N, 2.1355f, 0.0014f, -0.0397f}},
       {{0, 1, 1}, {1, 2, 3}}},
      {"carbon dioxide O=C=O",
       {{O, -1.4049f, -0.7294f, 0.0000f}, {C, 0.0000f, -0.7103f, 0.0000f},
        {O, 1.4049f, -0.6911f, 0.0000f}},
       {{0, 1, 2}, {1, 2, 2}}},
      {"propionitrile CCC#N: the final pass makes the 1.16 A bond triple",
       {{C, -0.9399f, -0.3603f, -0.0128f}, {C, 0.2667f, 0.5301f, 0.2296f},
        {C, 1.4892f, -0.0698f, -0.3180f}, {N, 2.4568f, -0.5423f, -0.7502f}},
       {{0, 1, 1}, {1, 2, 1}, {2, 3, 3}}},
      {"acetic acid CC(=O)O: the shorter C-O (1.22 against 1.35 A) is double",
       {{C, -0.9410f, -0.1971f, -0.0616f}, {C, 0.4642f, 0.3022f, -0.1298f},
        {O, 0.8664f, 1.2517f, -0.7795f}, {O, 1.3045f, -0.4240f, 0.6301f}},
       {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}},
      {"nitromethane: both N-O double",
       {{C, -0.6534f, -0.0156f, 0.0051f}, {N, 0.8334f, 0.0213f, -0.0140f},
        {O, 1.4197f, -1.0510f, -0.2035f}, {O, 1.3709f, 1.1179f, 0.1810f}},
       {{0, 1, 1}, {1, 2, 2}, {1, 3, 2}}},
      {"acetone CC(C)=O: C=O by distance to the terminal oxygen",
       {{C, -1.2646f, -0.0019f, -0.2652f}, {C, -0.0457f, -0.0948f, 0.6122f},
        {C, 1.2893f, 0.0532f, -0.0661f}, {O, -0.1361f, -0.2825f, 1.8245f}},
       {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}}},
      {"acetamide CC(N)=O: C=O beside the nitrogen, C-N single",
       {{C, -1.0404f, 0.0297f, -0.3780f}, {C, 0.0976f, -0.0870f, 0.5953f},
        {N, 1.3438f, -0.0572f, 0.0471f}, {O, -0.0621f, -0.2042f, 1.8042f}},
       {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}}},
      {"acetamidine CC(=N)N: C=N to the nearer terminal nitrogen",
       {{C, -1.0327f, -0.3872f, 0.2269f}, {C, 0.2704f, 0.2073f, -0.2322f},
        {N, 0.3132f, 1.3514f, -0.8297f}, {N, 1.4335f, -0.4480f, 0.0145f}},
       {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}},
      {"acetaldoxime CC=NO",
       {{C, -1.3598f, -0.0825f, -0.0956f}, {C, 0.0745f, -0.0151f, 0.3221f},
        {N, 1.0168f, 0.1004f, -0.5551f}, {O, 2.2483f, 0.1395f, 0.1086f}},
       {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}}},
      {"dimethyl sulfone CS(C)(=O)=O",
       {{C, -1.3444f, -0.4056f, -0.2443f}, {S, -0.0792f, 0.7625f, 0.1899f},
        {C, 1.4077f, -0.2035f, 0.0926f}, {O, -0.2764f, 1.1356f, 1.5769f},
        {O, -0.0252f, 1.7671f, -0.8541f}},
       {{0, 1, 1}, {1, 2, 1}, {1, 3, 2}, {1, 4, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Perceived m(c.atoms);
    QZChem::QZAssignBondOrdersFrom3D(m.mol);
    ExpectBonds(m, c.bonds);
    ExpectNoAromaticFlags(m);
    for (const QZChem::QZAtomBase* atom : m.atoms) EXPECT_EQ(atom->GetFormalCharge(), 0);
  }
}

// CN=[N+]=[N-]: the middle nitrogen +1, the terminal one -1, both N-N bonds double.
TEST(QZAssignBondOrdersFrom3D, AzideCharges) {
  Perceived m({{C, -0.8234f, -0.0039f, -0.0632f},
               {N, 0.4327f, -0.5202f, -0.6009f},
               {N, 1.4622f, -0.1134f, -0.0340f},
               {N, 2.4031f, 0.2617f, 0.4882f}});
  QZChem::QZAssignBondOrdersFrom3D(m.mol);
  ExpectBonds(m, {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}});
  EXPECT_EQ(m[1]->GetFormalCharge(), 0);
  EXPECT_EQ(m[2]->GetFormalCharge(), 1);
  EXPECT_EQ(m[3]->GetFormalCharge(), -1);
}

// Four oxygens at 1.44 A on the corners of a tetrahedron around a chlorine: three Cl=O, one Cl-O.
TEST(QZAssignBondOrdersFrom3D, PerchlorateHasOneSingleBond) {
  const float a = 1.44f / std::sqrt(3.0f);
  Perceived m({{Cl, 0, 0, 0}, {O, a, a, a}, {O, -a, -a, a}, {O, -a, a, -a}, {O, a, -a, -a}});
  QZChem::QZAssignBondOrdersFrom3D(m.mol);
  ASSERT_EQ(m.mol.NumBonds(), 4u);
  uint32_t singles = 0, doubles = 0;
  for (uint32_t i = 1; i <= 4; ++i) {
    const uint32_t order = m.Order(0, i);
    singles += order == 1;
    doubles += order == 2;
  }
  EXPECT_EQ(singles, 1u);
  EXPECT_EQ(doubles, 3u);
}

// CP=O placed by hand (P-O 1.49 A, P-C 1.81 A, 112 degrees): P=O, and the phosphorus, now of
// valence 3, gets two hydrogens.
TEST(QZAssignBondOrdersFrom3D, PhosphorusWithOxygenAndCarbon) {
  Perceived m({{P, 0, 0, 0}, {O, 1.49f, 0, 0}, {C, -0.678f, 1.678f, 0}});
  QZChem::QZAssignBondOrdersFrom3D(m.mol);
  ExpectBonds(m, {{0, 1, 2}, {0, 2, 1}});
  EXPECT_EQ(m[0]->GetImplicitHCount(), 2u);
}

// Rings of RDKit geometries: the aromatic ones get their flags and a Kekule form, the quinone two
// C=O and two ring C=C, and pyrrole read without its N-H gets the hydrogen back.
struct RingCase {
  std::string name;
  std::vector<AtomRow> atoms;
  std::vector<BondRow> bonds;
  std::vector<uint32_t> aromatic;  // row positions of the atoms flagged aromatic
};

void ExpectAromaticAtomsAndRingBonds(const Perceived& m, const std::vector<uint32_t>& aromatic) {
  std::vector<bool> expected(m.atoms.size(), false);
  for (uint32_t i : aromatic) expected[i] = true;
  for (uint32_t i = 0; i < m.atoms.size(); ++i) {
    EXPECT_EQ(m[i]->IsAromatic(), expected[i]) << "atom " << i;
  }
  for (QZIterHandle<QZChem::QZBondBase> bond(m.mol.GetBonds()); bond; ++bond) {
    const bool bothAromatic =
        expected[bond->GetBgn()->GetIdx()] && expected[bond->GetEnd()->GetIdx()];
    EXPECT_EQ(bond->IsAromatic(), bothAromatic && bond->IsInRing()) << "bond " << bond->GetIdx();
  }
}

TEST(QZAssignBondOrdersFrom3D, RingsFromRDKitGeometries) {
  const std::vector<RingCase> cases = {
      {"pyrrole without hydrogens",
       {{C, 0.3270f, 1.1426f, 0.1706f}, {C, 1.1858f, 0.0491f, -0.0946f},
        {C, 0.4022f, -1.0813f, -0.1614f}, {N, -0.8988f, -0.7080f, 0.0542f},
        {C, -0.9545f, 0.6462f, 0.2576f}},
       {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {4, 0, 2}},
       {0, 1, 2, 3, 4}},
      {"furan: its oxygen looks tetrahedral by angle",
       {{C, 0.7038f, 0.7320f, 0.1634f}, {C, -0.7121f, 0.7245f, 0.1608f},
        {C, -1.0873f, -0.5672f, -0.1269f}, {O, 0.0077f, -1.3517f, -0.3008f},
        {C, 1.0937f, -0.5556f, -0.1230f}},
       {{0, 1, 1}, {1, 2, 2}, {2, 3, 1}, {3, 4, 1}, {4, 0, 2}},
       {0, 1, 2, 3, 4}},
      {"p-benzoquinone with 1.22 A C=O bonds",
       {{O, 0.7964f, -2.5357f, 0.0594f}, {C, 0.4300f, -1.3690f, 0.0321f},
        {C, -1.0033f, -1.0155f, 0.0088f}, {C, -1.4037f, 0.2592f, -0.0210f},
        {C, -0.4300f, 1.3690f, -0.0321f}, {O, -0.7964f, 2.5357f, -0.0594f},
        {C, 1.0033f, 1.0155f, -0.0088f}, {C, 1.4037f, -0.2592f, 0.0210f}},
       {{0, 1, 2}, {1, 2, 1}, {2, 3, 2}, {3, 4, 1}, {4, 5, 2}, {4, 6, 1}, {6, 7, 2}, {7, 1, 1}},
       {}},
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(c.name);
    Perceived m(c.atoms);
    QZChem::QZAssignBondOrdersFrom3D(m.mol);
    ExpectBonds(m, c.bonds);
    ExpectAromaticAtomsAndRingBonds(m, c.aromatic);
  }
}

TEST(QZAssignBondOrdersFrom3D, PyrroleNitrogenGetsItsHydrogen) {
  Perceived m({{C, 0.3270f, 1.1426f, 0.1706f},
               {C, 1.1858f, 0.0491f, -0.0946f},
               {C, 0.4022f, -1.0813f, -0.1614f},
               {N, -0.8988f, -0.7080f, 0.0542f},
               {C, -0.9545f, 0.6462f, 0.2576f}});
  QZChem::QZAssignBondOrdersFrom3D(m.mol);
  EXPECT_EQ(m[3]->GetImplicitHCount(), 1u);
  EXPECT_EQ(m[3]->GetFormalCharge(), 0);
}

// Rings whose Kekule form the core chooses: every ring atom aromatic with exactly one double ring
// bond, the exocyclic C-O of hydroquinone (1.37 A) single.
TEST(QZAssignBondOrdersFrom3D, BenzeneAndHydroquinoneAlternate) {
  struct Row {
    std::string name;
    std::vector<AtomRow> atoms;
    std::vector<uint32_t> ring;  // row positions in ring order
  };
  const std::vector<Row> rows = {
      {"benzene",
       {{C, 1.0677f, -0.8969f, -0.0322f}, {C, -0.2426f, -1.3736f, 0.0054f},
        {C, -1.3103f, -0.4766f, 0.0376f}, {C, -1.0677f, 0.8969f, 0.0322f},
        {C, 0.2426f, 1.3736f, -0.0054f}, {C, 1.3103f, 0.4766f, -0.0376f}},
       {0, 1, 2, 3, 4, 5}},
      {"hydroquinone",
       {{O, 2.6321f, -0.7530f, -0.2264f}, {C, 1.3324f, -0.3570f, -0.1126f},
        {C, 0.9932f, 0.9868f, 0.0205f}, {C, -0.3512f, 1.3437f, 0.1338f},
        {C, -1.3324f, 0.3570f, 0.1126f}, {O, -2.6321f, 0.7530f, 0.2264f},
        {C, -0.9932f, -0.9868f, -0.0205f}, {C, 0.3512f, -1.3437f, -0.1338f}},
       {1, 2, 3, 4, 6, 7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Perceived m(row.atoms);
    QZChem::QZAssignBondOrdersFrom3D(m.mol);
    ASSERT_EQ(m.mol.NumBonds(), row.atoms.size() == 6 ? 6u : 8u);
    const size_t n = row.ring.size();
    for (size_t i = 0; i < n; ++i) {
      const uint32_t before = m.Order(row.ring[(i + n - 1) % n], row.ring[i]);
      const uint32_t after = m.Order(row.ring[i], row.ring[(i + 1) % n]);
      EXPECT_EQ(before + after, 3u) << "ring position " << i;
      EXPECT_TRUE(m[row.ring[i]]->IsAromatic()) << "ring position " << i;
      EXPECT_TRUE(m.BondAt(row.ring[i], row.ring[(i + 1) % n])->IsAromatic());
    }
    if (row.atoms.size() == 8) {
      EXPECT_EQ(m.Order(0, 1), 1u);
      EXPECT_EQ(m.Order(4, 5), 1u);
      EXPECT_FALSE(m[0]->IsAromatic());
    }
  }
}

// Aromatic flags that came with the input do not survive: the driver clears them first.
TEST(QZAssignBondOrdersFrom3D, ClearsAromaticFlagsOfTheInput) {
  Perceived m({{C, -1.2646f, -0.0019f, -0.2652f},
               {C, -0.0457f, -0.0948f, 0.6122f},
               {C, 1.2893f, 0.0532f, -0.0661f},
               {O, -0.1361f, -0.2825f, 1.8245f}});
  for (QZChem::QZAtomBase* atom : m.atoms) atom->SetAromatic(true);
  for (QZIterHandle<QZChem::QZBondBase> bond(m.mol.GetBonds()); bond; ++bond) {
    bond->SetAromatic(true);
  }
  QZChem::QZAssignBondOrdersFrom3D(m.mol);
  ExpectNoAromaticFlags(m);
  EXPECT_EQ(m.Order(1, 3), 2u);
}

// More atoms than the stack part of the scratch arrays holds: 1500 acetonitriles 5 A apart.
TEST(QZAssignBondOrdersFrom3D, ManyMoleculesUseHeapScratch) {
  std::vector<AtomRow> rows;
  for (uint32_t k = 0; k < 1500; ++k) {
    const float x = 5.0f * static_cast<float>(k % 40);
    const float y = 5.0f * static_cast<float>(k / 40);
    rows.push_back({C, x - 0.4862f, y, 0});
    rows.push_back({C, x + 0.9754f, y, 0});
    rows.push_back({N, x + 2.1355f, y, 0});
  }
  Perceived m(rows);
  QZChem::QZAssignBondOrdersFrom3D(m.mol);
  ASSERT_EQ(m.mol.NumBonds(), 3000u);
  for (uint32_t k = 0; k < 1500; ++k) {
    ASSERT_EQ(m.Order(3 * k, 3 * k + 1), 1u) << k;
    ASSERT_EQ(m.Order(3 * k + 1, 3 * k + 2), 3u) << k;
  }
}

TEST(QZAssignBondOrdersFrom3D, EmptyMoleculeAndLoneAtom) {
  Perceived empty({});
  QZChem::QZAssignBondOrdersFrom3D(empty.mol);
  EXPECT_EQ(empty.mol.NumAtoms(), 0u);
  Perceived lone({{O, 0, 0, 0}});
  QZChem::QZAssignBondOrdersFrom3D(lone.mol);
  EXPECT_EQ(lone.mol.NumBonds(), 0u);
  EXPECT_EQ(lone[0]->GetFormalCharge(), 0);
}

}  // namespace

}  // namespace qzbondorders3d_test
