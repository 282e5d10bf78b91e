// Formal charges from valences: the per-element valence rules, bare ions with their residue names
// and partial charges, the pairing of neighbouring carbanions, the pass after implicit hydrogens,
// and the two charge queries.
#include "chem/perception/qzformalcharges.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <limits>   // for std::numeric_limits
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/qzimplicith.h"        // for QZChem::QZAssignImplicitHCounts
#include "chem/perception/qzioncharges.h"       // for QZChem::QZTruncateCharge
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "tests/chem/model/qzmoltesting.h"      // for QZMolTesting::Build, Bonds, BondSpec

namespace qzformalcharges_test {

namespace {

using QZChem::QZAtomBase;
using QZMolTesting::BondSpec;

// NaN enters the tables as an input partial charge and not as an expected value, since it compares
// unequal to itself and an equality check against it could not pass.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The charge QZFormalChargeFromValence gives the first atom of a small molecule.
struct ValenceRow {
  const char* name;
  // Atomic numbers; the position in this list is the index that the bonds and the hydrogen counts
  // refer to, so the atom under test has to come first.
  std::vector<uint32_t> elements;
  // Begin index, end index and order. Degree and order count separately: four single bonds on S
  // give valence 4 with degree 4 and charge +2, while two double bonds give valence 4 with degree
  // 2 and charge 0.
  std::vector<BondSpec> bonds;
  // Needs an entry for every element, zeros included, because the test reads it with at(), which
  // throws when the list is shorter. The counts add to the bond orders: P with one double bond and
  // 3 hydrogens has valence 5.
  std::vector<uint32_t> hydrogens;  // implicit, per atom
  int charge;                       // expected on atom 0
};

// Where a name lists several elements, the row runs just the one in its element list: "bare Li,
// Na, K" tests 11 alone. The neighbours carry enough hydrogens to be ordinary atoms where that
// matters, as in the carbon next to oxygen: 2 hydrogens plus one single bond make valence 3, and
// the O neighbour turns the usual -1 into +1.
const ValenceRow ValenceRows[] = {
    {"bare H+", {1}, {}, {0}, 1},
    {"H bonded once", {1, 6}, {{0, 1, 1}}, {0, 3}, 0},
    {"H with two bonds", {1, 6, 6}, {{0, 1, 1}, {0, 2, 1}}, {0, 3, 3}, 1},
    {"bare Li, Na, K: +1", {11}, {}, {0}, 1},
    {"bare element 113: +1", {113}, {}, {0}, 1},
    {"Na bonded: no ion", {11, 17}, {{0, 1, 1}}, {0, 0}, 0},
    {"bare Be: +2", {4}, {}, {0}, 2},
    {"Be valence 3: -1", {4}, {}, {3}, -1},
    {"Be valence 2", {4}, {}, {2}, 0},
    {"borohydride B valence 4: -1", {5}, {}, {4}, -1},
    {"borane B valence 3", {5}, {}, {3}, 0},
    {"bare B: no ion rule", {5}, {}, {0}, 0},
    {"methyl C valence 3 alone: -1", {6}, {}, {3}, -1},
    {"trivalent C next to O: +1", {6, 8}, {{0, 1, 1}}, {2, 1}, 1},
    {"trivalent C next to S: +1", {6, 16}, {{0, 1, 1}}, {2, 1}, 1},
    {"cyanide C#N with degree 1: -1", {6, 7}, {{0, 1, 3}}, {0, 0}, -1},
    {"trivalent C next to C: -1", {6, 6}, {{0, 1, 1}}, {2, 3}, -1},
    {"methane C", {6}, {}, {4}, 0},
    {"bare C: no ion rule", {6}, {}, {0}, 0},
    {"amide anion N valence 2: -1", {7}, {}, {2}, -1},
    {"ammonium N valence 4: +1", {7}, {}, {4}, 1},
    {"ammonia N valence 3", {7}, {}, {3}, 0},
    {"phosphonium P valence 4: +1", {15, 6}, {{0, 1, 1}}, {3, 3}, 1},
    {"P valence 2: -1", {15}, {}, {2}, -1},
    {"P valence 5", {15, 8}, {{0, 1, 2}}, {3, 0}, 0},
    {"hydroxide O valence 1: -1", {8}, {}, {1}, -1},
    {"oxonium O valence 3: +1", {8}, {}, {3}, 1},
    {"water O", {8}, {}, {2}, 0},
    {"bare F, Br, I: -1", {9}, {}, {0}, -1},
    {"bare Br", {35}, {}, {0}, -1},
    {"bare I", {53}, {}, {0}, -1},
    {"bare Cl: -1", {17}, {}, {0}, -1},
    {"perchlorate-like Cl valence 4: +3", {17, 8, 8, 8, 8},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 0, 0, 0, 0}, 3},
    {"chloromethane Cl", {17, 6}, {{0, 1, 1}}, {0, 3}, 0},
    {"bare Mg, Ca, Zn: +2", {30}, {}, {0}, 2},
    {"bare element 114: +2", {114}, {}, {0}, 2},
    {"bare Al: +3", {13}, {}, {0}, 3},
    {"aluminate Al valence 4: -1", {13}, {}, {4}, -1},
    {"thiolate S valence 1: -1", {16}, {}, {1}, -1},
    {"S valence 5: -1", {16, 8, 8}, {{0, 1, 2}, {0, 2, 2}}, {1, 0, 0}, -1},
    {"sulfonium S valence 3 next to C: +1", {16, 6, 6, 6},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 3, 3, 3}, 1},
    {"S valence 3 bonded only to iron keeps 0", {16, 26, 26, 26},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 0, 0, 0}, 0},
    {"S valence 3 with one non-iron neighbour: +1", {16, 26, 26, 6},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}}, {0, 0, 0, 3}, 1},
    {"S valence 3 without neighbours keeps 0", {16}, {}, {3}, 0},
    {"S valence 4 with degree 4: +2", {16, 6, 6, 6, 6},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}}, {0, 3, 3, 3, 3}, 2},
    {"sulfoxide-like S valence 4 with degree 2", {16, 8, 8}, {{0, 1, 2}, {0, 2, 2}}, {0, 0, 0},
     0},
    {"bare Ti, Zr: +4", {40}, {}, {0}, 4},
    {"bare Cr, Ga, Bi: +3", {83}, {}, {0}, 3},
    {"bare element 115: +3", {115}, {}, {0}, 3},
    {"bare W: +6", {74}, {}, {0}, 6},
    {"bare Re: +7", {75}, {}, {0}, 7},
    {"bare V without a residue name: +5", {23}, {}, {0}, 5},
    {"bare Hg without partial charge: +1", {80}, {}, {0}, 1},
    {"bare Fe without a residue record: +2", {26}, {}, {0}, 2},
    {"bare Xe without partial charge", {54}, {}, {0}, 0},
    {"Fe with a bond: no ion", {26, 16}, {{0, 1, 1}}, {0, 1}, 0},
};

