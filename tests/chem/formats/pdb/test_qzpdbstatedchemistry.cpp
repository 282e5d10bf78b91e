// What a PDB file states survives the default read and the default write: charges in columns
// 79-80 (and the double bonds placed to agree with them), the uncharged molecules its CONECT
// records draw, hydrogens given (and those a reader would not count again, written as atoms), the
// bonds of CONECT records and their orders (inside the last model too), atoms bound to metals
// left uncharged, and atom names that read back as the element written.
#include <gtest/gtest.h>

#include <algorithm>  // for std::sort
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZResidue
#include "chem/smiles/qzsmilesparse.h"              // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler, ...
#include "tests/chem/formats/pdb/qzpdbtesting.h"    // for QZPDBTesting::WriteDefault

namespace qzpdbstatedchemistry_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZSystem::QZIterHandle;

// A HETATM line of residue name res: name in columns 13-16, coordinates, element and charge in
// columns 77-80.
std::string Hetatm(int serial, const char* name, const char* res, double x, double y, double z,
                   const char* elementAndCharge) {
  char text[96];
  std::snprintf(text, sizeof text,
                "HETATM%5d %-4.4s %-3.3s A   1    %8.3f%8.3f%8.3f  1.00 20.00          %-4.4s",
                serial, name, res, x, y, z, elementAndCharge);
  return std::string(text) + "\n";
}

// The first molecule of text, read with the default flavor.
bool ReadDefault(const std::string& text, QZGraphMolecule& mol) {
  QZChem::qzmolistream ims;
  ims.openstring(text);
  ims.SetFormat(QZChem::QZFormat::PDB);
  return QZChem::QZReadMoleculeLoop(ims, mol);
}

// The same, with the warnings about the missing geometry kept off the test's output.
bool ReadDefaultQuietly(const std::string& text, QZGraphMolecule& mol) {
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler scope(quiet);
  return ReadDefault(text, mol);
}

std::vector<QZAtomBase*> Atoms(const QZGraphMolecule& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

// Each heavy atom's element and hydrogens (atoms and counts), sorted.
std::vector<std::string> HeavyAtomHydrogens(const QZGraphMolecule& mol) {
  std::vector<std::string> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) continue;
    atoms.push_back(std::to_string(atom->GetAtomicNum()) + "H" +
                    std::to_string(atom->GetTotalHCount()));
  }
  std::sort(atoms.begin(), atoms.end());
  return atoms;
}

uint32_t OrderBetween(const QZGraphMolecule& mol, const QZAtomBase* a, const QZAtomBase* b) {
  const QZChem::QZBondBase* bond = mol.GetBond(a, b);
  return bond ? bond->GetOrder() : 0;
}

// An acetate whose file puts the negative charge on one of its two oxygens: the charge stays
// there, the double bond goes to the other oxygen, and no other atom is charged.
TEST(PDBStatedChemistry, StatedChargeKeepsItsAtomAndMovesTheDoubleBond) {
  for (const int charged : {2, 3}) {
    SCOPED_TRACE(charged);
    const std::string text =
        Hetatm(1, " C1 ", "ACT", 0.0, 0.0, 0.0, " C") +
        Hetatm(2, " C2 ", "ACT", 1.52, 0.0, 0.0, " C") +
        Hetatm(3, " O1 ", "ACT", 2.15, 1.08, 0.0, charged == 2 ? " O1-" : " O") +
        Hetatm(4, " O2 ", "ACT", 2.15, -1.08, 0.0, charged == 3 ? " O1-" : " O") + "END\n";
    QZGraphMolecule mol;
    ASSERT_TRUE(ReadDefault(text, mol));
    const std::vector<QZAtomBase*> atoms = Atoms(mol);
    ASSERT_EQ(atoms.size(), 4u);
    const QZAtomBase* minus = atoms[charged];
    const QZAtomBase* other = atoms[charged == 2 ? 3 : 2];
    EXPECT_EQ(minus->GetFormalCharge(), -1);
    EXPECT_EQ(other->GetFormalCharge(), 0);
    EXPECT_EQ(atoms[0]->GetFormalCharge() + atoms[1]->GetFormalCharge(), 0);
    EXPECT_EQ(OrderBetween(mol, atoms[1], minus), 1u);
    EXPECT_EQ(OrderBetween(mol, atoms[1], other), 2u);
    EXPECT_EQ(other->GetImplicitHCount(), 0u);
  }
}

