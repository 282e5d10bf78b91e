// The MOL2 reader: the section grammar and its records, the atom and bond lines, the charges and
// bond orders derived from the Tripos types, and refused input.
#include "chem/formats/mol2/qzmol2reader.h"

#include <gtest/gtest.h>

#include <cstdio>  // for std::snprintf
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/mol2/qzmol2flavors.h"        // for QZChem::QZIFlavor::MOL2
#include "chem/formats/qzmolannotations.h"          // for QZChem::QZGetMolComment
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                   // for QZChem::QZStereo
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/mol2/qzmol2testing.h"  // for QZMOL2Testing::Record, Input
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzmol2reader_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZMOL2Testing::Input;
using QZMOL2Testing::Record;
using QZSystem::QZIterHandle;

// Places the atom at x = serial with y = z = 0, so atoms of one record do not coincide. The widths
// are minimums, so a long name or type is written whole. The substructure argument fills two
// columns, number and name, which lets a test pass "0 <0>" or an overlong name.
std::string AtomLine(int serial, const std::string& name, const std::string& type,
                     const std::string& substructure = "1 LIG1", double charge = 0.0) {
  // The buffer must hold the longest line the tests build. An 80-character substructure name after
  // "1 " gives 146 characters, which fits; snprintf would silently cut a line of 200 or more, and
  // a length test would then check something else.
  char line[200];
  std::snprintf(line, sizeof line, "%7d %-8s %9.4f %9.4f %9.4f %-5s %s %10.4f", serial,
                name.c_str(), 1.0 * serial, 0.0, 0.0, type.c_str(), substructure.c_str(), charge);
  return line;
}

// The atom numbers count from 1 and refer to the serials of the atom lines. Nothing is checked
// here, so tests can name atom 0, a missing atom or the same atom twice.
std::string BondLine(int serial, int a, int b, const std::string& type) {
  return std::to_string(serial) + " " + std::to_string(a) + " " + std::to_string(b) + " " + type;
}

// The tests use this list as file order, so the atom with serial n is at index n - 1. The pointers
// refer to atoms of mol and must not be used after it is gone.
std::vector<QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

// Reads with QZReadMOL2 itself (no read loop, so no loop messages), recording the warnings.
bool ReadDirect(const std::string& text, QZChem::QZMolBase& mol,
                QZErrorTesting::RecordingHandler& handler, uint32_t mol2Flavor = 0) {
  // The stream is set up before the handler is installed, so the handler covers the read itself.
  // The last argument of the read is the explicit-hydrogens switch, off throughout this suite.
  Input input(text, QZChem::QZFormat::MOL2, mol2Flavor);
  QZErrorTesting::ScopedHandler scope(handler);
  return QZChem::QZReadMOL2(input.Stream(), mol, false);
}

// Atom lines at the given coordinates, all of type C.2 or C.3 as named.
std::string PlacedAtom(int serial, const std::string& type, double x, double y, double z) {
  // The serial is part of the name, so atom 3 is "C3" padded to the name column. Substructure and
  // charge are fixed because the tests using this look at geometry alone.
  char line[200];
  std::snprintf(line, sizeof line, "%7d C%-7d %9.4f %9.4f %9.4f %-5s 1 LIG1 0.0000", serial,
                serial, x, y, z, type.c_str());
  return line;
}

// One z value decides the outcome of a row. A bondStereo of 0 means that no cis/trans value is set
// on the double bond.
struct DimensionCase {
  double z;  // of the last atom
  uint32_t dimension;
  uint32_t bondStereo;
  const char* why;
};

// The dimension follows the coordinates: a record with every z at 0 is a drawing, whose flat
// coordinates a 3D reading would turn into tetrahedral stereo, while its double bonds show
// cis/trans as a 2D molfile's do.
TEST(MOL2Reader, DimensionAndCisTransFollowTheCoordinates) {
  const DimensionCase cases[] = {
      {0.0, 2, QZChem::QZStereo::Trans, "a drawing of trans-2-butene"},
      {0.2, 3, 0, "the same with one z off the plane: no stereo perceived by the reader"},
  };
  for (const DimensionCase& row : cases) {
    SCOPED_TRACE(row.why);
    // The double bond runs from (1.5, 0) to (2.25, 1.3). Atom 1 lies 1.5 to the left of its start
    // and atom 4 lies 1.5 to the right of its end, so they are on opposite sides of the bond line,
    // which makes the drawing trans. Only the z of atom 4 differs between the rows.
    const std::string text = Record(
        "butene",
        {PlacedAtom(1, "C.3", 0.0, 0.0, 0.0), PlacedAtom(2, "C.2", 1.5, 0.0, 0.0),
         PlacedAtom(3, "C.2", 2.25, 1.3, 0.0), PlacedAtom(4, "C.3", 3.75, 1.3, row.z)},
        {BondLine(1, 1, 2, "1"), BondLine(2, 2, 3, "2"), BondLine(3, 3, 4, "1")});
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    ASSERT_TRUE(ReadDirect(text, mol, handler));
    EXPECT_EQ(mol.GetDimension(), row.dimension);
    const std::vector<QZAtomBase*> atoms = Atoms(mol);
    const QZBondBase* doubleBond = mol.GetBond(atoms[1], atoms[2]);
    ASSERT_NE(doubleBond, nullptr);
    // The stereo value is relative to the two reference atoms, one neighbour from each end of the
    // double bond. Here they are the two methyl carbons; another choice of neighbours could turn
    // trans into cis.
    EXPECT_EQ(doubleBond->GetStereo(std::vector<QZAtomBase*>{atoms[0], atoms[3]},
                                    QZChem::QZStereo::CisTrans),
              row.bondStereo);
  }
}