// Calls the per-atom rule directly on atom 0, so the other atoms stay uncharged and no pairing of
// carbanions can alter the result. A row therefore shows the bare rule and not the outcome of the
// whole pass.
TEST(QZFormalCharges, ValenceRules) {
  for (const ValenceRow& row : ValenceRows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    const auto atoms = QZMolTesting::Build(mol, row.elements, row.bonds);
    // The hydrogens must be set before the rule runs, because they are part of the valence:
    // without them the ammonium row would present a bare N instead of one with valence 4.
    for (size_t i = 0; i < atoms.size(); ++i) atoms[i]->SetImplicitHCount(row.hydrogens.at(i));
    // The rule demands a list to collect trivalent carbons in. This test does not look at it;
    // OnlyTrivalentCarbonsAreListed checks its contents.
    std::vector<QZAtomBase*> carbons;
    QZChem::QZFormalChargeFromValence(*atoms[0], carbons);
    EXPECT_EQ(atoms[0]->GetFormalCharge(), row.charge);
  }
}

// Valences are bond orders plus hydrogens: atom 0 has 1 + 3 = 4, atom 1 has 2 + 1 = 3, atom 2 has
// 2 + 1 = 3, the oxygen has 1 + 1 = 2, and the unbonded atom 4 has 3. Atom 4 would qualify by
// valence, so its absence from the list comes from its preset charge.
TEST(QZFormalCharges, OnlyTrivalentCarbonsAreListed) {
  QZChem::QZGraphMolecule mol;
  const auto atoms = QZMolTesting::Build(mol, {6, 6, 6, 8, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}});
  const uint32_t hydrogens[] = {3, 1, 1, 1, 3};
  for (size_t i = 0; i < atoms.size(); ++i) atoms[i]->SetImplicitHCount(hydrogens[i]);
  // The preset value equals what the rule would give a lone trivalent carbon, so the charge alone
  // could not reveal a second look; the missing list entry does.
  atoms[4]->SetFormalCharge(-1);  // already charged: not looked at again
  std::vector<QZAtomBase*> carbons;
  // One list is shared by all the calls and grows in call order. The comparison below is
  // order-sensitive, so visiting the atoms in another sequence would change the expected vector.
  for (QZAtomBase* atom : atoms) QZChem::QZFormalChargeFromValence(*atom, carbons);
  // Atom 1 (valence 3, -1) and atom 2 (valence 3 next to O, +1) are listed.
  EXPECT_EQ(carbons, (std::vector<QZAtomBase*>{atoms[1], atoms[2]}));
  EXPECT_EQ(atoms[1]->GetFormalCharge(), -1);
  EXPECT_EQ(atoms[2]->GetFormalCharge(), 1);
  EXPECT_EQ(atoms[4]->GetFormalCharge(), -1);
}

