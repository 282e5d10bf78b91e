// The element rules of PDB atom lines: the atom name's layout by residue, the element columns and
// the residues whose element columns are ignored, and deuterium.
#include "chem/formats/pdb/qzpdbelement.h"

#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/formats/pdb/qzpdbcolumns.h"          // for QZChem::QZPDBLine
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "tests/chem/formats/pdb/qzpdbtesting.h"    // for QZPDBTesting::AtomLine

namespace qzpdbelement_test {

namespace {

// Feeds single atom lines to QZAssignPDBElement and checks the element and isotope it leaves on
// the atom. Each table row holds a whole line built by AtomLine, which the loop cuts to 80 columns
// and applies to a new atom. The second test asks the residue predicates directly, with names as
// they stand in their three columns.
struct ElementCase {
  const char* what;
  std::string line;
  uint32_t element;
  // Zero where no isotope is expected; D and T keep element 1 and differ only here, by 2 and 3.
  uint32_t mass;
};

TEST(PDBElement, NameAndColumnRules) {
  using QZPDBTesting::AtomLine;
  // Neighbouring rows mostly change one input: "ND  " gives 7 in ALA but 60 in LIG. In the shifted
  // row the symbol fills columns 78 and 79, so columns 77-78 alone would read as carbon, 6,
  // instead of 17.
  const ElementCase cases[] = {
      {"alpha carbon of ALA", AtomLine(1, " CA ", "ALA"), 6, 0},
      {"calcium ion", AtomLine(1, "CA  ", " CA"), 20, 0},
      {"ND spells neodymium in an amino acid", AtomLine(1, "ND  ", "ALA"), 7, 0},
      {"ND outside the amino acids", AtomLine(1, "ND  ", "LIG"), 60, 0},
      {"D and a digit is deuterium", AtomLine(1, "D1  ", "LIG"), 1, 2},
      {"T and a digit is tritium", AtomLine(1, " T1 ", "LIG"), 1, 3},
      {"HG of a ligand is mercury", AtomLine(1, "HG  ", "LIG"), 80, 0},
      {"HG of an amino acid is hydrogen", AtomLine(1, "HG  ", "SER"), 1, 0},
      {"element column ignored for ALA", AtomLine(1, " CA ", "ALA", " N"), 6, 0},
      {"element column decides elsewhere", AtomLine(1, " CA ", "LIG", " N"), 7, 0},
      {"element X", AtomLine(1, " CA ", "LIG", " X"), 0, 0},
      {"element X ignored for ALA", AtomLine(1, " CA ", "ALA", " X"), 6, 0},
      {"77 characters ignore the columns", AtomLine(1, " CA ", "LIG", " N", 77), 6, 0},
      {"shifted CL symbol is ignored", AtomLine(1, "CL1 ", "LIG", " C", 78) + "L", 17, 0},
      {"digit first names", AtomLine(1, "1HB ", "LIG"), 1, 0},
      {"blank-column table", AtomLine(1, " FE ", "HEM"), 26, 0},
      {"special table", AtomLine(1, "CL1 ", "AIZ"), 17, 0},
      {"UNK name", AtomLine(1, " UNK", "LIG"), 0, 0},
  };
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.what);
    QZChem::QZGraphMolecule mol;
    QZChem::QZAtomBase* atom = mol.NewAtom(0u);
    // Shorter lines keep their length, which the 77-character row depends on.
    std::string line = c.line.substr(0, 80);
    QZChem::QZAssignPDBElement(QZChem::QZPDBLine(line), *atom);
    EXPECT_EQ(atom->GetAtomicNum(), c.element);
    EXPECT_EQ(atom->GetIsotope(), c.mass);
  }
}

TEST(PDBElement, ResidueSetsCompareAllThreeCharacters) {
  EXPECT_TRUE(QZChem::QZIsPDBAminoAcid("ALA"));
  EXPECT_FALSE(QZChem::QZIsPDBAminoAcid("AL"));
  EXPECT_TRUE(QZChem::QZIsPDBNucleotide(" DA"));
  // Blanks count: the same letters moved one column left are another name.
  EXPECT_FALSE(QZChem::QZIsPDBNucleotide("DA "));
  EXPECT_TRUE(QZChem::QZIgnorePDBElementColumn("HOH"));
  EXPECT_TRUE(QZChem::QZHasPDBColumn13Names("FAD"));
}

}  // namespace

}  // namespace qzpdbelement_test
