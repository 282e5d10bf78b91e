// The MacroModel format: the fixed columns of header and atom lines read and written, the type
// table, connections, residue columns, the dimension, and what the writer refuses.
#include "chem/formats/macromodel/qzmacromodel.h"

#include <gtest/gtest.h>

#include <algorithm>  // for std::find, std::sort
#include <cstdio>   // for std::snprintf
#include <sstream>  // for std::istringstream
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"       // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"      // for QZChem::QZWriteMoleculeByFormat
#include "chem/formats/macromodel/qzmacromodeltypes.h"  // for QZChem::QZGetMacroModelAtomType
#include "chem/io/qzformat.h"                           // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                        // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                      // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                      // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                 // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                       // for QZChem::QZStereo
#include "chem/perception/qzexplicithydrogens.h"        // for QZChem::QZAddExplicitHydrogens
#include "chem/perception/residue/qzresidue.h"          // for QZChem::QZGetAtomResidue
#include "chem/smiles/qzsmilesparse.h"                  // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                    // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"            // for QZErrorTesting::RecordingHandler

namespace qzmacromodel_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

struct Link {
  int atom;
  int order;
};

// An atom line by the columns of the format: type 1-4, six connections 5-52, coordinates 53-88,
// residue number 90-94, chain 96, charge 101-109, residue name 120-123, atom name 125-128.
std::string AtomLine(int type, std::vector<Link> links = {}, double x = 0.0,
                     const char* residue = "MOL ", const char* name = " C  ", char chain = 'A',
                     int number = 1, double charge = 0.0) {
  std::string line;
  char field[64];
  std::snprintf(field, sizeof field, " %3d", type);
  line += field;
  links.resize(6, Link{0, 0});
  for (const Link& link : links) {
    std::snprintf(field, sizeof field, " %5d %d", link.atom, link.order);
    line += field;
  }
  std::snprintf(field, sizeof field, " %11.6f %11.6f %11.6f", x, 0.0, 0.0);
  line += field;
  std::snprintf(field, sizeof field, " %5dX%c   0%9.5f%9.5f %-4s %-4s", number, chain, charge,
                charge, residue, name);
  return line + field;
}

std::string Record(const std::string& title, const std::vector<std::string>& atoms) {
  char header[96];
  std::snprintf(header, sizeof header, " %5d  %s", static_cast<int>(atoms.size()), title.c_str());
  std::string text = std::string(header) + "\n";
  for (const std::string& line : atoms) text += line + "\n";
  return text;
}

bool ReadDirect(const std::string& text, QZChem::QZMolBase& mol) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::MMOD);
  return QZChem::QZReadMacroModel(ims, mol);
}

std::string WriteDirect(const QZChem::QZMolBase& mol) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::MMOD);
  QZChem::QZWriteMacroModel(oms, mol);
  return oms.GetString();
}

// Writes mol to oms (a string) as MacroModel through the stream, its messages recorded in handler.
uint32_t WriteRecorded(QZChem::qzmolostream& oms, QZChem::QZMolBase& mol,
                       QZErrorTesting::RecordingHandler& handler) {
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::MMOD);
  QZErrorTesting::ScopedHandler scope(handler);
  return QZChem::QZWriteMoleculeByFormat(oms, mol);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<QZAtomBase*> Atoms(const QZChem::QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

TEST(MacroModelReader, HeaderCountAndTitle) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDirect(Record("water", {AtomLine(16), AtomLine(41), AtomLine(41)}), mol));
  EXPECT_STREQ(mol.GetTitle(), "water");
  EXPECT_EQ(mol.NumAtoms(), 3u);
  QZGraphMolecule shortHeader;
  EXPECT_FALSE(ReadDirect("    3\n" + AtomLine(16), shortHeader));
  // Other writers start the title in column 8, right after the count's blank.
  QZGraphMolecule column8;
  ASSERT_TRUE(ReadDirect("     1 nci4675      E =   0.000 KJ/mol\n" + AtomLine(16), column8));
  EXPECT_STREQ(column8.GetTitle(), "nci4675      E =   0.000 KJ/mol");
}

