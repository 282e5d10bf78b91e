// Atoms, bonds and hydrogens read from SMILES: the organic subset and its implicit hydrogens,
// bracket atoms, aromatic input turned into a Kekule form, titles, molecules that already hold
// atoms, a parser used twice, and inputs of a hundred thousand atoms.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"               // for QZChem::QZPerceived
#include "chem/smiles/qzsmilesparser.h"         // for QZChem::QZSmilesParser
#include "tests/chem/smiles/qzsmilestesting.h"  // for QZSmilesTesting::Parse, ...

namespace qzsmilesparse_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZBondBase;
using QZChem::QZGraphMolecule;
using QZSmilesTesting::Atoms;
using QZSmilesTesting::Bonds;
using QZSmilesTesting::Parse;

struct OrganicRow {
  const char* smiles;
  std::vector<uint32_t> atomicNumbers;
  std::vector<uint32_t> hydrogens;
};

// Implicit hydrogens follow the target valences of the organic subset; the higher valences of N,
// P and S are reached where the bonds pass the lower ones.
TEST(SmilesParseOrganic, ElementsAndImplicitHydrogens) {
  const std::vector<OrganicRow> rows = {
      {"C", {6}, {4}},
      {"N", {7}, {3}},
      {"O", {8}, {2}},
      {"S", {16}, {2}},
      {"P", {15}, {3}},
      {"B", {5}, {3}},
      {"FCl", {9, 17}, {0, 0}},
      {"BrI", {35, 53}, {0, 0}},
      {"*C", {0, 6}, {0, 3}},
      {"CC(=O)O", {6, 6, 8, 8}, {3, 0, 0, 1}},
      {"C#N", {6, 7}, {1, 0}},
      {"CS(=O)(=O)C", {6, 16, 8, 8, 6}, {3, 0, 0, 0, 3}},
      {"CS(=O)C", {6, 16, 8, 6}, {3, 0, 0, 3}},
      {"CN(=O)=O", {6, 7, 8, 8}, {3, 0, 0, 0}},
      {"CP(=O)(O)O", {6, 15, 8, 8, 8}, {3, 0, 0, 1, 1}},
      {"C$C", {6, 6}, {0, 0}},
      // Lenient spellings: upper-case second letters, organic hydrogen isotopes.
      {"CL", {17}, {1}},
      {"BR", {35}, {1}},
      {"bR", {35}, {1}},
      {"H", {1}, {0}},
      {"D", {1}, {0}},
      {"CT", {6, 1}, {3, 0}},
  };
  for (const OrganicRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    const auto atoms = Atoms(mol);
    ASSERT_EQ(atoms.size(), row.atomicNumbers.size());
    for (size_t i = 0; i < atoms.size(); ++i) {
      EXPECT_EQ(atoms[i]->GetAtomicNum(), row.atomicNumbers[i]) << "atom " << i;
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.hydrogens[i]) << "atom " << i;
      EXPECT_FALSE(atoms[i]->IsAromatic());
    }
  }
  QZGraphMolecule deuterium;
  ASSERT_TRUE(Parse(deuterium, "DT").ok);
  EXPECT_EQ(Atoms(deuterium)[0]->GetIsotope(), 2u);
  EXPECT_EQ(Atoms(deuterium)[1]->GetIsotope(), 3u);
}

struct BracketRow {
  const char* smiles;
  uint32_t atomicNumber;
  uint32_t isotope;
  int charge;
  uint32_t hydrogens;
  uint32_t mapIdx;
  bool aromatic;
  const char* name;
};

