// Charges and hydrogens of molecules written as PDB and read back with the default flavor, which
// perceives the hydrogens and charges of every residue that the file leaves to it: the writer
// states what the reader needs (an atom without bonds keeps its hydrogens as atoms, a drawn
// molecule lists every bond) or refuses the molecule. The fixture's molecules were embedded in 3D
// by RDKit, their fragments set apart, and their hydrogens then removed.
#include <gtest/gtest.h>

#include <map>        // for std::map
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMolecule
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzmol.h"                       // for QZChem::QZMol
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZSetAtomResidue
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/pdb/qzpdbtesting.h"    // for QZPDBTesting::AtomLine, Read
#include "tests/chem/formats/qzheavyatoms.h"        // for QZHeavyAtoms::HeavyAtoms

namespace qzpdbwrittencharges_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZMol;
using QZChem::QZMolBase;
using QZSystem::QZIterHandle;

// The hydrogen atoms each fixture molecule is written with, by title.
const std::map<std::string, unsigned> kHydrogenAtoms = {
    // A lone N or B that the records do not name reads back as ammonium or bare boron.
    {"ammonia", 3},
    {"borane", 3},
    {"ethane and ammonia", 3},
    // Once ammonia has hydrogen atoms and no carbon lacks any, water's are not counted again.
    {"water and ammonia", 5},
    // Counts that a lone atom reads back with stay counts.
    {"water", 0},
    {"methane", 0},
    // Residue perception finds amino acids, which a reader would give the charges of neutral
    // pH (a zwitterion) unless the records name every atom.
    {"glycine", 0},
    {"alanylglycine", 0},
};

TEST(PDBWrittenCharges, DrawnMoleculesReadBackWithTheirChargesAndHydrogens) {
  QZChem::qzmolistream in;
  const std::string path =
      std::string(QZ_TEST_DATA_DIR) + "/chem/formats/pdb/drawn_without_hydrogens.sdf";
  ASSERT_TRUE(in.open(path.c_str()));
  size_t count = 0;
  QZMol original;
  while (QZChem::QZReadMolecule(in, original)) {
    ++count;
    const std::string title = static_cast<const QZMolBase&>(original).GetTitle();
    SCOPED_TRACE(title);
    ASSERT_EQ(static_cast<const QZMolBase&>(original).GetDimension(), 3u);
    QZMol written(original);
    const std::string text = QZPDBTesting::WriteDefault(written);
    ASSERT_NE(text, "");
    QZChem::qzmolistream back;
    ASSERT_TRUE(back.SetFormat(QZChem::QZFormat::PDB));
    ASSERT_TRUE(back.openstring(text));
    QZMol read;
    ASSERT_TRUE(QZChem::QZReadMolecule(back, read)) << text;
    EXPECT_EQ(QZHeavyAtoms::HeavyAtoms(read), QZHeavyAtoms::HeavyAtoms(original)) << text;
    EXPECT_EQ(QZHeavyAtoms::HydrogenAtoms(read), kHydrogenAtoms.at(title)) << text;
  }
  EXPECT_EQ(count, kHydrogenAtoms.size());
}

// A hydrogen without bonds in a residue whose other atoms have only hydrogen counts: no CONECT
// record names that residue, so a reader takes the hydrogen for a proton. The molecule is
// refused, not written as one that reads back charged.
TEST(PDBWrittenCharges, BareHydrogenBesideAtomsWithCountsOnlyIsRefused) {
  const std::string text = QZPDBTesting::AtomLine(1, " C1 ", "LIG", " C", 80, ' ', 1, true) +
                           "\n" + QZPDBTesting::AtomLine(5, " H1 ", "LIG", " H", 80, ' ', 1, true) +
                           "\nEND\n";
  QZMol mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  for (QZIterHandle<QZAtomBase> atom(static_cast<QZMolBase&>(mol).GetAtoms()); atom; ++atom) {
    if (atom->IsCarbon()) atom->SetImplicitHCount(4);
  }
  EXPECT_EQ(QZPDBTesting::WriteDefault(mol), "");
}

