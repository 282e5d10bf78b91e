// The atom order of PDB-like output: name comparison by atom code, by order string and generically,
// the steps of the atom ordering, and the stable reordering of a molecule.
#include "chem/perception/residue/qzresidueatomorder.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for int32_t, uint32_t, uint64_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "tests/chem/model/qzmoltesting.h"      // for QZMolTesting::Atoms

namespace qzresidueatomorder_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZResidue;

int Sign(int value) {
  return (value > 0) - (value < 0);
}

struct NameRow {
  const char* residue;
  const char* a;
  const char* b;
  int sign;
};

TEST(QZCompareAtomNamesInResidue, ResidueKindChoosesTheComparison) {
  const std::vector<NameRow> rows = {
      // Amino acids by atom code: backbone, side chain, hydrogens, then names without a code.
      {"ALA", " CA ", " CB ", -1},
      {"ALA", " N  ", " CA ", -1},
      {"GLY", " O  ", " C  ", 1},
      {"ALA", " CB ", " HB1", -1},
      {"ALA", "1HB ", " HB2", -1},  // the older hydrogen name has the code of " HB1"
      {"ALA", " CB ", " XYZ", -1},
      {"ALA", " XY1", " XY ", 0},  // neither has a code: the input order
      {"MSE", " CA ", " C  ", -1},  // a modified amino acid; generically it would be 1
      {"ALA", " CA ", " CA ", 0},
      // Unknown residues and generic ligands keep the input order.
      {"UNK", " CB ", " CA ", 0},
      {"UNL", " C2 ", " C1 ", 0},
      {"LIG", " C2 ", " C1 ", 0},
      {"MOL", " C2 ", " C1 ", 0},
      // Residues with an order string: the earlier entry first, both spellings of the sugar.
      {"  A", " P  ", " O5'", -1},
      {"  A", " O5'", " C5'", -1},
      {"  A", " C5'", " P  ", 1},
      {"  A", " C5*", " O5'", 1},
      {"  A", " P  ", " ZZ ", -1},
      {"  A", " ZZ1", " ZZ ", 0},  // neither in the string: the input order
      // Other residues keep the input order: the names say nothing of it, and a heterogen's
      // metal does not move before the atoms it binds.
      {"XYZ", "FE  ", " CHA", 0},
      {"XYZ", " C1 ", " C10", 0},
      {"XYZ", " C2 ", " O1 ", 0},
      {"HOH", " O  ", " H1 ", 0},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(std::string(row.residue) + " '" + row.a + "' '" + row.b + "'");
    EXPECT_EQ(Sign(QZChem::QZCompareAtomNamesInResidue(row.residue, row.a, row.b)), row.sign);
    EXPECT_EQ(Sign(QZChem::QZCompareAtomNamesInResidue(row.residue, row.b, row.a)), -row.sign);
  }
}

TEST(QZCompareAtomNamesInResidue, NamesArePaddedAndCutToFourColumns) {
  EXPECT_EQ(QZChem::QZCompareAtomNamesInResidue("XYZ", nullptr, "    "), 0);
  EXPECT_EQ(QZChem::QZCompareAtomNamesInResidue("XYZ", nullptr, ""), 0);
  EXPECT_EQ(QZChem::QZCompareAtomNamesInResidue("ALA", " CA XYZ", " CA "), 0);
  EXPECT_EQ(QZChem::QZCompareAtomNamesInResidue("XYZ", " C", " C  "), 0);
  EXPECT_LT(QZChem::QZCompareAtomNamesInResidue("ALA", " N", " CA "), 0);
  EXPECT_GT(QZChem::QZCompareAtomNamesInResidue("ALA", " CB", " CA"), 0);
}

QZResidue Residue(const char* name, int number, bool hetero = false, char altLoc = ' ') {
  QZResidue residue;
  residue.Name = name;
  residue.ResidueNumber = number;
  residue.HetAtom = hetero;
  residue.AlternateLocation = altLoc;
  return residue;
}

QZAtomBase* AddAtom(QZGraphMolecule& mol, uint32_t element, const char* name) {
  QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  return atom;
}

QZAtomBase* AddAtom(QZGraphMolecule& mol, uint32_t element, const char* name,
                    const QZResidue& residue) {
  QZAtomBase* atom = AddAtom(mol, element, name);
  QZChem::QZSetAtomResidue(*atom, residue);
  return atom;
}

// The atoms in molecule order after the reordering, as the pointers the test made.
std::vector<QZAtomBase*> Reordered(QZGraphMolecule& mol) {
  EXPECT_TRUE(QZChem::QZOrderAtomsByResidue(mol));
  return QZMolTesting::Atoms(mol);
}

