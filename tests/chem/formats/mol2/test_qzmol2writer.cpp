// The MOL2 writer: the section layouts, hydrogens written as atoms, substructure columns and the
// SUBSTRUCTURE section, the Forcefield flavor, and records read back.
#include "chem/formats/mol2/qzmol2writer.h"

#include <gtest/gtest.h>

#include <cmath>   // for std::sqrt
#include <sstream>  // for std::istringstream
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/mol2/qzmol2flavors.h"        // for QZChem::QZOFlavor::MOL2
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZResidue, QZSetAtomResidue
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/chem/formats/mol2/qzmol2testing.h"  // for QZMOL2Testing::Section, Write
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler

namespace qzmol2writer_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZMOL2Testing::Lines;
using QZMOL2Testing::Section;
using QZSystem::QZIterHandle;
namespace OFlavor = QZChem::QZOFlavor::MOL2;

// QZWriteMOL2 itself, with the output flavor word of format 4, writing format (MOL2 or MOL2H).
std::string WriteDirect(const QZChem::QZMolBase& mol, bool forceSubstructures = false,
                        uint32_t mol2Flavor = 0, uint32_t format = QZChem::QZFormat::MOL2) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(format);
  oms.SetFlavor(QZChem::QZFormat::MOL2, mol2Flavor);
  if (!QZChem::QZWriteMOL2(oms, mol, forceSubstructures)) return "<refused>";
  return oms.GetString();
}

QZGraphMolecule FromSmiles(const std::string& smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, smiles, false, false)) << smiles;
  return mol;
}

QZAtomBase* ResidueAtom(QZChem::QZMolBase& mol, unsigned element, const char* name,
                        const char* residueName, int number, const char* chain = "A") {
  QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  QZChem::QZResidue residue;
  residue.Name = residueName;
  residue.ResidueNumber = number;
  residue.ChainId = chain;
  QZChem::QZSetAtomResidue(*atom, residue);
  return atom;
}

TEST(MOL2Writer, MoleculeWithoutAtoms) {
  QZGraphMolecule mol;
  EXPECT_EQ(WriteDirect(mol),
            "@<TRIPOS>MOLECULE\n*****\n    0     0     0     0     0\nSMALL\nNO_CHARGES\n\n"
            "@<TRIPOS>ATOM\n@<TRIPOS>BOND\n");
}

// Found by fuzzing: a title read from a CSV cell kept its line break, which ended the name line
// early and broke the record. The title is one line of the record.
TEST(MOL2Writer, LineBreaksOfTheTitleBecomeBlanks) {
  QZGraphMolecule mol = FromSmiles("CCN");
  mol.SetTitle("after blank\n&1:1\r");
  const std::string text = WriteDirect(mol, false, 0, QZChem::QZFormat::MOL2H);
  EXPECT_EQ(Lines(text)[1], "after blank &1:1 ");
  EXPECT_EQ(Lines(text)[2].substr(0, 5), "   10");
}

TEST(MOL2Writer, SmallMoleculeHasNoSubstructureSectionUnlessAsked) {
  QZGraphMolecule mol;
  mol.SetTitle("methanol");
  QZAtomBase* carbon = mol.NewAtom(6u);
  QZAtomBase* oxygen = mol.NewAtom(8u);
  carbon->SetName("C1");
  carbon->SetType("C.3");
  oxygen->SetName("O1");
  oxygen->SetType("O.3");
  oxygen->SetPartialCharge(0.25);
  const double xyz[3] = {1.5, -2.25, 0.0};
  mol.SetCoords(oxygen, xyz);
  mol.NewBond(carbon, oxygen, 1)->SetType("1");
  // Two atoms without hydrogens, whose types imply some: written as MOL2 with H, which reads the
  // record as given (MOL2 refuses it).
  constexpr uint32_t kMOL2H = QZChem::QZFormat::MOL2H;

  const std::string text = WriteDirect(mol, false, 0, kMOL2H);
  EXPECT_EQ(Lines(text)[2], "    2     1     0     0     0");
  EXPECT_EQ(Lines(text)[4], "USER_CHARGES");
  EXPECT_EQ(Section(text, "ATOM"),
            (std::vector<std::string>{
                "      1 C1          0.0000    0.0000    0.0000 C.3       1 <0>         0.0000",
                "      2 O1          1.5000   -2.2500    0.0000 O.3       1 <0>         0.2500"}));
  EXPECT_EQ(Section(text, "BOND"), std::vector<std::string>{"     1    1    2 1"});
  EXPECT_EQ(text.find("SUBSTRUCTURE"), std::string::npos);

  const std::string forced = WriteDirect(mol, true, 0, kMOL2H);
  EXPECT_EQ(Lines(forced)[2], "    2     1     1     0     0");
  EXPECT_EQ(Section(forced, "SUBSTRUCTURE"),
            std::vector<std::string>{"     1 <0>         1 GROUP 0 A     ****"});

  // Five decimals come from FiveDecimalCharges in the word of format 4.
  const std::string fine = WriteDirect(mol, false, OFlavor::FiveDecimalCharges, kMOL2H);
  EXPECT_EQ(Section(fine, "ATOM")[1].substr(Section(fine, "ATOM")[1].size() - 11), "    0.25000");
}