// Ammonia bound to zinc, every hydrogen given in CONECT records: the nitrogen's four bonds are
// no ammonium (the bond to the metal is dative), and no hydrogen is added.
TEST(PDBStatedChemistry, MetalBoundAtomsAreNotChargedAndGivenHydrogensAreAll) {
  const std::string text = Hetatm(1, "ZN  ", "ZNA", -1.2, -0.9, -1.5, "ZN") +
                           Hetatm(2, " N  ", "ZNA", 0.0, 0.0, 0.0, " N") +
                           Hetatm(3, " H1 ", "ZNA", 1.01, 0.0, 0.0, " H") +
                           Hetatm(4, " H2 ", "ZNA", -0.34, 0.95, 0.0, " H") +
                           Hetatm(5, " H3 ", "ZNA", -0.34, -0.48, 0.82, " H") +
                           "CONECT    1    2\nCONECT    2    1    3    4    5\n"
                           "CONECT    3    2\nCONECT    4    2\nCONECT    5    2\nEND\n";
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDefault(text, mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 5u);
  EXPECT_EQ(atoms[1]->GetFormalCharge(), 0);
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 0u);
  EXPECT_EQ(mol.NumBonds(), 4u);
}

// Three carbons of a drawing, 0.8 A apart as a 2D layout puts them: the CONECT records give
// their bonds, and distances add none between atoms the records name.
TEST(PDBStatedChemistry, ConectAtomsGetNoDistanceBonds) {
  const std::string text = Hetatm(1, " C1 ", "UNL", 0.0, 0.0, 0.0, " C") +
                           Hetatm(2, " C2 ", "UNL", 0.8, 0.0, 0.0, " C") +
                           Hetatm(3, " C3 ", "UNL", 1.2, 0.7, 0.0, " C") +
                           "CONECT    1    2\nCONECT    2    1    3\nCONECT    3    2\nEND\n";
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDefault(text, mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_EQ(mol.NumBonds(), 2u);
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[2]), nullptr);
}

// An ATOM line of residue res, chain A residue 1, element in columns 77-78 and no charge.
std::string Atom(int serial, const char* name, const char* res, double x, double y,
                 const char* element) {
  std::string line = Hetatm(serial, name, res, x, y, 0.0, element);
  return "ATOM  " + line.substr(6);
}

struct StatedChargesRow {
  const char* why;
  std::string text;
  int nitrogenCharge;
  unsigned nitrogenHydrogens;
  int negativeAtoms;
};

