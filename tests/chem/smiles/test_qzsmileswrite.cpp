// Atom and bond text of SMILES output in input order: the organic subset and when brackets are
// needed, charges, isotopes, maps, R-group labels and attachments, hydrogen folding, aromatic and
// Kekule forms, explicit bond symbols.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"              // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesflavor.h"              // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmileswriter.h"              // for QZChem::QZCreateSmilesString
#include "tests/chem/smiles/qzsmileswritetesting.h"  // for QZSmilesWriteTesting::Rewrite, ...

namespace qzsmileswrite_test {

namespace {

namespace QZOFlavor = QZChem::QZOFlavor;
using QZSmilesWriteTesting::Rewrite;
using QZSmilesWriteTesting::Write;

using QZSmilesWriteTesting::CheckRows;
using QZSmilesWriteTesting::TextRow;

// The organic subset where the reader restores the same hydrogens, brackets where it would not.
TEST(SmilesWriteAtoms, BracketsOnlyWhereHydrogensWouldDiffer) {
  CheckRows({
      {"CCO", 0, "CCO"},
      {"CC#CC", 0, "CC#CC"},
      {"C$C", 0, "C$C"},
      {"[CH3]", 0, "[CH3]"},  // a radical: valence below 4
      {"[CH2]=C", 0, "C=C"},
      {"B", 0, "B"},
      {"[BH2]", 0, "[BH2]"},
      {"[BH4-]", 0, "[BH4-]"},
      {"CN(=O)=O", 0, "CN(=O)=O"},  // nitrogen of valence 5 without hydrogens
      {"P(C)(C)(C)(C)C", 0, "P(C)(C)(C)(C)C"},
      {"[PH5]", 0, "[PH5]"},
      {"CS(=O)(=O)C", 0, "CS(=O)(=O)C"},
      {"[SH]", 0, "[SH]"},
      {"[SH3]", 0, "[SH3]"},
      {"[SH4]", 0, "[SH4]"},
      {"Cl", 0, "Cl"},
      {"[Cl]", 0, "[Cl]"},
      {"ClCl", 0, "ClCl"},
      {"[SiH4]", 0, "[SiH4]"},  // outside the organic subset
      {"[se]1cccc1", 0, "[se]1cccc1"},
      {"[NH4+]", 0, "[NH4+]"},
      {"c1cc[nH]c1", 0, "c1cc[nH]c1"},
      {"C[NH2+]C", 0, "C[NH2+]C"},
      {"C[N+](C)(C)C", 0, "C[N+](C)(C)C"},
      {"[O-]C(=O)C", 0, "[O-]C(=O)C"},
      {"[Fe+2]", 0, "[Fe+2]"},
      {"[Fe-3]", 0, "[Fe-3]"},
      {"[Na+].[Cl-]", 0, "[Na+].[Cl-]"},
      {"CCO", QZOFlavor::SMILES::BracketHydrogens, "[CH3][CH2][OH]"},
      // Readers differ beyond these first valences: some take nitrogen at 3 only, phosphorus at
      // 3, 5 and 7, iodine at 1, 3 and 5; so a nitrogen holding hydrogens at valence 5 and a
      // phosphorus or iodine of an even valence above those are bracketed.
      {"C[NH](C)(C)C", 0, "C[NH](C)(C)C"},
      {"C=[NH](C)C", 0, "C=[NH](C)C"},
      {"CP(C)(C)C", 0, "CP(C)(C)C"},  // phosphorus of valence 5 with one hydrogen
      {"F[P](F)(F)(F)(F)F", 0, "F[P](F)(F)(F)(F)F"},
      {"[P-](F)(F)(F)(F)(F)F", 0, "[P-](F)(F)(F)(F)(F)F"},
      {"Cl[I]Cl", 0, "Cl[I]Cl"},
      {"ClI(Cl)Cl", 0, "ClI(Cl)Cl"},
      {"C[IH2]", 0, "C[IH2]"},
      {"CI", 0, "CI"},
  });
}

TEST(SmilesWriteAtoms, IsotopesMapsAndRGroups) {
  CheckRows({
      {"[13CH4]", QZOFlavor::SMILES::WriteIsotopes, "[13CH4]"},
      {"[13CH4]", 0, "C"},
      {"[CH3:7]C", QZOFlavor::SMILES::WriteAtomMaps, "[CH3:7]C"},
      {"[CH3:7]C", 0, "CC"},
      {"*C", 0, "*C"},
      {"[R1]C", QZOFlavor::SMILES::WriteRGroupLabels, "[R1]C"},
      {"[R1]C", 0, "*C"},
      {"[R1]C", QZOFlavor::SMILES::WriteAtomMaps, "[*:1]C"},
      // A label holds no hydrogens, charge or isotope: such an R group keeps them in brackets.
      {"[*H:1]C", QZOFlavor::SMILES::WriteRGroupLabels, "[*H:1]C"},
      {"[*-:2]C", QZOFlavor::SMILES::WriteRGroupLabels, "[*-:2]C"},
      {"[13*:3]C", QZOFlavor::SMILES::WriteRGroupLabels | QZOFlavor::SMILES::WriteIsotopes,
       "[13*:3]C"},
      // An R-group atom on a methyl carbon becomes an attachment after the carbon's text.
      {"C&1", QZOFlavor::SMILES::RGroupAttachments, "C&1"},
      {"C&1", QZOFlavor::SMILES::RGroupAttachments | QZOFlavor::SMILES::WriteRGroupLabels, "C&1"},
      {"C&1", 0, "C*"},
      {"C(&2)&1", QZOFlavor::SMILES::RGroupAttachments, "C&1&2"},  // ascending map index
      {"C&%12", QZOFlavor::SMILES::RGroupAttachments, "C&%12"},
      {"C1CC1&1", QZOFlavor::SMILES::RGroupAttachments, "C1CC&11"},  // before the ring digits
      // Two attachment atoms bonded to each other are written as atoms.
      {"[R1][R2]", QZOFlavor::SMILES::RGroupAttachments | QZOFlavor::SMILES::WriteRGroupLabels,
       "[R1][R2]"},
  });
}

// A second attachment of the same number on one atom would read back as a bond between the two,
// so it is written as an atom.
TEST(SmilesWriteAtoms, RepeatedAttachmentNumberIsWrittenAsAtom) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* carbon = mol.NewAtom(6);
  for (int i = 0; i < 2; ++i) {
    QZChem::QZAtomBase* r = mol.NewAtom(0);
    r->SetMapIdx(1);
    mol.NewBond(carbon, r, 1);
  }
  carbon->SetImplicitHCount(2);
  const uint32_t flavor =
      QZOFlavor::SMILES::RGroupAttachments | QZOFlavor::SMILES::WriteRGroupLabels;
  EXPECT_EQ(Write(mol, flavor).text, "C&1[R1]");
}

// Attachment numbers have a text from 1 to 99 only; a larger map index keeps the atom.
TEST(SmilesWriteAtoms, AttachmentNumberAbove99IsWrittenAsAtom) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* carbon = mol.NewAtom(6);
  QZChem::QZAtomBase* r = mol.NewAtom(0);
  r->SetMapIdx(150);
  mol.NewBond(carbon, r, 1);
  carbon->SetImplicitHCount(3);
  const uint32_t flavor =
      QZOFlavor::SMILES::RGroupAttachments | QZOFlavor::SMILES::WriteRGroupLabels;
  EXPECT_EQ(Write(mol, flavor).text, "C[R150]");
}