// A charge record of 0 states the record's charges as well: the N.4 type then gives no cation.
TEST(MOL2Reader, ChargeRecordsOfZeroStateTheCharges) {
  const std::vector<std::string> atoms = {AtomLine(1, "N1", "N.4"), AtomLine(2, "C1", "C.3"),
                                          AtomLine(3, "C2", "C.3"), AtomLine(4, "C3", "C.3"),
                                          AtomLine(5, "C4", "C.3")};
  const std::vector<std::string> bonds = {BondLine(1, 1, 2, "1"), BondLine(2, 1, 3, "1"),
                                          BondLine(3, 1, 4, "1"), BondLine(4, 1, 5, "1")};
  const std::string plain = Record("amine", atoms, bonds);
  // The insert works on a copy, so plain stays without the section. "1 1" names atom 1 and
  // announces one attribute line, which is the "charge 0" that follows.
  const std::string stated = std::string(plain).insert(
      plain.find("@<TRIPOS>BOND"), "@<TRIPOS>UNITY_ATOM_ATTR\n1 1\ncharge 0\n");
  const std::pair<const std::string*, int> cases[] = {{&plain, 1}, {&stated, 0}};
  for (const auto& [text, charge] : cases) {
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    ASSERT_TRUE(ReadDirect(*text, mol, handler));
    // Both texts also carry 0.0000 in the charge column of every atom line. Since the plain record
    // still gives +1, that column does not count as a stated formal charge; only the attribute
    // record does.
    EXPECT_EQ(Atoms(mol)[0]->GetFormalCharge(), charge) << *text;
  }
}

TEST(MOL2Reader, InputWithoutMoleculeSectionGivesFalseSilently) {
  // The second text has a section, but not the one that starts a record, so it is skipped like the
  // comment line. Running out of input this way is the normal end and not an error, hence no
  // message.
  for (const char* text : {"\n", "# comment\n@<TRIPOS>CRYSIN\n1 2\n"}) {
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    EXPECT_FALSE(ReadDirect(text, mol, handler)) << text;
    EXPECT_TRUE(handler.Messages().empty()) << text;
  }
}

// The lines after the counts are optional: the input may end before any of them.
TEST(MOL2Reader, MoleculeSectionAloneGivesAnEmptyMolecule) {
  // The three endings stop directly after the counts, after the molecule type, and after the
  // charge type with its blank status line.
  for (const char* rest : {"", "SMALL\n", "SMALL\nNO_CHARGES\n\n"}) {
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    ASSERT_TRUE(ReadDirect(std::string("@<TRIPOS>MOLECULE\nnothing\n0 0\n") + rest, mol, handler))
        << rest;
    EXPECT_STREQ(mol.GetTitle(), "nothing");
    EXPECT_EQ(mol.NumAtoms(), 0u);
    // Without atoms the dimension is 3, although a record whose atoms all lie at z = 0 gives 2.
    // The flat reading therefore needs at least one atom.
    EXPECT_EQ(mol.GetDimension(), 3u);
  }
}

TEST(MOL2Reader, TitlesLoseBlanksAndTheStarPlaceholder) {
  // Five stars stand for a missing title and give an empty one. Blanks are trimmed at both ends
  // but kept between words, and tabs are not treated as blanks.
  const std::pair<std::string, std::string> cases[] = {
      {"*****", ""}, {"  two words  ", "two words"}, {"\tkeeps tabs\t", "\tkeeps tabs\t"}};
  for (const auto& [line, title] : cases) {
    QZGraphMolecule mol;
    Input input(Record(line, {AtomLine(1, "C1", "C.3")}, {}));
    ASSERT_TRUE(input.Read(mol)) << line;
    EXPECT_EQ(std::string(mol.GetTitle()), title) << "'" << line << "'";
  }
}

