// PDB atom names: hydrogens named after their heavy atom (numbering, layouts, residue copies, the
// nine-hydrogen limit), element-and-number names, and the serial names of unnamed atoms.
#include "chem/perception/residue/qzpdbatomnames.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qzerrorhandlerimpl.h"      // for QZSystem::QZErrorLevel
#include "tests/chem/model/qzmoltesting.h"      // for QZMolTesting::Build
#include "tests/foundation/qzerrortesting.h"    // for RecordingHandler, ScopedHandler

namespace qzpdbatomnames_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZResidue;

QZResidue Residue(const char* name, int number = 1) {
  QZResidue residue;
  residue.Name = name;
  residue.ResidueNumber = number;
  return residue;
}

// A named heavy atom in a residue; an empty residue name leaves the atom without a record.
QZAtomBase* AddHeavy(QZGraphMolecule& mol, uint32_t element, const char* name,
                     const char* residueName) {
  QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  if (residueName[0] != '\0') QZChem::QZSetAtomResidue(*atom, Residue(residueName));
  return atom;
}

std::vector<QZAtomBase*> AddHydrogens(QZGraphMolecule& mol, QZAtomBase* heavy, uint32_t count) {
  std::vector<QZAtomBase*> hydrogens;
  for (uint32_t i = 0; i < count; ++i) {
    QZAtomBase* hydrogen = mol.NewAtom(1);
    hydrogen->SetName("OLD");
    mol.NewBond(heavy, hydrogen, 1);
    hydrogens.push_back(hydrogen);
  }
  return hydrogens;
}

std::vector<std::string> Names(const std::vector<QZAtomBase*>& atoms) {
  std::vector<std::string> names;
  for (const QZAtomBase* atom : atoms) names.emplace_back(atom->GetName());
  return names;
}

std::vector<std::string> Names(const QZChem::QZMolBase& mol) {
  return Names(QZMolTesting::Atoms(mol));
}

struct HydrogenRow {
  const char* residue;
  uint32_t element;
  const char* heavyName;
  std::vector<std::string> expected;
};

TEST(QZNameHydrogens, NamesFollowTheHeavyAtomAndItsResidue) {
  const std::vector<HydrogenRow> rows = {
      {"SER", 6, " CB ", {" HB2", " HB3"}},
      {"ALA", 6, " CB ", {" HB1", " HB2", " HB3"}},
      {"GLY", 6, " CA ", {" HA2", " HA3"}},
      {"ALA", 6, " CA ", {" HA "}},
      {"ASN", 7, " ND2", {"HD21", "HD22"}},
      {"ILE", 6, " CD1", {"HD11", "HD12", "HD13"}},
      {"ALA", 7, " N  ", {" H  "}},
      {"ALA", 7, " N  ", {" H1 ", " H2 "}},  // nitrogen pairs are not numbered from 2
      {"ALA", 7, " N  ", {" H1 ", " H2 ", " H3 "}},
      {"PRO", 7, " N  ", {" H2 ", " H3 "}},
      {"HOH", 8, " O  ", {" H1 ", " H2 "}},
      {"HOH", 8, "", {" H1 ", " H2 "}},
      {"FOR", 6, " C  ", {" H1 "}},
      {"ALA", 6, " C  ", {" H' "}},
      {"ACE", 6, " CH3", {"HH31", "HH32", "HH33"}},
      {"ALA", 6, "CB", {" H  "}},  // a short name gives no suffix
      {"ALA", 6, " CB ", {" HB1", " HB2", " HB3", " HB4", " HB5", " HB6", " HB7", " HB8", " HB9"}},
  };
  for (const HydrogenRow& row : rows) {
    SCOPED_TRACE(std::string(row.residue) + " '" + row.heavyName + "' with " +
                 std::to_string(row.expected.size()));
    QZGraphMolecule mol;
    QZAtomBase* heavy = AddHeavy(mol, row.element, row.heavyName, row.residue);
    const std::vector<QZAtomBase*> hydrogens =
        AddHydrogens(mol, heavy, static_cast<uint32_t>(row.expected.size()));
    EXPECT_TRUE(QZChem::QZNameHydrogens(mol));
    EXPECT_EQ(Names(hydrogens), row.expected);
    for (const QZAtomBase* hydrogen : hydrogens)
      EXPECT_EQ(QZChem::QZGetAtomResidue(*hydrogen).Name, row.residue);
    EXPECT_EQ(std::string(heavy->GetName()), row.heavyName);
  }
}

