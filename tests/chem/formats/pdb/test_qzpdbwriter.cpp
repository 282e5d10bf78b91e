// The PDB writer's layouts: coordinate overflow, CONECT lists, their wrapping and the bonds the
// convention lists, serials of atoms whose records have none, TER, MODEL and END records, atoms without residue records, header records from stored PDB data or stored mmCIF
// text.
#include "chem/formats/pdb/qzpdbwriter.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::count_if
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"        // for QZChem::QZOFlavor::PDB
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZSetCIFBlockText, QZHasPDBData
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZResidue
#include "tests/chem/formats/pdb/qzpdbtesting.h"  // for QZPDBTesting::Write
#include "tests/foundation/qzerrortesting.h"      // for QZErrorTesting::RecordingHandler

namespace qzpdbwriter_test {

namespace {

namespace OFlavor = QZChem::QZOFlavor::PDB;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> LinesStarting(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : Lines(text)) {
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  }
  return lines;
}

QZChem::QZAtomBase* AddAtom(QZChem::QZMolBase& mol, int serial, int fragment = 1, int model = 0,
                            double x = 0.0) {
  QZChem::QZAtomBase* atom = mol.NewAtom(6u);
  const double xyz[3] = {x, 0.0, 0.0};
  mol.SetCoords(atom, xyz);
  QZChem::QZResidue residue;
  residue.Name = "LIG";
  residue.SerialNumber = serial;
  residue.FragmentNumber = fragment;
  residue.ModelNumber = model;
  residue.ChainId = "A";
  QZChem::QZSetAtomResidue(*atom, residue);
  return atom;
}

TEST(PDBWriter, CoordinatesThatDoNotFitKeepTheirColumnsAndWarn) {
  QZChem::QZGraphMolecule mol;
  AddAtom(mol, 1, 1, 0, 12345.678);
  AddAtom(mol, 2, 1, 0, -1234.5);
  QZChem::QZAtomBase* plain = mol.NewAtom(8u);  // without a residue record
  const double far[3] = {0.0, 123456.0, 0.0};
  mol.SetCoords(plain, far);
  QZErrorTesting::RecordingHandler handler;
  std::string text;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    text = QZPDBTesting::Write(mol, 0);
  }
  const std::vector<std::string> atoms = LinesStarting(text, "ATOM");
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_EQ(atoms[0].substr(30, 8), "9999.999");
  EXPECT_EQ(atoms[1].substr(30, 8), "-999.999");
  EXPECT_EQ(atoms[2].substr(38, 8), "9999.999");
  EXPECT_EQ(atoms[0].substr(54, 6), "  1.00");
  EXPECT_EQ(atoms[2].substr(54, 6), "  0.00");
  // One warning per coordinate; the bare atoms lack hydrogens, which is warned of apart.
  const std::vector<std::string> texts = handler.Texts();
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                          [](const std::string& text) {
                            return text.find("does not fit") != std::string::npos;
                          }),
            3);
  EXPECT_EQ(texts.size(), 4u);
}

TEST(PDBWriter, ConectListsWrapAfterFourAndRepeatBondOrders) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* centre = AddAtom(mol, 1);
  for (int serial = 2; serial <= 6; ++serial) mol.NewBond(centre, AddAtom(mol, serial), 1);
  const std::vector<std::string> single =
      LinesStarting(QZPDBTesting::Write(mol, OFlavor::CONECTAll), "CONECT");
  EXPECT_EQ(single, (std::vector<std::string>{"CONECT    1    2    3    4    5",
                                              "CONECT    1    6"}));

  QZChem::QZGraphMolecule pair;
  QZChem::QZAtomBase* a = AddAtom(pair, 1);
  pair.NewBond(a, AddAtom(pair, 2), 2);
  const std::vector<std::string> doubled = LinesStarting(
      QZPDBTesting::Write(pair, OFlavor::BondOrders | OFlavor::CONECTBothWays), "CONECT");
  EXPECT_EQ(doubled, (std::vector<std::string>{"CONECT    1    2    2", "CONECT    2    1    1"}));
}