TEST(QZOrderAtomsByResidue, CanonicalNamesOrderAKnownResidue) {
  QZGraphMolecule mol;
  QZAtomBase* cb = AddAtom(mol, 6, " CB ", Residue("ALA", 1));
  QZAtomBase* ca = AddAtom(mol, 6, " CA ", Residue("ALA", 1));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*ca, *cb));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*cb, *ca));
  EXPECT_EQ(Reordered(mol), (std::vector<QZAtomBase*>{ca, cb}));
}

TEST(QZOrderAtomsByResidue, AnUnknownResidueKeepsTheInputOrder) {
  QZGraphMolecule mol;
  QZAtomBase* cb = AddAtom(mol, 6, " CB ", Residue("UNK", 1));
  QZAtomBase* ca = AddAtom(mol, 6, " CA ", Residue("UNK", 1));
  QZAtomBase* n = AddAtom(mol, 7, " N  ", Residue("UNK", 1));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*ca, *cb));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*cb, *ca));
  EXPECT_EQ(Reordered(mol), (std::vector<QZAtomBase*>{cb, ca, n}));
}

TEST(QZOrderAtomsByResidue, ANucleotideFollowsItsOrderString) {
  QZGraphMolecule mol;
  QZAtomBase* unlisted = AddAtom(mol, 6, " CX ", Residue("  A", 1));
  QZAtomBase* c5 = AddAtom(mol, 6, " C5'", Residue("  A", 1));
  QZAtomBase* o5 = AddAtom(mol, 8, " O5*", Residue("  A", 1));
  QZAtomBase* p = AddAtom(mol, 15, " P  ", Residue("  A", 1));
  EXPECT_EQ(Reordered(mol), (std::vector<QZAtomBase*>{p, o5, c5, unlisted}));
}

TEST(QZAtomResidueOrderLess, StepsDecideInTheirOrder) {
  QZGraphMolecule mol;
  // Residue presence beats everything; without records heavy atoms precede hydrogens.
  QZAtomBase* bareHydrogen = AddAtom(mol, 1, " H  ");
  QZAtomBase* bareCarbon = AddAtom(mol, 6, " ZZ ");
  QZAtomBase* second = AddAtom(mol, 6, " N  ", Residue("ALA", 2));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*second, *bareCarbon));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*bareCarbon, *second));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*bareCarbon, *bareHydrogen));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*bareHydrogen, *bareCarbon));
  QZAtomBase* otherBareCarbon = AddAtom(mol, 6, " AA ");
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*otherBareCarbon, *bareCarbon));

  // The residue order beats the names.
  QZAtomBase* firstHydrogen = AddAtom(mol, 1, " HB3", Residue("ALA", 1));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*firstHydrogen, *second));
  // Within one residue (the hetero flag is not a residue key) standard atoms first.
  QZAtomBase* hetero = AddAtom(mol, 6, " N  ", Residue("ALA", 1, true));
  QZAtomBase* standard = AddAtom(mol, 6, " CB ", Residue("ALA", 1));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*standard, *hetero));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*hetero, *standard));
  // Hydrogens after heavy atoms, whatever the codes: " H  " has a code, " XX " none.
  QZAtomBase* hydrogen = AddAtom(mol, 1, " H  ", Residue("ALA", 1));
  QZAtomBase* uncoded = AddAtom(mol, 6, " XX ", Residue("ALA", 1));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*uncoded, *hydrogen));
  // Equal names: alternate locations as unsigned characters.
  QZAtomBase* altB = AddAtom(mol, 6, " CA ", Residue("ALA", 1, false, 'B'));
  QZAtomBase* altA = AddAtom(mol, 6, " CA ", Residue("ALA", 1, false, 'A'));
  QZAtomBase* altHigh = AddAtom(mol, 6, " CA ", Residue("ALA", 1, false, '\xe9'));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*altA, *altB));
  EXPECT_TRUE(QZChem::QZAtomResidueOrderLess(*altB, *altHigh));
  EXPECT_FALSE(QZChem::QZAtomResidueOrderLess(*altA, *altA));

  EXPECT_EQ(Reordered(mol),
            (std::vector<QZAtomBase*>{altA, altB, altHigh, standard, uncoded, hydrogen,
                                      firstHydrogen, hetero, second, bareCarbon, otherBareCarbon,
                                      bareHydrogen}));
}