// Files that state no charge at all: the molecules their CONECT records draw keep the charges of
// the columns (none), as gemmi and RDKit read them and as our writer wrote them; the residues of
// an entry, whose bonds the records leave to the residue, get the near-neutral model.
TEST(PDBStatedChemistry, MoleculesTheConectRecordsDrawKeepTheChargesOfTheColumns) {
  const std::string ethylamine = Hetatm(1, " N1 ", "EAM", 0.0, 0.0, 0.0, " N") +
                                 Hetatm(2, " C1 ", "EAM", 1.47, 0.0, 0.0, " C") +
                                 Hetatm(3, " C2 ", "EAM", 2.0, 1.43, 0.0, " C");
  const std::string glycine = Atom(1, " N  ", "GLY", 0.0, 0.0, " N") +
                              Atom(2, " CA ", "GLY", 1.45, 0.0, " C") +
                              Atom(3, " C  ", "GLY", 2.0, 1.42, " C") +
                              Atom(4, " O  ", "GLY", 1.35, 2.45, " O") +
                              Atom(5, " OXT", "GLY", 3.27, 1.6, " O");
  const std::string glycineConect =
      "CONECT    1    2\nCONECT    2    1    3\nCONECT    3    2    4    5\n"
      "CONECT    4    3\nCONECT    5    3\n";
  const StatedChargesRow rows[] = {
      {"a heterogen the CONECT records draw", ethylamine +
           "CONECT    1    2\nCONECT    2    1    3\nCONECT    3    2\nEND\n", 0, 2, 0},
      {"the same heterogen without CONECT records", ethylamine + "END\n", 1, 3, 0},
      {"a residue of an entry, its bonds left to the residue", glycine + "END\n", 1, 3, 1},
      {"a residue whose every atom the CONECT records name (a drawing written with all its "
       "bonds)", glycine + glycineConect + "END\n", 0, 2, 0},
  };
  for (const StatedChargesRow& row : rows) {
    SCOPED_TRACE(row.why);
    QZGraphMolecule mol;
    ASSERT_TRUE(ReadDefault(row.text, mol));
    int negative = 0;
    for (const QZAtomBase* atom : Atoms(mol)) {
      negative += atom->GetFormalCharge() < 0;
      if (atom->GetAtomicNum() != 7) continue;
      EXPECT_EQ(atom->GetFormalCharge(), row.nitrogenCharge);
      EXPECT_EQ(atom->GetImplicitHCount(), row.nitrogenHydrogens);
    }
    EXPECT_EQ(negative, row.negativeAtoms);
  }
}

// Cyclohexanone drawn without coordinates (every atom at one point), its C=O a repeated CONECT
// partner: the orders are the file's, where the geometry would make the ring flat and aromatic.
TEST(PDBStatedChemistry, BondOrdersOfConectRecordsThatGiveThemAllAreKept) {
  std::string text;
  for (int serial = 1; serial <= 6; ++serial) {
    const std::string name = " C" + std::to_string(serial) + " ";
    text += Hetatm(serial, name.c_str(), "UNL", 0.0, 0.0, 0.0, " C");
  }
  text += Hetatm(7, " O7 ", "UNL", 0.0, 0.0, 0.0, " O") +
          "CONECT    1    2    6\nCONECT    2    1    3\nCONECT    3    2    4\n"
          "CONECT    4    3    5    7    7\nCONECT    5    4    6\nCONECT    6    5    1\n"
          "CONECT    7    4    4\nEND\n";
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDefaultQuietly(text, mol));
  ASSERT_EQ(mol.NumBonds(), 7u);
  uint32_t doubles = 0;
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    EXPECT_FALSE(bond->IsAromatic());
    doubles += bond->GetOrder() == 2;
  }
  EXPECT_EQ(doubles, 1u);
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  EXPECT_EQ(OrderBetween(mol, atoms[3], atoms[6]), 2u);
  for (const QZAtomBase* atom : atoms) EXPECT_EQ(atom->GetFormalCharge(), 0);
}

// Triazane written without coordinates: its atoms at one point give no geometry to take bond
// orders from, so the single bonds its CONECT records list stay single and no nitrogen is charged
// (not N=[N+]=N).
TEST(PDBStatedChemistry, SingleBondsOfAtomsAtOnePointStaySingle) {
  const std::string text = Hetatm(1, " N1 ", "UNL", 0.0, 0.0, 0.0, " N") +
                           Hetatm(2, " N2 ", "UNL", 0.0, 0.0, 0.0, " N") +
                           Hetatm(3, " N3 ", "UNL", 0.0, 0.0, 0.0, " N") +
                           "CONECT    1    2\nCONECT    2    1    3\nCONECT    3    2\nEND\n";
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDefaultQuietly(text, mol));
  ASSERT_EQ(mol.NumBonds(), 2u);
  for (QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    EXPECT_EQ(bond->GetOrder(), 1u);
  }
  for (const QZAtomBase* atom : Atoms(mol)) EXPECT_EQ(atom->GetFormalCharge(), 0);
}