TEST(MOL2Writer, ProteinResiduesGiveSubstructureNamesAndResidueLines) {
  QZGraphMolecule mol;
  ResidueAtom(mol, 7, "N", "ALA", 12);
  ResidueAtom(mol, 6, "CA", "ALA", 12);
  ResidueAtom(mol, 7, "N", "HID", 13);
  ResidueAtom(mol, 8, "O", "LIG", 14, " ");
  const std::string text = WriteDirect(mol);
  EXPECT_EQ(Lines(text)[3], "PROTEIN");
  const std::vector<std::string> atoms = Section(text, "ATOM");
  ASSERT_EQ(atoms.size(), 4u);
  EXPECT_EQ(atoms[0].substr(52, 14), "     1 ALA12  ");
  EXPECT_EQ(atoms[1].substr(52, 14), "     1 ALA12  ");
  EXPECT_EQ(atoms[2].substr(52, 14), "     2 HIS13  ");
  EXPECT_EQ(atoms[3].substr(52, 14), "     3 LIG14  ");
  EXPECT_EQ(Section(text, "SUBSTRUCTURE"),
            (std::vector<std::string>{"     1 ALA12       1 RESIDUE 1 A     ALA",
                                      "     2 HIS13       3 RESIDUE 1 A     HIS",
                                      "     3 LIG14       4 GROUP   0 A     ****"}));
}

// Found by fuzzing: a residue name padded as PDB columns are ("00 ") was written with its blank,
// which split the substructure column in two and shifted the charge column. Every name is one
// field: trimmed, a blank or control byte inside it written as '_', an empty one as its
// element's symbol; a chain of no letter is A.
TEST(MOL2Writer, NamesWithBlanksAreWrittenAsOneField) {
  QZGraphMolecule mol;
  ResidueAtom(mol, 8, "O1", "00 ", 1)->SetPartialCharge(-0.5);
  ResidueAtom(mol, 30, "", " ZN", 2)->SetPartialCharge(2.0);
  ResidueAtom(mol, 6, "C 1", "A\tB", 3, "\t")->SetPartialCharge(0.25);
  const std::string text = WriteDirect(mol, false, 0, QZChem::QZFormat::MOL2H);
  auto fields = [](const std::string& line) {
    std::vector<std::string> split;
    std::istringstream in(line);
    for (std::string field; in >> field;) split.push_back(field);
    return split;
  };
  const std::vector<std::vector<std::string>> atoms = {
      {"1", "O1", "0.0000", "0.0000", "0.0000", "O", "1", "001", "-0.5000"},
      {"2", "Zn", "0.0000", "0.0000", "0.0000", "Zn", "2", "ZN2", "2.0000"},
      {"3", "C_1", "0.0000", "0.0000", "0.0000", "C", "3", "A_B3", "0.2500"}};
  const std::vector<std::string> atomLines = Section(text, "ATOM");
  ASSERT_EQ(atomLines.size(), atoms.size()) << text;
  for (size_t i = 0; i < atoms.size(); ++i) EXPECT_EQ(fields(atomLines[i]), atoms[i]);
  const std::vector<std::string> substructures = Section(text, "SUBSTRUCTURE");
  ASSERT_EQ(substructures.size(), 3u) << text;
  EXPECT_EQ(fields(substructures[0]),
            (std::vector<std::string>{"1", "001", "1", "GROUP", "0", "A", "****"}));
  EXPECT_EQ(fields(substructures[2]),
            (std::vector<std::string>{"3", "A_B3", "3", "GROUP", "0", "A", "****"}));
}