TEST(MOL2Reader, TwoRecordsSplitAtTheSecondMoleculeHeader) {
  const std::string text = Record("first", {AtomLine(1, "C1", "C.3"), AtomLine(2, "O1", "O.3")},
                                  {BondLine(1, 1, 2, "1")}) +
                           Record("second", {AtomLine(1, "N1", "N.3")}, {});
  // Both reads share one stream, so the first must stop at the second header and leave it for the
  // next call. Otherwise the second record would be lost.
  Input input(text);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.Read(mol));
  EXPECT_STREQ(mol.GetTitle(), "first");
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(mol.NumBonds(), 1u);
  // The same molecule is filled again without being cleared by the test. The read has to replace
  // its contents: one atom is expected afterwards, not the three of both records together.
  ASSERT_TRUE(input.Read(mol));
  EXPECT_STREQ(mol.GetTitle(), "second");
  ASSERT_EQ(mol.NumAtoms(), 1u);
  EXPECT_EQ(Atoms(mol)[0]->GetAtomicNum(), 7u);
  EXPECT_FALSE(input.Read(mol));
}

TEST(MOL2Reader, CommentIsTheSixthLineOfTheMoleculeSection) {
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  // After the header come title, counts, molecule type, charge type, an empty status line and the
  // comment. The empty line has to be there to hold the fifth place; without it the text would
  // move up and be read as the status.
  ASSERT_TRUE(ReadDirect("@<TRIPOS>MOLECULE\nt\n0 0\nSMALL\nNO_CHARGES\n\nmade by hand\n", mol,
                         handler));
  EXPECT_STREQ(QZChem::QZGetMolComment(mol), "made by hand");
}

// The name and type go into the atom line; the other three fields are what the atom must hold
// after the read. An isotope of 0 means that none is set.
struct AtomCase {
  const char* name;
  const char* type;
  unsigned element;
  const char* storedType;
  unsigned isotope;
};

TEST(MOL2Reader, ElementsComeFromTheTypeThenTheName) {
  // A type that names an element wins, so "X" with "Cl" is chlorine. "Any" and "Du" name none, so
  // "CL1" gives 17 from the name. "D" and "T" become hydrogen with isotope 2 and 3, and their
  // stored type is "Du". "Lp" keeps its type and has element 0.
  const AtomCase cases[] = {
      {"C1", "C.ar", 6, "C.ar", 0},   {"CL1", "Any", 17, "Du", 0}, {"X", "Cl", 17, "Cl", 0},
      {"H1", "D", 1, "Du", 2},         {"H2", "T", 1, "Du", 3},    {"CA", "Du", 6, "Du", 0},
      {"Ca", "Du", 20, "Du", 0},       {"Lp1", "Lp", 0, "Lp", 0},  {"FE", "Fe", 26, "Fe", 0},
      {"NZ", "N.4", 7, "N.4", 0},      {"OXT", "O.co2", 8, "O.co2", 0}, {"H3", "Du", 1, "Du", 0}};
  std::vector<std::string> atoms;
  for (size_t i = 0; i < std::size(cases); ++i) {
    atoms.push_back(AtomLine(static_cast<int>(i + 1), cases[i].name, cases[i].type));
  }
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  ASSERT_TRUE(ReadDirect(Record("atoms", atoms, {}), mol, handler));
  const std::vector<QZAtomBase*> read = Atoms(mol);
  // The loop below pairs atoms and cases by index, so a differing count must end the test here
  // rather than read past either list.
  ASSERT_EQ(read.size(), std::size(cases));
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(read[i]->GetAtomicNum(), cases[i].element);
    EXPECT_STREQ(read[i]->GetType(), cases[i].storedType);
    EXPECT_EQ(read[i]->GetIsotope(), cases[i].isotope);
    EXPECT_STREQ(read[i]->GetName(), cases[i].name);
  }
}

TEST(MOL2Reader, AtomNamesGiveElements) {
  // Case decides between readings: "CA" is carbon and "Ca" calcium, "HG" is hydrogen and "Hg"
  // mercury. Some all-capital pairs are still taken as two-letter elements, as "CL1", "FE" and
  // "BR" show. Digits and punctuation after the symbol do not matter, and an empty or unknown name
  // gives 0.
  const std::pair<const char*, unsigned> cases[] = {
      {"CA", 6}, {"Ca", 20}, {"CL1", 17}, {"NZ", 7},  {"H12", 1}, {"FE", 26},
      {"OXT", 8}, {"HG", 1}, {"Hg", 80}, {"BR", 35}, {"N.", 7},  {"", 0},    {"Xx", 0}};
  for (const auto& [name, element] : cases) {
    EXPECT_EQ(QZChem::QZGetAtomicNumFromAtomName(name), element) << "'" << name << "'";
  }
}