// An ATOM line at a point, of residue res with the given number.
std::string AtomAt(int serial, const char* name, const char* res, int number, double x, double y,
                   double z, const char* element) {
  char text[96];
  std::snprintf(text, sizeof text,
                "ATOM  %5d %-4.4s %-3.3s A%4d    %8.3f%8.3f%8.3f  1.00 20.00          %-4.4s\n",
                serial, name, res, number, x, y, z, element);
  return text;
}

// Between two standard residues the distances give only the chain's links and disulfides: an
// arginine NH2 1.57 A from a glutamate OE1 (a clash of the model, as in entry 5dt0) stays
// unbonded, while the peptide bond and the disulfide at their lengths are made.
TEST(PDBStatedChemistry, StandardResiduesJoinOnlyByTheirLinks) {
  const std::string text = AtomAt(1, " NH2", "ARG", 1, 0.0, 0.0, 0.0, " N") +
                           AtomAt(2, " OE1", "GLU", 5, 1.57, 0.0, 0.0, " O") +
                           AtomAt(3, " C  ", "GLY", 8, 10.0, 0.0, 0.0, " C") +
                           AtomAt(4, " N  ", "GLY", 9, 11.33, 0.0, 0.0, " N") +
                           AtomAt(5, " SG ", "CYS", 20, 20.0, 0.0, 0.0, " S") +
                           AtomAt(6, " SG ", "CYS", 30, 22.05, 0.0, 0.0, " S") + "END\n";
  QZGraphMolecule mol;
  ASSERT_TRUE(ReadDefault(text, mol));
  const std::vector<QZAtomBase*> atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 6u);
  EXPECT_EQ(mol.GetBond(atoms[0], atoms[1]), nullptr);
  EXPECT_NE(mol.GetBond(atoms[2], atoms[3]), nullptr);
  EXPECT_NE(mol.GetBond(atoms[4], atoms[5]), nullptr);
}

QZAtomBase* AddAtom(QZGraphMolecule& mol, uint32_t element, const char* name, const char* residue,
                    double x, int model = 0) {
  QZAtomBase* atom = mol.NewAtom(element);
  atom->SetName(name);
  const double xyz[3] = {x, 0.0, 0.0};
  mol.SetCoords(atom, xyz);
  QZChem::QZResidue record;
  record.Name = residue;
  record.ChainId = "A";
  record.ResidueNumber = 1;
  record.SerialNumber = static_cast<int>(mol.NumAtoms());
  record.HetAtom = true;
  record.ModelNumber = model;
  QZChem::QZSetAtomResidue(*atom, record);
  return atom;
}

struct NameRow {
  uint32_t element;
  const char* name;
  const char* residue;
  const char* written;  // columns 13-16 of the atom line
  int charge = 0;       // a lone metal atom is an ion: uncharged, it would read back charged
};