TEST(SmilesParseBracket, AtomProperties) {
  const std::vector<BracketRow> rows = {
      {"[CH4]", 6, 0, 0, 4, 0, false, ""},
      {"[C]", 6, 0, 0, 0, 0, false, ""},
      {"[13CH3-]", 6, 13, -1, 3, 0, false, ""},
      {"[NH4+]", 7, 0, 1, 4, 0, false, ""},
      {"[O-2]", 8, 0, -2, 0, 0, false, ""},
      {"[O--]", 8, 0, -2, 0, 0, false, ""},
      {"[Fe+++]", 26, 0, 3, 0, 0, false, ""},
      {"[Fe+3]", 26, 0, 3, 0, 0, false, ""},
      {"[Cu+0]", 29, 0, 0, 0, 0, false, ""},
      {"[H+]", 1, 0, 1, 0, 0, false, ""},
      {"[2H]", 1, 2, 0, 0, 0, false, ""},
      {"[D]", 1, 2, 0, 0, 0, false, ""},
      {"[T]", 1, 3, 0, 0, 0, false, ""},
      {"[Db]", 105, 0, 0, 0, 0, false, ""},
      {"[Hg+2]", 80, 0, 2, 0, 0, false, ""},
      {"[nH]", 7, 0, 0, 1, 0, true, ""},
      {"[se]", 34, 0, 0, 0, 0, true, ""},
      {"[as]", 33, 0, 0, 0, 0, true, ""},
      {"[te]", 52, 0, 0, 0, 0, true, ""},
      // Lower-case symbols of elements outside the aromatic set read as the plain element.
      {"[ca]", 20, 0, 0, 0, 0, false, ""},
      {"[i]", 53, 0, 0, 0, 0, false, ""},
      {"[cl-]", 17, 0, -1, 0, 0, false, ""},
      {"[Xyz]", 0, 0, 0, 0, 0, false, "Xyz"},
      {"[*]", 0, 0, 0, 0, 0, false, ""},
      {"[#6]", 6, 0, 0, 0, 0, false, ""},
      {"[#255]", 255, 0, 0, 0, 0, false, ""},
      {"[R12]", 0, 0, 0, 0, 12, false, ""},
      {"[r1]", 0, 0, 0, 0, 1, false, ""},
      {"[Ra]", 88, 0, 0, 0, 0, false, ""},
      {"[C:7]", 6, 0, 0, 0, 7, false, ""},
      {"[CH2+:12]", 6, 0, 1, 2, 12, false, ""},
      {"[C:0]", 6, 0, 0, 0, 0, false, ""},
      {"[0C]", 6, 0, 0, 0, 0, false, ""},
      {"[65535U]", 92, 65535, 0, 0, 0, false, ""},
      {"[N+31]", 7, 0, 31, 0, 0, false, ""},
      {"[CH255]", 6, 0, 0, 255, 0, false, ""},
      {"[C:2147483647]", 6, 0, 0, 0, 2147483647u, false, ""},
      {"[C@@H3]", 6, 0, 0, 0, 0, false, ""},
  };
  for (const BracketRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    const QZAtomBase* atom = Atoms(mol).at(0);
    EXPECT_EQ(atom->GetAtomicNum(), row.atomicNumber);
    EXPECT_EQ(atom->GetIsotope(), row.isotope);
    EXPECT_EQ(atom->GetFormalCharge(), row.charge);
    EXPECT_EQ(atom->GetImplicitHCount(), row.hydrogens);
    EXPECT_EQ(atom->GetMapIdx(), row.mapIdx);
    EXPECT_EQ(atom->IsAromatic(), row.aromatic);
    EXPECT_STREQ(atom->GetName(), row.name);
  }
}

// Bracket atoms get hydrogens only from 'H'; a chiral one turns them into atoms instead.
TEST(SmilesParseBracket, HydrogensOnlyFromTheCount) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "[CH4]").ok);
  EXPECT_EQ(mol.NumAtoms(), 1u);
  EXPECT_EQ(Atoms(mol)[0]->GetImplicitHCount(), 4u);

  QZGraphMolecule chiral;
  ASSERT_TRUE(Parse(chiral, "[C@@H](F)(Cl)Br").ok);
  const auto atoms = Atoms(chiral);
  ASSERT_EQ(atoms.size(), 5u);
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 0u);
  EXPECT_EQ(atoms[1]->GetAtomicNum(), 1u);
  EXPECT_EQ(QZSmilesTesting::Neighbours(*atoms[0]).at(0), atoms[1]);

  QZGraphMolecule plain;
  ASSERT_TRUE(Parse(plain, "C[N]C").ok);
  EXPECT_EQ(Atoms(plain)[1]->GetImplicitHCount(), 0u);
}