TEST(MOL2Reader, BondLinesThatNameNoNewBondCreateNothingAndDummyBondsHaveNoOrder) {
  const std::vector<std::string> atoms = {AtomLine(1, "C1", "C.3"), AtomLine(2, "C2", "C.3"),
                                          AtomLine(3, "C3", "C.3"), AtomLine(4, "C4", "C.3"),
                                          AtomLine(5, "LP1", "Lp")};
  // A lone pair's "du" line (11) only places it beside its atom.
  const std::vector<std::string> bonds = {
      BondLine(1, 1, 2, "1"),  BondLine(2, 0, 2, "1"),  BondLine(3, 1, 6, "1"),
      BondLine(4, 3, 3, "1"),  BondLine(5, 2, 1, "2"),  BondLine(6, 2, 3, "nc"),
      BondLine(7, 2, 3, "NC"), BondLine(8, 3, 4, "du"), BondLine(9, 2, 3, "am"),
      BondLine(10, 1, 4, "un"), BondLine(11, 4, 5, "du")};
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  ASSERT_TRUE(ReadDirect(Record("bonds", atoms, bonds), mol, handler));
  std::vector<std::string> read;
  // The whole list is compared at once, so the order of the bonds is checked along with their
  // ends, types and orders. Indices count from 0 in the molecule and are raised by 1 to match the
  // lines above.
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    read.push_back(std::to_string(bond->GetBgnIdx() + 1) + "-" + std::to_string(bond->GetEndIdx() + 1) +
                   " " + bond->GetType() + " " + std::to_string(bond->GetOrder()));
  }
  // The "du" bond stays as a bond of order 0 (put back after the typing steps, so listed last).
  EXPECT_EQ(read, (std::vector<std::string>{"1-2 1 1", "2-3 am 1", "1-4 un 1", "3-4 du 0"}));
}

TEST(MOL2Reader, SectionsOutOfOrder) {
  // A BOND section before any ATOM section is passed over.
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  const std::string bondsFirst = "@<TRIPOS>MOLECULE\nt\n2 1\nSMALL\nNO_CHARGES\n\n@<TRIPOS>BOND\n" +
                                 BondLine(1, 1, 2, "1") + "\n@<TRIPOS>ATOM\n" +
                                 AtomLine(1, "C1", "C.3") + "\n" + AtomLine(2, "C2", "C.3") + "\n";
  // The counts line announces one bond, yet the read succeeds with none, so the announced bond
  // count need not be reached.
  ASSERT_TRUE(ReadDirect(bondsFirst, mol, handler));
  EXPECT_EQ(mol.NumAtoms(), 2u);
  EXPECT_EQ(mol.NumBonds(), 0u);
  EXPECT_TRUE(handler.Messages().empty());

  // Here the section comes before any MOLECULE section, so no counts are known. Unlike CRYSIN in
  // the same place, which is skipped silently, ATOM and BOND fail the read, and the message quotes
  // the header line.
  const std::pair<std::string, std::string> early[] = {
      {"@<TRIPOS>ATOM\n" + AtomLine(1, "C1", "C.3") + "\n",
       "Invalid number of atoms in MOL2 format = (@<TRIPOS>ATOM)"},
      {"@<TRIPOS>BOND\n" + BondLine(1, 1, 2, "1") + "\n",
       "Invalid number of bonds in MOL2 format = (@<TRIPOS>BOND)"}};
  for (const auto& [text, message] : early) {
    QZGraphMolecule failed;
    QZErrorTesting::RecordingHandler recorded;
    EXPECT_FALSE(ReadDirect(text, failed, recorded));
    EXPECT_EQ(recorded.Texts(), std::vector<std::string>{message});
    EXPECT_EQ(failed.NumAtoms(), 0u);
  }
}

TEST(MOL2Reader, MalformedCountsAndHighBytesAreReported) {
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler counts;
  EXPECT_FALSE(ReadDirect("@<TRIPOS>MOLECULE\nt\nmany\n", mol, counts));
  EXPECT_EQ(counts.Texts(),
            std::vector<std::string>{"Malformed atom and bond count block in MOL2 format = (many)"});

  QZErrorTesting::RecordingHandler high;
  // The byte E9 is 233 and is reported as such, not as the negative value a signed char would
  // give. The counts announce no atoms, but the line is still checked. Two such bytes give a
  // single message. The letter after the first escape must not be a hex digit, or it would become
  // part of the escape.
  EXPECT_FALSE(ReadDirect("@<TRIPOS>MOLECULE\nt\n0 0\nSMALL\nNO_CHARGES\n\n@<TRIPOS>ATOM\n\xE9t\xE9\n",
                          mol, high));
  EXPECT_EQ(high.Texts(), std::vector<std::string>{"Unable to read MOL2 file because of (int)233 is "
                                                   "greater than the maximum (char)127 "});
}

