// Stereo in SMILES output: tetrahedral codes for the neighbour order of the text, '/' and '\'
// around cis/trans double bonds, and the enhanced-stereo extension. Expected texts were checked to
// be the same molecule as the input with RDKit; the parser reads every one back to the same
// stereo.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzgraphmolecule.h"              // for QZChem::QZGraphMolecule
#include "chem/model/qzgroup.h"                      // for QZChem::QZGroupType
#include "chem/model/qzmoltags.h"                    // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"              // for QZChem::QZOFlavor::SMILES
#include "tests/chem/smiles/qzsmileswritetesting.h"  // for QZSmilesWriteTesting::Rewrite, ...

namespace qzsmileswritestereo_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
namespace QZOFlavor = QZChem::QZOFlavor;
namespace QZStereo = QZChem::QZStereo;
using QZSmilesWriteTesting::Rewrite;
using QZSmilesWriteTesting::Write;

using QZSmilesWriteTesting::TextRow;

// Stereo texts are also fixed points of reading and writing again.
void CheckRows(const std::vector<TextRow>& rows) {
  QZSmilesWriteTesting::CheckRows(rows, true);
}

constexpr uint32_t AtomStereo = QZOFlavor::SMILES::WriteAtomStereo;
constexpr uint32_t BondStereo = QZOFlavor::SMILES::WriteBondStereo;
constexpr uint32_t StereoGroups =
    QZOFlavor::SMILES::WriteAtomStereo | QZOFlavor::SMILES::EnhancedStereoGroups;

TEST(SmilesWriteStereo, TetrahedralCodes) {
  CheckRows({
      {"C[C@H](F)Cl", AtomStereo, "C[C@H](F)Cl"},
      {"C[C@@H](F)Cl", AtomStereo, "C[C@@H](F)Cl"},
      {"C[C@@H](F)Cl", 0, "CC(F)Cl"},
      // A first atom with its hydrogen in the brackets.
      {"[C@@H](F)(Cl)Br", AtomStereo, "[C@@H](F)(Cl)Br"},
      {"[C@H](F)(Cl)Br", AtomStereo, "[C@H](F)(Cl)Br"},
      {"F[C@](Cl)(Br)I", AtomStereo, "F[C@](Cl)(Br)I"},
      {"N[C@@H](C)C(=O)O", AtomStereo, "N[C@@H](C)C(=O)O"},
      // Ring-closure partners come between the atom before and the branches.
      {"C1CC[C@H]2CCCC[C@@H]2C1", AtomStereo, "C1CC[C@H]2CCCC[C@@H]2C1"},
      {"[C@@H]12CCCC[C@H]1CCCC2", AtomStereo, "[C@@H]12CCCC[C@H]1CCCC2"},
      {"F[C@H]1CC[C@@H](Cl)CC1", AtomStereo, "F[C@H]1CC[C@H](CC1)Cl"},
      // The plain hydrogen beside an isotopic one stays an atom to carry the stereo.
      {"[2H][C@@H](F)Cl", AtomStereo | QZOFlavor::SMILES::WriteIsotopes, "[2H][C@@]([H])(F)Cl"},
      // Two hydrogens in the brackets: never a code.
      {"[2H][C@]([2H])(F)Cl", AtomStereo, "C(F)Cl"},
  });
}

// A centre stored with one implicit hydrogen: its code depends on whether the hydrogen comes
// first (the centre begins the text) or second; the parser must read both back as stored.
TEST(SmilesWriteStereo, ImplicitHydrogenPosition) {
  for (const bool centreFirst : {true, false}) {
    for (const uint32_t value : {QZStereo::Left, QZStereo::Right}) {
      SCOPED_TRACE(std::string(centreFirst ? "centre first" : "centre second") + " value " +
                   std::to_string(value));
      QZGraphMolecule mol;
      QZAtomBase* fluorine = centreFirst ? nullptr : mol.NewAtom(9);
      QZAtomBase* centre = mol.NewAtom(6);
      if (!fluorine) fluorine = mol.NewAtom(9);
      QZAtomBase* chlorine = mol.NewAtom(17);
      QZAtomBase* bromine = mol.NewAtom(35);
      for (QZAtomBase* nbr : {fluorine, chlorine, bromine}) mol.NewBond(centre, nbr, 1);
      centre->SetImplicitHCount(1);
      ASSERT_TRUE(centre->SetStereo({fluorine, chlorine, bromine}, QZStereo::Tetrahedral, value));
      const std::string text = Write(mol, AtomStereo).text;
      EXPECT_NE(text.find('@'), std::string::npos) << text;

      QZGraphMolecule back;
      ASSERT_TRUE(QZSmilesTesting::Parse(back, text.c_str()).ok) << text;
      std::vector<QZAtomBase*> refs(3, nullptr);
      QZAtomBase* backCentre = nullptr;
      for (QZAtomBase* atom : QZSmilesTesting::Atoms(back)) {
        if (atom->GetAtomicNum() == 6) backCentre = atom;
        if (atom->GetAtomicNum() == 9) refs[0] = atom;
        if (atom->GetAtomicNum() == 17) refs[1] = atom;
        if (atom->GetAtomicNum() == 35) refs[2] = atom;
      }
      ASSERT_NE(backCentre, nullptr);
      EXPECT_EQ(backCentre->GetStereo(refs, QZStereo::Tetrahedral), value) << text;
    }
  }
}

