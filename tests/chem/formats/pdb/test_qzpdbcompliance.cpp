// Residue names and chain IDs too long for the PDB columns: refused, or renamed consistently.
#include "chem/formats/pdb/qzpdbcompliance.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"      // for QZChem::QZOFlavor::PDB
#include "chem/formats/qzmolannotations.h"      // for QZChem::QZSetCIFBlockText, QZGetCIFBlockText
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"    // for QZErrorTesting::RecordingHandler

namespace qzpdbcompliance_test {

namespace {

// Each test builds a molecule one atom at a time through AddResidueAtom, passes it to
// QZMakePDBCompliant, which edits the residues in place, and reads the result back with Names in
// atom order. The return value tells whether the molecule can be written. With kRename long names
// are replaced by short ones not yet taken; with flavor 0 the first long one refuses the molecule.
// The last two tests follow the stored CIF text through the same call.
constexpr uint32_t kRename = QZChem::QZOFlavor::PDB::RenameNonCompliant;

// Gives every atom a residue record of its own, so two atoms with equal names test that equal long
// names get equal replacements.
void AddResidueAtom(QZChem::QZMolBase& mol, const std::string& name, const std::string& chain) {
  QZChem::QZAtomBase* atom = mol.NewAtom(6u);
  QZChem::QZResidue residue;
  residue.Name = name;
  residue.ChainId = chain;
  QZChem::QZSetAtomResidue(*atom, residue);
}

// The expected lists rely on the atoms coming back in the order they were added; chains selects
// chain IDs instead of residue names.
std::vector<std::string> Names(const QZChem::QZMolBase& mol, bool chains) {
  std::vector<std::string> names;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(**atom);
    names.push_back(chains ? residue.ChainId : residue.Name);
  }
  return names;
}

TEST(PDBCompliance, LongNamesShareFirstThreeCharactersThenGetNumbers) {
  QZChem::QZGraphMolecule mol;
  // The short name " 01" is taken from the start, so numbering has to skip it: LIGAND becomes LIG,
  // LIGBIG finds LIG taken and gets " 02", the second LIGAND reuses LIG, and LIGCAT gets " 03".
  AddResidueAtom(mol, " 01", "A");
  AddResidueAtom(mol, "LIGAND", "A");
  AddResidueAtom(mol, "LIGBIG", "A");
  AddResidueAtom(mol, "LIGAND", "A");
  AddResidueAtom(mol, "LIGCAT", "A");
  ASSERT_TRUE(QZChem::QZMakePDBCompliant(mol, kRename));
  EXPECT_EQ(Names(mol, false), (std::vector<std::string>{" 01", "LIG", " 02", "LIG", " 03"}));
}

TEST(PDBCompliance, LongChainsTakeTheNextFreeLetters) {
  QZChem::QZGraphMolecule mol;
  AddResidueAtom(mol, "ALA", "A");
  AddResidueAtom(mol, "ALA", "B");
  // A and B are in use, so AA becomes C and BB becomes D; the later AA must return to C rather
  // than take E.
  AddResidueAtom(mol, "ALA", "AA");
  AddResidueAtom(mol, "ALA", "BB");
  AddResidueAtom(mol, "ALA", "AA");
  ASSERT_TRUE(QZChem::QZMakePDBCompliant(mol, kRename));
  EXPECT_EQ(Names(mol, true), (std::vector<std::string>{"A", "B", "C", "D", "C"}));
}

TEST(PDBCompliance, TheHundredthNumberedNameRefusesTheMolecule) {
  for (const int longNames : {99, 100}) {
    SCOPED_TRACE(longNames);
    QZChem::QZGraphMolecule mol;
    // A real XYZ occupies the three-character form, so every long name needs a number: 99 of them
    // use " 01" to " 99", and the hundredth has none left.
    AddResidueAtom(mol, "XYZ", "A");
    for (int i = 0; i < longNames; ++i) AddResidueAtom(mol, "XYZ" + std::to_string(i), "A");
    QZErrorTesting::RecordingHandler handler;
    // Declared after handler, so it is destroyed first and never outlasts the object it refers to.
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_EQ(QZChem::QZMakePDBCompliant(mol, kRename), longNames == 99);
    if (longNames == 99) {
      EXPECT_EQ(Names(mol, false).back(), " 99");
    }
  }
}

TEST(PDBCompliance, WithoutRenamingTheFirstOffenderRefuses) {
  QZChem::QZGraphMolecule mol;
  // The first atom breaks only the chain limit and the second only the residue name limit, so the
  // first message shows which was met first.
  AddResidueAtom(mol, "ALA", "AB");
  AddResidueAtom(mol, "LONGER", "A");
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_FALSE(QZChem::QZMakePDBCompliant(mol, 0));
  }
  ASSERT_FALSE(handler.Messages().empty());
  EXPECT_EQ(handler.Messages()[0].text, "Could not write PDB file for molecule with chain ID AB");
  // A refusal leaves the names as they were.
  EXPECT_EQ(Names(mol, true), (std::vector<std::string>{"AB", "A"}));
}

// The stored mmCIF metadata follows the renamed records: its components are those of the new
// residue names, and the polymer entity that gemmi names after its chain has the new chain name.
TEST(PDBCompliance, StoredMetadataFollowsTheNewNames) {
  QZChem::QZGraphMolecule mol;
  mol.SetTitle("x");
  AddResidueAtom(mol, "GLY", "LONGCHAIN");
  AddResidueAtom(mol, "ALA", "LONGCHAIN");
  AddResidueAtom(mol, "HOHOH", "W");
  QZChem::QZSetCIFBlockText(mol,
                            "data_x\n_entry.id x\nloop_\n_chem_comp.id\n_chem_comp.type\n"
                            "GLY 'L-peptide linking'\nALA 'L-peptide linking'\n"
                            "HOHOH non-polymer\n");
  ASSERT_TRUE(QZChem::QZMakePDBCompliant(mol, kRename));
  const std::string stored = QZChem::QZGetCIFBlockText(mol);
  // Neither old name may survive anywhere in the text, not just in the component table.
  EXPECT_EQ(stored.find("HOHOH"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("LONGCHAIN"), std::string::npos) << stored;
  // The leading line break and trailing blank match a whole name at the start of a row, not part
  // of a longer one.
  EXPECT_NE(stored.find("\nHOH "), std::string::npos) << stored;
  EXPECT_NE(stored.find("\nGLY "), std::string::npos) << stored;
  // The input has no _entity item, so this one comes from the update; LONGCHAIN became A because
  // only W was in use.
  EXPECT_NE(stored.find("\n_entity.id A\n"), std::string::npos) << stored;
}

TEST(PDBCompliance, NothingToRenameLeavesTheStoredMetadata) {
  QZChem::QZGraphMolecule mol;
  AddResidueAtom(mol, "GLY", "A");
  const std::string text = "data_x\n_chem_comp.id GLY\n";
  QZChem::QZSetCIFBlockText(mol, text);
  ASSERT_TRUE(QZChem::QZMakePDBCompliant(mol, kRename));
  // Compares the exact text, so even a rewrite with equal content but other spacing would fail.
  EXPECT_EQ(QZChem::QZGetCIFBlockText(mol), text);
}

}  // namespace

}  // namespace qzpdbcompliance_test