// The text fields are bounded: a field of 80 characters refuses the record with a warning that
// names the input, rather than being cut into a plausible name or type.
TEST(MOL2Reader, FieldsLongerThan79CharactersRefuseTheRecord) {
  const std::string fit(79, 'C');
  const std::string longer(80, 'C');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Record("t", {AtomLine(1, longer, "C.3")}, {}), "atom line 1"},
      {Record("t", {AtomLine(1, "C1", "C.3"), AtomLine(2, "C2", longer)}, {}), "atom line 2"},
      {Record("t", {AtomLine(1, "C1", "C.3", "1 " + longer)}, {}), "atom line 1"},
      {Record("t", {AtomLine(1, "C1", "C.3"), AtomLine(2, "C2", "C.3")},
              {BondLine(1, 1, 2, longer)}),
       "bond line 1"}};
  for (const auto& [text, where] : cases) {
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    EXPECT_FALSE(ReadDirect(text, mol, handler)) << where;
    EXPECT_EQ(mol.NumAtoms(), 0u) << where;
    ASSERT_EQ(handler.Texts().size(), 1u) << where;
    EXPECT_EQ(handler.Texts()[0], "Unable to read MOL2 record of in-memory data: a field of " +
                                      where + " is longer than 79 characters");
  }
  // The other side of the limit: 79 characters are accepted, and the name comes back whole.
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  EXPECT_TRUE(ReadDirect(Record("t", {AtomLine(1, fit, "C.3")}, {}), mol, handler));
  ASSERT_EQ(mol.NumAtoms(), 1u);
  EXPECT_EQ(std::string(Atoms(mol)[0]->GetName()), fit);
}

TEST(MOL2Reader, SubstructureModeKeepsTypesAndMakesResidues) {
  // The second atom has substructure 0 named "<0>", which stands for none, so it must get no
  // residue data. The first gives a residue whose name keeps its digit, "ALA1".
  const std::vector<std::string> atoms = {AtomLine(1, "N", "N.am", "1 ALA1"),
                                          AtomLine(2, "C1", "Any", "0 <0>"),
                                          AtomLine(3, "C2", "C.3")};
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  ASSERT_TRUE(ReadDirect(Record("t", atoms, {}), mol, handler,
                         QZChem::QZIFlavor::MOL2::Substructures));
  const std::vector<QZAtomBase*> read = Atoms(mol);
  ASSERT_EQ(read.size(), 3u);
  ASSERT_TRUE(QZChem::QZAtomHasResidueData(*read[0]));
  EXPECT_EQ(QZChem::QZGetAtomResidue(*read[0]).Name, "ALA1");
  EXPECT_EQ(QZChem::QZGetAtomResidue(*read[0]).ResidueNumber, 1);
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*read[1]));
  // Without this flavor the type "Any" is stored as "Du", as the element test shows; here the text
  // of the file is kept.
  EXPECT_STREQ(read[1]->GetType(), "Any");
  // In substructure mode the element comes from the name alone.
  EXPECT_EQ(read[0]->GetAtomicNum(), 7u);
  EXPECT_EQ(read[1]->GetAtomicNum(), 6u);
}

TEST(MOL2Reader, CarboxylateWithTwoAromaticBondsGetsOneDoubleBond) {
  const std::vector<std::string> atoms = {AtomLine(1, "C1", "C.3"), AtomLine(2, "C2", "C.2"),
                                          AtomLine(3, "O1", "O.co2"), AtomLine(4, "O2", "O.co2")};
  const std::vector<std::string> bonds = {BondLine(1, 1, 2, "1"), BondLine(2, 2, 3, "ar"),
                                          BondLine(3, 2, 4, "ar")};
  Input input(Record("acetate", atoms, bonds));
  QZGraphMolecule mol;
  ASSERT_TRUE(input.Read(mol));
  const std::vector<QZAtomBase*> read = Atoms(mol);
  // The aromatic bonds lie outside any ring and are resolved into one double and one single bond.
  // With no charge stated, the first oxygen in file order takes the double bond and the second
  // becomes O-.
  EXPECT_EQ(mol.GetBond(read[1], read[2])->GetOrder(), 2u);
  EXPECT_EQ(mol.GetBond(read[1], read[3])->GetOrder(), 1u);
  // Neither oxygen may gain a hydrogen: one has its two bonds, and the other is completed by its
  // negative charge. A hydrogen on it would turn the acetate into the acid.
  EXPECT_EQ(read[2]->GetImplicitHCount(), 0u);
  EXPECT_EQ(read[3]->GetImplicitHCount(), 0u);
  EXPECT_EQ(read[3]->GetFormalCharge(), -1);
  EXPECT_EQ(read[0]->GetImplicitHCount(), 3u);
}

