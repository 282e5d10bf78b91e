// The PDB reader's records: filters, models and fragments, CONECT orders, HELIX ranges over
// models, and hostile lines.
#include "chem/formats/pdb/qzpdbreader.h"

#include <gtest/gtest.h>

#include <iterator>  // for std::size
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"  // for QZChem::QZReadMoleculeLoop
#include "chem/formats/pdb/qzpdbflavors.h"         // for QZChem::QZIFlavor::PDB, QZOFlavor::PDB
#include "chem/formats/qzanisou.h"                 // for QZChem::QZHasAnisou
#include "chem/formats/qzmolannotations.h"         // for QZChem::QZAddPDBData, QZGetPDBDataPairs
#include "chem/io/qzformat.h"                      // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                   // for QZChem::qzmolistream
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"            // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                  // for QZChem::QZPerceived
#include "chem/model/qzsddatapair.h"               // for QZChem::QZSDDataPair
#include "chem/perception/residue/qzresidue.h"     // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "tests/chem/formats/pdb/qzpdbtesting.h"   // for QZPDBTesting::AtomLine
#include "tests/foundation/qzerrortesting.h"       // for QZErrorTesting::RecordingHandler
#include "tests/qzrealdata.h"                      // for QZ_SKIP_WITHOUT_REAL_DATA

namespace qzpdbreader_test {

namespace {

namespace IFlavor = QZChem::QZIFlavor::PDB;
using QZPDBTesting::AtomLine;

const QZChem::QZAtomBase& AtomAt(const QZChem::QZMolBase& mol, uint32_t position) {
  QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms());
  for (uint32_t i = 0; i < position; ++i) ++atom;
  return **atom;
}

// Each residue position (chain, number, insertion code) keeps the first alternate location it
// names (A, B where it has no A, or 1), whatever the residue names: at 4, location A is SER and
// B THR (microheterogeneity), one residue kept. Atoms without a location stay, and one warning
// counts the atoms of the others.
TEST(PDBReader, AlternateLocationsAreFilteredUnlessAsked) {
  const std::string text = AtomLine(1, " CA ", "ALA", " C", 80, 'A') + "\n" +
                           AtomLine(2, " CA ", "ALA", " C", 80, 'B') + "\n" +
                           AtomLine(3, " CA ", "GLY", " C", 80, 'B', 2) + "\n" +
                           AtomLine(4, " CA ", "GLY", " C", 80, 'C', 2) + "\n" +
                           AtomLine(5, " CA ", "SER", " C", 80, '2', 3) + "\n" +
                           AtomLine(6, " CA ", "SER", " C", 80, '1', 3) + "\n" +
                           AtomLine(7, " N  ", "SER", " N", 80, ' ', 4) + "\n" +
                           AtomLine(8, " CA ", "SER", " C", 80, 'A', 4) + "\n" +
                           AtomLine(9, " CA ", "THR", " C", 80, 'B', 4) + "\n" +
                           AtomLine(10, " CB ", "THR", " C", 80, 'B', 4) + "\n";
  QZChem::QZGraphMolecule mol;
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  }
  std::string kept;
  for (uint32_t i = 0; i < mol.NumAtoms(); ++i) {
    kept += QZChem::QZGetAtomResidue(AtomAt(mol, i)).AlternateLocation;
  }
  EXPECT_EQ(kept, "AB2 A");
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 4)).Name, "SER");
  ASSERT_EQ(handler.Texts().size(), 1u);
  EXPECT_NE(handler.Texts()[0].find("5 atoms of alternate locations other than the first at each "
                                    "residue position"),
            std::string::npos)
      << handler.Texts()[0];
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::ALTLOC));
  EXPECT_EQ(mol.NumAtoms(), 10u);
}

// Models read into one molecule choose their locations each: the second model's only location
// at the first's position is kept.
TEST(PDBReader, EachModelKeepsTheFirstAlternateLocationOfItsPositions) {
  const std::string text = "MODEL        1\n" + AtomLine(1, " CA ", "ALA", " C", 80, 'A') + "\n" +
                           AtomLine(2, " CA ", "ALA", " C", 80, 'B') + "\nENDMDL\n" +
                           "MODEL        2\n" + AtomLine(1, " CA ", "ALA", " C", 80, 'B') +
                           "\nENDMDL\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  std::string kept;
  for (uint32_t i = 0; i < mol.NumAtoms(); ++i) {
    kept += QZChem::QZGetAtomResidue(AtomAt(mol, i)).AlternateLocation;
  }
  EXPECT_EQ(kept, "AB");
}