// Charges that a file states win over every rule, even when the valence says otherwise.
TEST(QZFormalCharges, ExistingChargesAreKept) {
  // Every preset charge differs from what the rules would assign: N with 4 hydrogens would get +1,
  // bare Fe +2 and water oxygen 0. An overwritten charge therefore shows up in the checks.
  QZChem::QZGraphMolecule mol;
  const auto atoms = QZMolTesting::Build(mol, {7, 26, 8});
  atoms[0]->SetImplicitHCount(4);
  atoms[0]->SetFormalCharge(-1);
  atoms[1]->SetFormalCharge(1);
  atoms[2]->SetImplicitHCount(2);
  atoms[2]->SetFormalCharge(2);
  QZChem::QZAssignFormalChargesFromValence(mol);
  EXPECT_EQ(atoms[0]->GetFormalCharge(), -1);
  EXPECT_EQ(atoms[1]->GetFormalCharge(), 1);
  EXPECT_EQ(atoms[2]->GetFormalCharge(), 2);
}

struct BareIonRow {
  uint32_t atomicNum;
  // The blanks are part of the name and must be kept: "  V" gives vanadium +3 while " VO" gives
  // +5. A name that selects no special state falls back to the element's usual one, as "UNL" does
  // for Mn with +2.
  const char* residueName;  // null: no residue record
  // Zero stands for no partial charge, and NaN is treated the same way. For iron named " FE", 0.0
  // leaves the name to decide and gives +3, while 2.9 truncates to 2 and overrides it.
  double partialCharge;
  int charge;
};