// Names the reader would take for another element are written as the element alone; names that
// read back right stay.
TEST(PDBStatedChemistry, WrittenNamesReadBackAsTheirElement) {
  const NameRow rows[] = {
      {0, "LP1", "UNK", " UNK"},   // a lone pair: "LP" in a residue whose element columns the
                                   // reader ignores reads as phosphorus
      {8, "O-H2", "HOH", " O  "},  // a CIF label: nothing decides from "O-"
      {0, " R1 ", "UNL", " R1 "},  // the element column X decides in a residue that reads it
      {6, " CA ", "ALA", " CA "},
      {20, "CA  ", "CA", "CA  ", 2},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    AddAtom(mol, row.element, row.name, row.residue, 0.0)->SetFormalCharge(row.charge);
    mol.SetDimension(3);
    QZErrorTesting::RecordingHandler handler;
    std::string text;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      text = QZPDBTesting::WriteDefault(mol);
    }
    const bool renamed = (std::string(row.name) + "    ").substr(0, 4) != row.written;
    EXPECT_EQ(handler.Has("would read back as another element"), renamed);
    const size_t line = text.find("HETATM");
    ASSERT_NE(line, std::string::npos) << text;
    EXPECT_EQ(text.substr(line + 12, 4), row.written);
    QZGraphMolecule back;
    ASSERT_TRUE(ReadDefault(text, back));
    EXPECT_EQ(Atoms(back).at(0)->GetAtomicNum(), row.element);
  }
}

// A molecule of model 1: its CONECT records are written inside the model, where the default
// read, which ends the molecule at ENDMDL, finds them (a carbonyl's double bond as a repeat).
TEST(PDBStatedChemistry, ConectRecordsOfAModelReadBack) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = AddAtom(mol, 6, " C1 ", "LIG", 0.0, 1);
  QZAtomBase* oxygen = AddAtom(mol, 8, " O1 ", "LIG", 1.2, 1);
  mol.NewBond(carbon, oxygen, 2);
  mol.SetDimension(3);
  const std::string text = QZPDBTesting::WriteDefault(mol);
  ASSERT_LT(text.find("CONECT"), text.find("ENDMDL")) << text;
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDefault(text, back));
  ASSERT_EQ(back.NumBonds(), 1u);
  const std::vector<QZAtomBase*> atoms = Atoms(back);
  EXPECT_EQ(OrderBetween(back, atoms[0], atoms[1]), 2u);
}

QZAtomBase* AddAt(QZGraphMolecule& mol, uint32_t element, const char* name, const char* residue,
                  const std::vector<double>& xyz, bool hetero) {
  QZAtomBase* atom = AddAtom(mol, element, name, residue, 0.0);
  mol.SetCoords(atom, xyz.data());
  QZChem::QZResidue record = QZChem::QZGetAtomResidue(*atom);
  record.HetAtom = hetero;
  QZChem::QZSetAtomResidue(*atom, record);
  return atom;
}

// The atom of the given name, or null.
const QZAtomBase* Named(const QZGraphMolecule& mol, const char* name) {
  for (const QZAtomBase* atom : Atoms(mol)) {
    if (std::string(atom->GetName()) == name) return atom;
  }
  return nullptr;
}

// A guanidinium drawn as a carbenium, C+ with three single bonds to NH2, in 3D: written with its
// charge, it reads back so, with no C=N that the geometry alone would put.
TEST(PDBStatedChemistry, CarbeniumKeepsItsSingleBonds) {
  QZGraphMolecule mol;
  QZAtomBase* carbon = AddAt(mol, 6, " C1 ", "GUA", {0.0, 0.0, 0.0}, true);
  carbon->SetFormalCharge(1);
  const std::vector<std::vector<double>> places = {{1.33, 0, 0}, {-0.665, 1.152, 0},
                                                   {-0.665, -1.152, 0}};
  for (size_t i = 0; i < places.size(); ++i) {
    const std::string name = " N" + std::to_string(i + 1) + " ";
    mol.NewBond(carbon, AddAt(mol, 7, name.c_str(), "GUA", places[i], true), 1);
  }
  mol.SetDimension(3);
  const std::string text = QZPDBTesting::WriteDefault(mol);
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDefault(text, back));
  const QZAtomBase* centre = Named(back, " C1 ");
  ASSERT_NE(centre, nullptr) << text;
  EXPECT_EQ(centre->GetFormalCharge(), 1) << text;
  for (const char* name : {" N1 ", " N2 ", " N3 "}) {
    SCOPED_TRACE(name);
    const QZAtomBase* nitrogen = Named(back, name);
    ASSERT_NE(nitrogen, nullptr);
    EXPECT_EQ(OrderBetween(back, centre, nitrogen), 1u);
    EXPECT_EQ(nitrogen->GetFormalCharge(), 0);
  }
}