// Other writers type the single-bonded oxygen of a nitro group 20, the oxonium type: it reads as
// the O- of an N+ (CH3-NO2), not as O+ beside a neutral four-valent nitrogen.
TEST(MacroModelReader, NitroOxygenOfTypeTwentyIsTheAnion) {
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDirect(Record("nitromethane", {AtomLine(6, {{2, 1}}),
                                                 AtomLine(25, {{1, 1}, {3, 2}, {4, 1}}),
                                                 AtomLine(15, {{2, 2}}), AtomLine(20, {{2, 1}})}),
                         mol));
  std::vector<int> charges;
  for (const QZAtomBase* atom : Atoms(mol)) charges.push_back(atom->GetFormalCharge());
  EXPECT_EQ(charges, (std::vector<int>{0, 1, 0, -1}));
}

struct TypeCase {
  int type;
  const char* name;
  unsigned element;
  unsigned hydrogens;
  int charge;
};

// A type without a meaning takes the element of a PDB-aligned atom name ("HG  " mercury, " C  "
// carbon), and warns only when the name gives none.
TEST(MacroModelReader, TypesGiveElementHydrogensAndCharge) {
  const TypeCase cases[] = {
      {16, " C  ", 8, 0, 0},   {6, " C  ", 6, 3, 0},   {35, " C  ", 7, 3, 1},
      {18, " C  ", 8, 0, -1},  {102, " C  ", 17, 0, -1}, {70, " C  ", 20, 0, 2},
      {78, " C  ", 25, 0, 7},  {48, " C  ", 1, 0, 0},  {13, " UNK", 0, 0, 0},
      {0, "HG  ", 80, 0, 0},   {62, "PT  ", 78, 0, 0}, {0, " C1 ", 6, 0, 0},
      // The sulfur the typing gives when no other sulfur type fits (the name of a cysteine's
      // sulfur would read as seaborgium).
      {52, " SG ", 16, 0, 0}};
  std::vector<std::string> lines;
  for (const TypeCase& row : cases) lines.push_back(AtomLine(row.type, {}, 0.0, "MOL ", row.name));
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    ASSERT_TRUE(ReadDirect(Record("types", lines), mol));
  }
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  for (size_t i = 0; i < atoms.size(); ++i) {
    SCOPED_TRACE(cases[i].type);
    EXPECT_EQ(atoms[i]->GetAtomicNum(), cases[i].element);
    EXPECT_EQ(atoms[i]->GetImplicitHCount(), cases[i].hydrogens);
    EXPECT_EQ(atoms[i]->GetFormalCharge(), cases[i].charge);
    EXPECT_EQ(atoms[i]->GetIntType(), cases[i].type);
  }
  EXPECT_EQ(handler.Texts(), std::vector<std::string>{"unknown macromodel atomtype #13\n"});
}

// The atom line's z column (78-88) set to z.
std::string WithZ(std::string line, double z) {
  char field[16];
  std::snprintf(field, sizeof field, "%11.6f", z);
  return line.replace(77, 11, field);
}

struct DimensionCase {
  std::vector<std::string> lines;
  uint32_t dimension;
  uint32_t bondStereo;  // of the double bond, the second bond of the record
  const char* why;
};

// The dimension follows the coordinates: every z at 0 is a drawing, whose tetrahedral stereo a
// 3D reading would make up from flat coordinates, while its double bonds show cis/trans.
TEST(MacroModelReader, DimensionAndCisTransFollowTheCoordinates) {
  const DimensionCase cases[] = {
      {{AtomLine(16), AtomLine(41)}, 0, 0, "all atoms at the origin: no coordinates"},
      {{AtomLine(3, {{2, 1}}, 0.0), AtomLine(2, {{1, 1}, {3, 2}}, 1.5),
        AtomLine(2, {{2, 2}, {4, 1}}, 2.25).replace(65, 11, "   1.300000"),
        AtomLine(3, {{3, 1}}, 3.75).replace(65, 11, "   1.300000")},
       2, QZChem::QZStereo::Trans, "a drawing of trans-2-butene"},
      {{AtomLine(16), WithZ(AtomLine(41, {}, 0.96), 0.1)}, 3, 0, "one z off the plane"},
  };
  for (const DimensionCase& row : cases) {
    SCOPED_TRACE(row.why);
    QZGraphMolecule mol;
    ASSERT_TRUE(ReadDirect(Record("dimension", row.lines), mol));
    EXPECT_EQ(mol.GetDimension(), row.dimension);
    // The perception behind cis/trans stereo leaves the types read as they were.
    for (size_t i = 0; i < row.lines.size(); ++i) {
      EXPECT_EQ(Atoms(mol)[i]->GetIntType(),
                QZChem::QZParseMacroModelInt(row.lines[i].c_str() + 1, 3));
    }
    if (mol.NumBonds() < 2) continue;
    const QZChem::QZBondBase* doubleBond = mol.GetBond(Atoms(mol)[1], Atoms(mol)[2]);
    ASSERT_NE(doubleBond, nullptr);
    EXPECT_EQ(doubleBond->GetStereo(std::vector<QZAtomBase*>{Atoms(mol)[0], Atoms(mol)[3]},
                                    QZChem::QZStereo::CisTrans),
              row.bondStereo);
  }
}