// When the record states the charge of the first oxygen, that one keeps the single bond.
TEST(MOL2Reader, CarboxylateOxygenWithAStatedChargeKeepsTheSingleBond) {
  const std::vector<std::string> atoms = {AtomLine(1, "C1", "C.3"), AtomLine(2, "C2", "C.2"),
                                          AtomLine(3, "O1", "O.co2"), AtomLine(4, "O2", "O.co2")};
  const std::vector<std::string> bonds = {BondLine(1, 1, 2, "1"), BondLine(2, 2, 3, "ar"),
                                          BondLine(3, 2, 4, "ar")};
  std::string text = Record("acetate", atoms, bonds);
  // "3 1" gives atom 3, the first oxygen, one attribute line. This reverses the bond orders of the
  // preceding test, where the same oxygen got the double bond.
  text.insert(text.find("@<TRIPOS>BOND"), "@<TRIPOS>UNITY_ATOM_ATTR\n3 1\ncharge -1\n");
  Input input(text);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.Read(mol));
  const std::vector<QZAtomBase*> read = Atoms(mol);
  EXPECT_EQ(mol.GetBond(read[1], read[2])->GetOrder(), 1u);
  EXPECT_EQ(mol.GetBond(read[1], read[3])->GetOrder(), 2u);
  EXPECT_EQ(read[2]->GetFormalCharge(), -1);
  EXPECT_EQ(read[3]->GetFormalCharge(), 0);
}

TEST(MOL2Reader, GuanidiniumCarbonGetsThreeSingleBondsAndTheCharge) {
  const std::vector<std::string> atoms = {AtomLine(1, "C1", "C.cat"), AtomLine(2, "N1", "N.pl3"),
                                          AtomLine(3, "N2", "N.pl3"), AtomLine(4, "N3", "N.pl3")};
  const std::vector<std::string> bonds = {BondLine(1, 1, 2, "ar"), BondLine(2, 1, 3, "ar"),
                                          BondLine(3, 1, 4, "ar")};
  Input input(Record("guanidinium", atoms, bonds));
  QZGraphMolecule mol;
  ASSERT_TRUE(input.Read(mol));
  const std::vector<QZAtomBase*> read = Atoms(mol);
  // The cation is written with the charge on the carbon and no double bond to a nitrogen. Each
  // nitrogen then has one single bond and is completed by two implicit hydrogens, which keeps all
  // three alike and neutral.
  EXPECT_EQ(read[0]->GetFormalCharge(), 1);
  for (size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(mol.GetBond(read[0], read[i])->GetOrder(), 1u);
    EXPECT_EQ(read[i]->GetImplicitHCount(), 2u);
    EXPECT_EQ(read[i]->GetFormalCharge(), 0);
  }
}

TEST(MOL2Reader, ChargedAromaticNitrogenAndTypedHydrogens) {
  // N-methylpyridinium: the three-connected N.ar takes +1; benzene hydrogens from the types.
  const std::vector<std::string> atoms = {
      AtomLine(1, "N1", "N.ar"), AtomLine(2, "C1", "C.ar"), AtomLine(3, "C2", "C.ar"),
      AtomLine(4, "C3", "C.ar"), AtomLine(5, "C4", "C.ar"), AtomLine(6, "C5", "C.ar"),
      AtomLine(7, "C6", "C.3")};
  const std::vector<std::string> bonds = {
      BondLine(1, 1, 2, "ar"), BondLine(2, 2, 3, "ar"), BondLine(3, 3, 4, "ar"),
      BondLine(4, 4, 5, "ar"), BondLine(5, 5, 6, "ar"), BondLine(6, 6, 1, "ar"),
      BondLine(7, 1, 7, "1")};
  Input input(Record("pyridinium", atoms, bonds));
  QZGraphMolecule mol;
  ASSERT_TRUE(input.Read(mol));
  const std::vector<QZAtomBase*> read = Atoms(mol);
  EXPECT_EQ(read[0]->GetFormalCharge(), 1);
  // Two ring neighbours and the methyl group already occupy the nitrogen, so it gets no hydrogen,
  // while each ring carbon with two neighbours gets one.
  EXPECT_EQ(read[0]->GetImplicitHCount(), 0u);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(read[i]->GetImplicitHCount(), 1u) << i;
  EXPECT_EQ(read[6]->GetImplicitHCount(), 3u);
  uint32_t doubles = 0;
  // The comparison adds 1 for each double bond. Six ring atoms pair into three double bonds, so
  // the aromatic bonds have been given definite orders, with the charged nitrogen taking part in
  // one of them.
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) doubles += bond->GetOrder() == 2;
  EXPECT_EQ(doubles, 3u);
}

