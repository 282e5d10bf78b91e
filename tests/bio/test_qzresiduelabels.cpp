// Residue labels, chain identifiers, component texts and tagging the atoms a predicate accepts.
#include "bio/qzresiduelabels.h"

#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue
#include "chem/model/qzelementpredicates.h"     // for QZChem::QZIsCarbon
#include "foundation/qztags.h"                  // for QZSystem::QZGetTag
#include "tests/bio/qzsitetesting.h"            // for QZSiteTesting::Residue, AddAtom

namespace qzresiduelabels_test {

namespace {

using QZBio::QZComponentMolText;
using QZBio::QZGetChainIDs;
using QZBio::QZResidueSiteLabel;
using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZResidue;
using QZSiteTesting::AddAtom;
using QZSiteTesting::AddBareAtom;
using QZSiteTesting::Residue;

using Texts = std::vector<std::string>;

TEST(QZResidueSiteLabelTest, NameChainNumber) {
  EXPECT_EQ(QZResidueSiteLabel(Residue("ALA", 12, "A")), "ALA_A-12");
  EXPECT_EQ(QZResidueSiteLabel(Residue("GLY", -3, "B")), "GLY_B--3");
  EXPECT_EQ(QZResidueSiteLabel(QZResidue()), "UNL_ -1");
}

// Chains B, blank and A in a protein with a water of chain W, a ligand of chain L and an atom
// without residue data.
class ChainTest : public ::testing::Test {
 protected:
  ChainTest() {
    AddAtom(mol, 6, Residue("ALA", 1, "B"), 0.0f);
    AddAtom(mol, 6, Residue("GLY", 2, " "), 0.0f);
    AddAtom(mol, 6, Residue("SER", 3, "A"), 0.0f);
    AddAtom(mol, 6, Residue("ALA", 4, "B"), 0.0f);
    AddAtom(mol, 8, Residue("HOH", 5, "W"), 0.0f);
    AddAtom(mol, 6, Residue("ATP", 6, "L"), 0.0f);
    AddBareAtom(mol, 6, 0.0f);
  }
  QZGraphMolecule mol;
};

TEST_F(ChainTest, ChainIDs) {
  EXPECT_EQ(QZGetChainIDs(mol, false, false), (Texts{"0", "A", "B", "L", "W"}));
  EXPECT_EQ(QZGetChainIDs(mol, true, false), (Texts{"0", "A", "B", "L"}));
  EXPECT_EQ(QZGetChainIDs(mol, false, true), (Texts{"0", "A", "B"}));
  EXPECT_TRUE(QZGetChainIDs(QZGraphMolecule(), false, false).empty());
}

TEST_F(ChainTest, ChainsOnlyText) {
  EXPECT_EQ(QZComponentMolText(mol, true, false), "0ABLW");
  EXPECT_EQ(QZComponentMolText(QZGraphMolecule(), true, true), "");
}

TEST(QZComponentMolTextTest, ResidueTexts) {
  struct Case {
    const char* what;
    std::vector<QZResidue> residues;
    bool includeCaps;
    std::string text;
  } cases[] = {
      {"residue order, texts run together",
       {Residue("GLY", 2, "A"), Residue("ALA", 1, "A")},
       false,
       "ALA 1   A 0  GLY 2   A 0  "},
      {"a single UNL residue stays", {Residue("UNL", 1, "L")}, false, "UNL 1   L 0  "},
      {"UNL among several residues goes",
       {Residue("UNL", 1, "L"), Residue("ATP", 2, "L")},
       true,
       "ATP 2   L 0  "},
      {"caps left out",
       {Residue("ACE", 0, "A"), Residue("ALA", 1, "A"), Residue("NME", 2, "A")},
       false,
       "ALA 1   A 0  "},
      {"caps kept",
       {Residue("ACE", 0, "A"), Residue("ALA", 1, "A"), Residue("NME", 2, "A")},
       true,
       "ACE 0   A 0  ALA 1   A 0  NME 2   A 0  "},
      {"no residue data", {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QZGraphMolecule mol;
    for (const QZResidue& residue : c.residues) AddAtom(mol, 6, residue, 0.0f);
    AddBareAtom(mol, 6, 0.0f);
    EXPECT_EQ(QZComponentMolText(mol, false, c.includeCaps), c.text);
  }
}

// O0 - C1 - N2 - C3, with C1 already tagged: the carbons get the value, and with neighbours the
// untagged oxygen and nitrogen too, while an earlier value on a neighbour stays.
class TagTest : public ::testing::Test {
 protected:
  TagTest() {
    for (uint32_t element : {8u, 6u, 7u, 6u}) atoms.push_back(mol.NewAtom(element));
    for (int i = 0; i < 3; ++i) mol.NewBond(atoms[i], atoms[i + 1], 1);
  }
  QZGraphMolecule mol;
  std::vector<QZAtomBase*> atoms;
};

TEST_F(TagTest, IntValues) {
  const char* name = "__test_int_tag__";
  const uint32_t tag = QZSystem::QZGetTag(name);
  atoms[0]->SetIntDataByName(name, 7);
  atoms[1]->SetIntDataByName(name, 8);
  QZBio::QZTagMatchingAtoms(mol, name, 5, QZChem::QZIsCarbon(), false);
  EXPECT_EQ(atoms[1]->GetTypedData<int>(tag), 5);
  EXPECT_EQ(atoms[3]->GetTypedData<int>(tag), 5);
  EXPECT_FALSE(atoms[2]->HasData(tag));
  QZBio::QZTagMatchingAtoms(mol, name, 9, QZChem::QZIsCarbon(), true);
  EXPECT_EQ(atoms[0]->GetTypedData<int>(tag), 7);
  EXPECT_EQ(atoms[1]->GetTypedData<int>(tag), 9);
  // N2 is not a carbon: it gets the value as an untagged neighbour.
  EXPECT_EQ(atoms[2]->GetTypedData<int>(tag), 9);
  EXPECT_EQ(atoms[3]->GetTypedData<int>(tag), 9);
}

TEST_F(TagTest, StringValues) {
  const std::string name = "__test_string_tag__";
  const uint32_t tag = QZSystem::QZGetTag(name.c_str());
  atoms[0]->SetStringData(tag, "old");
  QZBio::QZTagMatchingAtoms(mol, name, std::string("site"), QZChem::QZIsCarbon(), true);
  EXPECT_EQ(atoms[0]->GetStringDataById(tag), "old");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(atoms[i]->GetStringDataById(tag), "site") << i;
}

}  // namespace

}  // namespace qzresiduelabels_test