TEST(MacroModelReader, ConnectionsBecomeBondsOnce) {
  const std::vector<std::string> lines = {
      AtomLine(2, {{2, 2}}), AtomLine(2, {{1, 2}, {3, 1}}), AtomLine(3, {{2, 1}, {7, 1}}),
      AtomLine(41, {{3, 1}}), AtomLine(41)};
  QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    ASSERT_TRUE(ReadDirect(Record("bonds", lines), mol));
  }
  EXPECT_TRUE(handler.Messages().empty());
  std::vector<std::string> bonds;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    bonds.push_back(std::to_string(bond->GetBgnIdx() + 1) + "-" +
                    std::to_string(bond->GetEndIdx() + 1) + ":" + std::to_string(bond->GetOrder()));
  }
  // Atom 4 lists atom 3 only from the higher number: that bond is taken from atom 3's line, which
  // does not list it, so it is not made.
  EXPECT_EQ(bonds, (std::vector<std::string>{"1-2:2", "2-3:1"}));
}

TEST(MacroModelReader, ShortLinesReadTheColumnsTheyHave) {
  const std::string full = AtomLine(3, {}, 12.5);
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDirect(Record("short", {full.substr(0, 70)}), mol));
  float xyz[3];
  mol.GetCoords(Atoms(mol)[0], xyz);
  EXPECT_FLOAT_EQ(xyz[0], 12.5f);
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*Atoms(mol)[0]));

  QZGraphMolecule missing;
  EXPECT_FALSE(ReadDirect(Record("two", {AtomLine(3)}).replace(1, 5, "    2"), missing));
  EXPECT_EQ(missing.NumAtoms(), 1u);
  QZGraphMolecule tiny;
  EXPECT_FALSE(ReadDirect(" 1  t\n 3 \n", tiny));
}

TEST(MacroModelReader, ResidueColumnsAndHeteroFlags) {
  const std::vector<std::string> lines = {AtomLine(3, {}, 0.0, "ALA ", " CA ", 'B', 12, -0.25),
                                          AtomLine(16, {}, 0.0, "HOH ", " O  "),
                                          AtomLine(3, {}, 0.0, "   X", " C  ")};
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDirect(Record("residues", lines), mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_TRUE(QZChem::QZAtomHasResidueData(*atoms[0]));
  const QZChem::QZResidue& alanine = QZChem::QZGetAtomResidue(*atoms[0]);
  EXPECT_EQ(alanine.Name, "ALA");
  EXPECT_EQ(alanine.ChainId, "B");
  EXPECT_EQ(alanine.ResidueNumber, 12);
  EXPECT_FALSE(alanine.HetAtom);
  EXPECT_FLOAT_EQ(static_cast<float>(atoms[0]->GetPartialCharge()), -0.25f);
  EXPECT_STREQ(atoms[0]->GetName(), " CA ");
  EXPECT_TRUE(QZChem::QZGetAtomResidue(*atoms[1]).HetAtom);
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*atoms[2]));
  // Serial numbers follow the residue order: chain A's water before chain B's alanine.
  EXPECT_EQ(QZChem::QZGetAtomResidue(*atoms[1]).SerialNumber, 1);
  EXPECT_EQ(alanine.SerialNumber, 2);
}

TEST(MacroModelReader, CountZeroReadsUpToAShortLine) {
  QZChem::qzmolistream ims;
  ims.openstring("     0  open\n" + AtomLine(3) + "\n" + AtomLine(3) + "\n\n" + Record("next", {AtomLine(16)}));
  ims.SetFormat(QZChem::QZFormat::MMOD);
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMacroModel(ims, mol));
  EXPECT_EQ(mol.NumAtoms(), 2u);
  QZGraphMolecule next;
  ASSERT_TRUE(QZChem::QZReadMacroModel(ims, next));
  EXPECT_STREQ(next.GetTitle(), "next");
}