TEST(MOL2Writer, ForcefieldFlavorRefusesAtomsWithoutTypeOrName) {
  QZGraphMolecule mol;
  QZAtomBase* named = mol.NewAtom(6u);
  named->SetName("C1");
  named->SetType("C.3");
  mol.NewAtom(6u)->SetType("C.3");
  mol.NewAtom(8u)->SetName("O1");
  QZErrorTesting::RecordingHandler handler;
  {
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_EQ(WriteDirect(mol, false, OFlavor::Forcefield), "<refused>");
  }
  EXPECT_EQ(handler.Texts(),
            (std::vector<std::string>{
                "Unable to write Forcefield-flavor MOL2 file: missing name for atom 1",
                "Unable to write Forcefield-flavor MOL2 file: missing type for atom 2"}));
}

// Other readers take hydrogens from atom lines only: every implicit hydrogen is written as an atom
// bonded to its parent, in both formats.
TEST(MOL2Writer, ImplicitHydrogensAreWrittenAsAtoms) {
  for (const uint32_t format : {QZChem::QZFormat::MOL2, QZChem::QZFormat::MOL2H}) {
    QZGraphMolecule ethanol = FromSmiles("CCO");
    const std::string text = QZMOL2Testing::Write(ethanol, format);
    EXPECT_EQ(Lines(text)[2], "    9     8     0     0     0") << format;
    const std::vector<std::string> bonds = Section(text, "BOND");
    ASSERT_EQ(bonds.size(), 8u);
    EXPECT_EQ(bonds[2], "     3    1    4 1");
    EXPECT_EQ(bonds[7], "     8    3    9 1");
    const std::vector<std::string> atoms = Section(text, "ATOM");
    EXPECT_EQ(atoms[3].substr(0, 16), "      4 H       ");
    EXPECT_EQ(atoms[3].substr(atoms[3].size() - 11), "     0.0000");
  }
}

// In a 3D molecule each hydrogen gets a place of its own at a bond length from its parent, not
// its parent's coordinates.
TEST(MOL2Writer, HydrogensOfA3DMoleculeHavePositionsOfTheirOwn) {
  QZGraphMolecule methanol = FromSmiles("CO");
  const double carbon[3] = {0.0, 0.0, 0.0};
  const double oxygen[3] = {1.43, 0.0, 0.0};
  std::vector<QZAtomBase*> heavy;
  for (QZIterHandle<QZAtomBase> atom(methanol.GetAtoms()); atom; ++atom) heavy.push_back(*atom);
  methanol.SetCoords(heavy[0], carbon);
  methanol.SetCoords(heavy[1], oxygen);
  methanol.SetDimension(3);
  const std::vector<std::string> atoms = Section(QZMOL2Testing::Write(methanol), "ATOM");
  ASSERT_EQ(atoms.size(), 6u);
  const double* parents[] = {carbon, carbon, carbon, oxygen};
  for (size_t i = 2; i < atoms.size(); ++i) {
    SCOPED_TRACE(atoms[i]);
    const double x = std::stod(atoms[i].substr(16, 10));
    const double y = std::stod(atoms[i].substr(26, 10));
    const double z = std::stod(atoms[i].substr(36, 10));
    const double* parent = parents[i - 2];
    const double length =
        std::sqrt((x - parent[0]) * (x - parent[0]) + (y - parent[1]) * (y - parent[1]) +
                  (z - parent[2]) * (z - parent[2]));
    EXPECT_GT(length, 0.9);
    EXPECT_LT(length, 1.15);
  }
}

// Formal charges go to the UNITY_ATOM_ATTR section, which Open Babel reads; a record whose only
// charges are N.4 cations and carboxylates, which every reader takes from the types, has none.
// Neutral atoms that a reader would charge from their types or valences without the section are
// stated as charge 0.
TEST(MOL2Writer, FormalChargesAreWrittenAsAtomAttributes) {
  QZGraphMolecule nitro = FromSmiles("C[N+](=O)[O-]");
  EXPECT_EQ(Section(QZMOL2Testing::Write(nitro), "UNITY_ATOM_ATTR"),
            (std::vector<std::string>{"2 1", "charge 1", "4 1", "charge -1"}));
  // The ammonium and carboxylate charges of a zwitterion are in the N.4 and O.co2 types.
  for (const char* smiles : {"C[NH3+]", "[NH3+]CC(=O)[O-]"}) {
    QZGraphMolecule typed = FromSmiles(smiles);
    EXPECT_EQ(QZMOL2Testing::Write(typed).find("UNITY_ATOM_ATTR"), std::string::npos) << smiles;
  }
  QZGraphMolecule atoms = FromSmiles("[Na].[Cl]");
  EXPECT_EQ(Section(QZMOL2Testing::Write(atoms), "UNITY_ATOM_ATTR"),
            (std::vector<std::string>{"1 1", "charge 0", "2 1", "charge 0"}));
  // A carboxylate's bonds are "ar" where the types carry its charge; beside charge records, which
  // make readers take the bonds as they stand, they keep their orders.
  QZGraphMolecule acetate = FromSmiles("CC(=O)[O-]");
  EXPECT_EQ(Section(QZMOL2Testing::Write(acetate), "BOND")[1].substr(17), "ar");
  QZGraphMolecule salt = FromSmiles("[Na+].CC(=O)[O-]");
  const std::string saltText = QZMOL2Testing::Write(salt);
  EXPECT_EQ(Section(saltText, "UNITY_ATOM_ATTR"),
            (std::vector<std::string>{"1 1", "charge 1", "5 1", "charge -1"}));
  EXPECT_EQ(Section(saltText, "BOND")[1].substr(17), "2");
  // A metal's bonds say nothing of its charge: without the records a reader guesses one.
  QZGraphMolecule complex = FromSmiles("C[Fe]C");
  EXPECT_EQ(Section(QZMOL2Testing::Write(complex), "UNITY_ATOM_ATTR"),
            (std::vector<std::string>{"2 1", "charge 0"}));
}

