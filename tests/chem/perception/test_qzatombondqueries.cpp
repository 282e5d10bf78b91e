// The atom bond-order queries on small functional groups: counts and yes/no answers as one table,
// and the neighbour and bond lookups with their bond-order rule and their null answers.
#include "chem/perception/qzatombondqueries.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"          // for QZChem::QZGraphMolecule
#include "tests/chem/model/qzatomspectesting.h"  // for QZMolTesting::AddAtomsAndBonds, AtomSpec

namespace qzatombondqueries_test {

namespace {

using QZChem::QZAtomBase;
using QZMolTesting::AtomSpec;
using QZMolTesting::BondSpec;

// Bond ends are positions in the atoms list of the same group, followed by the bond order.
// Inserting an atom therefore shifts the bonds and the probe of each table row that uses the
// group.
struct Group {
  std::vector<AtomSpec> atoms;
  std::vector<BondSpec> bonds;
};

// Heavy atoms only; hydrogens are implicit counts, as after reading most formats.
const Group Acetate{{{6, 0, 0, 3}, {6}, {8}, {8, -1}}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}};
const Group MethylAcetate{{{6, 0, 0, 3}, {6}, {8}, {8}, {6, 0, 0, 3}},
                          {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}, {3, 4, 1}}};
const Group Acetone{{{6, 0, 0, 3}, {6}, {8}, {6, 0, 0, 3}}, {{0, 1, 1}, {1, 2, 2}, {1, 3, 1}}};
const Group Methanimine{{{6, 0, 0, 2}, {7, 0, 0, 1}}, {{0, 1, 2}}};
const Group Acetonitrile{{{6, 0, 0, 3}, {6}, {7}}, {{0, 1, 1}, {1, 2, 3}}};
// The oxygen's hydrogen is only an implicit count, so it has one explicit bond. The row expecting
// 0 terminal oxygens holds only if implicit hydrogens count towards the degree.
const Group Methanol{{{6, 0, 0, 3}, {8, 0, 0, 1}}, {{0, 1, 1}}};
// The bonds are listed from the carbon, the one to atom 0 first. The neighbour lookup test relies
// on this order, as both bonds are double.
const Group CarbonDioxide{{{8}, {6}, {8}}, {{1, 0, 2}, {1, 2, 2}}};
// With no bond at all, only the four implicit hydrogens can make hasSingleOrImplicitH true.
const Group Methane{{{6, 0, 0, 4}}, {}};
const Group Ethene{{{6, 0, 0, 2}, {6, 0, 0, 2}}, {{0, 1, 2}}};

struct CountRow {
  const char* name;
  // A reference, so several rows can probe different atoms of one group without copying it.
  const Group& group;
  uint32_t probe;  // row of the atom asked about
  // Terminal oxygens count whatever their bond order: the carboxylate carbon has one C=O and one
  // C-O, giving 1 double bond to oxygen but 2 terminal oxygens.
  uint32_t doubleBonds, doubleBondsToOxygen, terminalOxygens;
  // hasMultiple covers orders 2 and 3, while hasDouble means exactly 2, so the nitrile rows expect
  // false for hasDouble and true for hasMultiple.
  bool hasDouble, hasDoubleToOxygen, hasMultiple, hasTriple, hasSingleOrImplicitH;
};

// Values are matched to the fields by position. Two flags swapped within a row would still
// compile, so change the field order and the rows together.
const CountRow CountRows[] = {
    {"carboxylate carbon: two terminal oxygens", Acetate, 1, 1, 1, 2, true, true, true, false,
     true},
    {"ester carbon: the ether oxygen is not terminal", MethylAcetate, 1, 1, 1, 1, true, true, true,
     false, true},
    {"carbonyl oxygen without hydrogens", Acetone, 2, 1, 0, 0, true, false, true, false, false},
    {"imine nitrogen: one implicit H and only a double bond", Methanimine, 1, 1, 0, 0, true, false,
     true, false, true},
    {"imine carbon: implicit hydrogens, double bond to N", Methanimine, 0, 1, 0, 0, true, false,
     true, false, true},
    {"nitrile carbon", Acetonitrile, 1, 0, 0, 0, false, false, true, true, true},
    {"nitrile nitrogen: only a triple bond", Acetonitrile, 2, 0, 0, 0, false, false, true, true,
     false},
    {"methanol carbon: hydroxyl oxygen has degree 2", Methanol, 0, 0, 0, 0, false, false, false,
     false, true},
    {"carbon dioxide carbon", CarbonDioxide, 1, 2, 2, 2, true, true, true, false, false},
    {"atom without bonds", Methane, 0, 0, 0, 0, false, false, false, false, true},
    {"alkene carbon", Ethene, 0, 1, 0, 0, true, false, true, false, true},
};