struct BadRecordCase {
  std::string text;
  bool ok;
  const char* message;
};

TEST(MacroModelReader, BadOrdersAndCountsAreReportedWithTheirRecord) {
  std::string badOrder = AtomLine(2, {{2, 1}});
  badOrder[11] = 'x';
  const BadRecordCase cases[] = {
      {Record("bad", {badOrder, AtomLine(2, {{1, 1}})}), true,
       "MacroModel record \"bad\" of in-memory data, atom line 1: bond order 'x' to atom 2 is no "
       "digit; no bond"},
      {"    -3  neg\n" + AtomLine(2) + "\n", false,
       "Unable to read MacroModel record \"neg\" of in-memory data: atom count -3"},
  };
  for (const BadRecordCase& row : cases) {
    SCOPED_TRACE(row.message);
    QZGraphMolecule mol;
    QZErrorTesting::RecordingHandler handler;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      EXPECT_EQ(ReadDirect(row.text, mol), row.ok);
    }
    EXPECT_EQ(handler.Texts(), std::vector<std::string>{row.message});
    EXPECT_EQ(mol.NumBonds(), 0u);
  }
}

struct IntFieldCase {
  const char* text;
  int width;
  int value;
};

TEST(MacroModelReader, IntegerFieldsStopGrowingBeforeTheyOverflow) {
  const IntFieldCase cases[] = {
      {"99999", 5, 99999},
      {" 1 2 ", 5, 12},
      {"  -12", 5, -12},
      {"1-2", 3, -12},
      {"123456", 3, 123},
      {"12", 5, 12},
      {"99999999999999", 14, 999999999},
      {"-99999999999999", 15, -999999999},
      {"10000000000000", 14, 1000000000},
  };
  for (const IntFieldCase& row : cases) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(QZChem::QZParseMacroModelInt(row.text, row.width), row.value);
  }
  // The largest count the header holds is no promise: the atom lines that are there are read.
  QZGraphMolecule mol;
  EXPECT_FALSE(ReadDirect(Record("many", {AtomLine(3), AtomLine(3)}).replace(1, 5, "99999"), mol));
  EXPECT_EQ(mol.NumAtoms(), 2u);
}

TEST(MacroModelWriter, ColumnsOfAnAtomWithoutResidueData) {
  QZGraphMolecule mol;
  mol.SetTitle("chloride");
  QZAtomBase* chlorine = mol.NewAtom(17u);
  chlorine->SetIntType(102);
  chlorine->SetFormalCharge(-1);
  chlorine->SetPartialCharge(-1.0);
  const std::vector<std::string> lines = Lines(WriteDirect(mol));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "     1  chloride");
  EXPECT_EQ(lines[1].size(), 128u);
  EXPECT_EQ(lines[1].substr(0, 12), " 102     0 0");
  EXPECT_EQ(lines[1].substr(88), "     1XA   0 -1.00000 -1.00000 MOL  CL  ");
}

TEST(MacroModelWriter, CoordinatesBeyondTheColumnAreClampedWithAWarning) {
  QZGraphMolecule mol;
  const double far[3] = {12345.6, -1234.5, 1.5};
  mol.SetCoords(mol.NewAtom(6u), far);
  QZErrorTesting::RecordingHandler handler;
  std::string text;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    text = WriteDirect(mol);
  }
  EXPECT_EQ(Lines(text)[1].substr(52, 36), " 9999.999999 -999.999999    1.500000");
  EXPECT_EQ(handler.Messages().size(), 1u);
}

struct RefusalCase {
  const char* smiles;
  const char* message;
};