// A small molecule's orders are its chemistry, which its geometry may not show (here a C=C drawn
// at a single bond's length): they are listed as repeated CONECT partners and read back as given,
// whether its residue is a heterogen or a residue of another name in ATOM records.
TEST(PDBStatedChemistry, OrdersOfASmallMoleculeInAnyResidueReadBackAsWritten) {
  for (const bool hetero : {true, false}) {
    SCOPED_TRACE(hetero);
    QZGraphMolecule mol;
    QZAtomBase* first = AddAt(mol, 6, " C1 ", "LIG", {0.0, 0.0, 0.0}, hetero);
    QZAtomBase* second = AddAt(mol, 6, " C2 ", "LIG", {1.54, 0.0, 0.0}, hetero);
    mol.NewBond(first, second, 2);
    mol.SetDimension(3);
    const std::string text = QZPDBTesting::WriteDefault(mol);
    QZGraphMolecule back;
    ASSERT_TRUE(ReadDefault(text, back));
    ASSERT_NE(Named(back, " C1 "), nullptr) << text;
    EXPECT_EQ(OrderBetween(back, Named(back, " C1 "), Named(back, " C2 ")), 2u) << text;
  }
}

// PDB has no hydrogen counts, and a reader counts hydrogens only where some carbon lacks them. A
// molecule whose carbons give theirs as atoms has its other implicit hydrogens (the P-H and O-H of
// a phosphinic acid) written as atoms too; one with implicit hydrogens on a carbon, or none as
// atoms, is written as it is, its hydrogens counted again on reading.
TEST(PDBStatedChemistry, ImplicitHydrogensAReaderWouldNotCountAreWrittenAsAtoms) {
  struct Row {
    const char* smiles;
    size_t hydrogenLines;
  };
  const Row rows[] = {
      {"[H]C([H])([H])[PH](=O)O", 5},
      {"[H]OC", 1},
      {"CP(=O)(O)O", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false));
    const std::vector<std::string> before = HeavyAtomHydrogens(mol);
    QZErrorTesting::RecordingHandler quiet;  // the atoms have no coordinates
    QZErrorTesting::ScopedHandler installed(quiet);
    const std::string text = QZPDBTesting::WriteDefault(mol);
    size_t hydrogenLines = 0;
    for (size_t at = text.find("HETATM"); at != std::string::npos;
         at = text.find("HETATM", at + 1)) {
      if (text.compare(at + 76, 2, " H") == 0) ++hydrogenLines;
    }
    EXPECT_EQ(hydrogenLines, row.hydrogenLines) << text;
    QZGraphMolecule back;
    ASSERT_TRUE(ReadDefault(text, back));
    EXPECT_EQ(HeavyAtomHydrogens(back), before) << text;
  }
}

// A nitrogen with four carbons and no charge: the charge columns cannot say it is neutral, and
// the reader would charge it, so the write is refused with a message.
TEST(PDBStatedChemistry, UnchargedAtomOfACationsValenceIsRefused) {
  QZGraphMolecule mol;
  QZAtomBase* nitrogen = AddAt(mol, 7, " N1 ", "TMA", {0, 0, 0}, true);
  const std::vector<std::vector<double>> places = {
      {1.47, 0, 0}, {-0.49, 1.386, 0}, {-0.49, -0.693, 1.2}, {-0.49, -0.693, -1.2}};
  for (size_t i = 0; i < places.size(); ++i) {
    const std::string name = " C" + std::to_string(i + 1) + " ";
    mol.NewBond(nitrogen, AddAt(mol, 6, name.c_str(), "TMA", places[i], true), 1);
  }
  mol.SetDimension(3);
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  EXPECT_EQ(QZPDBTesting::WriteDefault(mol), "");
  EXPECT_TRUE(handler.Has("would read back charged"));
}