TEST(QZNameHydrogens, DeuteriumAndTritiumGetTheirOwnLetters) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = AddHeavy(mol, 6, " CB ", "SER");
  const std::vector<QZAtomBase*> hydrogens = AddHydrogens(mol, carbon, 2);
  hydrogens[0]->SetIsotope(2);
  hydrogens[1]->SetIsotope(3);
  QZAtomBase* branchCarbon = AddHeavy(mol, 6, " CG1", "ILE");
  QZAtomBase* deuterium = AddHydrogens(mol, branchCarbon, 3)[1];
  deuterium->SetIsotope(2);
  EXPECT_TRUE(QZChem::QZNameHydrogens(mol));
  EXPECT_EQ(Names(hydrogens), (std::vector<std::string>{" DB2", " TB3"}));
  EXPECT_STREQ(deuterium->GetName(), "DG12");
}

// The first neighbour decides whom a hydrogen counts for: Hx is bonded to the carbon but first to
// Hy, so the carbon counts two hydrogens (numbered from 2) while naming all three.
TEST(QZNameHydrogens, AHydrogenWhoseFirstNeighbourIsAHydrogenIsNotCounted) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = AddHeavy(mol, 6, " CB ", "SER");
  std::vector<QZAtomBase*> hydrogens = AddHydrogens(mol, carbon, 2);
  QZAtomBase* hx = mol.NewAtom(1);
  QZAtomBase* hy = mol.NewAtom(1);
  hx->SetName("HX");
  hy->SetName("HY");
  mol.NewBond(hx, hy, 1);
  mol.NewBond(carbon, hx, 1);
  hydrogens.push_back(hx);
  // A lone H2 molecule: neither hydrogen counts for anyone.
  const std::vector<QZAtomBase*> pair = QZMolTesting::Build(mol, {1, 1}, {{0, 1, 1}});
  pair[0]->SetName("HP");
  pair[1]->SetName("HQ");

  EXPECT_TRUE(QZChem::QZNameHydrogens(mol));
  EXPECT_EQ(Names(hydrogens), (std::vector<std::string>{" HB2", " HB3", " HB4"}));
  EXPECT_STREQ(hy->GetName(), "HY");
  EXPECT_EQ(Names(pair), (std::vector<std::string>{"HP", "HQ"}));
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*pair[0]));
}

TEST(QZNameAtomHydrogens, ImplicitHydrogensTakeTheirPlaceInTheNumbering) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = AddHeavy(mol, 6, " CB ", "SER");
  carbon->SetImplicitHCount(1);
  QZAtomBase* hydrogen = AddHydrogens(mol, carbon, 1)[0];
  EXPECT_TRUE(QZChem::QZNameAtomHydrogens(*carbon));
  EXPECT_STREQ(hydrogen->GetName(), " HB2");

  // Neither a hydrogen nor an atom without hydrogens has anything to name.
  EXPECT_TRUE(QZChem::QZNameAtomHydrogens(*hydrogen));
  EXPECT_STREQ(hydrogen->GetName(), " HB2");
  QZAtomBase* oxygen = AddHeavy(mol, 8, " OG ", "SER");
  mol.NewBond(carbon, oxygen, 1);
  EXPECT_TRUE(QZChem::QZNameAtomHydrogens(*oxygen));
  EXPECT_STREQ(oxygen->GetName(), " OG ");
}

// In an unnamed ligand (also the default record of an atom without one) hydrogens keep a name
// they have, cut to four characters, and otherwise get an element name from their index.
TEST(QZNameHydrogens, LigandHydrogensKeepTheirNamesOrGetElementNames) {
  for (const char* residue : {"UNL", ""}) {
    SCOPED_TRACE(residue);
    QZGraphMolecule mol;
    QZAtomBase* carbon = AddHeavy(mol, 6, " C1 ", residue);
    const std::vector<QZAtomBase*> hydrogens = AddHydrogens(mol, carbon, 3);
    hydrogens[0]->SetName("HXYZW");
    hydrogens[1]->SetName("");
    hydrogens[2]->SetName("H9");
    EXPECT_TRUE(QZChem::QZNameHydrogens(mol));
    EXPECT_EQ(Names(hydrogens), (std::vector<std::string>{"HXYZ", " H3 ", "H9"}));
    for (const QZAtomBase* hydrogen : hydrogens)
      EXPECT_EQ(QZChem::QZGetAtomResidue(*hydrogen).Name, "UNL");
  }
}

