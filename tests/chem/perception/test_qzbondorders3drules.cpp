// The element rules of the 3D bond-order perception, the marks they leave and the mark check, on
// fragments placed by hand along the x axis with their bonds given, so that each row shows one
// decision: which neighbour wins by element, by being terminal or by distance.
#include <gtest/gtest.h>

#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                         // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"                   // for QZChem::QZPerceiveRings
#include "chem/perception/qzbondorders3d.h"                // for QZChem::QZMarkAtomsByElement, ...
#include "chem/perception/qzelementbondrules.h"            // for QZChem::QZLinearCarbonRule, ...
#include "chem/perception/qzgeometryclass.h"               // for QZChem::QZGeometryClass
#include "tests/chem/perception/qzbondorders3dtesting.h"  // for QZBondOrders3DTesting::AtomRow
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule

namespace qzbondorders3drules_test {

namespace {

using QZBondOrders3DTesting::AtomRow;
using QZBondOrders3DTesting::BondRow;
namespace Class = QZChem::QZGeometryClass;

// Atomic numbers, so 0 is never an element here and can stand for "no atom" in the oxime rows.
constexpr uint32_t B = 5, C = 6, N = 7, O = 8, P = 15, S = 16, Cl = 17, Se = 34, As = 33, Te = 52;
constexpr uint8_t T0 = Class::Terminal, L1 = Class::Linear, T2 = Class::Trigonal,
                  Q3 = Class::Tetrahedral;

// Atoms in row order, the given bonds (order 1 unless stated), rings perceived.
struct Fragment : QZConnectivityTesting::Molecule {
  // Atoms go in first because the bond rows name them by row number. Rings are perceived last,
  // once all bonds exist, so that the rules see correct ring membership for every fragment.
  Fragment(const std::vector<AtomRow>& rows, const std::vector<BondRow>& bonds) {
    for (const AtomRow& row : rows) Add(row.element, row.x, row.y, row.z);
    for (const BondRow& bond : bonds) Bond(bond.first, bond.second)->SetOrder(bond.order);
    QZChem::QZPerceiveRings(mol);
  }

  // Takes row numbers, not molecule indices. The two atoms must be bonded, because the result of
  // the bond lookup is used directly; a row number past the end throws from at().
  uint32_t Order(uint32_t first, uint32_t second) const {
    return mol.GetBond(atoms.at(first), atoms.at(second))->GetOrder();
  }