// A bare atom (no bonds, no hydrogens) left uncharged: the reader takes a lone H, Na, Cl or I for
// its ion and the charge columns cannot say it is neutral, so the write is refused; the ion
// itself and a noble gas read back as they are.
TEST(PDBStatedChemistry, UnchargedBareAtomOfAnIonIsRefused) {
  struct Row {
    const char* smiles;
    bool refused;
  };
  const Row rows[] = {{"[H]", true},  {"[Na]", true},   {"[Cl]", true}, {"[I]", true},
                      {"[I-]", false}, {"[Na+]", false}, {"[Ar]", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, row.smiles, false, false));
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    const std::string text = QZPDBTesting::WriteDefault(mol);
    EXPECT_EQ(handler.Has("without bonds or hydrogens alone in its residue, which a reader"),
              row.refused);
    if (row.refused) {
      EXPECT_EQ(text, "");
      continue;
    }
    QZGraphMolecule back;
    ASSERT_TRUE(ReadDefault(text, back));
    QZSystem::QZIterHandle<QZAtomBase> first(back.GetAtoms());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetFormalCharge(), QZSystem::QZIterHandle<QZAtomBase>(mol.GetAtoms())
                                            ->GetFormalCharge());
  }
}

// In a residue whose bonds the names tell, a bond the distances would not give back is listed:
// an OXT the source gave no coordinates (written at the origin), an atom of unknown element; and
// so is the bond between two atoms listed for those, which a reader would not perceive. A name
// given without its leading blank ("CA") is written from column 14, not read as calcium.
TEST(PDBStatedChemistry, BondsTheDistancesMissAreListedAndNamesAligned) {
  QZGraphMolecule mol;
  QZAtomBase* n = AddAt(mol, 7, " N  ", "ALA", {10.0, 0, 0}, false);
  QZAtomBase* ca = AddAt(mol, 6, "CA", "ALA", {11.46, 0, 0}, false);
  QZAtomBase* c = AddAt(mol, 6, " C  ", "ALA", {12.0, 1.42, 0}, false);
  QZAtomBase* o = AddAt(mol, 8, " O  ", "ALA", {11.35, 2.45, 0}, false);
  QZAtomBase* oxt = AddAt(mol, 8, " OXT", "ALA", {0, 0, 0}, false);
  QZAtomBase* r = AddAt(mol, 0, " R1 ", "ALA", {11.9, -0.9, 0.9}, false);
  mol.NewBond(n, ca, 1);
  mol.NewBond(ca, c, 1);
  mol.NewBond(c, o, 2);
  mol.NewBond(c, oxt, 1);
  mol.NewBond(ca, r, 1);
  mol.SetDimension(3);
  QZErrorTesting::RecordingHandler quiet;
  QZErrorTesting::ScopedHandler scope(quiet);
  const std::string text = QZPDBTesting::WriteDefault(mol);
  EXPECT_NE(text.find("ATOM      2  CA  ALA"), std::string::npos) << text;
  EXPECT_NE(text.find("CONECT    2    3    6"), std::string::npos) << text;
  EXPECT_NE(text.find("CONECT    3    2    5"), std::string::npos) << text;
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDefault(text, back));
  ASSERT_EQ(back.NumAtoms(), 6u);
  EXPECT_EQ(Named(back, " CA ")->GetAtomicNum(), 6u);
  EXPECT_EQ(back.NumBonds(), 5u) << text;
  EXPECT_NE(back.GetBond(Named(back, " C  "), Named(back, " OXT")), nullptr);
  EXPECT_NE(back.GetBond(Named(back, " CA "), Named(back, " R1 ")), nullptr);
}

}  // namespace

}  // namespace qzpdbstatedchemistry_test