// A shuffled alanine with hydrogens, a water and an unplaced atom, as a writer would meet them.
TEST(QZOrderAtomsByResidue, GroupsResiduesAndOrdersEachOne) {
  QZGraphMolecule mol;
  QZResidue water = Residue("HOH", 5, true);
  water.ChainId = "A";
  QZResidue alanine = Residue("ALA", 3);
  alanine.ChainId = "A";
  AddAtom(mol, 1, " H2 ", water);
  AddAtom(mol, 6, " C9 ");
  AddAtom(mol, 1, " HB1", alanine);
  AddAtom(mol, 8, " O  ", alanine);
  AddAtom(mol, 8, " O  ", water);
  AddAtom(mol, 6, " CB ", alanine);
  AddAtom(mol, 1, " HA ", alanine);
  AddAtom(mol, 7, " N  ", alanine);
  AddAtom(mol, 1, " H1 ", water);
  AddAtom(mol, 6, " C  ", alanine);
  AddAtom(mol, 6, " CA ", alanine);
  std::vector<std::string> names;
  for (const QZAtomBase* atom : Reordered(mol)) names.emplace_back(atom->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{" N  ", " CA ", " C  ", " O  ", " CB ", " HA ",
                                             " HB1", " O  ", " H2 ", " H1 ", " C9 "}));
}

// Atoms of residues that lie scattered over the molecule (two chains, het flags, alternate
// locations, hydrogens, names with and without codes, atoms without a residue), in a fixed
// shuffle: the reordering gives what one stable sort of them all by the order gives, with the
// fragment numbers all positive (they take part) and all 0 (they do not).
TEST(QZOrderAtomsByResidue, ScatteredResiduesComeOutAsOneStableSortOfAllAtoms) {
  const char* const names[] = {" N  ", " CA ", " C  ", " O  ", " CB ", " HA ", " XX ", " H  "};
  for (const int32_t fragmentBase : {1, 0}) {
    SCOPED_TRACE(fragmentBase);
    QZGraphMolecule mol;
    std::vector<QZAtomBase*> atoms;
    uint32_t state = 12345;
    for (int i = 0; i < 240; ++i) {
      state = state * 1103515245u + 12345u;
      const uint32_t pick = state >> 8;
      const char* name = names[pick % 8];
      const uint32_t element = name[1] == 'H' ? 1 : 6;
      if (pick % 23 == 0) {
        atoms.push_back(AddAtom(mol, element, name));
        continue;
      }
      QZResidue residue = Residue(pick % 5 == 0 ? "HOH" : "ALA", static_cast<int>(pick / 8 % 6),
                                  pick % 7 == 0, pick % 11 == 0 ? 'B' : ' ');
      residue.ChainId = pick / 48 % 2 ? "B" : "A";
      residue.FragmentNumber = fragmentBase * static_cast<int32_t>(1 + pick / 96 % 3);
      atoms.push_back(AddAtom(mol, element, name, residue));
    }
    std::vector<QZAtomBase*> expected = atoms;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QZAtomBase* a, const QZAtomBase* b) {
                       return QZChem::QZAtomResidueOrderLess(*a, *b);
                     });
    EXPECT_EQ(Reordered(mol), expected);
  }
}

// A structure read from a file comes in the order already: nothing in the molecule changes, so
// what was derived from it under its change stamp stays valid.
TEST(QZOrderAtomsByResidue, AtomsInOrderLeaveTheMoleculeUnchanged) {
  QZGraphMolecule mol;
  QZResidue alanine = Residue("ALA", 1);
  QZResidue water = Residue("HOH", 2, true);
  AddAtom(mol, 7, " N  ", alanine);
  AddAtom(mol, 6, " CA ", alanine);
  AddAtom(mol, 6, " CA ", Residue("ALA", 1, false, 'B'));
  AddAtom(mol, 1, " H  ", alanine);
  AddAtom(mol, 8, " O  ", water);
  AddAtom(mol, 6, " C9 ");
  const std::vector<QZAtomBase*> before = QZMolTesting::Atoms(mol);
  const uint64_t stamp = mol.GetChangeStamp();
  EXPECT_EQ(Reordered(mol), before);
  EXPECT_EQ(mol.GetChangeStamp(), stamp);
}

// Residues in order with atoms out of order inside one of them: only those atoms move.
TEST(QZOrderAtomsByResidue, ResiduesInOrderStillOrderTheirAtoms) {
  QZGraphMolecule mol;
  QZAtomBase* cb = AddAtom(mol, 6, " CB ", Residue("ALA", 1));
  QZAtomBase* ca = AddAtom(mol, 6, " CA ", Residue("ALA", 1));
  QZAtomBase* n = AddAtom(mol, 7, " N  ", Residue("GLY", 2));
  QZAtomBase* water = AddAtom(mol, 8, " O  ", Residue("HOH", 3, true));
  EXPECT_EQ(Reordered(mol), (std::vector<QZAtomBase*>{ca, cb, n, water}));
}

}  // namespace

}  // namespace qzresidueatomorder_test