// Every atom's record holds its own line's fields, whatever the atom before it held: the occupancy
// and B-factor that a short line leaves out are the defaults again, and the residue, chain and
// name texts change and change back.
TEST(PDBReader, EachAtomRecordHoldsOnlyItsOwnLinesFields) {
  std::string first = AtomLine(1, " CA ", "ALA", " C", 80, ' ', 1, false, 'A');
  first.replace(54, 12, "  0.50 30.00");
  std::string fourth = AtomLine(4, " CB ", "ALA", " C", 80, ' ', 1, false, 'A');
  fourth.replace(54, 12, "  0.25 45.00");
  const std::string text = first + "\n" + AtomLine(2, " N  ", "GLY", " N", 56, ' ', 2, false, 'B') +
                           "\n" + fourth + "\n" + fourth.substr(0, 62) + "\n" +
                           AtomLine(3, " O  ", "ALA", " O", 62, ' ', 1, false, 'A') + "\n";
  struct Expected {
    const char* name;
    const char* residue;
    const char* chain;
    int serial;
    int number;
    float occupancy;
    float bfactor;
  };
  const Expected expected[] = {{" CA ", "ALA", "A", 1, 1, 0.5f, 30.0f},
                               {" N  ", "GLY", "B", 2, 2, 1.0f, 20.0f},
                               {" CB ", "ALA", "A", 4, 1, 0.25f, 45.0f},
                               {" CB ", "ALA", "A", 4, 1, 0.25f, 20.0f},
                               {" O  ", "ALA", "A", 3, 1, 1.0f, 20.0f}};
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::ALTLOC));
  ASSERT_EQ(mol.NumAtoms(), std::size(expected));
  const QZChem::QZResidue defaults;
  for (uint32_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const QZChem::QZAtomBase& atom = AtomAt(mol, i);
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(atom);
    EXPECT_STREQ(atom.GetName(), expected[i].name);
    EXPECT_EQ(residue.Name, expected[i].residue);
    EXPECT_EQ(residue.ChainId, expected[i].chain);
    EXPECT_EQ(residue.SubChainId, expected[i].chain);
    EXPECT_EQ(residue.SerialNumber, expected[i].serial);
    EXPECT_EQ(residue.ResidueNumber, expected[i].number);
    EXPECT_EQ(residue.SequenceId, expected[i].number);
    EXPECT_EQ(residue.Occupancy, expected[i].occupancy);
    EXPECT_EQ(residue.BFactor, expected[i].bfactor);
    EXPECT_EQ(residue.EntityId, defaults.EntityId);
    EXPECT_EQ(residue.SecondaryStructure, defaults.SecondaryStructure);
  }
}

// Each line is read straight into the record's columns, which the line before filled: a line cut
// at 80 characters, one with a tab (read from its expanded copy), one with a control byte that
// the line reader drops, CR LF and no line end at all, each read alike. The line of 16
// characters is too short for coordinates, whatever alternate location the line before it (a
// dummy atom, skipped) had in column 17.
TEST(PDBReader, EveryLineIsReadWholeWhateverTheLineBeforeIt) {
  // Three of the lines give an occupancy of their own; the last ends before its column.
  auto halfOccupied = [](std::string line) { return line.replace(54, 6, "  0.50"); };
  const std::string tabbed = halfOccupied(AtomLine(2, " N  ", "GLY", " N"));
  ASSERT_EQ(tabbed.substr(4, 4), "    ");
  const std::string text =
      AtomLine(9, " CA ", "DUM", " C", 80, 'B') + "\n" + AtomLine(5, " CA ", "ALA", " C", 16) +
      "\n" + halfOccupied(AtomLine(1, " CA ", "ALA", " C")) + std::string(40, '9') + "\r\n" +
      "ATOM\t" +
      tabbed.substr(8) + "\n" + "\x01" + halfOccupied(AtomLine(3, " O  ", "SER", " O", 62)) +
      "\n" + AtomLine(4, " CB ", "THR", " C", 54);
  struct Expected {
    const char* name;
    const char* residue;
    int serial;
    float occupancy;
  };
  const Expected expected[] = {{" CA ", "ALA", 1, 0.5f},
                               {" N  ", "GLY", 2, 0.5f},
                               {" O  ", "SER", 3, 0.5f},
                               {" CB ", "THR", 4, QZChem::QZResidue().Occupancy}};
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  const std::vector<std::string> warnings = handler.Texts();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("too short for its coordinates"), std::string::npos) << warnings[0];
  ASSERT_EQ(mol.NumAtoms(), std::size(expected));
  for (uint32_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const QZChem::QZAtomBase& atom = AtomAt(mol, i);
    const QZChem::QZResidue& residue = QZChem::QZGetAtomResidue(atom);
    EXPECT_STREQ(atom.GetName(), expected[i].name);
    EXPECT_EQ(residue.Name, expected[i].residue);
    EXPECT_EQ(residue.SerialNumber, expected[i].serial);
    EXPECT_EQ(residue.Occupancy, expected[i].occupancy);
    float coords[3] = {};
    ASSERT_TRUE(mol.GetCoords(&atom, coords));
    EXPECT_EQ(coords[0], static_cast<float>(expected[i].serial));
  }
}