  // The orders of the bonds in the order they were given.
  std::vector<uint32_t> Orders(const std::vector<BondRow>& bonds) const {
    std::vector<uint32_t> orders;
    for (const BondRow& bond : bonds) orders.push_back(Order(bond.first, bond.second));
    return orders;
  }
};

// A centre atom 0 at the origin and its neighbours: element, distance along the direction, and
// whether a carbon further out makes the neighbour non-terminal.
struct Nbr {
  uint32_t element;
  float distance;
  // Left out of a row it means terminal, so {O, 1.21f} is a carbonyl-like oxygen and {O, 1.34f,
  // false} one that carries a further carbon.
  bool terminal = true;
};

// Neighbours at 120-degree steps in the xy plane (a fourth goes along z); non-terminal ones get a
// carbon 1.5 A further out. Bond i joins the centre to neighbour i + 1.
struct Centre {
  std::vector<AtomRow> atoms;
  std::vector<BondRow> bonds;
};

// Atom numbers follow the order of nbrs: the centre is 0, neighbour i is i + 1, and the outer
// carbons come after all neighbours. For the ester row, {C 1.5}, {O 1.34, not terminal}, {O 1.21},
// the neighbours are atoms 1 to 3 and the outer carbon is atom 4, bonded to atom 2 at 1.34 + 1.5 =
// 2.84 A from the centre.
Centre MakeCentre(uint32_t element, const std::vector<Nbr>& nbrs) {
  // Unit vectors, so a neighbour lies at its stated distance from the centre. The table allows at
  // most four neighbours. Two neighbours are at 120 degrees whatever the row is about, which is
  // why tests built on this pass the geometry class by hand.
  const float directions[4][3] = {
      {1, 0, 0}, {-0.5f, 0.8660254f, 0}, {-0.5f, -0.8660254f, 0}, {0, 0, 1}};
  Centre c;
  c.atoms.push_back({element, 0, 0, 0});
  for (uint32_t i = 0; i < nbrs.size(); ++i) {
    const float* d = directions[i];
    const float r = nbrs[i].distance;
    c.atoms.push_back({nbrs[i].element, d[0] * r, d[1] * r, d[2] * r});
    c.bonds.push_back({0, i + 1, 1});
  }
  // A second loop, because adding outer carbons while the neighbours are still being placed would
  // shift the later neighbours away from atom i + 1, and both the bonds and CentreOrders rely on
  // that numbering.
  for (uint32_t i = 0; i < nbrs.size(); ++i) {
    if (nbrs[i].terminal) continue;
    const float* d = directions[i];
    const float r = nbrs[i].distance + 1.5f;
    // The bond is written before its carbon is appended, so the current size is the number that
    // carbon is about to get. Swapping the two steps would need size() - 1. These bonds follow the
    // centre's bonds, so bonds[i] still belongs to neighbour i for i below nbrs.size().
    c.bonds.push_back({i + 1, static_cast<uint32_t>(c.atoms.size()), 1});
    c.atoms.push_back({C, d[0] * r, d[1] * r, d[2] * r});
  }
  return c;
}

// The orders of the centre's bonds, neighbour by neighbour.
std::vector<uint32_t> CentreOrders(const Fragment& f, size_t nbrs) {
  std::vector<uint32_t> orders;
  for (uint32_t i = 1; i <= nbrs; ++i) orders.push_back(f.Order(0, i));
  return orders;
}

// The oxygens are 1.3, 1.2 and 1.3 A from the carbon. The shorter bond wins in either argument
// order; between the two of 1.3 A the first argument wins, so swapping the arguments swaps the
// answer.
TEST(QZCloserBond, NearerFarAtomAndTies) {
  Fragment f({{C, 0, 0, 0}, {O, 1.3f, 0, 0}, {O, 0, 1.2f, 0}, {O, -1.3f, 0, 0}},
             {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}});
  QZChem::QZBondBase* b1 = f.mol.GetBond(f[0], f[1]);
  QZChem::QZBondBase* b2 = f.mol.GetBond(f[0], f[2]);
  QZChem::QZBondBase* b3 = f.mol.GetBond(f[0], f[3]);
  EXPECT_EQ(QZChem::QZCloserBond(f.mol, *f[0], b1, b2), b2);
  EXPECT_EQ(QZChem::QZCloserBond(f.mol, *f[0], b2, b1), b2);
  EXPECT_EQ(QZChem::QZCloserBond(f.mol, *f[0], b1, b3), b1);
  EXPECT_EQ(QZChem::QZCloserBond(f.mol, *f[0], b3, b1), b3);
}

// Used by the chalcogen and the carbon-hetero tests. The expected orders are checked in false rows
// too, which shows that a rule that reports no match has left the bonds as they were.
struct RuleRow {
  std::string name;
  uint32_t centre;
  std::vector<Nbr> nbrs;
  bool result;
  std::vector<uint32_t> orders;  // of the centre's bonds, neighbour by neighbour
};

TEST(QZDoubleBondToNearestChalcogen, NearestTerminalChalcogen) {
  // Raw distance decides, without regard to the element: tellurium at 2.1 A beats selenium at 2.2
  // A. In the last row the only oxygen carries a carbon, so no candidate is left and the rule
  // returns false.
  const std::vector<RuleRow> rows = {
      {"the nearer of two oxygens", S, {{C, 1.8f}, {O, 1.50f}, {O, 1.45f}}, true, {1, 1, 2}},
      {"the first of two at one distance", S, {{C, 1.8f}, {O, 1.45f}, {O, 1.45f}}, true, {1, 2, 1}},
      {"selenium and tellurium count", As, {{Se, 2.2f}, {Te, 2.1f}, {C, 1.9f}}, true, {1, 2, 1}},
      {"a bridging oxygen does not", P, {{O, 1.4f, false}, {N, 1.5f}, {C, 1.8f}}, false, {1, 1, 1}},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.name);
    const Centre c = MakeCentre(row.centre, row.nbrs);
    // A new fragment for each row, because the rule writes bond orders into the molecule and a
    // reused one would start with the previous row's double bond.
    Fragment f(c.atoms, c.bonds);
    EXPECT_EQ(QZChem::QZDoubleBondToNearestChalcogen(f.mol, *f[0]), row.result);
    EXPECT_EQ(CentreOrders(f, row.nbrs.size()), row.orders);
  }
}