struct AromaticRow {
  const char* smiles;
  std::vector<uint32_t> hydrogens;
};

// Aromatic rings keep class 5 and the aromatic flag on their bonds, and get Kekule orders: each
// ring atom that needs a double bond has exactly one.
TEST(SmilesParseAromatic, KekuleOrdersAfterReading) {
  const std::vector<AromaticRow> rows = {
      {"c1ccccc1", {1, 1, 1, 1, 1, 1}},
      {"c1ccncc1", {1, 1, 1, 0, 1, 1}},
      {"c1cc[nH]c1", {1, 1, 1, 1, 1}},
      {"c1ccoc1", {1, 1, 1, 0, 1}},
      {"c1ccsc1", {1, 1, 1, 0, 1}},
      {"Cc1ccccc1", {3, 0, 1, 1, 1, 1, 1}},
      {"c1ccc2ccccc2c1", {1, 1, 1, 0, 1, 1, 1, 1, 0, 1}},
      {"O=c1cc[nH]cc1", {0, 0, 1, 1, 1, 1, 1}},
      {"c1cc[se]c1", {1, 1, 1, 0, 1}},
  };
  for (const AromaticRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.warnings.empty());
    const auto atoms = Atoms(mol);
    ASSERT_EQ(atoms.size(), row.hydrogens.size());
    for (size_t i = 0; i < atoms.size(); ++i) {
      EXPECT_EQ(atoms[i]->GetImplicitHCount(), row.hydrogens[i]) << "atom " << i;
    }
    for (const QZBondBase* bond : Bonds(mol)) {
      if (bond->GetIntType() != 5) continue;
      EXPECT_TRUE(bond->IsAromatic());
      EXPECT_TRUE(bond->GetOrder() == 1 || bond->GetOrder() == 2);
    }
    for (const QZAtomBase* atom : atoms) {
      if (!atom->IsAromatic() || atom->GetAtomicNum() != 6) continue;
      EXPECT_EQ(atom->GetValence(), 4u) << "atom " << atom->GetIdx();
    }
    EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::AtomStereo));
    EXPECT_TRUE(mol.HasPerceived(QZChem::QZPerceived::BondStereo));
  }
}

TEST(SmilesParseAromatic, BenzeneAlternates) {
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, "c1ccccc1").ok);
  const auto bonds = Bonds(mol);
  ASSERT_EQ(bonds.size(), 6u);
  uint32_t doubles = 0;
  for (const QZBondBase* bond : bonds) {
    EXPECT_EQ(bond->GetIntType(), 5u);
    if (bond->GetOrder() == 2) ++doubles;
  }
  EXPECT_EQ(doubles, 3u);
}

// Without the Kekule step the orders are the classes, and order 5 earns a warning unless quiet.
TEST(SmilesParseAromatic, SkippedKekulization) {
  QZGraphMolecule mol;
  const auto result = Parse(mol, "c1ccccc1", QZSmilesTesting::SkipKekule());
  ASSERT_TRUE(result.ok);
  for (const QZBondBase* bond : Bonds(mol)) EXPECT_EQ(bond->GetOrder(), 5u);
  EXPECT_EQ(result.warnings,
            std::vector<std::string>{"QZParseSmiles() : molecule has bond(s) with incorrect bond "
                                     "order due to skipping kekulization!"});

  QZChem::QZSmilesParseOptions quiet = QZSmilesTesting::SkipKekule();
  quiet.quiet = 1;
  QZGraphMolecule silent;
  const auto silentResult = Parse(silent, "c1ccccc1", quiet);
  EXPECT_TRUE(silentResult.ok);
  EXPECT_TRUE(silentResult.warnings.empty());

  QZGraphMolecule plain;
  const auto plainResult = Parse(plain, "C=CC#N", QZSmilesTesting::SkipKekule());
  EXPECT_TRUE(plainResult.ok);
  EXPECT_TRUE(plainResult.warnings.empty());
  const auto bonds = Bonds(plain);
  EXPECT_EQ(bonds[0]->GetOrder(), 2u);
  EXPECT_EQ(bonds[2]->GetOrder(), 3u);
}