TEST(PDBWriter, TerModelAndEndRecords) {
  QZChem::QZGraphMolecule mol;
  AddAtom(mol, 1, 1, 1);
  AddAtom(mol, 2, 2, 1);
  AddAtom(mol, 3, 2, 2);
  const std::vector<std::string> lines = Lines(QZPDBTesting::Write(mol, 0));
  std::vector<std::string> records;
  for (const std::string& line : lines) records.push_back(line.substr(0, 6));
  EXPECT_EQ(records, (std::vector<std::string>{"MODEL ", "ATOM  ", "TER   ", "ATOM  ", "ENDMDL",
                                               "MODEL ", "ATOM  ", "TER   ", "ENDMDL", "MASTER",
                                               "END"}));

  const std::vector<std::string> ter = Lines(QZPDBTesting::Write(mol, OFlavor::TERNotEND));
  EXPECT_EQ(ter[ter.size() - 2], "TER");
  EXPECT_EQ(ter.back().substr(0, 6), "MASTER");
  // The TER count of the MASTER record (columns 56-60) includes the closing TER.
  EXPECT_EQ(ter.back().substr(55, 5), "    3");
}

TEST(PDBWriter, AtomsWithoutResiduesNumberAfterTheOthersAndCloseTheChain) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* first = AddAtom(mol, 7);
  QZChem::QZAtomBase* plain = mol.NewAtom(8u);
  mol.NewBond(first, plain, 1);
  const std::string text = QZPDBTesting::Write(mol, OFlavor::CONECTAll);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(0, 6), "TER   ");
  EXPECT_EQ(lines[2],
            "ATOM      8  O   UNL     1       0.000   0.000   0.000  0.00  0.00 ");
  EXPECT_EQ(LinesStarting(text, "CONECT"), (std::vector<std::string>{"CONECT    7    8"}));
}

// Tabs in the name, residue, chain, alternate location and insertion code: a reader expands a tab
// to the next column stop, which would move the coordinates, so every control byte of a column
// is written as a blank and the atom line keeps its columns.
TEST(PDBWriter, ControlBytesInTextColumnsAreWrittenAsBlanks) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* atom = AddAtom(mol, 1, 1, 0, 12.5);
  atom->SetName("\tC\t");
  QZChem::QZResidue residue = QZChem::QZGetAtomResidue(*atom);
  residue.Name = "\tL\x7F";
  residue.ChainId = "\t";
  residue.AlternateLocation = '\t';
  residue.InsertCode = '\r';
  QZChem::QZSetAtomResidue(*atom, residue);
  const std::string text = QZPDBTesting::Write(mol, 0);
  SCOPED_TRACE(text);
  const std::vector<std::string> atoms = LinesStarting(text, "ATOM");
  ASSERT_EQ(atoms.size(), 1u);
  EXPECT_EQ(atoms[0].substr(0, 38), "ATOM      1  C    L      1      12.500");
}

QZChem::QZAtomBase* AddNamed(QZChem::QZMolBase& mol, uint32_t element, const char* name,
                             const char* residueName, int number, int serial) {
  QZChem::QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  const double xyz[3] = {1.0 * mol.NumAtoms(), 0.0, 0.0};
  mol.SetCoords(atom, xyz);
  QZChem::QZResidue residue;
  residue.Name = residueName;
  residue.ResidueNumber = number;
  residue.SerialNumber = serial;
  residue.ChainId = "A";
  QZChem::QZSetAtomResidue(*atom, residue);
  return atom;
}

// Between standard residues, CONECT records list the links that are no backbone bond: a
// disulfide, not the peptide bond nor a bond inside a residue.
TEST(PDBWriter, ConectListsDisulfidesButNotTheBackbone) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* c = AddNamed(mol, 6, " C  ", "CYS", 1, 1);
  QZChem::QZAtomBase* sg1 = AddNamed(mol, 16, " SG ", "CYS", 1, 2);
  QZChem::QZAtomBase* n = AddNamed(mol, 7, " N  ", "CYS", 2, 3);
  QZChem::QZAtomBase* sg2 = AddNamed(mol, 16, " SG ", "CYS", 2, 4);
  mol.NewBond(c, sg1, 1);
  mol.NewBond(c, n, 1);
  mol.NewBond(n, sg2, 1);
  mol.NewBond(sg1, sg2, 1);
  // Every bond at a distance that gives it back, so that only the convention decides.
  const double places[4][3] = {{0, 0, 0}, {0, 1.5, 0}, {1.33, 0, 0}, {1.33, 1.5, 0}};
  QZChem::QZAtomBase* const atoms[4] = {c, sg1, n, sg2};
  for (int i = 0; i < 4; ++i) mol.SetCoords(atoms[i], places[i]);
  EXPECT_EQ(LinesStarting(QZPDBTesting::Write(mol, OFlavor::CONECTHetero), "CONECT"),
            (std::vector<std::string>{"CONECT    2    4"}));
}