// What the columns cannot carry is refused with its reason, and nothing is written: each of these
// would otherwise read back as another molecule.
TEST(MacroModelWriter, RecordsTheFormatCannotHoldAreRefused) {
  const RefusalCase cases[] = {
      {"[I-]", "atom 1 (I, charge -1, 0 implicit hydrogens) has type 59, which reads back as I, "
               "charge 0, 0 implicit hydrogens"},
      {"[Al+3]", "atom 1 (Al, charge 3, 0 implicit hydrogens) has type 0, which reads back as Al, "
                 "charge 0, 0 implicit hydrogens"},
      {"C[13CH3]", "atom 2 is the isotope 13 of C, and the format holds no mass numbers"},
      {"F[S](F)(F)(F)(F)(F)(F)F", "atom 2 has 8 bonds, and an atom line holds 6"},
      {"F[C@H](Cl)Br", "atom 2 has stereo, which the format keeps only in its coordinates, and "
                       "they do not show it"},
      {"F/C=C/F", "bond 2 has stereo, which the format keeps only in its coordinates, and they "
                  "do not show it"},
      // A dative bond of order 0 would be a connection of order 0, which means no bond.
      {"[Na+].[Cl-]", "bond 1 has order 0, and the order column holds 1 to 9"},
  };
  for (const RefusalCase& row : cases) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false));
    mol.SetTitle("refused");
    if (mol.NumBonds() == 0 && mol.NumAtoms() == 2) mol.NewBond(Atoms(mol)[0], Atoms(mol)[1], 0);
    QZChem::qzmolostream oms;
    QZErrorTesting::RecordingHandler handler;
    EXPECT_NE(WriteRecorded(oms, mol, handler), QZChem::QZWriteResult::Done);
    EXPECT_TRUE(handler.Has(std::string("MacroModel: 'refused' is not written: ") + row.message))
        << (handler.Texts().empty() ? "" : handler.Texts().back());
    EXPECT_EQ(oms.GetString(), "");
  }
}

// A 3D molecule whose marked stereocentre lies flat among its neighbours (a drawing given depth
// elsewhere): a reader finds no hand there, so the write is refused as for a flat drawing.
TEST(MacroModelWriter, StereocentreFlatInA3DMoleculeIsRefused) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "F[C@](Cl)(Br)CC", false, false));
  mol.SetTitle("refused");
  // The centre and its four neighbours in the plane z = 0; the methyl carbon above it.
  const float places[6][3] = {{1.4f, 0, 0},      {0, 0, 0},        {-0.5f, 1.7f, 0},
                              {-1.9f, -0.3f, 0}, {0.3f, -1.5f, 0}, {0.3f, -2.3f, 1.2f}};
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 6u);
  for (size_t i = 0; i < atoms.size(); ++i) mol.SetCoords(atoms[i], places[i]);
  mol.SetDimension(3);
  QZChem::qzmolostream oms;
  QZErrorTesting::RecordingHandler handler;
  EXPECT_NE(WriteRecorded(oms, mol, handler), QZChem::QZWriteResult::Done);
  EXPECT_TRUE(
      handler.Has("MacroModel: 'refused' is not written: atom 2 has stereo, which the "
                  "format keeps only in its coordinates, and they do not show it"))
      << (handler.Texts().empty() ? "" : handler.Texts().back());
}

// A record keeps cis/trans stereo only in the coordinates: a drawn double bond left without it
// reads back with the stereo the drawing shows, so the write says so; one with stereo, or one
// whose ends cannot carry it, is written silently.
TEST(MacroModelWriter, DoubleBondWithoutCisTransIsWarnedAbout) {
  struct Case {
    const char* smiles;
    const char* warning;
  };
  const Case cases[] = {
      {"CC=CC",
       "MacroModel: 'm' is written without the unspecified cis/trans stereo of the "
       "double bond between atoms 2 and 3, which a record cannot mark (a reader takes "
       "it from the coordinates)."},
      {"C/C=C/C", nullptr},
      {"CC=C(C)C", nullptr},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false));
    mol.SetTitle("m");
    // A zigzag drawing: the two methyls of CC=CC lie across the double bond from each other.
    float x = 0.0f, y = 0.0f;
    for (QZAtomBase* atom : Atoms(mol)) {
      const float xyz[3] = {x, y, 0.0f};
      mol.SetCoords(atom, xyz);
      x += 1.3f;
      y = y == 0.0f ? 0.75f : 0.0f;
    }
    mol.SetDimension(2);
    QZChem::qzmolostream oms;
    QZErrorTesting::RecordingHandler handler;
    ASSERT_EQ(WriteRecorded(oms, mol, handler), QZChem::QZWriteResult::Done);
    const std::vector<std::string> expected =
        row.warning ? std::vector<std::string>{row.warning} : std::vector<std::string>{};
    EXPECT_EQ(handler.Texts(), expected);
  }
}