TEST(SmilesWriteAtoms, NamesAndElementsWithoutSymbol) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* named = mol.NewAtom(0);
  named->SetName("Ph");
  QZChem::QZAtomBase* heavy = mol.NewAtom(119);
  mol.NewBond(named, heavy, 1);
  EXPECT_EQ(Write(mol, QZOFlavor::SMILES::WriteAtomNames).text, "[Ph][#119]");
  EXPECT_EQ(Write(mol, 0).text, "*[#119]");
}

// A bond of order 0 has no symbol and reads back single: its atoms are written as they will be
// read, so a nitrogen that gives a metal its lone pair is bracketed rather than gaining a hydrogen.
TEST(SmilesWriteAtoms, ABondOfOrderZeroCountsAsTheSingleBondItReadsBackAs) {
  QZChem::QZGraphMolecule mol;
  QZChem::QZAtomBase* nitrogen = mol.NewAtom(7);
  QZChem::QZAtomBase* methylene = mol.NewAtom(6);
  QZChem::QZAtomBase* methyl = mol.NewAtom(6);
  mol.NewBond(nitrogen, methylene, 2);
  mol.NewBond(nitrogen, methyl, 1);
  mol.NewBond(nitrogen, mol.NewAtom(30), 0);
  methylene->SetImplicitHCount(2);
  methyl->SetImplicitHCount(3);
  EXPECT_EQ(Write(mol, 0).text, "[N](=C)(C)[Zn]");
}