// A component's atoms carry no serials: they are numbered as written, and its bonds, which no
// residue name tells a reader, are all listed, its metal's among them.
TEST(PDBWriter, AtomsWithoutSerialsAreNumberedAndComponentBondsListed) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* fe = AddNamed(mol, 26, "FE  ", "HEM", 1, 0);
  QZChem::QZAtomBase* na = AddNamed(mol, 7, " NA ", "HEM", 1, 0);
  QZChem::QZAtomBase* c1 = AddNamed(mol, 6, " C1A", "HEM", 1, 0);
  mol.NewBond(fe, na, 1);
  mol.NewBond(na, c1, 1);
  const std::string text = QZPDBTesting::Write(mol, OFlavor::CONECTHetero);
  std::vector<std::string> serials;
  for (const std::string& line : LinesStarting(text, "ATOM")) serials.push_back(line.substr(6, 5));
  EXPECT_EQ(serials, (std::vector<std::string>{"    1", "    2", "    3"}));
  EXPECT_EQ(LinesStarting(text, "TER")[0].substr(6, 5), "    4");
  EXPECT_EQ(LinesStarting(text, "CONECT"),
            (std::vector<std::string>{"CONECT    1    2", "CONECT    2    3"}));
}

TEST(PDBWriter, StoredHeaderAndTitleLines) {
  QZChem::QZGraphMolecule mol;
  AddAtom(mol, 1);
  mol.SetTitle("a title");
  EXPECT_EQ(Lines(QZPDBTesting::Write(mol, 0))[0], "COMPND    a title");
}

// A molecule read from mmCIF keeps its header as CIF text only: the writer turns it into PDB
// records, which then stay on the molecule.
TEST(PDBWriter, HeaderRecordsFromStoredMMCIFText) {
  QZChem::QZGraphMolecule mol;
  AddAtom(mol, 1);
  mol.SetTitle("1ABC");
  QZChem::QZSetCIFBlockText(mol,
                            "data_1ABC\n_entry.id 1ABC\n_struct_keywords.pdbx_keywords HYDROLASE\n"
                            "_struct.title 'A SMALL TITLE'\n_cell.length_a 10\n_cell.length_b 20\n"
                            "_cell.length_c 30\n_cell.angle_alpha 90\n_cell.angle_beta 90\n"
                            "_cell.angle_gamma 90\n_symmetry.space_group_name_H-M 'P 1'\n");
  const std::string text = QZPDBTesting::Write(mol, 0);
  const std::vector<std::string> lines = Lines(text);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].substr(0, 14), "HEADER    HYDR");
  EXPECT_EQ(lines[0].substr(62, 4), "1ABC");
  EXPECT_EQ(LinesStarting(text, "TITLE ").at(0).substr(0, 23), "TITLE     A SMALL TITLE");
  EXPECT_EQ(LinesStarting(text, "CRYST1").at(0).substr(0, 33), "CRYST1   10.000   20.000   30.000");
  EXPECT_TRUE(LinesStarting(text, "COMPND").empty());
  EXPECT_TRUE(QZChem::QZHasPDBData(mol));
}

TEST(PDBWriter, StoredTextThatIsNotCIFWarnsAndWritesTheTitle) {
  QZChem::QZGraphMolecule mol;
  AddAtom(mol, 1);
  mol.SetTitle("a title");
  QZChem::QZSetCIFBlockText(mol, "not a CIF text");
  QZErrorTesting::RecordingHandler recording;
  QZErrorTesting::ScopedHandler scoped(recording);
  EXPECT_EQ(Lines(QZPDBTesting::Write(mol, 0))[0], "COMPND    a title");
  EXPECT_TRUE(recording.Has("Failed to extract PDB HEADER from MMCIF data"));
}

}  // namespace

}  // namespace qzpdbwriter_test
