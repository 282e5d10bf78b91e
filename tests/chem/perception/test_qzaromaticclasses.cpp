// The ring-atom classes of the aromaticity models, one row per class where the probe is atom 0 of
// a small ring (with an optional substituent on it), and the electron table's corner entries.
#include "chem/perception/qzaromaticclasses.h"

#include <gtest/gtest.h>

#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "tests/chem/perception/qzperceptiontesting.h"  // for QZPerceptionTesting::Ring

namespace qzaromaticclasses_test {

namespace {

using QZPerceptionTesting::AtomSpec;
using QZPerceptionTesting::Ring;
using QZPerceptionTesting::Structure;

// The fields used in these specs are atomic number, charge and, in fourth place, implicit
// hydrogens; those left out at the end of a braced list are zero, so {7} is a neutral nitrogen
// without hydrogens.
const AtomSpec CH{6, 0, 0, 1};
const std::vector<uint32_t> FiveRing{1, 2, 1, 2, 1};      // atom 0 with two single ring bonds
const std::vector<uint32_t> SixRing{2, 1, 2, 1, 2, 1};    // atom 0 with a ring double bond
// Five atoms cannot alternate fully with a double bond at atom 0: the last two orders are both 1,
// so atom 4 sits between single bonds and Build makes it a CH2.
const std::vector<uint32_t> FiveRingDouble{2, 1, 2, 1, 1};  // atom 0 with a ring double bond

struct Row {
  const char* name;
  AtomSpec probe;
  std::vector<uint32_t> orders;  // ring bond orders from atom 0
  AtomSpec substituent;          // bonded to atom 0 unless its element is 0
  uint32_t substituentOrder;
  uint32_t expected;
};

// Only the other ring atoms get their hydrogens adjusted here. The probe is taken as the row gives
// it, so its hydrogen count must already suit its ring bonds, charge and substituent.
Structure Build(const Row& row) {
  std::vector<AtomSpec> atoms(row.orders.size(), CH);
  atoms[0] = row.probe;
  // Carbons with two single ring bonds carry two hydrogens, so only atom 0's neighbourhood varies.
  for (size_t i = 1; i < atoms.size(); ++i) {
    // orders[i] joins atom i to the next one and the last order closes the ring to atom 0.
    // Starting at 1 keeps i - 1 in range and leaves the probe alone.
    const uint32_t before = row.orders[i - 1];
    const uint32_t after = row.orders[i];
    if (before == 1 && after == 1) atoms[i].implicitHydrogens = 2;
  }
  Structure ring = Ring(atoms, row.orders);
  if (row.substituent.atomicNumber != 0) {
    // Appending after the ring atoms keeps the probe at index 0. The push must come before the
    // bond, whose far end is read from the new size: on a five-ring the substituent is atom 5.
    ring.atoms.push_back(row.substituent);
    ring.bonds.push_back({0, static_cast<uint32_t>(ring.atoms.size() - 1), row.substituentOrder});
  }
  return ring;
}

TEST(QZGetAromaticAtomClass, OneRowPerClass) {
  // Element 0 makes Build skip the substituent, so the order 0 given beside it is never read.
  const AtomSpec none{0};
  // Class 13 has two rows, because a nitrogen cation with N-H and one with a single-bonded O-
  // share it. The last four rows expect 0 although their probe is in a ring; the degree there
  // counts hydrogens: two ring bonds, one methyl and one hydrogen make 4.
  const Row rows[] = {
      {"benzene carbon", CH, SixRing, none, 0, 1},
      {"carbon with exocyclic C=C", {6}, FiveRing, {6, 0, 0, 2}, 2, 2},
      {"carbon with exocyclic C=O", {6}, FiveRing, {8}, 2, 3},
      {"carbanion, double and single ring bonds", {6, -1}, FiveRingDouble, none, 0, 4},
      {"cyclopentadienyl carbanion", {6, -1, 0, 1}, FiveRing, none, 0, 5},
      {"carbocation, double and single ring bonds", {6, 1}, FiveRingDouble, none, 0, 6},
      {"tropylium-like carbocation", {6, 1, 0, 1}, FiveRing, none, 0, 7},
      {"pyridine nitrogen", {7}, SixRing, none, 0, 8},
      {"pyrrole nitrogen", {7, 0, 0, 1}, FiveRing, none, 0, 9},
      {"pentavalent N-oxide", {7}, SixRing, {8}, 2, 10},
      {"cationic nitrogen with exocyclic N=O", {7, 1}, FiveRing, {8}, 2, 11},
      {"pyrrolide anion", {7, -1}, FiveRing, none, 0, 12},
      {"pyridinium", {7, 1, 0, 1}, SixRing, none, 0, 13},
      {"zwitterionic N-oxide", {7, 1}, SixRing, {8, -1}, 1, 13},
      {"furan oxygen", {8}, FiveRing, none, 0, 14},
      {"pyrylium oxygen", {8, 1}, SixRing, none, 0, 15},
      {"thiophene sulfur", {16}, FiveRing, none, 0, 16},
      {"thiopyrylium sulfur", {16, 1}, SixRing, none, 0, 17},
      {"thiophene S-oxide", {16}, FiveRing, {8}, 2, 18},
      {"phosphinine phosphorus", {15}, SixRing, none, 0, 19},
      {"phosphole phosphorus", {15, 0, 0, 1}, FiveRing, none, 0, 20},
      {"pentavalent phosphinine oxide", {15}, SixRing, {8}, 2, 21},
      {"cationic phosphorus with P=O", {15, 1}, FiveRing, {8}, 2, 22},
      {"phospholide anion", {15, -1}, FiveRing, none, 0, 23},
      {"phosphininium", {15, 1, 0, 1}, SixRing, none, 0, 24},
      {"selenophene selenium", {34}, FiveRing, none, 0, 26},
      {"selenopyrylium", {34, 1}, SixRing, none, 0, 27},
      {"tellurophene tellurium", {52}, FiveRing, none, 0, 28},
      {"telluropyrylium", {52, 1}, SixRing, none, 0, 29},
      {"arsole arsenic", {33, 0, 0, 1}, FiveRing, none, 0, 30},
      {"carbon of degree 4", {6, 0, 0, 1}, FiveRing, {6, 0, 0, 3}, 1, 0},
      {"saturated ring carbon", {6, 0, 0, 2}, FiveRing, none, 0, 0},
      {"charge +2", {7, 2}, FiveRing, none, 0, 0},
      {"boron", {5}, SixRing, none, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    const auto atoms = QZPerceptionTesting::AddStructure(mol, Build(row));
    EXPECT_EQ(QZChem::QZGetAromaticAtomClass(*atoms[0]), row.expected);
  }
}

TEST(QZGetAromaticAtomClass, AtomsOutsideRingsHaveClassZero) {
  QZChem::QZGraphMolecule mol;
  // Ethene: its carbons are unsaturated like those of benzene, so only the lack of a ring accounts
  // for class 0.
  const auto atoms = QZPerceptionTesting::AddStructure(mol, {{{6, 0, 0, 2}, {6, 0, 0, 2}},
                                                            {{0, 1, 2}}});
  EXPECT_EQ(QZChem::QZGetAromaticAtomClass(*atoms[0]), 0u);
}

TEST(QZGetAromaticElectrons, ModelsDifferWhereTheTableSays) {
  struct Row {
    uint32_t atomClass;
    uint8_t electrons[5];  // models 1 to 5
  };
  // Excluded is not the same as 0 electrons: a 0 lets the atom take part without adding to the
  // count. In 2-pyridone under model 1, the carbonyl carbon (class 3) gives 0, the N-H (class 9) 2
  // and four CH 1 each, which makes 6; model 4 excludes class 3 and so the whole ring.
  const uint8_t x = QZChem::QZAromaticExcluded;
  const Row rows[] = {
      {0, {x, x, x, x, x}},  {1, {1, 1, 1, 1, 1}},  {3, {0, 0, x, x, x}},
      {9, {2, 2, x, 2, x}},  {10, {1, 1, x, x, 1}}, {11, {1, 0, x, x, x}},
      {22, {1, 0, x, x, x}}, {25, {x, x, x, x, x}}, {28, {x, 2, x, x, x}},
      {29, {x, 1, x, x, x}}, {30, {2, 2, x, x, x}},
  };
  for (const Row& row : rows) {
    for (uint32_t model = 1; model <= 5; ++model) {
      SCOPED_TRACE(testing::Message() << "class " << row.atomClass << ", model " << model);
      EXPECT_EQ(QZChem::QZGetAromaticElectrons(model, row.atomClass), row.electrons[model - 1]);
    }
  }
  // Numbers outside the table answer excluded. Class 1 gives an electron in all five models, so in
  // the first two checks only the model number, just below and just above the range, can be the
  // cause; the third goes one past class 30.
  EXPECT_EQ(QZChem::QZGetAromaticElectrons(0, 1), x);
  EXPECT_EQ(QZChem::QZGetAromaticElectrons(6, 1), x);
  EXPECT_EQ(QZChem::QZGetAromaticElectrons(1, 31), x);
}

}  // namespace

}  // namespace qzaromaticclasses_test