// Atoms of files read without their bonds and hydrogens (flavor 0), then written: CONECT records
// without partners keep close atoms apart as they were read, but draw no residue, so a bare
// nitrogen reads back as ammonium and a bare sodium or chlorine as an ion, and the molecule is
// refused; a bare water oxygen is written.
TEST(PDBWrittenCharges, BareNitrogenOrIonThatNoBondJoinsIsRefused) {
  struct Row {
    const char* name;
    std::string text;
    bool written;
  };
  const Row rows[] = {
      {"amino acid nitrogen alone", QZPDBTesting::AtomLine(1, " N  ", "SER", " N"), false},
      {"ammonium without charge", QZPDBTesting::AtomLine(1, " N  ", "NH4", " N", 80, ' ', 1, true),
       false},
      // AtomLine puts atom n at x = n A.
      {"nitrogen among atoms at one point",
       QZPDBTesting::AtomLine(1, " N  ", "LIG", " N", 80, ' ', 1, true) + "\n" +
           QZPDBTesting::AtomLine(1, " C  ", "LIG", " C", 80, ' ', 1, true),
       false},
      {"nitrogen beside its residue",
       QZPDBTesting::AtomLine(1, " N  ", "SER", " N") + "\n" +
           QZPDBTesting::AtomLine(2, " CA ", "SER", " C"),
       false},
      {"nitrogen beside a ligand carbon",
       QZPDBTesting::AtomLine(1, " C6 ", "LIG", " C", 80, ' ', 1, true) + "\n" +
           QZPDBTesting::AtomLine(2, " N6 ", "LIG", " N", 80, ' ', 1, true),
       false},
      {"sodium beside chlorine",
       QZPDBTesting::AtomLine(1, "NA  ", "LIG", "NA", 80, ' ', 1, true) + "\n" +
           QZPDBTesting::AtomLine(2, "CL  ", "LIG", "CL", 80, ' ', 1, true),
       false},
      {"water", QZPDBTesting::AtomLine(1, " O  ", "HOH", " O", 80, ' ', 1, true), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QZMol mol;
    ASSERT_TRUE(QZPDBTesting::Read(mol, row.text + "\nEND\n", 0));
    const std::string written = QZPDBTesting::WriteDefault(mol);
    EXPECT_EQ(!written.empty(), row.written) << written;
  }
}

// A hydrogen with the residue record that atoms without one are written with, beside a bonded
// pair that has none: the writer closes the chain after the hydrogen, so a reader numbers the
// pair's fragment on from the hydrogen's, no CONECT record draws the hydrogen's residue, and the
// molecule is refused as well.
TEST(PDBWrittenCharges, BareHydrogenInAnotherFragmentThanTheAtomsOfItsNameIsRefused) {
  QZMol mol;
  QZMolBase& written = mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(written, "CO", false, false));
  const double coords[][3] = {{0.0, 0.0, 0.0}, {1.4, 0.0, 0.2}, {20.0, 0.0, 0.0}};
  QZAtomBase* hydrogen = written.NewAtom(1);
  QZChem::QZSetAtomResidue(*hydrogen, QZChem::QZResidue());
  for (QZIterHandle<QZAtomBase> atom(written.GetAtoms()); atom; ++atom) {
    written.SetCoords(*atom, coords[atom->GetIdx()]);
  }
  written.SetDimension(3);
  EXPECT_EQ(QZPDBTesting::WriteDefault(mol), "");
}

// Methanesulfonate whose carbon has no residue record, as a molecule from a file with a damaged
// residue column: its S=O orders are still its chemistry, listed as repeated CONECT partners, so
// the sulfur does not read back as a sulfonium of three single bonds.
TEST(PDBWrittenCharges, AtomWithoutResidueRecordKeepsTheBondOrdersListed) {
  QZMol original;
  QZMolBase& mol = original;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "[O-]S(=O)(=O)C", false, false));
  const double coords[][3] = {
      {1.45, 0.0, 0.2}, {0.0, 0.0, 0.0}, {-0.5, 1.3, 0.3}, {-0.5, -1.3, 0.3}, {0.0, 0.0, -1.8}};
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    mol.SetCoords(*atom, coords[atom->GetIdx()]);
    if (!atom->IsCarbon()) QZChem::QZSetAtomResidue(**atom, QZChem::QZResidue());
  }
  mol.SetDimension(3);
  QZMol written(original);
  const std::string text = QZPDBTesting::WriteDefault(written);
  ASSERT_NE(text, "");
  const size_t sulfur = text.find(" S   UNL");
  ASSERT_NE(sulfur, std::string::npos) << text;
  const std::string serial = text.substr(sulfur - 6, 5);
  // The sulfur's CONECT entries: each S=O twice, the S-O and S-C once.
  size_t entries = 0;
  for (size_t at = text.find("CONECT" + serial); at != std::string::npos;
       at = text.find("CONECT" + serial, at + 1)) {
    entries += (text.find('\n', at) - at - 11) / 5;
  }
  EXPECT_EQ(entries, 6u) << text;
  QZChem::qzmolistream back;
  ASSERT_TRUE(back.SetFormat(QZChem::QZFormat::PDB));
  ASSERT_TRUE(back.openstring(text));
  QZMol read;
  ASSERT_TRUE(QZChem::QZReadMolecule(back, read)) << text;
  EXPECT_EQ(QZHeavyAtoms::HeavyAtoms(read), QZHeavyAtoms::HeavyAtoms(original)) << text;
}

}  // namespace

}  // namespace qzpdbwrittencharges_test