// A record from its heavy-atom types and bonds ("1 2 ar"), each atom named by its element.
std::string TypedRecord(const std::vector<std::string>& types,
                        const std::vector<std::string>& bonds) {
  std::vector<std::string> atoms;
  for (size_t i = 0; i < types.size(); ++i) {
    // "C.ar" is cut at the dot and gives "C". A type without a dot, such as "H", is kept whole,
    // because find then returns npos and substr takes everything.
    const std::string element = types[i].substr(0, types[i].find('.'));
    atoms.push_back(AtomLine(static_cast<int>(i + 1), element, types[i]));
  }
  std::vector<std::string> lines;
  // The serial is put in front here, so callers give just the two atom numbers and the type: "2 3
  // ar" in second place becomes "2 2 3 ar".
  for (size_t i = 0; i < bonds.size(); ++i) lines.push_back(std::to_string(i + 1) + " " + bonds[i]);
  return Record("t", atoms, lines);
}

struct AromaticNitrogenCase {
  const char* what;
  std::vector<std::string> types;
  std::vector<std::string> bonds;
  std::vector<int> charges;  // of the atoms in file order
};

// Other programs type pyrrole-type nitrogens N.ar too: a three-connected N.ar stays neutral while
// its ring has a Kekule form without its lone pair, and takes +1 (one per ring system) only where
// none exists.
TEST(MOL2Reader, ThreeConnectedAromaticNitrogenIsChargedOnlyWhereTheRingNeedsIt) {
  const std::vector<std::string> ring5 = {"1 2 ar", "2 3 ar", "3 4 ar", "4 5 ar", "5 1 ar"};
  const std::vector<std::string> ring6 = {"1 2 ar", "2 3 ar", "3 4 ar",
                                          "4 5 ar", "5 6 ar", "6 1 ar"};
  // The bond list is taken by value, so the shared ring lists stay unchanged and can be extended
  // differently by each case.
  auto with = [](std::vector<std::string> bonds, const std::vector<std::string>& more) {
    bonds.insert(bonds.end(), more.begin(), more.end());
    return bonds;
  };
  // In pyrrole the nitrogen keeps its lone pair and the four carbons form two double bonds, so no
  // charge is needed. In dimethylimidazolium both nitrogens have three neighbours; leaving both
  // out would leave three carbons, which cannot pair. One nitrogen must join a double bond, and
  // the first in file order takes the +1.
  const AromaticNitrogenCase cases[] = {
      {"pyrrole N-H", {"N.ar", "C.ar", "C.ar", "C.ar", "C.ar", "H", "H", "H", "H", "H"},
       with(ring5, {"1 6 1", "2 7 1", "3 8 1", "4 9 1", "5 10 1"}), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"N-methylpyrrole", {"N.ar", "C.ar", "C.ar", "C.ar", "C.ar", "C.3"}, with(ring5, {"1 6 1"}),
       {0, 0, 0, 0, 0, 0}},
      {"N-methylimidazole", {"N.ar", "C.ar", "N.ar", "C.ar", "C.ar", "C.3"}, with(ring5, {"1 6 1"}),
       {0, 0, 0, 0, 0, 0}},
      {"1,3-dimethylimidazolium", {"N.ar", "C.ar", "N.ar", "C.ar", "C.ar", "C.3", "C.3"},
       with(ring5, {"1 6 1", "3 7 1"}), {1, 0, 0, 0, 0, 0, 0}},
      {"N-methylpyridinium", {"N.ar", "C.ar", "C.ar", "C.ar", "C.ar", "C.ar", "C.3"},
       with(ring6, {"1 7 1"}), {1, 0, 0, 0, 0, 0, 0}},
      {"two pyridinium rings on one CH2, each its own system",
       {"N.ar", "C.ar", "C.ar", "C.ar", "C.ar", "C.ar", "C.3", "N.ar", "C.ar", "C.ar", "C.ar",
        "C.ar", "C.ar"},
       with(ring6, {"1 7 1", "7 8 1", "8 9 ar", "9 10 ar", "10 11 ar", "11 12 ar", "12 13 ar",
                    "13 8 ar"}),
       {1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
  };
  for (const AromaticNitrogenCase& row : cases) {
    SCOPED_TRACE(row.what);
    Input input(TypedRecord(row.types, row.bonds));
    QZGraphMolecule mol;
    ASSERT_TRUE(input.Read(mol));
    std::vector<int> charges;
    for (const QZAtomBase* atom : Atoms(mol)) charges.push_back(atom->GetFormalCharge());
    EXPECT_EQ(charges, row.charges);
  }
}

// N.4 is the ammonium cation whatever hydrogens the record shows: +1 with three implicit
// hydrogens when the record has none, +1 and no hydrogen added when it has hydrogen atoms.
TEST(MOL2Reader, AmmoniumTypeIsAlwaysACation) {
  struct Case {
    std::vector<std::string> types;
    std::vector<std::string> bonds;
    unsigned nitrogenHydrogens;  // implicit
  };
  // In the first case the charged nitrogen has four places and one carbon neighbour, which leaves
  // three implicit hydrogens. In the second, atoms 6 to 8 are its hydrogens and fill those places.
  // The trace shows the atom count, 2 or 8, to tell the cases apart.
  const Case cases[] = {
      {{"C.3", "N.4"}, {"1 2 1"}, 3u},
      {{"C.3", "N.4", "H", "H", "H", "H", "H", "H"},
       {"1 2 1", "1 3 1", "1 4 1", "1 5 1", "2 6 1", "2 7 1", "2 8 1"}, 0u}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.types.size());
    Input input(TypedRecord(row.types, row.bonds));
    QZGraphMolecule mol;
    ASSERT_TRUE(input.Read(mol));
    EXPECT_EQ(Atoms(mol)[1]->GetFormalCharge(), 1);
    EXPECT_EQ(Atoms(mol)[1]->GetImplicitHCount(), row.nitrogenHydrogens);
  }
}

// The "charge" records of UNITY_ATOM_ATTR are the record's formal charges; the types then add
// none (an N.ar with three neighbours stays as stated).
TEST(MOL2Reader, AtomAttributeChargesAreTheFormalCharges) {
  // The inserted section gives atom 2 one attribute and atom 4 two, of which "foo bar" is unknown
  // and is passed over. Its line must still be counted, or "charge -1" would be missed. Atom 9
  // does not exist in this record of four, so its charge is ignored.
  std::string text = TypedRecord({"C.3", "N.pl3", "O.2", "O.3"}, {"1 2 1", "2 3 2", "2 4 1"});
  text.insert(text.find("@<TRIPOS>BOND"),
              "@<TRIPOS>UNITY_ATOM_ATTR\n2 1\ncharge 1\n4 2\nfoo bar\ncharge -1\n9 1\ncharge 3\n");
  Input input(text);
  QZGraphMolecule mol;
  ASSERT_TRUE(input.Read(mol));
  std::vector<int> charges;
  for (const QZAtomBase* atom : Atoms(mol)) charges.push_back(atom->GetFormalCharge());
  EXPECT_EQ(charges, (std::vector<int>{0, 1, 0, -1}));
}

// An atom line cut before its type, or a coordinate run into the type, refuses the record with a
// message rather than giving an atom at z = 0 or an element read from the glued text.
TEST(MOL2Reader, IncompleteAtomLinesRefuseTheRecord) {
  const std::string cut = "      2 O1          0.0000    0.0000";
  // This line still has eight blank-separated fields, more than the six required, so counting
  // fields would not reveal the problem. It shows up because "0.0000MC.ar" is not a number as a
  // whole.
  const std::string glued = "      2 C2          1.0000    2.0000    0.0000MC.ar 1 LIG1 0.0";
  for (const std::string& line : {cut, glued}) {
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    EXPECT_FALSE(ReadDirect(Record("t", {AtomLine(1, "C1", "C.3"), line}, {}), mol, handler));
    // The first atom line is valid, yet it must not remain in the molecule: a refused record
    // leaves no atoms behind.
    EXPECT_EQ(mol.NumAtoms(), 0u);
    EXPECT_EQ(handler.Texts(),
              std::vector<std::string>{
                  "Unable to read MOL2 record of in-memory data: atom line 2 (" + line +
                  ") needs a number, a name, three coordinates and a type"});
  }
}

// Atom and bond counts larger than the lines that follow end in a failed read, without a table
// of the announced size.
TEST(MOL2Reader, CountsBeyondTheLinesFail) {
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  // The count of two billion still fits a signed 32-bit integer, so it is read as a valid number
  // and the failure comes from the atom lines ending after the first. The atom that was read must
  // not remain either.
  EXPECT_FALSE(ReadDirect("@<TRIPOS>MOLECULE\nt\n2000000000 5\nSMALL\nNO_CHARGES\n\n"
                          "@<TRIPOS>ATOM\n" + AtomLine(1, "C1", "C.3") + "\n",
                          mol, handler));
  EXPECT_EQ(mol.NumAtoms(), 0u);
}

}  // namespace

}  // namespace qzmol2reader_test