TEST(PDBReader, RepeatedConectPartnersRaiseTheOrderUpToFour) {
  const std::string text = AtomLine(1, " C1 ", "LIG") + "\n" + AtomLine(2, " C2 ", "LIG") +
                           "\nCONECT    1    2    2    2    2    2\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  ASSERT_EQ(mol.NumBonds(), 1u);
  QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds());
  EXPECT_EQ(bond->GetOrder(), 4u);
}

TEST(PDBReader, DefaultFlavorGivesOneMoleculePerModel) {
  const std::string text = "MODEL        1\n" + AtomLine(1, " CA ", "ALA") + "\nENDMDL\n" +
                           "MODEL        2\n" + AtomLine(1, " CA ", "ALA") + "\nENDMDL\nEND\n";
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::PDB);
  QZChem::QZGraphMolecule mol;
  for (const int model : {1, 2}) {
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 0)).ModelNumber, model);
  }
  EXPECT_FALSE(QZChem::QZReadMoleculeLoop(ims, mol));
}

TEST(PDBReader, HelixCoversItsResiduesInEveryModel) {
  const std::string helix =
      "HELIX    1   1 ALA A    1  ALA A    2  1                                   2";
  const std::string text = helix + "\nMODEL        1\n" + AtomLine(1, " CA ", "ALA", " C", 80,
                           ' ', 1) + "\nENDMDL\nMODEL        2\n" +
                           AtomLine(1, " CA ", "ALA", " C", 80, ' ', 2) + "\n" +
                           AtomLine(2, " CA ", "ALA", " C", 80, ' ', 3) + "\nENDMDL\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  ASSERT_EQ(mol.NumAtoms(), 3u);
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 0)).SecondaryStructure, 10 | (1 << 8));
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 1)).SecondaryStructure, 10 | (1 << 8));
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 2)).SecondaryStructure, 0);
}

// Ranges apply in file order: where two cover one residue, the later decides; a sheet strand
// with negative sense (antiparallel) is code 32 + 64 with its sheet and strand numbers. (Records shorter than 41
// characters are skipped.)
TEST(PDBReader, LaterRangesOverwriteEarlierOnes) {
  const std::string text =
      "HELIX    1   1 ALA A    1  ALA A    3  1                                   3\n"
      "SHEET    2   S 2 ALA A   2  ALA A   2 -1 \n" +
      AtomLine(1, " CA ", "ALA", " C", 80, ' ', 1) + "\n" +
      AtomLine(2, " CA ", "ALA", " C", 80, ' ', 2) + "\n" +
      AtomLine(3, " CA ", "ALA", " C", 80, ' ', 3) + "\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 0)).SecondaryStructure, 10 | (1 << 8));
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 1)).SecondaryStructure,
            32 | 64 | (1 << 8) | (2 << 24));
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 2)).SecondaryStructure, 10 | (1 << 8));
}

// A LINK record joins the atoms it names, only when stored records are read (flavor DATA).
TEST(PDBReader, LinkRecordsBondTheirAtoms) {
  const std::string text =
      "LINK         SG  CYS A   1                 SG  CYS A   2     1555   1555  2.03\n" +
      AtomLine(1, " SG ", "CYS", " S", 80, ' ', 1) + "\n" +
      AtomLine(3, " SG ", "CYS", " S", 80, ' ', 2) + "\n";  // x = serial: 2 apart
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  EXPECT_EQ(mol.NumBonds(), 1u);
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  EXPECT_EQ(mol.NumBonds(), 0u);
}