// Metals whose oxidation state the file encodes in the residue name; the partial charge, when
// non-zero, is truncated toward zero and wins.
const BareIonRow BareIonRows[] = {
    {26, " FE", 0.0, 3},  {26, "FE2", 0.0, 2},  {26, " FE", 2.9, 2},  {26, nullptr, 2.9, 2},
    {26, "HOH", 0.0, 2},  {26, nullptr, -1.5, -1}, {26, nullptr, NaN, 2},
    {25, " MN", 0.0, 2},  {25, "MN3", 0.0, 3},  {25, "UNL", 0.0, 2},
    {27, " CO", 0.0, 2},  {27, "CO3", 0.0, 3},  {27, " FE", 0.0, 2},
    {28, " NI", 0.0, 2},  {28, "3NI", 0.0, 3},  {28, nullptr, 0.0, 2},
    {29, "CU1", 0.0, 1},  {29, " CU", 0.0, 2},  {29, nullptr, 0.0, 1},
    {39, " Y1", 0.0, 2},  {39, "YT3", 0.0, 3},
    {42, "4MO", 0.0, 4},  {42, "6MO", 0.0, 6},  {42, nullptr, 0.0, 4},
    {63, " EU", 0.0, 2},  {63, "EU3", 0.0, 3},  {63, nullptr, 0.0, 2},
    {70, " YB", 0.0, 3},  {70, "YB2", 0.0, 2},  {70, nullptr, 0.0, 3},
    {76, "OS4", 0.0, 4},  {76, " OS", 0.0, 3},  {76, nullptr, 0.0, 4},
    {77, "IR3", 0.0, 3},  {77, " IR", 0.0, 4},  {77, nullptr, 0.0, 3},
    {78, " PT", 0.0, 2},  {78, "PT4", 0.0, 4},  {78, nullptr, 0.0, 2},
    {79, " AU", 0.0, 1},  {79, "AU3", 0.0, 3},  {79, nullptr, 0.0, 3},
    // Vanadium: only "  V" means V(III); the partial charge does not count.
    {23, "  V", 0.0, 3},  {23, " VO", 0.0, 5},  {23, nullptr, 3.0, 5},
    // Mercury: Hg(II) only when the partial charge says 2.
    {80, nullptr, 1.0, 1}, {80, nullptr, 2.0, 2}, {80, nullptr, 3.0, 1}, {80, nullptr, 2.9, 2},
    {80, " HG", 0.0, 1},
    // Elements with a fixed ion charge ignore the partial charge.
    {11, nullptr, 0.7, 1}, {17, nullptr, 0.5, -1},
    // Elements without a table entry take the truncated partial charge.
    {92, nullptr, 3.4, 3}, {50, nullptr, -2.2, -2}, {54, nullptr, 0.9, 0}, {0, nullptr, 1.0, 1},
    {50, nullptr, NaN, 0}, {50, nullptr, -7.9, -7},
    // Elements whose charges come only from bonds never take it.
    {5, nullptr, 1.0, 0}, {6, nullptr, -1.0, 0}, {16, nullptr, 2.0, 0},
};

// Runs the whole-molecule pass on a single unbonded atom, so the result depends on the element,
// the residue name and the partial charge alone.
TEST(QZFormalCharges, BareIons) {
  for (const BareIonRow& row : BareIonRows) {
    // The null name is replaced before it joins the string, because building a std::string from a
    // null pointer is undefined.
    SCOPED_TRACE(std::to_string(row.atomicNum) + " '" +
                 (row.residueName ? row.residueName : "(none)") + "' " +
                 std::to_string(row.partialCharge));
    QZChem::QZGraphMolecule mol;
    QZAtomBase* atom = mol.NewAtom(row.atomicNum);
    // A null name leaves the atom without a residue record, which is a different case from an
    // unhelpful name: bare Cu gives +1 without a record and +2 with " CU".
    if (row.residueName) {
      QZChem::QZResidue residue;
      residue.Name = row.residueName;
      // A failed ASSERT returns from the test function, so the remaining rows would not run
      // either.
      ASSERT_TRUE(QZChem::QZSetAtomResidue(*atom, residue));
    }
    atom->SetPartialCharge(row.partialCharge);
    QZChem::QZAssignFormalChargesFromValence(mol);
    EXPECT_EQ(atom->GetFormalCharge(), row.charge);
  }
}

