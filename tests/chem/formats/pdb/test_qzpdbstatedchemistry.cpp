// What a PDB file states survives the default read and the default write: charges in columns
// 79-80 (and the double bonds placed to agree with them), hydrogens given, the bonds of CONECT
// records (inside the last model too), atoms bound to metals left uncharged, and atom names that
// read back as the element written.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/io/qzwriteresult.h"                  // for QZChem::QZWriteResult
#include "chem/model/qzatombase.h"                  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                  // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"             // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"      // for QZChem::QZResidue
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "tests/foundation/qzerrortesting.h"        // for QZErrorTesting::RecordingHandler, ...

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

std::string WriteDefault(QZGraphMolecule& mol) {
  QZChem::qzmolostream oms;
  oms.openstring();
  oms.SetFormat(QZChem::QZFormat::PDB);
  if (QZChem::QZWriteMoleculeByFormat(oms, mol) != QZChem::QZWriteResult::Done) return "";
  return oms.GetString();
}

std::vector<QZAtomBase*> Atoms(const QZGraphMolecule& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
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
      {20, "CA  ", "CA", "CA  "},
  };
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.name);
    QZGraphMolecule mol;
    AddAtom(mol, row.element, row.name, row.residue, 0.0);
    mol.SetDimension(3);
    QZErrorTesting::RecordingHandler handler;
    std::string text;
    {
      QZErrorTesting::ScopedHandler scope(handler);
      text = WriteDefault(mol);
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
  const std::string text = WriteDefault(mol);
  ASSERT_LT(text.find("CONECT"), text.find("ENDMDL")) << text;
  QZGraphMolecule back;
  ASSERT_TRUE(ReadDefault(text, back));
  ASSERT_EQ(back.NumBonds(), 1u);
  const std::vector<QZAtomBase*> atoms = Atoms(back);
  EXPECT_EQ(OrderBetween(back, atoms[0], atoms[1]), 2u);
}

}  // namespace

}  // namespace qzpdbstatedchemistry_test