TEST(MacroModelWriter, ResidueCodes) {
  const std::pair<const char*, char> cases[] = {{"TRP", 'W'}, {"HID", 'H'}, {"HOH", '0'},
                                                {"ACE", '8'}, {"LIG", 'X'}};
  for (const auto& [name, code] : cases) {
    QZGraphMolecule mol;
    QZAtomBase* atom = mol.NewAtom(6u);
    QZChem::QZResidue residue;
    residue.Name = name;
    QZChem::QZSetAtomResidue(*atom, residue);
    EXPECT_EQ(Lines(WriteDirect(mol))[1][94], code) << name;
  }
}

TEST(MacroModelWriter, RecordsReadBackAsWritten) {
  const std::vector<std::string> lines = {
      AtomLine(3, {{2, 1}, {3, 1}}, 1.25, "ALA ", " CA ", 'A', 7, 0.125),
      AtomLine(2, {{1, 1}, {3, 2}}, -2.5, "ALA ", " C  ", 'A', 7),
      AtomLine(15, {{1, 1}, {2, 2}}, 3.0, "ALA ", " O  ", 'A', 7)};
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDirect(Record("round", lines), mol));
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDirect(WriteDirect(mol), back));
  EXPECT_EQ(WriteDirect(back), WriteDirect(mol));
  EXPECT_EQ(back.NumBonds(), 3u);
}

// "element charge" of each atom, sorted: the writer orders atoms by residue.
std::vector<std::string> ElementsAndCharges(const QZChem::QZMolBase& mol) {
  std::vector<std::string> atoms;
  for (const QZAtomBase* atom : Atoms(mol)) {
    atoms.push_back(std::to_string(atom->GetAtomicNum()) + " " +
                    std::to_string(atom->GetFormalCharge()));
  }
  std::sort(atoms.begin(), atoms.end());
  return atoms;
}

// Ions take their ion types, and elements without a type of their own are written with type 0 and
// their element in the atom name: both read back with the element (and the ion's charge).
// Implicit hydrogens are written as atoms, those of P-H, Se-H, methane and a carbanion too, which
// no type carries.
TEST(MacroModelWriter, IonsAndUntypedElementsReadBackWithTheirElements) {
  for (const char* smiles : {"[Na+].[Cl-]", "Cl[Hg]Cl", "[Cu+2].[O-]C(=O)C", "[Pt](N)(N)(Cl)Cl",
                             "P", "[SeH2]", "C", "[CH3-]"}) {
    SCOPED_TRACE(smiles);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false));
    QZGraphMolecule allAtoms(mol);
    QZChem::QZAddExplicitHydrogens(allAtoms, false, false);
    QZChem::qzmolostream oms;
    oms.openstring();
    oms.SetFormat(QZChem::QZFormat::MMOD);
    ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), QZChem::QZWriteResult::Done);
    QZGraphMolecule back;
    QZErrorTesting::RecordingHandler handler;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      ASSERT_TRUE(ReadDirect(oms.GetString(), back));
    }
    EXPECT_TRUE(handler.Texts().empty());
    EXPECT_EQ(ElementsAndCharges(back), ElementsAndCharges(allAtoms));
    EXPECT_EQ(back.NumBonds(), allAtoms.NumBonds());
  }
}

// Without coordinates, a molecule without stereo is written at one point with the warning of the
// formats that place atoms, and reads back without a dimension.
TEST(MacroModelWriter, CoordinatelessMoleculesWithoutStereoAreWrittenWithAWarning) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZParseSmiles(mol, "NCC(=O)O glycine", false, false));
  QZChem::qzmolostream oms;
  QZErrorTesting::RecordingHandler handler;
  ASSERT_EQ(WriteRecorded(oms, mol, handler), QZChem::QZWriteResult::Done);
  EXPECT_TRUE(handler.Has("Molecule \"glycine\" has no coordinates: its atoms are written at one "
                          "point"));
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDirect(oms.GetString(), back));
  EXPECT_EQ(back.GetDimension(), 0u);
  EXPECT_EQ(back.NumAtoms(), 10u);
}

struct AtomLimitCase {
  uint32_t atoms;
  uint32_t result;
  std::vector<std::string> messages;
};

