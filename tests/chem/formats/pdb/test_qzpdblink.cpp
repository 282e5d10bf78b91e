// The atoms LINK records name, found by every field a record gives: names with blanks or fewer
// than four characters, alternate locations, insertion codes, chains, one key held by two atoms;
// records after the atoms; the bonds in record order, the pairs the molecule held before the read
// first, and the messages of records that name no atom or no number.
#include "chem/formats/pdb/qzpdblink.h"

#include <gtest/gtest.h>

#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"        // for QZChem::QZIFlavor::PDB
#include "chem/formats/qzmolannotations.h"        // for QZChem::QZAddPDBData
#include "chem/io/qzformat.h"                     // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                  // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"           // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZGetAtomResidue
#include "foundation/qzerrorhandlerimpl.h"        // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "tests/chem/formats/pdb/qzpdbtesting.h"  // for QZPDBTesting::AtomLine
#include "tests/foundation/qzerrortesting.h"      // for QZErrorTesting::RecordingHandler

namespace qzpdblink_test {

namespace {

namespace IFlavor = QZChem::QZIFlavor::PDB;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;
using Serials = std::vector<std::pair<int, int>>;

// What a LINK record gives of one atom.
struct Named {
  std::string name;  // four columns
  char altloc;
  std::string residue;
  char chain;
  int number;
  char insert;
};

std::string Number(int value) {
  std::string text = std::to_string(value);
  return std::string(4 - text.size(), ' ') + text;
}

void PutNamed(std::string& line, size_t first, const Named& atom) {
  line.replace(first - 1, 15, atom.name + atom.altloc + atom.residue + ' ' + atom.chain +
                                  Number(atom.number) + atom.insert);
}

// The LINK line (columns 1-80) naming a and b.
std::string LinkLine(const Named& a, const Named& b) {
  std::string line(80, ' ');
  line.replace(0, 4, "LINK");
  PutNamed(line, 13, a);
  PutNamed(line, 43, b);
  const std::string symmetry = "1555   1555  1.50";
  line.replace(59, symmetry.size(), symmetry);
  return line;
}

// Columns 7-80 of line without their trailing blanks, as the PDB data keep them.
std::string Value(const std::string& line) {
  return line.substr(6, line.find_last_not_of(' ') - 5);
}

// A carbon atom line (x = serial, so that atoms whose serials differ by one or two make a bond of
// the LINK window) with the insertion code in column 27.
std::string Atom(int serial, const Named& atom) {
  std::string line = QZPDBTesting::AtomLine(serial, atom.name, atom.residue, " C", 80,
                                            atom.altloc, atom.number, false, atom.chain);
  line[26] = atom.insert;
  return line + "\n";
}

// The serial numbers of each bond's atoms, in the molecule's bond order.
Serials BondSerials(const QZChem::QZMolBase& mol) {
  Serials serials;
  for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    serials.emplace_back(QZChem::QZGetAtomResidue(*bond->GetBgn()).SerialNumber,
                         QZChem::QZGetAtomResidue(*bond->GetEnd()).SerialNumber);
  }
  return serials;
}

const Named kP{" P  ", ' ', "LIG", 'A', 1, ' '};
const Named kLeftP{"P   ", ' ', "LIG", 'A', 1, ' '};
const Named kO{" O3'", ' ', "LIG", 'A', 2, ' '};
const Named kShortN{"N   ", ' ', "LIG", 'A', 2, ' '};

struct Row {
  const char* what;
  std::vector<Named> atoms;  // serials 1, 2, ...
  std::vector<std::pair<Named, Named>> links;
  Serials bonds;
  uint32_t flavor = IFlavor::DATA;
};

Named With(Named atom, char altloc, char insert, char chain = 'A') {
  atom.altloc = altloc;
  atom.insert = insert;
  atom.chain = chain;
  return atom;
}

TEST(PDBLink, RecordsFindTheAtomsOfEveryFieldTheyGive) {
  const Row rows[] = {
      {"a name with blanks around it is matched as its four columns", {kLeftP, kP, kO},
       {{kP, kO}, {kLeftP, kO}}, {{2, 3}, {1, 3}}},
      {"a name of one letter is matched with its three blanks", {kP, kShortN},
       {{kP, kShortN}, {kP, {" N  ", ' ', "LIG", 'A', 2, ' '}}}, {{1, 2}}},
      {"alternate locations tell the atoms of one name apart",
       {With(kP, 'A', ' '), With(kP, 'B', ' '), kO},
       {{kO, With(kP, 'B', ' ')}, {kO, With(kP, 'A', ' ')}}, {{3, 2}, {3, 1}},
       IFlavor::DATA | IFlavor::ALTLOC},
      {"insertion codes tell residues of one number apart", {kP, With(kP, ' ', 'A'), kO},
       {{With(kP, ' ', 'A'), kO}}, {{2, 3}}},
      {"chains tell residues of one number apart", {With(kP, ' ', ' ', 'B'), kO, kP},
       {{kO, With(kP, ' ', ' ', 'B')}}, {{2, 1}}},
      {"a record naming one key twice joins its first two atoms", {kP, kP, kP},
       {{kP, kP}}, {{1, 2}}},
      {"a key of one atom named twice joins nothing", {kP, kO}, {{kP, kP}}, {}},
      {"records bond in their order", {kP, kO, With(kO, ' ', ' ', 'B')},
       {{With(kO, ' ', ' ', 'B'), kO}, {kP, kO}}, {{3, 2}, {1, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::string text;
    for (const auto& [a, b] : row.links) text += LinkLine(a, b) + "\n";
    int serial = 0;
    for (const Named& atom : row.atoms) text += Atom(++serial, atom);
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZPDBTesting::Read(mol, text, row.flavor));
    EXPECT_EQ(BondSerials(mol), row.bonds);
  }
}

// Records that come after some or all of the atom records (the format puts them before) find the
// atoms read before them as those after them.
TEST(PDBLink, RecordsAfterTheAtomsFindThemToo) {
  const std::vector<Named> atoms = {kP, kO, With(kO, ' ', ' ', 'B'), kLeftP};
  const std::string links =
      LinkLine(kP, kO) + "\n" + LinkLine(kLeftP, With(kO, ' ', ' ', 'B')) + "\n";
  for (size_t before = 0; before <= atoms.size(); ++before) {
    SCOPED_TRACE(std::to_string(before) + " atom records before the links");
    std::string text;
    for (size_t i = 0; i < atoms.size(); ++i) {
      if (i == before) text += links;
      text += Atom(static_cast<int>(i) + 1, atoms[i]);
    }
    if (before == atoms.size()) text += links;
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
    EXPECT_EQ(BondSerials(mol), (Serials{{1, 2}, {4, 3}}));
  }
}

// The pairs held before the read bond first, then the records read, whichever atoms they name.
TEST(PDBLink, PairsHeldBeforeTheReadBondFirst) {
  const std::string read = LinkLine(kP, kO) + "\n";
  const std::string held = LinkLine(With(kO, ' ', ' ', 'B'), kO).substr(6);
  const std::string text = read + Atom(1, kP) + Atom(2, kO) + Atom(3, With(kO, ' ', ' ', 'B'));
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZAddPDBData(mol, "LINK  ", held));
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::PDB);
  ASSERT_TRUE(QZChem::QZReadPDB(ims, mol, IFlavor::DATA));
  EXPECT_EQ(BondSerials(mol), (Serials{{3, 2}, {1, 2}}));
}

// Every record is reported in its order: one whose residue number does not read, one that names
// no atom read, and one that bonds.
TEST(PDBLink, RecordsAreReportedInTheirOrder) {
  std::string badNumber = LinkLine(kP, kO);
  badNumber.replace(22, 4, "  X1");
  const std::string missing = LinkLine(kP, With(kO, ' ', ' ', 'C'));
  const std::string good = LinkLine(kO, kP);
  const std::string text =
      badNumber + "\n" + missing + "\n" + good + "\n" + Atom(1, kP) + Atom(2, kO);
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  EXPECT_EQ(BondSerials(mol), (Serials{{2, 1}}));
  const std::vector<std::string> expected = {
      "Invalid residue number read from LINK record: invalid stoi argument",
      "  Skipping invalid LINK record: " + Value(badNumber),
      "Failed to find atoms matching LINK " + Value(missing),
      "Forming LINK record bond between  O3' in LIG 2   A 1   and  P   in LIG 1   A 1   with a "
      "distance of 1.000000"};
  EXPECT_EQ(recorder.Texts(), expected);
}

}  // namespace

}  // namespace qzpdblink_test