TEST(QZNameHydrogens, HydrogensCopyTheResidueButKeepTheirOwnSerialOccupancyAndBFactor) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = AddHeavy(mol, 6, " CB ", "");
  QZResidue heavy = Residue("SER", 7);
  heavy.ChainId = "A";
  heavy.SerialNumber = 10;
  heavy.Occupancy = 0.5f;
  heavy.BFactor = 30.0f;
  QZChem::QZSetAtomResidue(*carbon, heavy);
  const std::vector<QZAtomBase*> hydrogens = AddHydrogens(mol, carbon, 3);
  QZResidue neutral;  // occupancy 1 and B-factor 0 give way to the heavy atom's values
  neutral.SerialNumber = 11;
  neutral.BFactor = 0.0f;
  QZChem::QZSetAtomResidue(*hydrogens[0], neutral);
  QZResidue own;
  own.SerialNumber = 12;
  own.Occupancy = 0.25f;
  own.BFactor = 15.0f;
  QZChem::QZSetAtomResidue(*hydrogens[1], own);
  // hydrogens[2] has no record: serial 0, occupancy 1 and the default B-factor 20, which it keeps.

  EXPECT_TRUE(QZChem::QZNameHydrogens(mol));
  struct Expected {
    int serial;
    float occupancy;
    float bFactor;
  };
  const std::vector<Expected> expected = {{11, 0.5f, 30.0f}, {12, 0.25f, 15.0f}, {0, 0.5f, 20.0f}};
  for (size_t i = 0; i < hydrogens.size(); ++i) {
    SCOPED_TRACE(i);
    const QZResidue& residue = QZChem::QZGetAtomResidue(*hydrogens[i]);
    EXPECT_EQ(residue.Name, "SER");
    EXPECT_EQ(residue.ResidueNumber, 7);
    EXPECT_EQ(residue.ChainId, "A");
    EXPECT_EQ(residue.SerialNumber, expected[i].serial);
    EXPECT_EQ(residue.Occupancy, expected[i].occupancy);
    EXPECT_EQ(residue.BFactor, expected[i].bFactor);
  }
  EXPECT_EQ(QZChem::QZGetAtomResidue(*carbon).SerialNumber, 10);
}

// Ten hydrogens on one carbon: the tenth has no number column left. A warning, as such input
// must not end the process: the first nine are named, the tenth keeps its name and stays without a
// residue, and the other heavy atoms are still named.
TEST(QZNameHydrogens, MoreThanNineHydrogensIsAWarningThatLeavesTheRestUnchanged) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);
  QZGraphMolecule mol;
  QZAtomBase* crowded = AddHeavy(mol, 6, " CB ", "SER");
  const std::vector<QZAtomBase*> hydrogens = AddHydrogens(mol, crowded, 10);
  QZAtomBase* next = AddHeavy(mol, 6, " CG ", "LYS");
  const std::vector<QZAtomBase*> nextHydrogens = AddHydrogens(mol, next, 2);

  EXPECT_FALSE(QZChem::QZNameHydrogens(mol));
  EXPECT_EQ(recorder.Messages(),
            (std::vector<QZErrorTesting::Message>{
                {QZSystem::QZErrorLevel::Warning,
                 "Can't create PDB name when there are more than 9 hydrogens on an atom."}}));
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::string(hydrogens[i]->GetName()), " HB" + std::to_string(i + 1));
    EXPECT_EQ(QZChem::QZGetAtomResidue(*hydrogens[i]).Name, "SER");
  }
  EXPECT_STREQ(hydrogens[9]->GetName(), "OLD");
  EXPECT_FALSE(QZChem::QZAtomHasResidueData(*hydrogens[9]));
  EXPECT_EQ(Names(nextHydrogens), (std::vector<std::string>{" HG2", " HG3"}));
  EXPECT_EQ(mol.NumAtoms(), 14u);
  EXPECT_EQ(mol.NumBonds(), 12u);

  EXPECT_FALSE(QZChem::QZNameHeavyAtomHydrogens(*crowded, 10));
  EXPECT_FALSE(QZChem::QZNameAtomHydrogens(*crowded));
  EXPECT_EQ(recorder.Messages().size(), 3u);
}

// Under the default handler, whose errors end the process, naming too many hydrogens returns and
// writes the warning.
TEST(QZNameHydrogens, MoreThanNineHydrogensDoesNotEndTheProcess) {
  QZGraphMolecule mol;
  AddHydrogens(mol, AddHeavy(mol, 6, " CB ", "SER"), 10);
  testing::internal::CaptureStderr();
  const bool named = QZChem::QZNameHydrogens(mol);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(named);
  EXPECT_NE(written.find("Warning: Can't create PDB name when there are more than 9 hydrogens"),
            std::string::npos)
      << written;
}

struct ElementNameRow {
  uint32_t element;
  uint32_t number;
  const char* expected;
};