// A linear carbon: neighbour 1 at -x, neighbour 2 at +x.
TEST(QZLinearCarbonRule, TerminalPairs) {
  struct Row {
    std::string name;
    Nbr first, second;
    uint8_t carbonClass;
    bool result;
    std::vector<uint32_t> orders;
  };
  // The class is an input of its own: the last row has the same atoms and distances as the first,
  // and only the trigonal class stops the triple bond. For two carbons the rows put 1.20 A on the
  // short side, giving a triple bond, and 1.31 A on the long side, giving two double bonds.
  const std::vector<Row> rows = {
      {"N and C: C#N", {N, 1.16f}, {C, 1.46f}, L1, true, {3, 1}},
      {"S and N: N#C", {S, 1.6f}, {N, 1.16f}, L1, true, {1, 3}},
      {"two nitrogens: the nearer is triple", {N, 1.30f}, {N, 1.16f}, L1, true, {1, 3}},
      {"two nitrogens at one distance: the first", {N, 1.2f}, {N, 1.2f}, L1, true, {3, 1}},
      {"O=C=O", {O, 1.16f}, {O, 1.16f}, L1, true, {2, 2}},
      {"two carbons, the first short", {C, 1.20f}, {C, 1.46f}, L1, true, {3, 1}},
      {"two carbons, the second short", {C, 1.30f}, {C, 1.20f}, L1, true, {1, 3}},
      {"two carbons, both long: C=C=C", {C, 1.31f}, {C, 1.31f}, L1, true, {2, 2}},
      {"O and C is no pattern", {O, 1.16f}, {C, 1.46f}, L1, false, {1, 1}},
      {"a non-terminal neighbour", {N, 1.16f}, {C, 1.46f, false}, L1, false, {1, 1}},
      {"a carbon that is not linear", {N, 1.16f}, {C, 1.46f}, T2, false, {1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<AtomRow> atoms = {{C, 0, 0, 0},
                                  {row.first.element, -row.first.distance, 0, 0},
                                  {row.second.element, row.second.distance, 0, 0}};
    std::vector<BondRow> bonds = {{0, 1, 1}, {0, 2, 1}};
    // Only the second neighbour's terminal flag is read here, so a row that needs a non-terminal
    // neighbour has to list it second. The extra carbon continues along +x as atom 3.
    if (!row.second.terminal) {
      atoms.push_back({C, row.second.distance + 1.5f, 0, 0});
      bonds.push_back({2, 3, 1});
    }
    Fragment f(atoms, bonds);
    EXPECT_EQ(QZChem::QZLinearCarbonRule(f.mol, *f[0], row.carbonClass), row.result);
    EXPECT_EQ(CentreOrders(f, 2), row.orders);
  }
}

TEST(QZLinearCarbonRule, AnExistingMultipleBondCounts) {
  // A terminal N and C would normally give the nitrogen the triple bond, as in the first row of
  // TerminalPairs. Here the carbon already has a triple bond to atom 1, so the rule reports the
  // atom as settled and the bond to nitrogen stays single.
  Fragment f({{C, 0, 0, 0}, {C, -1.2f, 0, 0}, {N, 1.3f, 0, 0}}, {{0, 1, 3}, {0, 2, 1}});
  EXPECT_TRUE(QZChem::QZLinearCarbonRule(f.mol, *f[0], L1));
  EXPECT_EQ(f.Order(0, 2), 1u);
}

TEST(QZCarbonHeteroRule, TrigonalCarbonOutsideRings) {
  // A single oxygen or sulfur beside two carbons is not enough and returns false; a second hetero
  // neighbour makes the pattern. Being terminal ranks above distance for nitrogens: the terminal
  // one at 1.34 A wins over the substituted one at 1.28 A, and distance decides only between
  // nitrogens of the same kind.
  const std::vector<RuleRow> rows = {
      {"ketone: left to the distance passes", C, {{C, 1.5f}, {C, 1.5f}, {O, 1.22f}}, false,
       {1, 1, 1}},
      {"ester", C, {{C, 1.5f}, {O, 1.34f, false}, {O, 1.21f}}, true, {1, 1, 2}},
      {"carboxylate: the nearer oxygen", C, {{C, 1.5f}, {O, 1.27f}, {O, 1.25f}}, true, {1, 1, 2}},
      {"carboxylate at one distance: the first", C, {{C, 1.5f}, {O, 1.26f}, {O, 1.26f}}, true,
       {1, 2, 1}},
      {"amide", C, {{N, 1.34f}, {O, 1.23f}, {C, 1.5f}}, true, {1, 2, 1}},
      {"thioester", C, {{S, 1.78f, false}, {C, 1.5f}, {O, 1.21f}}, true, {1, 1, 2}},
      {"thioamide", C, {{N, 1.34f}, {S, 1.68f}, {C, 1.5f}}, true, {1, 2, 1}},
      {"dithioacid: the nearer sulfur", C, {{C, 1.5f}, {S, 1.72f}, {S, 1.67f}}, true, {1, 1, 2}},
      {"thioketone", C, {{C, 1.5f}, {C, 1.5f}, {S, 1.62f}}, false, {1, 1, 1}},
      {"amidine: the nearer of two terminal nitrogens", C,
       {{C, 1.5f}, {N, 1.34f}, {N, 1.29f}}, true, {1, 1, 2}},
      {"amidine: a terminal nitrogen before a nearer substituted one", C,
       {{N, 1.28f, false}, {N, 1.34f}, {C, 1.5f}}, true, {1, 2, 1}},
      {"amidine: the nearer of two substituted nitrogens", C,
       {{N, 1.36f, false}, {N, 1.29f, false}, {C, 1.5f}}, true, {1, 2, 1}},
      {"guanidine: the nearer terminal nitrogen", C,
       {{N, 1.35f}, {N, 1.30f}, {N, 1.33f, false}}, true, {1, 2, 1}},
      {"already double", C, {{C, 1.5f}, {N, 1.34f}, {N, 1.29f}}, true, {2, 1, 1}},
  };
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.name);
    Centre c = MakeCentre(row.centre, row.nbrs);
    // The row is found by its name, so renaming it drops the preset double bond. Its neighbours
    // equal those of the first amidine row, and without the preset the rule would give {1, 1, 2}
    // instead of leaving {2, 1, 1}.
    if (row.name == "already double") c.bonds[0].order = 2;
    Fragment f(c.atoms, c.bonds);
    EXPECT_EQ(QZChem::QZCarbonHeteroRule(f.mol, *f[0], T2), row.result);
    EXPECT_EQ(CentreOrders(f, row.nbrs.size()), row.orders);
  }
}