// Carbon chains without N, O or S whose carbons have valence 3; expected bond orders in bond
// order and charges per atom after the whole pass.
struct CarbonPairRow {
  const char* name;
  std::vector<BondSpec> bonds;     // all single on input
  // Its length also sets the number of carbons, since the test makes one atom of element 6 per
  // entry. Each count has to bring its carbon to valence 3 with the single bonds, or the carbon
  // would not take part in the pairing.
  std::vector<uint32_t> hydrogens;  // implicit, per atom
  // In the order of the bonds field, not in the order in which the molecule stores its bonds.
  std::vector<uint32_t> orders;
  std::vector<int> charges;
};

// In the butadiene row all four carbons start at -1. Carbon 0 pairs with 1, which makes that bond
// double and both charges 0; carbon 1 is then used up, so 2 pairs with 3 and the orders become 2,
// 1, 2. With three carbons in a chain one is left over, and the total goes from -3 to -1. Which
// neighbour is chosen depends on the atom and bond order of the row, so reordering a row can
// change its expected values.
const CarbonPairRow CarbonPairRows[] = {
    {"two bonded carbanions become ethene", {{0, 1, 1}}, {2, 2}, {2}, {0, 0}},
    {"a carbon between two carbanions takes one double bond; the far end stays negative",
     {{0, 1, 1}, {1, 2, 1}},
     {2, 1, 2},
     {2, 1},
     {0, 0, -1}},
    {"the middle carbon listed first pairs with its first neighbour only",
     {{0, 1, 1}, {0, 2, 1}},
     {1, 2, 2},
     {2, 1},
     {0, 0, -1}},
    {"butadiene skeleton: two pairs",
     {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}},
     {2, 1, 1, 2},
     {2, 1, 2},
     {0, 0, 0, 0}},
    {"a carbon with three carbanion neighbours pairs once",
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}},
     {0, 2, 2, 2},
     {2, 1, 1},
     {0, 0, -1, -1}},
};

TEST(QZFormalCharges, NeighbouringCarbanionsArePairedOnce) {
  for (const CarbonPairRow& row : CarbonPairRows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    const auto atoms =
        QZMolTesting::Build(mol, std::vector<uint32_t>(row.hydrogens.size(), 6), row.bonds);
    for (size_t i = 0; i < atoms.size(); ++i) atoms[i]->SetImplicitHCount(row.hydrogens[i]);
    QZChem::QZAssignFormalChargesFromValence(mol);
    std::vector<uint32_t> orders;
    for (const BondSpec& bond : row.bonds) {
      // Looks the bond up by its end atoms; the result can be dereferenced because Build was given
      // this same bond list.
      orders.push_back(mol.GetBond(atoms[bond.begin], atoms[bond.end])->GetOrder());
    }
    EXPECT_EQ(orders, row.orders);
    std::vector<int> charges;
    for (const QZAtomBase* atom : atoms) charges.push_back(atom->GetFormalCharge());
    EXPECT_EQ(charges, row.charges);
    // Guards against a carbon being paired twice: the middle carbon of three has 1 hydrogen, and
    // two double bonds would take it to 1 + 2 + 2 = 5.
    for (const QZAtomBase* atom : atoms) EXPECT_LE(atom->GetValence(), 4u);
  }
}