TEST(MOL2Writer, ElementsWithoutTriposTypeWriteTheirSymbol) {
  QZGraphMolecule borane = FromSmiles("B");
  const std::vector<std::string> atoms = Section(QZMOL2Testing::Write(borane), "ATOM");
  ASSERT_FALSE(atoms.empty());
  EXPECT_EQ(atoms[0].substr(47, 5), "B    ");
}

// A metal read from a type the table lacks keeps "Du" as its type text; the type column then
// carries its element, which other readers take from it.
TEST(MOL2Writer, AtomsTypedDummyWriteTheirElementSymbol) {
  QZGraphMolecule mol;
  QZAtomBase* platinum = mol.NewAtom(78u);
  platinum->SetType("Du");
  platinum->SetName("PT1");
  QZAtomBase* lonePair = mol.NewAtom(0u);
  lonePair->SetType("Du");
  lonePair->SetName("X1");
  const std::vector<std::string> atoms = Section(WriteDirect(mol), "ATOM");
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[0].substr(47, 5), "Pt   ");
  EXPECT_EQ(atoms[1].substr(47, 5), "Du   ");
}

// A record holds no mass numbers, keeps tetrahedral stereo only in 3D coordinates and cannot mark
// a double bond's cis/trans stereo unspecified: one warning names the first atom of each loss; a
// molecule with depth, or without any, is written silently.
TEST(MOL2Writer, LossesOfIsotopesAndFlatStereoAreWarnedAbout) {
  struct Case {
    const char* smiles;
    float depth;  // z of the first atom; 0 leaves the drawing flat
    const char* warning;
  };
  const Case cases[] = {
      {"[13CH4]", 0.0f,
       "Tripos MOL2: 'm' is written without the mass number of atom 1 (13C), which a record "
       "cannot hold."},
      {"F[C@H](Cl)Br", 0.0f,
       "Tripos MOL2: 'm' is written without the tetrahedral stereo of atom 2, which a record "
       "keeps only in 3D coordinates."},
      {"F[C@H](Cl)[2H]", 0.0f,
       "Tripos MOL2: 'm' is written without the mass number of atom 5 (2H), which a record "
       "cannot hold, and the tetrahedral stereo of atom 2, which a record keeps only in 3D "
       "coordinates."},
      {"F[C@H](Cl)Br", 0.7f, nullptr},
      {"FC(Cl)Br", 0.0f, nullptr},
      // A drawn double bond without cis/trans stereo: the reader takes it from the drawing.
      {"CC=CC", 0.0f,
       "Tripos MOL2: 'm' is written without the unspecified cis/trans stereo of the double bond "
       "between atoms 2 and 3, which a record cannot mark (a reader takes it from the "
       "coordinates)."},
      {"C/C=C/C", 0.0f, nullptr},
      {"CC=C(C)C", 0.0f, nullptr},  // no cis/trans stereo to have
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol = FromSmiles(row.smiles);
    mol.SetTitle("m");
    float x = 0.0f;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      const float xyz[3] = {x, x * x / 3.0f, x == 0.0f ? row.depth : 0.0f};
      mol.SetCoords(*atom, xyz);
      x += 1.3f;
    }
    mol.SetDimension(row.depth != 0.0f ? 3 : 2);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler installed(handler);
    ASSERT_NE(WriteDirect(mol), "<refused>");
    const std::vector<std::string> expected =
        row.warning ? std::vector<std::string>{row.warning} : std::vector<std::string>{};
    EXPECT_EQ(handler.Texts(), expected);
  }
}