// Explicit hydrogens are folded into their neighbour unless they carry something of their own.
TEST(SmilesWriteHydrogens, FoldedUnlessTheyCarrySomething) {
  const char* explicitEthanol = "[H]C([H])([H])C([H])([H])O[H]";
  CheckRows({
      {explicitEthanol, 0, "CCO"},
      {explicitEthanol, QZOFlavor::SMILES::KeepExplicitHydrogens, explicitEthanol},
      {"[2H]C", QZOFlavor::SMILES::WriteIsotopes, "[2H]C"},
      {"[2H]C", 0, "C"},
      {"[H+]C", 0, "[H+]C"},
      {"[H:3]C", QZOFlavor::SMILES::WriteAtomMaps, "[H:3]C"},
      {"[H:3]C", 0, "C"},
      {"[H][H]", 0, "[HH]"},  // the second hydrogen carries the first
      {"[H]", 0, "[H]"},
  });
}

TEST(SmilesWriteBonds, AromaticKekuleAndExplicitSymbols) {
  CheckRows({
      {"c1ccccc1", 0, "c1ccccc1"},
      {"c1ccccc1", QZOFlavor::SMILES::KekuleForm, "C=1C=CC=CC1"},
      {"c1ccccc1", QZOFlavor::SMILES::ExplicitBondSymbols, "c:1:c:c:c:c:c1"},
      {"c1cc[nH]c1", QZOFlavor::SMILES::KekuleForm, "C=1C=CNC1"},
      {"CCO", QZOFlavor::SMILES::ExplicitBondSymbols, "C-C-O"},
      // The bond between the rings of biphenyl needs no symbol; the single ring bonds of
      // biphenylene's four-membered ring do.
      {"c1ccc(cc1)-c1ccccc1", 0, "c1ccc(cc1)c2ccccc2"},
      {"c1ccc2c(c1)-c1ccccc1-2", 0, "c1ccc-2c(c1)-c3c2cccc3"},
  });
}

TEST(SmilesWriteMolecule, EmptyMoleculeGivesEmptyTextWithoutMessage) {
  QZChem::QZGraphMolecule mol;
  const QZSmilesWriteTesting::WriteResult result = Write(mol, QZOFlavor::SMILES::CanonicalOrder);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.text, "");
  EXPECT_TRUE(result.warnings.empty());
}

TEST(SmilesWriteMolecule, TitleIsNotWrittenAndKeyUsesItsFlavour) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, "[13CH3][C@H](F)Cl ethane").ok);
  std::string key;
  ASSERT_TRUE(QZChem::QZCreateSmilesKey(key, mol));
  EXPECT_EQ(key, Write(mol, QZOFlavor::SMILES::CanonicalIsomeric).text);
  EXPECT_EQ(key.find("ethane"), std::string::npos);
  EXPECT_NE(key.find("13C"), std::string::npos);
  EXPECT_NE(key.find('@'), std::string::npos);
}

// Each written atom gets one pair naming the atom it was reached from.
TEST(SmilesWriteMolecule, AtomPairsFollowTheText) {
  QZChem::QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, "CC(O)N.[Na+]").ok);
  std::vector<QZChem::QZSmilesAtomPair> pairs(mol.GetMaxAtomIdx() + 1, {nullptr, nullptr});
  const std::vector<QZChem::QZAtomBase*> atoms = QZSmilesTesting::Atoms(mol);
  pairs[mol.GetMaxAtomIdx()] = {atoms[0], atoms[0]};  // beyond the room the writer may use
  ASSERT_EQ(Write(mol, 0, pairs.data()).text, "CC(O)N.[Na+]");
  const std::vector<QZChem::QZSmilesAtomPair> expected = {{nullptr, atoms[0]},
                                                          {atoms[0], atoms[1]},
                                                          {atoms[1], atoms[2]},
                                                          {atoms[1], atoms[3]},
                                                          {nullptr, atoms[4]}};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pairs[i].from, expected[i].from);
    EXPECT_EQ(pairs[i].atom, expected[i].atom);
  }
  EXPECT_EQ(pairs[mol.GetMaxAtomIdx()].atom, atoms[0]);
}

}  // namespace

}  // namespace qzsmileswrite_test