// A carbanion next to a carbenium ion, or a lone trivalent carbon, is left as it is.
TEST(QZFormalCharges, CarbonsThatAreNotPaired) {
  // Atoms 0 and 1 are both trivalent and bonded, so they differ from the ethene case just in the
  // sign of one charge. Atom 1 has two single bonds and 1 hydrogen and gets +1 from its oxygen
  // neighbour, which rules out a pair.
  QZChem::QZGraphMolecule mol;
  const auto atoms = QZMolTesting::Build(mol, {6, 6, 8, 6}, {{0, 1, 1}, {1, 2, 1}});
  atoms[0]->SetImplicitHCount(2);  // -1
  atoms[1]->SetImplicitHCount(1);  // next to O: +1
  atoms[2]->SetImplicitHCount(1);
  atoms[3]->SetImplicitHCount(3);  // alone: -1
  QZChem::QZAssignFormalChargesFromValence(mol);
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[1])->GetOrder(), 1u);
  EXPECT_EQ(atoms[0]->GetFormalCharge(), -1);
  EXPECT_EQ(atoms[1]->GetFormalCharge(), 1);
  EXPECT_EQ(atoms[3]->GetFormalCharge(), -1);
}

// Hydrogens, then charges, on heavy-atom skeletons as a 3D reader leaves them.
struct PipelineRow {
  const char* name;
  std::vector<uint32_t> elements;
  std::vector<BondSpec> bonds;
  // Expected counts, unlike the field of the same name in ValenceRow, which is an input. Here the
  // hydrogens come from QZAssignImplicitHCounts.
  std::vector<uint32_t> hydrogens;
  std::vector<int> charges;
};

// The charges follow from the hydrogens added first. The single-bonded oxygen of acetic acid gets
// none, keeps valence 1 and becomes -1. In acetamidine both nitrogens get 2, so the double-bonded
// one reaches 2 + 2 = 4 and takes +1 while the other stays at 3. In the azide the inner nitrogens
// have valences 1 + 2 = 3 and 2 + 2 = 4, and the last has 2, which gives 0, +1 and -1.
const PipelineRow PipelineRows[] = {
    {"ammonia as a bare N becomes ammonium", {7}, {}, {4}, {1}},
    {"trimethylamine is protonated",
     {7, 6, 6, 6},
     {{0, 1, 1}, {0, 2, 1}, {0, 3, 1}},
     {1, 3, 3, 3},
     {1, 0, 0, 0}},
    {"N-methylacetamide stays neutral",
     {6, 6, 8, 7, 6},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 1}},
     {3, 0, 0, 1, 3},
     {0, 0, 0, 0, 0}},
    {"acetic acid becomes acetate",
     {6, 6, 8, 8},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}},
     {3, 0, 0, 0},
     {0, 0, 0, -1}},
    {"acetamidine: the =N takes the charge",
     {6, 6, 7, 7},
     {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}},
     {3, 0, 2, 2},
     {0, 0, 1, 0}},
    {"isolated water", {8}, {}, {2}, {0}},
    // Charges as RDKit gives them for C[N+]#[C-] and CN=[N+]=[N-].
    {"methyl isocyanide", {6, 7, 6}, {{0, 1, 1}, {1, 2, 3}}, {3, 0, 0}, {0, 1, -1}},
    {"methyl azide",
     {6, 7, 7, 7},
     {{0, 1, 1}, {1, 2, 2}, {2, 3, 2}},
     {3, 0, 0, 0},
     {0, 0, 1, -1}},
    {"sodium chloride as two ions", {11, 17}, {}, {0, 0}, {1, -1}},
};

TEST(QZFormalCharges, AfterImplicitHydrogens) {
  for (const PipelineRow& row : PipelineRows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    const auto atoms = QZMolTesting::Build(mol, row.elements, row.bonds);
    // Has to come before the charges, which are read from the valence. In the reverse order the
    // lone N would still have valence 0 instead of 4 and would miss its +1.
    QZChem::QZAssignImplicitHCounts(mol);
    QZChem::QZAssignFormalChargesFromValence(mol);
    std::vector<uint32_t> hydrogens;
    std::vector<int> charges;
    for (const QZAtomBase* atom : atoms) {
      hydrogens.push_back(atom->GetImplicitHCount());
      charges.push_back(atom->GetFormalCharge());
    }
    EXPECT_EQ(hydrogens, row.hydrogens);
    EXPECT_EQ(charges, row.charges);
  }
}