// A metal's CONECT and LINK records name bonds to other residues (a zinc's cysteines): single
// bonds after the plain read and after the default read's perception alike.
TEST(PDBReader, MetalLinksToOtherResiduesAreBonds) {
  for (const bool perceived : {false, true}) {
    SCOPED_TRACE(perceived);
    QZChem::QZGraphMolecule mol;
    if (perceived) {
      QZChem::qzmolistream ims;
      ims.openstring(QZPDBTesting::ZincSiteText());
      ims.SetFormat(QZChem::QZFormat::PDB);
      ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
    } else {
      ASSERT_TRUE(QZPDBTesting::Read(mol, QZPDBTesting::ZincSiteText(), IFlavor::DATA));
    }
    ASSERT_EQ(mol.NumAtoms(), 3u);
    EXPECT_EQ(mol.NumBonds(), 2u);
    for (const uint32_t sulphur : {0u, 2u}) {
      const QZChem::QZBondBase* bond = mol.GetBond(&AtomAt(mol, 1), &AtomAt(mol, sulphur));
      ASSERT_NE(bond, nullptr) << sulphur;
      EXPECT_EQ(bond->GetOrder(), 1u);
    }
  }
}

// A LINK pair the molecule held before the read bonds its atoms as a LINK record read would,
// whether or not stored records are read.
TEST(PDBReader, LinkPairsHeldBeforeTheReadBondTheirAtoms) {
  const std::string text = AtomLine(1, " SG ", "CYS", " S", 80, ' ', 1) + "\n" +
                           AtomLine(3, " SG ", "CYS", " S", 80, ' ', 2) + "\n";
  for (const uint32_t flavor : {0u, IFlavor::DATA}) {
    SCOPED_TRACE(flavor);
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZAddPDBData(
        mol, "LINK  ", "       SG  CYS A   1                 SG  CYS A   2     1555   1555  2.03"));
    QZChem::qzmolistream ims;
    ims.openstring(text);
    ims.SetFormat(QZChem::QZFormat::PDB);
    ASSERT_TRUE(QZChem::QZReadPDB(ims, mol, flavor));
    EXPECT_EQ(mol.NumBonds(), 1u);
  }
}

// Records of alternating names keep each its own name and their order.
TEST(PDBReader, StoredRecordsKeepTheirNamesAndOrder) {
  const std::string text = "REMARK   1 first\nHEADER    second\nREMARK   2 third\nREMARK\n" +
                           AtomLine(1, " CA ", "ALA") + "\nEND\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  std::vector<std::string> pairs;
  for (QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetPDBDataPairs(mol)); pair;
       ++pair) {
    pairs.push_back(pair->key + "=" + pair->value);
  }
  const std::vector<std::string> expected = {"REMARK=   1 first", "HEADER=    second",
                                             "REMARK=   2 third", "REMARK="};
  EXPECT_EQ(pairs, expected);
}

// A stored record keeps the text of its line up to the last character that is not a blank,
// whatever the number of blanks after it (none to the whole line) and wherever they begin; a
// name of fewer than six columns is a name of its own, and a line of blanks is no record.
TEST(PDBReader, StoredRecordsEndAtTheirLastNonBlank) {
  std::vector<std::string> lines = {"ABCD", "ABCD  ", "ABCD   x", "ABCD", "AB", "REMARK\t",
                                    "REMARK 1 a\t  ", std::string(80, ' '), "REMARK  x  y  "};
  for (size_t length = 1; length <= 80; ++length) {
    std::string line = "REMARK" + std::string(74, '.');
    line.resize(length);
    line[length - 1] = 'z';
    // Blanks to the end of the 80 columns, or fewer.
    lines.push_back(line + std::string(80 - length, ' '));
    lines.push_back(line + std::string((80 - length) / 3, ' '));
  }
  std::string text;
  std::vector<std::string> expected;
  for (const std::string& line : lines) {
    text += line + "\n";
    const size_t last = line.find_last_not_of(' ');
    if (last == std::string::npos) continue;
    expected.push_back(line.substr(0, 6) + "=" + (last >= 6 ? line.substr(6, last - 5) : ""));
  }
  text += AtomLine(1, " CA ", "ALA") + "\nEND\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  QZSystem::QZIterHandle<QZChem::QZSDDataPair> pair(QZChem::QZGetPDBDataPairs(mol));
  for (const std::string& record : expected) {
    ASSERT_TRUE(pair) << "no pair for " << record;
    EXPECT_EQ(pair->key + "=" + pair->value, record);
    ++pair;
  }
  EXPECT_FALSE(pair) << "a pair after the last record";
}