TEST(SmilesWriteStereo, DoubleBondDirections) {
  CheckRows({
      {"F/C=C/F", BondStereo, "F/C=C/F"},
      {"F/C=C\\F", BondStereo, "F/C=C\\F"},
      {"F/C=C/F", 0, "FC=CF"},
      {"F/C=N/F", BondStereo, "F/C=N/F"},
      {"C(/F)=C/F", BondStereo, "C(=C\\F)\\F"},
      {"C/C(F)=C(/Cl)Br", BondStereo, "C/C(=C(/Cl)\\Br)/F"},
      // Conjugated bonds share the single bond between them.
      {"C/C=C/C=C/C", BondStereo, "C/C=C/C=C/C"},
      {"F/C=C/C=C\\F", BondStereo, "F/C=C/C=C\\F"},
      // Marks in a ring of eight, none in a ring of seven.
      {"C1CCC/C=C/CC1", BondStereo, "C1CCC/C=C/CC1"},
      {"C1CC/C=C\\CC1", BondStereo, "C1CCC=CCC1"},
      // The hydrogen of a CH= end is folded unless kept; the marks go on the other bonds.
      {"[H]/C(F)=C/F", BondStereo, "C(=C\\F)\\F"},
      {"[H]/C(F)=C/F", BondStereo | QZOFlavor::SMILES::KeepExplicitHydrogens, "[H]/C(=C/F)/F"},
      // A radical carbon of two neighbours on a C=N, in either order of the text.
      {"[N]/N=[C]\\c1ccco1", BondStereo, "[N]/N=[C]\\c1ccco1"},
      {"[N]/N=[C]/c1ccco1", BondStereo | QZOFlavor::SMILES::CanonicalOrder, "c1cc(oc1)/[C]=N/[N]"},
      {"c1cc(oc1)/[C]=N\\[N]", BondStereo | QZOFlavor::SMILES::CanonicalOrder,
       "c1cc(oc1)/[C]=N\\[N]"},
  });
}

// Around a ring of stereo double bonds the walk comes back to a bond whose ends are both fixed:
// a warning, that bond written without marks, and the text still written.
TEST(SmilesWriteStereo, BothEndsFixedWarnsAndStillWrites) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, "C/1=C/C=C/C=C/C=C/C=C/C=C/1 annulene").ok);
  const QZSmilesWriteTesting::WriteResult result = Write(mol, BondStereo);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.text, "C\\1=C/C=C/C=C/C=C/C=C/C=C1");
  const std::vector<std::string> expected = {
      "bond stereochemistry may be assigned incorrectly for molecule annulene"};
  EXPECT_EQ(result.warnings, expected);
}

TEST(SmilesWriteStereo, EnhancedStereoExtension) {
  CheckRows({
      {"N[C@@H](C)C(=O)O |&1:1|", StereoGroups, "N[C@@H](C)C(=O)O |&1:1|"},
      {"N[C@@H](C)C(=O)O |&1:1|", AtomStereo, "N[C@@H](C)C(=O)O"},
      {"N[C@@H](C)C(=O)O |&1:1|", QZOFlavor::SMILES::EnhancedStereoGroups, "NC(C)C(=O)O"},
      // The absolute group first, then the and-group numbered 1.
      {"C[C@H](O)C[C@@H](O)C[C@H](F)C |&1:1,4,a:7|", StereoGroups,
       "C[C@H](O)C[C@@H](O)C[C@H](F)C |a:7,&1:1,4|"},
      {"C[C@H](O)C[C@@H](O)C[C@H](F)C |&1:1,&2:4,o1:7|", StereoGroups,
       "C[C@H](O)C[C@@H](O)C[C@H](F)C |o1:7,&1:1,&2:4|"},
      {"N[C@@H](C)C(=O)O", StereoGroups, "N[C@@H](C)C(=O)O"},
  });
}

// Group members without tetrahedral stereo are left out; a group left without members is not
// written.
TEST(SmilesWriteStereo, GroupMembersWithoutStereoAreLeftOut) {
  QZGraphMolecule mol;
  ASSERT_TRUE(QZSmilesTesting::Parse(mol, "CC(O)C[C@@H](O)C[C@H](F)C").ok);
  std::vector<QZAtomBase*> heavy;
  for (QZAtomBase* atom : QZSmilesTesting::Atoms(mol)) {
    if (!atom->IsHydrogen()) heavy.push_back(atom);
  }
  ASSERT_EQ(heavy.size(), 10u);
  mol.NewGroup(QZChem::QZGroupType::And, std::vector<QZAtomBase*>{heavy[1], heavy[4]});
  mol.NewGroup(QZChem::QZGroupType::Or, std::vector<QZAtomBase*>{heavy[2]});
  mol.NewGroup(QZChem::QZGroupType::Abs, std::vector<QZAtomBase*>{heavy[7]});
  EXPECT_EQ(Write(mol, StereoGroups).text, "CC(O)C[C@@H](O)C[C@H](F)C |a:7,&1:4|");
}

}  // namespace

}  // namespace qzsmileswritestereo_test