// An aromatic ring without a Kekule structure reads but fails at the Kekule step.
TEST(SmilesParseAromatic, NoKekuleStructure) {
  QZGraphMolecule mol;
  const auto result = Parse(mol, "c1cccc1");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.warnings,
            (std::vector<std::string>{"QZParseSmiles() : unable to Kekulize SMILES:", "c1cccc1"}));
  EXPECT_EQ(mol.NumAtoms(), 5u);

  QZGraphMolecule quiet;
  const auto quietResult = Parse(quiet, "c1cccc1", QZSmilesTesting::Quiet());
  EXPECT_FALSE(quietResult.ok);
  EXPECT_TRUE(quietResult.warnings.empty());
}

struct TitleRow {
  const char* smiles;
  const char* title;
};

TEST(SmilesParseTitle, TrimmedTitleReplacesOnlyWhenNotEmpty) {
  const std::vector<TitleRow> rows = {
      {"CC title", "title"},      {"CC  two  words  ", "two  words"},
      {"CC\ttabbed\t", "tabbed"}, {"CC title\r\n", "title"},
      {"CC   ", "old"},           {"CC", "old"},
      {"CC |&1:1|", "|&1:1|"},
  };
  for (const TitleRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    mol.SetTitle("old");
    ASSERT_TRUE(Parse(mol, row.smiles).ok);
    EXPECT_STREQ(mol.GetTitle(), row.title);
    EXPECT_EQ(mol.NumAtoms(), 2u);
  }
}

// Atoms already in the molecule keep their hydrogen counts; the new ones are added after them.
TEST(SmilesParseExisting, MoleculeIsNotCleared) {
  QZGraphMolecule mol;
  QZAtomBase* existing = mol.NewAtom(7);
  existing->SetImplicitHCount(0);
  ASSERT_TRUE(Parse(mol, "CN").ok);
  const auto atoms = Atoms(mol);
  ASSERT_EQ(atoms.size(), 3u);
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 0u);
  EXPECT_EQ(atoms[1]->GetImplicitHCount(), 3u);
  EXPECT_EQ(atoms[2]->GetImplicitHCount(), 2u);
  EXPECT_EQ(mol.NumBonds(), 1u);

  // Another SMILES appended: the first part is not re-read.
  ASSERT_TRUE(Parse(mol, "O").ok);
  EXPECT_EQ(mol.NumAtoms(), 4u);
  EXPECT_EQ(Atoms(mol)[3]->GetImplicitHCount(), 2u);
}

// A second parse on one parser starts clean: the open ring of the first is not closed by the
// second text.
TEST(SmilesParser, SecondParseStartsClean) {
  QZChem::QZSmilesParseOptions opts = QZSmilesTesting::Quiet();
  QZChem::QZSmilesParser parser(opts);
  QZGraphMolecule first;
  EXPECT_FALSE(parser.Parse(first, "C1CC(C"));
  QZGraphMolecule second;
  EXPECT_TRUE(parser.Parse(second, "C1CC1"));
  EXPECT_EQ(second.NumAtoms(), 3u);
  EXPECT_EQ(second.NumBonds(), 3u);
  EXPECT_FALSE(parser.Parse(second, nullptr));
}

TEST(SmilesParseEmpty, NullAndEmptyText) {
  QZGraphMolecule mol;
  const auto null = Parse(mol, nullptr);
  EXPECT_FALSE(null.ok);
  EXPECT_TRUE(null.warnings.empty());
  const auto empty = Parse(mol, "");
  EXPECT_TRUE(empty.ok);
  EXPECT_TRUE(empty.warnings.empty());
  EXPECT_EQ(mol.NumAtoms(), 0u);
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, std::string("  C"), false, false));
  EXPECT_EQ(mol.NumAtoms(), 1u);
}