// Converting a double outside the range of int, or a NaN, is undefined in C++, so these inputs
// need handling before the cast. The ordinary values show truncation toward zero on both sides:
// 2.9 gives 2 and -2.9 gives -2, not -3.
TEST(QZFormalCharges, TruncationSaturatesAndIgnoresNaN) {
  constexpr int Highest = std::numeric_limits<int>::max();
  constexpr int Lowest = std::numeric_limits<int>::min();
  EXPECT_EQ(QZChem::QZTruncateCharge(2.9), 2);
  EXPECT_EQ(QZChem::QZTruncateCharge(-2.9), -2);
  EXPECT_EQ(QZChem::QZTruncateCharge(NaN), 0);
  EXPECT_EQ(QZChem::QZTruncateCharge(1e300), Highest);
  EXPECT_EQ(QZChem::QZTruncateCharge(-std::numeric_limits<double>::infinity()), Lowest);
  // The largest int itself must come through unchanged, which checks the edge of the clamp rather
  // than a value far beyond it.
  EXPECT_EQ(QZChem::QZTruncateCharge(static_cast<double>(Highest)), Highest);
}

struct NetChargeRow {
  const char* name;
  // Its length sets the number of atoms; the formal charges need as many entries, since they are
  // read with at().
  std::vector<double> partialCharges;
  std::vector<int> formalCharges;
  // Stays false when the partial charges are zero or NaN throughout, and that is when the net
  // charge is taken from the formal charges instead.
  bool hasPartialCharges;
  // The sum of partial charges is rounded to the nearest integer, unlike the truncation used for a
  // single bare ion: -1.5 gives -2 here, where truncating would give -1.
  int netCharge;
};

// Rounding applies to the sum and not to each atom: 0.25 + 0.25 = 0.5 gives 1, though each quarter
// alone would round to 0. The row with 0.5 and -0.5 carries a formal charge of 2, so its result 0
// proves that cancelling partial charges do not bring the formal ones back.
const NetChargeRow NetChargeRows[] = {
    {"no atoms", {}, {}, false, 0},
    {"formal charges summed when all partials are zero", {0.0, 0.0, 0.0}, {1, -1, 1}, false, 1},
    {"NaN counts as zero", {NaN, 0.0}, {-1, -1}, false, -2},
    {"-1.5 rounds away from zero", {-1.5}, {0}, true, -2},
    {"1.5 rounds away from zero", {1.5}, {0}, true, 2},
    {"0.49 rounds to 0", {0.49}, {0}, true, 0},
    {"-0.49 rounds to 0", {-0.49}, {0}, true, 0},
    {"two quarters make a half, rounded up", {0.25, 0.25}, {0, 0}, true, 1},
    {"partials win over formal charges even when they cancel", {0.5, -0.5}, {2, 0}, true, 0},
    {"NaN beside a real partial charge", {NaN, -1.2}, {0, 0}, true, -1},
    {"a huge sum saturates", {1e300, 1e300}, {0, 0}, true, std::numeric_limits<int>::max()},
    {"infinities that cancel give NaN: 0",
     {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
     {0, 0},
     true,
     0},
};

// Sets both kinds of charge by hand and runs no assignment pass, so the queries are tested on
// exactly the values of the row. The empty row skips the loop and checks a molecule without atoms.
TEST(QZFormalCharges, PartialAndNetCharges) {
  for (const NetChargeRow& row : NetChargeRows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    for (size_t i = 0; i < row.partialCharges.size(); ++i) {
      QZAtomBase* atom = mol.NewAtom(6);
      atom->SetPartialCharge(row.partialCharges[i]);
      atom->SetFormalCharge(row.formalCharges.at(i));
    }
    EXPECT_EQ(QZChem::QZHasPartialCharges(mol), row.hasPartialCharges);
    EXPECT_EQ(QZChem::QZGetNetCharge(mol), row.netCharge);
  }
}

}  // namespace

}  // namespace qzformalcharges_test