TEST(QZAtomBondQueries, CountsAndTestsOnFunctionalGroups) {
  for (const CountRow& row : CountRows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    // The returned list is a temporary, but the atom belongs to mol, so the reference stays good
    // for the checks below.
    const QZAtomBase& atom =
        *QZMolTesting::AddAtomsAndBonds(mol, row.group.atoms, row.group.bonds).at(row.probe);
    EXPECT_EQ(QZChem::QZAtomCountDoubleBonds(atom), row.doubleBonds);
    EXPECT_EQ(QZChem::QZAtomCountDoubleBondsToOxygen(atom), row.doubleBondsToOxygen);
    EXPECT_EQ(QZChem::QZAtomCountTerminalOxygens(atom), row.terminalOxygens);
    EXPECT_EQ(QZChem::QZAtomHasDoubleBond(atom), row.hasDouble);
    EXPECT_EQ(QZChem::QZAtomHasDoubleBondToOxygen(atom), row.hasDoubleToOxygen);
    EXPECT_EQ(QZChem::QZAtomHasMultipleBond(atom), row.hasMultiple);
    EXPECT_EQ(QZChem::QZAtomHasTripleBond(atom), row.hasTriple);
    EXPECT_EQ(QZChem::QZAtomHasSingleBondOrImplicitH(atom), row.hasSingleOrImplicitH);
  }
}

TEST(QZAtomBondQueries, MultipleBondNeighboursAreTheFirstInBondOrder) {
  QZChem::QZGraphMolecule mol;
  const auto co2 = QZMolTesting::AddAtomsAndBonds(mol, CarbonDioxide.atoms, CarbonDioxide.bonds);
  EXPECT_EQ(QZChem::QZGetDoubleBondNbr(*co2[1]), co2[0]);
  EXPECT_EQ(QZChem::QZGetTripleBondNbr(*co2[1]), nullptr);

  // This adds a second, unconnected fragment to the same molecule. Indices into nitrile count from
  // the start of this fragment, not of the molecule.
  const auto nitrile = QZMolTesting::AddAtomsAndBonds(mol, Acetonitrile.atoms, Acetonitrile.bonds);
  EXPECT_EQ(QZChem::QZGetTripleBondNbr(*nitrile[1]), nitrile[2]);
  EXPECT_EQ(QZChem::QZGetDoubleBondNbr(*nitrile[1]), nullptr);
}

TEST(QZAtomBondQueries, FirstAndOtherNeighbours) {
  QZChem::QZGraphMolecule mol;
  const auto acetate = QZMolTesting::AddAtomsAndBonds(mol, Acetate.atoms, Acetate.bonds);
  const QZAtomBase& carbon = *acetate[1];
  // The carbon is the second atom of this bond, so the lookup must work from either end.
  EXPECT_EQ(QZChem::QZGetFirstBond(carbon), mol.GetBond(acetate[0], acetate[1]));
  EXPECT_EQ(QZChem::QZGetFirstNbrAtom(carbon), acetate[0]);
  // Excluding the first neighbour moves on to the next bond, {1, 2, 2}. Excluding a later
  // neighbour, or null, leaves the first as the answer.
  EXPECT_EQ(QZChem::QZGetOtherNbrAtom(carbon, acetate[0]), acetate[2]);
  EXPECT_EQ(QZChem::QZGetOtherNbrAtom(carbon, acetate[3]), acetate[0]);
  EXPECT_EQ(QZChem::QZGetOtherNbrAtom(carbon, nullptr), acetate[0]);

  // The methyl's only neighbour is the excluded one.
  EXPECT_EQ(QZChem::QZGetOtherNbrAtom(*acetate[0], acetate[1]), nullptr);
}

TEST(QZAtomBondQueries, DeletedBondsAreNotSeen) {
  QZChem::QZGraphMolecule mol;
  const auto acetate = QZMolTesting::AddAtomsAndBonds(mol, Acetate.atoms, Acetate.bonds);
  // Asserted because the checks below mean nothing if the bond is still there.
  ASSERT_TRUE(mol.DeleteBond(mol.GetBond(acetate[1], acetate[2])));
  EXPECT_EQ(QZChem::QZAtomCountDoubleBonds(*acetate[1]), 0u);
  EXPECT_EQ(QZChem::QZGetDoubleBondNbr(*acetate[1]), nullptr);
  // The oxygen atom itself remains in the molecule but is no longer a neighbour, so the count
  // drops from 2 to 1.
  EXPECT_EQ(QZChem::QZAtomCountTerminalOxygens(*acetate[1]), 1u);
}

TEST(QZAtomBondQueries, AtomWithoutBondsGivesNull) {
  QZChem::QZGraphMolecule mol;
  const QZAtomBase& atom = *mol.NewAtom(6);
  EXPECT_EQ(QZChem::QZGetFirstBond(atom), nullptr);
  EXPECT_EQ(QZChem::QZGetFirstNbrAtom(atom), nullptr);
  EXPECT_EQ(QZChem::QZGetOtherNbrAtom(atom, nullptr), nullptr);
  EXPECT_EQ(QZChem::QZGetDoubleBondNbr(atom), nullptr);
  EXPECT_EQ(QZChem::QZGetTripleBondNbr(atom), nullptr);
  // Unlike the methane group, this carbon was never given an implicit hydrogen count, so neither
  // half of the condition holds.
  EXPECT_FALSE(QZChem::QZAtomHasSingleBondOrImplicitH(atom));
}

}  // namespace

}  // namespace qzatombondqueries_test