TEST(QZMakeElementAtomName, SymbolAndNumberShareTheFourColumns) {
  const std::vector<ElementNameRow> rows = {
      {17, 5, "CL5 "},  {17, 12, "CL12"}, {17, 123, "CL12"}, {6, 1, " C1 "},
      {6, 12, " C12"},  {6, 123, "C123"}, {6, 1234, "C123"}, {26, 7, "FE7 "},
      {0, 5, " UNK"},   {6, 0, " C3 "},   {8, 0, " O3 "},
  };
  for (const ElementNameRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.element) + " " + std::to_string(row.number));
    QZGraphMolecule mol;
    QZMolTesting::Build(mol, {6, 6});
    QZAtomBase* atom = mol.NewAtom(row.element);  // index 2
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    QZChem::QZMakeElementAtomName(*atom, buffer, row.number);
    EXPECT_STREQ(buffer, row.expected);
  }
}

// One residue with a chain of unnamed bonded carbons: the i-th carbon carries serial i.
TEST(QZNameUnnamedAtoms, SerialCharactersRunThroughDigitsAndLetters) {
  const std::vector<std::pair<uint32_t, const char*>> rows = {
      {1, " C1 "},    {9, " C9 "},    {10, " C10"},   {99, " C99"},   {100, " C1A"},
      {101, " C1B"},  {125, " C1Z"},  {126, " C2A"},  {333, " C9Z"},  {334, " CA1"},
      {342, " CA9"},  {343, " CAA"},  {368, " CAZ"},  {369, " CB1"},  {1243, " CZZ"},
      {1244, " C??"}, {1250, " C??"},
  };
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> carbons;
  for (uint32_t i = 0; i < 1250; ++i) {
    carbons.push_back(mol.NewAtom(6));
    QZChem::QZSetAtomResidue(*carbons.back(), Residue("LIG"));
    if (i > 0) mol.NewBond(carbons[i - 1], carbons[i], 1);
  }
  QZChem::QZNameUnnamedAtoms(mol);
  for (const auto& [serial, expected] : rows) {
    SCOPED_TRACE(serial);
    EXPECT_STREQ(carbons[serial - 1]->GetName(), expected);
  }
}

TEST(QZNameUnnamedAtoms, PrefixesComeFromTheElementSymbol) {
  QZGraphMolecule mol;
  // Bonded: chlorine-carbon and dummy-carbon; lone: sodium, oxygen, dummy; a carbon whose only
  // bond has order 0 counts as lone.
  const std::vector<QZAtomBase*> atoms = QZMolTesting::Build(
      mol, {17, 6, 0, 6, 11, 8, 0, 6, 6}, {{0, 1, 1}, {2, 3, 1}, {7, 8, 0}});
  QZChem::QZNameUnnamedAtoms(mol);
  EXPECT_EQ(Names(atoms), (std::vector<std::string>{"CL1 ", " C2 ", " X3 ", " C4 ", "NA  ",
                                                    " O  ", " UNK", " C  ", " C  "}));
}

// Molecule order H, C, H, H: the first hydrogen names itself and is then renamed after its carbon;
// named atoms keep their names and take no serial, except that hydrogens follow their heavy atom.
TEST(QZNameUnnamedAtoms, HydrogensAreRenamedAfterTheirHeavyAtom) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, {1, 6, 1, 1, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1},
                                                    {4, 5, 1}});
  atoms[3]->SetName("7HAB");
  atoms[4]->SetName(" CA ");
  QZChem::QZNameUnnamedAtoms(mol);
  EXPECT_EQ(Names(mol),
            (std::vector<std::string>{" H2 ", " C2 ", " H2 ", "7H2 ", " CA ", " C3 "}));
}

TEST(QZNameUnnamedAtoms, TheSerialStartsAgainInEachResidue) {
  QZGraphMolecule mol;
  const std::vector<QZAtomBase*> atoms =
      QZMolTesting::Build(mol, {6, 6, 6, 6, 6, 6, 6}, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1},
                                                       {3, 4, 1}, {4, 5, 1}, {5, 6, 1}});
  // Atoms 0 and 1 have no record (the default residue), then residues 1, 2 and 1 again.
  QZChem::QZSetAtomResidue(*atoms[2], Residue("LIG", 1));
  QZChem::QZSetAtomResidue(*atoms[3], Residue("LIG", 1));
  QZChem::QZSetAtomResidue(*atoms[4], Residue("LIG", 2));
  QZChem::QZSetAtomResidue(*atoms[5], Residue("LIG", 1));
  QZResidue sameResidueOtherValues = Residue("LIG", 1);
  sameResidueOtherValues.SerialNumber = 99;
  sameResidueOtherValues.Occupancy = 0.5f;
  QZChem::QZSetAtomResidue(*atoms[6], sameResidueOtherValues);
  QZChem::QZNameUnnamedAtoms(mol);
  EXPECT_EQ(Names(atoms), (std::vector<std::string>{" C1 ", " C2 ", " C1 ", " C2 ", " C1 ",
                                                    " C1 ", " C2 "}));
}

}  // namespace

}  // namespace qzpdbatomnames_test