// Written with the default flavor and read back: the same heavy atoms with the same charges and
// hydrogens (as atoms or counts), and the same bonds between them.
std::vector<std::string> HeavyAtoms(const QZChem::QZMolBase& mol) {
  std::vector<std::string> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) continue;
    atoms.push_back(std::to_string(atom->GetAtomicNum()) + " " +
                    std::to_string(atom->GetFormalCharge()) + " " +
                    std::to_string(atom->GetTotalHCount()) + " " +
                    std::to_string(atom->GetHvyDegree()));
  }
  return atoms;
}

// A record without hydrogen atoms is read with the hydrogens its types imply (a read of format 4),
// and cannot say that an atom has none: the molecule is refused with a message naming the first
// such atom. MOL2 with H reads the same record as given, so it is written there, and read back
// without hydrogens.
TEST(MOL2Writer, RecordThatWouldGainHydrogensIsRefusedUnlessReadAsGiven) {
  struct Case {
    const char* smiles;
    const char* refusal;  // null: written in both forms
  };
  const Case cases[] = {
      {"F[Si]F",
       "Tripos MOL2: 'm' is not written: atom 2 (Si) has no hydrogens, but a record without "
       "hydrogen atoms is read with the 2 its type Si implies; MOL2 with H (mol2h) keeps them "
       "as given."},
      {"O=[C]",
       "Tripos MOL2: 'm' is not written: atom 2 (C) has no hydrogens, but a record "
       "without hydrogen atoms is read with the 2 its type C.1 implies; MOL2 with H "
       "(mol2h) keeps them as given."},
      {"F[SiH2]F", nullptr},   // its hydrogens are written as atoms: read as given
      {"FC(F)(F)F", nullptr},  // the types imply no hydrogens
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.smiles);
    for (uint32_t format : {QZChem::QZFormat::MOL2, QZChem::QZFormat::MOL2H}) {
      SCOPED_TRACE(format);
      QZGraphMolecule mol = FromSmiles(row.smiles);
      mol.SetTitle("m");
      const std::vector<std::string> before = HeavyAtoms(mol);
      QZErrorTesting::RecordingHandler handler;
      QZErrorTesting::ScopedHandler installed(handler);
      const std::string text = QZMOL2Testing::Write(mol, format);
      if (row.refusal && format == QZChem::QZFormat::MOL2) {
        EXPECT_EQ(text, "<refused>");
        ASSERT_FALSE(handler.Texts().empty());
        EXPECT_EQ(handler.Texts().back(), row.refusal);
        continue;
      }
      QZMOL2Testing::Input input(text, format);
      QZGraphMolecule read;
      ASSERT_TRUE(input.Read(read)) << text;
      EXPECT_EQ(HeavyAtoms(read), before) << text;
    }
  }
}

struct RoundTripCase {
  const char* smiles;
  const char* why;
};

TEST(MOL2Writer, RecordsReadBackAsWritten) {
  const RoundTripCase cases[] = {
      {"CC(=O)[O-]", "carboxylate as O.co2 and ar bonds"},
      {"NC(=[NH2+])N", "guanidinium as C.cat, whose hydrogens are then written as atoms"},
      {"c1ccncc1", "pyridine"},
      {"C[n+]1ccccc1", "pyridinium"},
      {"CS(=O)(=O)[O-]", "sulfonate"},
      {"CC(=O)NC", "amide"},
      {"C#N", "nitrile"},
      {"OCC[NH3+]", "ammonium"},
      {"C[N+](=O)[O-]", "nitro, charges from the atom attributes"},
      {"c1cc[nH]c1", "pyrrole written with its hydrogen"},
      {"[O-][n+]1ccccc1", "pyridine N-oxide"},
      {"[Na].[Cl]", "neutral atoms the valences would make ions, stated as charge 0"},
      {"C[N](C)(C)C", "a neutral four-bonded nitrogen, which its N.4 type would charge"},
      {"[Na+].C[N](C)(C)C", "the same beside an ion, which states the charges anyway"},
  };
  for (const RoundTripCase& row : cases) {
    SCOPED_TRACE(std::string(row.smiles) + ": " + row.why);
    QZGraphMolecule mol = FromSmiles(row.smiles);
    const std::vector<std::string> before = HeavyAtoms(mol);
    const std::string text = QZMOL2Testing::Write(mol);
    QZMOL2Testing::Input input(text);
    QZGraphMolecule read;
    ASSERT_TRUE(input.Read(read)) << text;
    EXPECT_EQ(HeavyAtoms(read), before) << text;
  }
}

}  // namespace

}  // namespace qzmol2writer_test