// Long chains, deep branches and many rings: no recursion on the text's structure.
TEST(SmilesParseLarge, HundredThousandAtomChain) {
  const uint32_t n = 100000;
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, std::string(n, 'C').c_str()).ok);
  EXPECT_EQ(mol.NumAtoms(), n);
  EXPECT_EQ(mol.NumBonds(), n - 1);
  EXPECT_EQ(Atoms(mol)[n / 2]->GetImplicitHCount(), 2u);
}

TEST(SmilesParseLarge, TenThousandNestedBranches) {
  const uint32_t depth = 10000;
  std::string text;
  for (uint32_t i = 0; i < depth; ++i) text += "C(";
  text += "C";
  text += std::string(depth, ')');
  text += "O";
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, text.c_str()).ok);
  EXPECT_EQ(mol.NumAtoms(), depth + 2);
  EXPECT_EQ(mol.NumBonds(), depth + 1);
  // The closing ')' after the innermost branch return to the first atom, which takes the O.
  EXPECT_EQ(QZSmilesTesting::Neighbours(*Atoms(mol).back()).at(0), Atoms(mol).front());

  QZGraphMolecule open;
  const auto unclosed = Parse(open, std::string(depth, '(').c_str(), QZSmilesTesting::Quiet());
  EXPECT_FALSE(unclosed.ok);
  EXPECT_EQ(open.NumAtoms(), 0u);
}

TEST(SmilesParseLarge, ManyAromaticRings) {
  std::string text;
  for (uint32_t i = 0; i < 5000; ++i) text += "c1ccccc1";
  QZGraphMolecule mol;
  ASSERT_TRUE(Parse(mol, text.c_str()).ok);
  EXPECT_EQ(mol.NumAtoms(), 30000u);
  uint32_t doubles = 0;
  for (const QZBondBase* bond : Bonds(mol)) {
    if (bond->GetOrder() == 2) ++doubles;
  }
  EXPECT_EQ(doubles, 15000u);
}

}  // namespace

namespace {

struct AttachmentRow {
  const char* smiles;
  uint32_t atoms;
  uint32_t bondClass;  // of the bond between atoms 0 and 1
};

// '&' numbers pair up like ring closures across components; an unpaired one ends at a dummy atom
// that carries the number as map index.
TEST(SmilesParseAttachment, JoinsAndOpenPoints) {
  const std::vector<AttachmentRow> rows = {
      {"C&1.N&1", 2, 1},     {"C&=1.O&1", 2, 2}, {"C&1.O&=1", 2, 2},
      {"C&%12.N&%12", 2, 1}, {"c&1.c&1", 2, 5},  {"C&/1.C&1", 2, 1},
  };
  for (const AttachmentRow& row : rows) {
    SCOPED_TRACE(row.smiles);
    QZGraphMolecule mol;
    const auto result = Parse(mol, row.smiles, QZSmilesTesting::SkipKekule());
    ASSERT_TRUE(result.ok);
    const auto atoms = Atoms(mol);
    ASSERT_EQ(atoms.size(), row.atoms);
    const QZBondBase* bond = mol.GetBond(atoms[0], atoms[1]);
    ASSERT_NE(bond, nullptr);
    EXPECT_EQ(bond->GetIntType(), row.bondClass);
  }

  QZGraphMolecule open;
  ASSERT_TRUE(Parse(open, "C&1").ok);
  const auto atoms = Atoms(open);
  ASSERT_EQ(atoms.size(), 2u);
  EXPECT_EQ(atoms[1]->GetAtomicNum(), 0u);
  EXPECT_EQ(atoms[1]->GetMapIdx(), 1u);
  EXPECT_TRUE(atoms[0]->IsConnected(atoms[1]));
  EXPECT_EQ(atoms[0]->GetImplicitHCount(), 3u);

  QZGraphMolecule annotated;
  ASSERT_TRUE(Parse(annotated, "C{R}C{c}").ok);
  EXPECT_EQ(annotated.NumAtoms(), 2u);
}

}  // namespace

}  // namespace qzsmilesparse_test
