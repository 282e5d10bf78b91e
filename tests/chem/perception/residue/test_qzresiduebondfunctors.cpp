// Peptide bonds and disulfide bridges from residue records and atom names: both bond directions,
// residues that are not amino acids, other atom names and other residues.
#include "chem/perception/residue/qzresiduebondfunctors.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue

namespace qzresiduebondfunctors_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;

// A null residue skips QZSetAtomResidue, so the atom keeps its name but carries no residue record.
// That is how the tests below make the "(none)" and "without a residue record" cases.
QZAtomBase* AddResidueAtom(QZChem::QZMolBase& mol, uint32_t element, const char* name,
                           const char* residue, int number) {
  QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  if (residue) {
    QZChem::QZResidue record;
    record.Name = residue;
    record.ResidueNumber = number;
    QZChem::QZSetAtomResidue(*atom, record);
  }
  return atom;
}

// The C of the first residue bonded to the N of the second, begin atom first as given.
bool PeptideBond(const char* first, const char* second, bool carbonFirst) {
  // The molecule holds just these two atoms, with no carbonyl oxygen, so a true result has to come
  // from the atom names, the residue records and the bond itself.
  QZChem::QZGraphMolecule mol;
  QZAtomBase* carbon = AddResidueAtom(mol, 6, " C  ", first, 1);
  QZAtomBase* nitrogen = AddResidueAtom(mol, 7, " N  ", second, 2);
  const QZBondBase* bond =
      carbonFirst ? mol.NewBond(carbon, nitrogen, 1) : mol.NewBond(nitrogen, carbon, 1);
  return QZChem::QZIsAmideBond()(*bond);
}

TEST(QZIsAmideBond, PeptideBondsBetweenAminoAcidsOnly) {
  struct Row {
    const char* first;
    const char* second;
    bool expected;
  };
  // Every row uses the right elements and backbone names, so a false row is turned down by its
  // residue alone: UNK, ACE and NME are not amino acids, and nullptr means no record at all.
  const Row rows[] = {
      {"ALA", "GLY", true}, {"GLY", "ALA", true}, {"ALA", "UNK", false},
      {"ACE", "ALA", false}, {"ALA", "NME", false}, {nullptr, "ALA", false},
  };
  for (const Row& row : rows) {
    for (bool carbonFirst : {true, false}) {
      SCOPED_TRACE(testing::Message() << (row.first ? row.first : "(none)") << "-" << row.second
                                      << (carbonFirst ? " C to N" : " N to C"));
      EXPECT_EQ(PeptideBond(row.first, row.second, carbonFirst), row.expected);
    }
  }
}

TEST(QZIsAmideBond, NeedsTheBackboneNames) {
  QZChem::QZGraphMolecule mol;
  QZAtomBase* carbon = AddResidueAtom(mol, 6, " CA ", "ALA", 1);
  QZAtomBase* nitrogen = AddResidueAtom(mol, 7, " N  ", "GLY", 2);
  // The true given here is read back through GetOption on the copy below, which shows that
  // CreateCopy carries the option over. The caller owns the copy, hence the unique_ptr.
  const QZChem::QZIsAmideBond amide(true);
  // Both residues are amino acids and the nitrogen is named " N  ", so " CA " in place of " C  "
  // is what makes this false.
  EXPECT_FALSE(amide(*mol.NewBond(carbon, nitrogen, 1)));
  const std::unique_ptr<QZChem::QZIsAmideBond> copy(amide.CreateCopy());
  EXPECT_TRUE(copy->GetOption());
}

TEST(QZIsDisulfideBridgeBond, CysteineGammaSulfursOnly) {
  struct Row {
    const char* name;
    const char* firstName;
    const char* firstResidue;
    bool expected;
  };
  const Row rows[] = {
      {"two CYS SG", " SG ", "CYS", true},
      {"named SD", " SD ", "CYS", false},
      {"in a MET residue", " SG ", "MET", false},
      {"without a residue record", " SG ", nullptr, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZChem::QZGraphMolecule mol;
    // The second atom is a CYS SG in every row, so a false result is due to the first atom.
    QZAtomBase* first = AddResidueAtom(mol, 16, row.firstName, row.firstResidue, 3);
    QZAtomBase* second = AddResidueAtom(mol, 16, " SG ", "CYS", 40);
    EXPECT_EQ(QZChem::QZIsDisulfideBridgeBond()(*mol.NewBond(first, second, 1)), row.expected);
    // The ends are swapped here, so a functor that tested just the begin atom or just the end atom
    // would fail one of the two checks in the false rows.
    EXPECT_EQ(QZChem::QZIsDisulfideBridgeBond()(*mol.NewBond(second, first, 1)), row.expected);
  }
}

}  // namespace

}  // namespace qzresiduebondfunctors_test