// C=N-O: carbon 0 with a carbon (and optionally a third neighbour) and nitrogen 1, whose other
// neighbour is atom 3.
TEST(QZCarbonHeteroRule, Oximes) {
  struct Row {
    std::string name;
    uint32_t nitrogenPartner;
    uint32_t third;  // a third neighbour of the carbon, 0 for none
    bool result;
  };
  // The oxygen on the nitrogen is needed, and the carbon's third neighbour may be absent or a
  // carbon; with chlorine there the bond stays single although the N-O part is unchanged.
  const std::vector<Row> rows = {
      {"aldoxime", O, 0, true},
      {"ketoxime", O, C, true},
      {"hydrazone: no oxygen on the nitrogen", N, 0, false},
      {"a chlorine on the carbon", O, Cl, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<AtomRow> atoms = {
        {C, 0, 0, 0}, {N, 1.28f, 0, 0}, {C, -0.75f, 1.3f, 0}, {row.nitrogenPartner, 2.0f, 1.2f, 0}};
    std::vector<BondRow> bonds = {{0, 1, 1}, {0, 2, 1}, {1, 3, 1}};
    // The optional neighbour becomes atom 4, after the nitrogen's partner at 3, so the numbers in
    // the three fixed bonds hold with and without it.
    if (row.third) {
      atoms.push_back({row.third, -0.75f, -1.3f, 0});
      bonds.push_back({0, 4, 1});
    }
    Fragment f(atoms, bonds);
    EXPECT_EQ(QZChem::QZCarbonHeteroRule(f.mol, *f[0], T2), row.result);
    EXPECT_EQ(f.Order(0, 1), row.result ? 2u : 1u);
  }
}

// A lactone ring C0-O1-C2-C3-C4 with a terminal oxygen 5 on C0: the ring oxygen counts only when
// C0 looks trigonal; amidine and oxime passes are for carbons outside rings.
TEST(QZCarbonHeteroRule, RingCarbons) {
  // Oxygen 5 sits 1.22 A from C0 (2.42 - 1.2), outside the ring. The blocks below change only the
  // elements of atoms 1 and 5, so all three cases share one geometry.
  const std::vector<AtomRow> lactone = {{C, 0, 1.2f, 0},        {O, -1.15f, 0.37f, 0},
                                        {C, -0.71f, -0.97f, 0}, {C, 0.71f, -0.97f, 0},
                                        {C, 1.15f, 0.37f, 0},   {O, 0, 2.42f, 0}};
  const std::vector<BondRow> bonds = {{0, 1, 1}, {1, 2, 1}, {2, 3, 1},
                                      {3, 4, 1}, {4, 0, 1}, {0, 5, 1}};
  {
    Fragment f(lactone, bonds);
    // The tetrahedral call has to come first: both calls use the same fragment, and once the
    // trigonal call has made bond 0-5 double, the check for an untouched bond would no longer
    // hold.
    EXPECT_FALSE(QZChem::QZCarbonHeteroRule(f.mol, *f[0], Q3));
    EXPECT_EQ(f.Order(0, 5), 1u);
    EXPECT_TRUE(QZChem::QZCarbonHeteroRule(f.mol, *f[0], T2));
    EXPECT_EQ(f.Order(0, 5), 2u);
  }
  {
    std::vector<AtomRow> thiolactone = lactone;
    thiolactone[1].element = S;
    Fragment f(thiolactone, bonds);
    // A ring sulfur counts even with the tetrahedral class, unlike the ring oxygen above.
    EXPECT_TRUE(QZChem::QZCarbonHeteroRule(f.mol, *f[0], Q3));
    EXPECT_EQ(f.Order(0, 5), 2u);
  }
  {
    std::vector<AtomRow> cyclicAmidine = lactone;
    cyclicAmidine[1].element = N;
    cyclicAmidine[5].element = N;
    Fragment f(cyclicAmidine, bonds);
    // The class is trigonal here, so it is ring membership that keeps the two nitrogens from being
    // treated as an amidine.
    EXPECT_FALSE(QZChem::QZCarbonHeteroRule(f.mol, *f[0], T2));
    EXPECT_EQ(f.Order(0, 5), 1u);
  }
}

// Nitrogen 0 between neighbour 1 (at -x) and neighbour 2; a non-terminal neighbour gets a carbon.
TEST(QZDivalentNitrogenRule, AzidesAndAzoBonds) {
  struct Row {
    std::string name;
    Nbr first, second;
    bool result;
    std::vector<uint32_t> orders;
    std::vector<int> charges;  // of atoms 0, 1, 2
  };
  // An azide gets two double bonds, +1 on the middle nitrogen and -1 on the terminal one, wherever
  // that one is listed, so the charges add up to zero. For the azo bond, 1.25 A is accepted and
  // 1.35 A is not, and the partner nitrogen must carry another atom.
  const std::vector<Row> rows = {
      {"azide, terminal nitrogen second", {N, 1.24f, false}, {N, 1.13f}, true, {2, 2}, {1, 0, -1}},
      {"azide, terminal nitrogen first", {N, 1.13f}, {N, 1.24f, false}, true, {2, 2}, {1, -1, 0}},
      {"triazene middle: neither end terminal", {N, 1.3f, false}, {N, 1.3f, false}, false, {1, 1},
       {0, 0, 0}},
      {"azo at 1.25 A", {C, 1.45f}, {N, 1.25f, false}, true, {1, 2}, {0, 0, 0}},
      {"N-N at 1.35 A is too long", {C, 1.45f}, {N, 1.35f, false}, false, {1, 1}, {0, 0, 0}},
      {"a terminal nitrogen is no azo partner", {C, 1.45f}, {N, 1.25f}, false, {1, 1}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The second neighbour lies along (0.6, 0.8), a unit vector, so its distance is kept while the
    // nitrogen is bent: 1.25 A gives (0.75, 1.0).
    std::vector<AtomRow> atoms = {{N, 0, 0, 0},
                                  {row.first.element, -row.first.distance, 0, 0},
                                  {row.second.element, 0.6f * row.second.distance,
                                   0.8f * row.second.distance, 0}};
    std::vector<BondRow> bonds = {{0, 1, 1}, {0, 2, 1}};
    if (!row.first.terminal) {
      atoms.push_back({C, -row.first.distance - 1.4f, 0.3f, 0});
      bonds.push_back({1, 3, 1});
    }
    if (!row.second.terminal) {
      atoms.push_back({C, 0.6f * row.second.distance + 1.4f, 0.8f * row.second.distance, 0});
      // The carbon was appended just above, so its number is size() - 1. That is 3 when the first
      // neighbour is terminal and 4 when it already added a carbon of its own.
      bonds.push_back({2, static_cast<uint32_t>(atoms.size() - 1), 1});
    }
    Fragment f(atoms, bonds);
    EXPECT_EQ(QZChem::QZDivalentNitrogenRule(f.mol, *f[0]), row.result);
    EXPECT_EQ(CentreOrders(f, 2), row.orders);
    // The extra parentheses keep the commas of the braced list from being read as separate macro
    // arguments.
    EXPECT_EQ((std::vector<int>{f[0]->GetFormalCharge(), f[1]->GetFormalCharge(),
                                f[2]->GetFormalCharge()}),
              row.charges);
  }
}

// No N=N inside a ring (N0-N1 at 1.25 A in a five-membered ring), nor to a nitrogen that already
// has a double bond.
TEST(QZDivalentNitrogenRule, NoAzoInRingsOrToDoubleBondedNitrogen) {
  {
    // N0 and N1 are 1.25 A apart and N1 is not terminal, which is what the accepted azo row has;
    // the ring is what makes the difference.
    Fragment ring({{N, 0, 1.2f, 0}, {N, -1.0f, 0.45f, 0}, {C, -0.71f, -0.97f, 0},
                   {C, 0.71f, -0.97f, 0}, {C, 1.15f, 0.37f, 0}},
                  {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}, {3, 4, 1}, {4, 0, 1}});
    ASSERT_TRUE(ring[0]->IsInRing());
    EXPECT_FALSE(QZChem::QZDivalentNitrogenRule(ring.mol, *ring[0]));
    EXPECT_EQ(ring.Order(0, 1), 1u);
  }
  {
    // The N-N distance is again about 1.25 A, but atom 2 already has a double bond to carbon 3,
    // and a second one would exceed the three bonds of a neutral nitrogen.
    Fragment chain({{N, 0, 0, 0}, {C, -1.45f, 0, 0}, {N, 1.25f, 0.1f, 0}, {C, 1.9f, 1.2f, 0}},
                   {{0, 1, 1}, {0, 2, 1}, {2, 3, 2}});
    EXPECT_FALSE(QZChem::QZDivalentNitrogenRule(chain.mol, *chain[0]));
    EXPECT_EQ(chain.Order(0, 2), 1u);
  }
}

TEST(QZSulfurRules, DioxideAndTetravalent) {
  struct Row {
    std::string name;
    std::vector<Nbr> nbrs;
    std::vector<uint32_t> orders;
  };
  const std::vector<Row> dioxide = {
      {"sulfur dioxide", {{O, 1.43f}, {O, 1.43f}}, {2, 2}},
      {"one oxygen and a carbon", {{O, 1.6f}, {C, 1.8f}}, {1, 1}},
  };
  for (const Row& row : dioxide) {
    SCOPED_TRACE(row.name);
    const Centre c = MakeCentre(S, row.nbrs);
    Fragment f(c.atoms, c.bonds);
    QZChem::QZSulfurDioxideRule(*f[0]);
    EXPECT_EQ(CentreOrders(f, row.nbrs.size()), row.orders);
  }
  // Oxygens are taken in neighbour order, not by distance: in the sulfonate the bonds of 1.46 and
  // 1.44 A become double and the last, at 1.45 A, stays single. Nitrogens get double bonds only
  // when there is no oxygen at all; a single oxygen already rules them out.
  const std::vector<Row> tetravalent = {
      {"sulfone", {{C, 1.8f}, {O, 1.44f}, {C, 1.8f}, {O, 1.44f}}, {1, 2, 1, 2}},
      {"sulfonate: the first two oxygens", {{O, 1.46f}, {O, 1.44f}, {C, 1.8f}, {O, 1.45f}},
       {2, 2, 1, 1}},
      {"sulfonamide", {{N, 1.63f, false}, {O, 1.44f}, {C, 1.8f}, {O, 1.44f}}, {1, 2, 1, 2}},
      {"sulfur diimide without oxygens", {{N, 1.53f}, {C, 1.8f}, {N, 1.53f}, {C, 1.8f}},
       {2, 1, 2, 1}},
      {"one oxygen: no S=N", {{N, 1.53f}, {O, 1.44f}, {N, 1.53f}, {C, 1.8f}}, {1, 2, 1, 1}},
  };
  for (const Row& row : tetravalent) {
    SCOPED_TRACE(row.name);
    const Centre c = MakeCentre(S, row.nbrs);
    Fragment f(c.atoms, c.bonds);
    QZChem::QZTetravalentSulfurRule(*f[0]);
    EXPECT_EQ(CentreOrders(f, row.nbrs.size()), row.orders);
  }
}

// The mark and bond orders QZMarkAtomsByElement leaves at the centre atom of a fragment whose atoms
// all have the given class (its neighbours are terminal, so their class does not matter).
TEST(QZMarkAtomsByElement, CentreAtomMarksAndAssignments) {
  struct Row {
    std::string name;
    uint32_t centre;
    std::vector<Nbr> nbrs;
    uint8_t centreClass;
    uint8_t mark;
    std::vector<uint32_t> orders;
  };
  // In these rows a mark of 1 goes with single bonds only: the atom may still get a multiple bond
  // later. A mark of 0 means the atom is settled, either because a rule has just assigned its
  // bonds or because it takes none. Nitrate and chlorate differ in which oxygen stays single: the
  // last for nitrogen, the first for chlorine.
  const std::vector<Row> rows = {
      {"trigonal boron", B, {{C, 1.6f}, {C, 1.6f}, {C, 1.6f}}, T2, 1, {1, 1, 1}},
      {"tetrahedral selenium", Se, {{C, 1.9f}, {C, 1.9f}}, Q3, 0, {1, 1}},
      {"terminal carbon", C, {{C, 1.5f}}, T0, 1, {1}},
      {"quaternary carbon", C, {{C, 1.5f}, {C, 1.5f}, {C, 1.5f}, {C, 1.5f}}, Q3, 0, {1, 1, 1, 1}},
      {"ketone carbon waits for the distance passes", C, {{C, 1.5f}, {C, 1.5f}, {O, 1.22f}}, T2, 1,
       {1, 1, 1}},
      {"tetrahedral carbon", C, {{C, 1.5f}, {C, 1.5f}, {C, 1.5f}}, Q3, 0, {1, 1, 1}},
      {"linear carbon assigned", C, {{N, 1.16f}, {C, 1.46f}}, L1, 0, {3, 1}},
      {"bent carbon with a carbonyl rule", C, {{N, 1.34f}, {O, 1.23f}}, T2, 0, {1, 2}},
      {"terminal nitrogen", N, {{C, 1.16f}}, T0, 1, {1}},
      {"nitro", N, {{C, 1.48f}, {O, 1.22f}, {O, 1.22f}}, T2, 0, {1, 2, 2}},
      {"nitrate: the first two oxygens", N, {{O, 1.26f}, {O, 1.26f}, {O, 1.26f}}, T2, 0, {2, 2, 1}},
      {"trigonal amine nitrogen", N, {{C, 1.4f}, {C, 1.4f}, {C, 1.4f}}, T2, 1, {1, 1, 1}},
      {"tetrahedral amine nitrogen", N, {{C, 1.47f}, {C, 1.47f}, {C, 1.47f}}, Q3, 0, {1, 1, 1}},
      {"divalent nitrogen with nothing to assign", N, {{C, 1.34f}, {C, 1.34f}}, T2, 1, {1, 1}},
      {"terminal oxygen", O, {{C, 1.22f}}, T0, 1, {1}},
      {"ether oxygen", O, {{C, 1.43f}, {C, 1.43f}}, Q3, 0, {1, 1}},
      {"phosphate", P, {{O, 1.6f, false}, {O, 1.52f}, {O, 1.50f}, {O, 1.6f, false}}, Q3, 0,
       {1, 1, 2, 1}},
      {"thiol sulfur", S, {{C, 1.8f}}, T0, 1, {1}},
      {"sulfur monoxide", S, {{O, 1.48f}}, T0, 0, {2}},
      {"sulfoxide", S, {{C, 1.8f}, {O, 1.5f}, {C, 1.8f}}, Q3, 0, {1, 2, 1}},
      {"arsenate", As, {{O, 1.7f}, {O, 1.66f}, {O, 1.7f}}, Q3, 0, {1, 2, 1}},
      {"chlorate: the first oxygen stays single", Cl, {{O, 1.48f}, {O, 1.48f}, {O, 1.48f}}, Q3, 0,
       {1, 2, 2}},
      {"chlorine on carbon", Cl, {{C, 1.77f}}, T0, 0, {1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Centre c = MakeCentre(row.centre, row.nbrs);
    Fragment f(c.atoms, c.bonds);
    // Both arrays are indexed by GetIdx() and not by row number, so they are sized by
    // GetMaxAtomIdx().
    std::vector<uint8_t> classes(f.mol.GetMaxAtomIdx(), T0);
    classes[f[0]->GetIdx()] = row.centreClass;
    // Starting from 0xFF, which is no valid mark, lets the loop at the end of the row show that
    // every atom of the fragment was given a mark of 0 or 1, not just the centre.
    std::vector<uint8_t> marks(f.mol.GetMaxAtomIdx(), 0xFF);
    QZChem::QZMarkAtomsByElement(f.mol, classes.data(), marks.data());
    EXPECT_EQ(marks[f[0]->GetIdx()], row.mark);
    EXPECT_EQ(CentreOrders(f, row.nbrs.size()), row.orders);
    for (uint32_t i = 0; i < f.atoms.size(); ++i) EXPECT_LE(marks[f[i]->GetIdx()], 1) << i;
  }
}

// P=O on a phosphorus with one carbon: its valence is then 3 and it gets two hydrogens; with a
// second carbon (valence 4) the hydrogen count stays.
TEST(QZMarkAtomsByElement, PhosphorusHydrogens) {
  for (const bool secondCarbon : {false, true}) {
    SCOPED_TRACE(secondCarbon ? "two carbons" : "one carbon");
    std::vector<Nbr> nbrs = {{O, 1.49f}, {C, 1.8f}};
    // Appended last, so the oxygen remains atom 1 in both cases. With one carbon the valence is 2
    // + 1 = 3 and two hydrogens bring it to 5; with two carbons it is 4 and the count remains 0.
    if (secondCarbon) nbrs.push_back({C, 1.8f});
    const Centre c = MakeCentre(P, nbrs);
    Fragment f(c.atoms, c.bonds);
    std::vector<uint8_t> classes(f.mol.GetMaxAtomIdx(), T0);
    classes[f[0]->GetIdx()] = T2;
    std::vector<uint8_t> marks(f.mol.GetMaxAtomIdx(), 0);
    QZChem::QZMarkAtomsByElement(f.mol, classes.data(), marks.data());
    EXPECT_EQ(f.Order(0, 1), 2u);
    EXPECT_EQ(f[0]->GetImplicitHCount(), secondCarbon ? 0u : 2u);
    EXPECT_EQ(marks[f[0]->GetIdx()], 0);
  }
}

// A chain of four atoms with hand-set classes and marks; the check looks at atom 1 (and, for the
// nitrogen row, atom 1 is a nitrogen).
TEST(QZCheckAtomMark, MarksThatANeighbourCanAnswer) {
  struct Row {
    std::string name;
    uint32_t element;  // of atom 1
    std::vector<uint8_t> classes;
    std::vector<uint8_t> marks;
    uint8_t expectedClass;  // of atom 1
    uint8_t expectedMark;
  };
  // A marked linear atom keeps its class beside a marked terminal or linear neighbour, drops to
  // trigonal if only a marked trigonal one is there, and otherwise ends tetrahedral and unmarked.
  // A marked trigonal atom needs a marked terminal or trigonal neighbour; a linear one does not
  // count. Nitrogen is more lenient than carbon: it keeps its mark beside a trigonal neighbour
  // that is itself unmarked.
  const std::vector<Row> rows = {
      {"linear beside a marked terminal atom", C, {T0, L1, T2, T0}, {1, 1, 0, 0}, L1, 1},
      {"linear beside a marked linear atom", C, {Q3, L1, L1, T0}, {0, 1, 1, 1}, L1, 1},
      {"linear beside only a marked trigonal atom becomes trigonal", C, {Q3, L1, T2, T0},
       {0, 1, 1, 0}, T2, 1},
      {"linear with no partner ends tetrahedral", C, {Q3, L1, T2, T0}, {0, 1, 0, 0}, Q3, 0},
      {"trigonal beside a marked trigonal atom", C, {Q3, T2, T2, T0}, {0, 1, 1, 0}, T2, 1},
      {"trigonal beside a marked terminal atom", C, {T0, T2, Q3, T0}, {1, 1, 0, 0}, T2, 1},
      {"trigonal carbon beside an unmarked trigonal atom", C, {Q3, T2, T2, T0}, {0, 1, 0, 0}, Q3,
       0},
      {"trigonal nitrogen beside an unmarked trigonal atom", N, {Q3, T2, T2, T0}, {0, 1, 0, 0}, T2,
       1},
      {"trigonal beside a marked linear atom", C, {Q3, T2, L1, T0}, {0, 1, 1, 0}, Q3, 0},
      {"tetrahedral and marked: untouched", C, {Q3, Q3, Q3, T0}, {0, 1, 0, 0}, Q3, 1},
      {"unmarked: untouched", C, {Q3, T2, Q3, T0}, {0, 0, 0, 0}, T2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Atom 1 is bonded to atoms 0 and 2 only, so the class and mark given to atom 3 are not a
    // direct partner for it.
    Fragment f({{C, 0, 0, 0}, {row.element, 1.4f, 0, 0}, {C, 2.1f, 1.2f, 0}, {C, 3.5f, 1.2f, 0}},
               {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
    std::vector<uint8_t> classes(f.mol.GetMaxAtomIdx()), marks(f.mol.GetMaxAtomIdx());
    for (uint32_t i = 0; i < 4; ++i) {
      classes[f[i]->GetIdx()] = row.classes[i];
      marks[f[i]->GetIdx()] = row.marks[i];
    }
    QZChem::QZCheckAtomMark(f.mol, classes.data(), marks.data());
    EXPECT_EQ(classes[f[1]->GetIdx()], row.expectedClass);
    EXPECT_EQ(marks[f[1]->GetIdx()], row.expectedMark);
  }
}

// Atoms are checked in order, so a linear atom that became trigonal is a partner for the next one:
// atom 1 keeps its mark only because atom 0, marked and linear before the check, is trigonal by
// the time atom 1 is looked at.
TEST(QZCheckAtomMark, LaterAtomsSeeEarlierChanges) {
  Fragment f({{C, 0, 0, 0}, {C, 1.3f, 0, 0}, {C, 2.0f, 1.2f, 0}}, {{0, 1, 1}, {1, 2, 1}});
  std::vector<uint8_t> classes(f.mol.GetMaxAtomIdx()), marks(f.mol.GetMaxAtomIdx());
  // Atom 0 sees only the marked trigonal atom 1, so it goes from linear to trigonal and keeps its
  // mark. Atom 1 then finds a marked trigonal neighbour. Judged by the classes before the check,
  // it would see a marked linear atom and end tetrahedral with mark 0, like the matching row of
  // the test above.
  const uint8_t before[3] = {L1, T2, Q3};
  const uint8_t marked[3] = {1, 1, 0};
  for (uint32_t i = 0; i < 3; ++i) {
    classes[f[i]->GetIdx()] = before[i];
    marks[f[i]->GetIdx()] = marked[i];
  }
  QZChem::QZCheckAtomMark(f.mol, classes.data(), marks.data());
  EXPECT_EQ(classes[f[0]->GetIdx()], T2);
  EXPECT_EQ(marks[f[0]->GetIdx()], 1);
  EXPECT_EQ(classes[f[1]->GetIdx()], T2);
  EXPECT_EQ(marks[f[1]->GetIdx()], 1);
}

}  // namespace

}  // namespace qzbondorders3drules_test