// The header count and the connection numbers have five columns: a chain of 99 999 carbons reads
// back as written, while one more atom would overflow both and is refused before anything is
// written, rather than reading back as hundreds of molecules.
TEST(MacroModelWriter, MoleculesBeyondTheFiveDigitAtomNumbersAreRefused) {
  const AtomLimitCase cases[] = {
      {99999, QZChem::QZWriteResult::Done, {}},
      {100000,
       QZChem::QZWriteResult::WriteFailed,
       {"Molecule \"chain\" has too many atoms (100000) for Macromodel format."}}};
  for (const AtomLimitCase& row : cases) {
    SCOPED_TRACE(row.atoms);
    QZGraphMolecule mol;
    mol.SetTitle("chain");
    QZAtomBase* previous = nullptr;
    for (uint32_t i = 0; i < row.atoms; ++i) {
      QZAtomBase* atom = mol.NewAtom(6u);
      atom->SetIntType(3);
      // Placed on a 100 x 100 x 10 lattice, within the coordinate columns.
      const float xyz[3] = {1.5f * static_cast<float>(i % 100),
                            1.5f * static_cast<float>(i / 100 % 100),
                            1.5f * static_cast<float>(i / 10000)};
      mol.SetCoords(atom, xyz);
      if (previous) mol.NewBond(previous, atom, 1);
      previous = atom;
    }
    QZChem::qzmolostream oms;
    ASSERT_TRUE(oms.openstring());
    ASSERT_TRUE(oms.SetFormat(QZChem::QZFormat::MMOD));
    QZErrorTesting::RecordingHandler handler;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      EXPECT_EQ(QZChem::QZWriteMoleculeByFormat(oms, mol), row.result);
    }
    EXPECT_EQ(handler.Texts(), row.messages);
    if (row.result != QZChem::QZWriteResult::Done) {
      EXPECT_EQ(oms.GetString(), "");
      continue;
    }
    QZChem::qzmolistream ims;
    ims.openstring(oms.GetString());
    ims.SetFormat(QZChem::QZFormat::MMOD);
    QZGraphMolecule back;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, back));
    EXPECT_EQ(back.NumAtoms(), row.atoms);
    EXPECT_EQ(back.NumBonds(), row.atoms - 1);
    QZGraphMolecule more;
    EXPECT_FALSE(QZChem::QZReadMoleculeLoop(ims, more));
  }
}

struct MacroModelTypeCase {
  const char* smiles;
  std::vector<int> types;
  const char* why;
};

TEST(MacroModelTypes, PerceivedTypes) {
  const MacroModelTypeCase cases[] = {
      {"C", {14}, "methane with implicit hydrogens: H above 3"},
      {"CC", {6, 6}, "methyl carbons"},
      {"[H]C([H])([H])[H]", {41, 3, 41, 41, 41}, "explicit hydrogens"},
      {"c1ccccc1", {7, 7, 7, 7, 7, 7}, "benzene"},
      {"NC(C)=O", {30, 2, 6, 15}, "amide NH2 next to a double bond"},
      {"[NH4+]", {40}, "ammonium"},
      {"C[NH3+]", {6, 35}, "methylammonium"},
      {"n1ccccc1", {25, 7, 7, 7, 7, 7}, "pyridine nitrogen"},
      {"[OH-]", {18}, "hydroxide"},
      {"O", {19}, "water"},
      {"[Na+]", {66}, "the sodium ion takes its ion type"},
      {"[Na]", {0}, "neutral sodium has no type"},
      {"[H][NH3+]", {44, 35}, "hydrogen on a positive nitrogen"},
      {"CC#N", {6, 1, 24}, "nitrile"},
      {"C[S-]", {6, 51}, "thiolate"},
      {"C=S", {8, 49}, "a thione sulfur takes the neutral sulfur type other readers know"},
  };
  for (const MacroModelTypeCase& row : cases) {
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false)) << row.smiles;
    const bool allTyped = QZChem::QZAssignMacroModelAtomTypes(mol);
    std::vector<int> types;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) types.push_back(atom->GetIntType());
    EXPECT_EQ(types, row.types) << row.smiles << ": " << row.why;
    EXPECT_EQ(allTyped, std::find(row.types.begin(), row.types.end(), 0) == row.types.end());
  }
}

}  // namespace

}  // namespace qzmacromodel_test