// ANISOU values reach the atom of their serial only when they name its residue, only with stored
// records read, and are written back in the same columns after their atom.
TEST(PDBReader, AnisouRecordsApplyToTheirAtomAndWriteBack) {
  const std::string anisou =
      "ANISOU    1  CA  ALA A   1      100    200    300    -10     20    -30        ";
  const std::string other =
      "ANISOU    2  CA  GLY A   2      100    200    300    -10     20    -30        ";
  const std::string text = AtomLine(1, " CA ", "ALA", "  ", 80, ' ', 1) + "\n" + anisou + "\n" +
                           AtomLine(2, " CA ", "ALA", "  ", 80, ' ', 2) + "\n" + other + "\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::DATA));
  EXPECT_TRUE(QZChem::QZHasAnisou()(AtomAt(mol, 0)));
  EXPECT_FALSE(QZChem::QZHasAnisou()(AtomAt(mol, 1)));
  const std::string written = QZPDBTesting::Write(mol, 0);
  EXPECT_NE(written.find(anisou + "\n"), std::string::npos) << written;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  EXPECT_FALSE(QZChem::QZHasAnisou()(AtomAt(mol, 0)));
}

TEST(PDBReader, TerRaisesTheFragmentAndStoredRecordsKeepTheirKeys) {
  const std::string text = "CRYST1   10.000   10.000   10.000  90.00  90.00  90.00 P 1   \n" +
                           AtomLine(1, " CA ", "ALA") + "\nTER\n" + AtomLine(2, " CA ", "ALA") +
                           "\n";
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZPDBTesting::Read(mol, text, 0));
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 0)).FragmentNumber, 1);
  EXPECT_EQ(QZChem::QZGetAtomResidue(AtomAt(mol, 1)).FragmentNumber, 2);
  const std::string written = QZPDBTesting::Write(mol, 0);
  EXPECT_EQ(written.substr(0, written.find('\n')),
            "CRYST1   10.000   10.000   10.000  90.00  90.00  90.00 P 1");
}

// The default flavor perceives secondary structure after reading: crambin's two helices and its
// sheet give helix and strand codes, whatever its HELIX and SHEET records said.
TEST(PDBReader, DefaultFlavorPerceivesSecondaryStructure) {
  const std::string path = std::string(QZ_REAL_DATA_DIR) + "/pdb/1CRN.pdb";
  QZChem::qzmolistream ims;
  if (!ims.open(path.c_str())) QZ_SKIP_WITHOUT_REAL_DATA("no " + path);
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZChem::QZReadMoleculeLoop(ims, mol));
  EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::SecondaryStructure));
  int helix = 0, strand = 0;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const int type = QZChem::QZGetAtomResidue(**atom).SecondaryStructure & 0xFF;
    helix += type == 9 || type == 10 || type == 12;
    strand += type == 32 || type == 96;
  }
  EXPECT_GT(helix, 100);
  EXPECT_GT(strand, 20);
}

TEST(PDBReader, HostileLinesNeverCrash) {
  const std::string cases[] = {
      "ATOM",
      "ATOM  99999999999 CA  ALA A9999999  nan inf -inf",
      "CONECT",
      "CONECT    1    1    1    1    1    1    1",
      "ANISOU    1  CA  ALA A   1   99999999999999999999999999999999999999999999999",
      "HELIX    1",
      "HELIX    1   1 ALA A    1  ALA B    2  1",
      "SHEET    1   A 2 ALA A   1  ALA A   5 -1",
      "LINK         CA  ALA A   1                 CB  ALA A   X",
      "MODEL\tX",
      "\t\t\t\t\t\t\t\t\t\t\t\t",
      std::string(200, 'A'),
      "",
  };
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  for (const std::string& line : cases) {
    SCOPED_TRACE(line);
    QZChem::QZGraphMolecule mol;
    const std::string text = AtomLine(1, " CA ", "ALA") + "\n" + line + "\n" + line + "\n";
    EXPECT_TRUE(QZPDBTesting::Read(mol, text, IFlavor::ReaderBits & ~IFlavor::ALTLOC));
    QZPDBTesting::Write(mol, QZChem::QZOFlavor::PDB::WriterBits);
  }
}

}  // namespace

}  // namespace qzpdbreader_test
