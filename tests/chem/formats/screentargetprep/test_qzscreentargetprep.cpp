// Screen target preparation: every hydrogen atom becomes a count on its neighbours, and the
// perception steps run once each, with stereo taken from coordinates, wedges or parities.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/mdl/qzmdlmarkstereo.h"  // for QZChem::QZMDLStereoFromBondStereo
#include "chem/formats/mdl/qzmdlparity.h"      // for QZChem::QZSetAtomMDLParity
#include "chem/formats/screentargetprep/qzscreentargetprep.h"  // for QZChem::QZScreenSuppressHydrogens
#include "chem/model/qzatombase.h"                             // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                             // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"                        // for QZChem::QZGraphMolecule
#include "chem/model/qzmoltags.h"                              // for QZChem::QZPerceived
#include "chem/perception/qzaromaticity.h"                     // for QZChem::QZGetAromaticModel
#include "chem/smiles/qzsmilesparse.h"                         // for QZChem::QZParseSmiles
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                                 // for QZSystem::QZTagRegistry

namespace qzscreentargetprep_test {

namespace {

using namespace QZChem;
using QZSystem::QZIterHandle;

QZGraphMolecule PrepSmiles(const char* smiles) {
  QZGraphMolecule mol;
  EXPECT_TRUE(QZParseSmiles(mol, std::string(smiles), false, false)) << smiles;
  return mol;
}

std::vector<QZAtomBase*> PrepAtoms(const QZMolBase& mol) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) atoms.push_back(*atom);
  return atoms;
}

// "element:implicit hydrogens" of every atom left, in atom order.
std::string HeavyAtomCounts(const QZMolBase& mol) {
  std::string text;
  for (QZAtomBase* atom : PrepAtoms(mol)) {
    if (!text.empty()) text += " ";
    text += std::to_string(atom->GetAtomicNum()) + ":" + std::to_string(atom->GetImplicitHCount());
  }
  return text;
}

TEST(ScreenSuppressHydrogens, EveryHydrogenBecomesACountOfItsNeighbours) {
  struct Case {
    const char* smiles;
    const char* expected;  // HeavyAtomCounts afterwards
  };
  // Charged and isotopic hydrogens are left by the fold and deleted by the second step; a lone
  // hydrogen, and a hydrogen molecule, leave nothing.
  for (const Case& c :
       {Case{"[H]O[H]", "8:2"}, Case{"[NH3][H+]", "7:4"}, Case{"C[2H]", "6:4"}, Case{"[H]", ""},
        Case{"[H][H]", ""}, Case{"C.[H+]", "6:4"}, Case{"[H][C@](F)(Cl)Br", "6:1 9:0 17:0 35:0"},
        Case{"c1ccccc1", "6:1 6:1 6:1 6:1 6:1 6:1"}}) {
    SCOPED_TRACE(c.smiles);
    QZGraphMolecule mol = PrepSmiles(c.smiles);
    QZScreenSuppressHydrogens(mol);
    EXPECT_EQ(c.expected, HeavyAtomCounts(mol));
  }
}

// Diborane: each bridging hydrogen has two neighbours, and gives each of them one hydrogen.
TEST(ScreenSuppressHydrogens, BridgingHydrogenCountsOnBothNeighbours) {
  QZGraphMolecule mol;
  QZAtomBase* b1 = mol.NewAtom(5);
  QZAtomBase* b2 = mol.NewAtom(5);
  b1->SetImplicitHCount(2);
  b2->SetImplicitHCount(2);
  for (int i = 0; i < 2; ++i) {
    QZAtomBase* h = mol.NewAtom(1);
    mol.NewBond(b1, h, 1);
    mol.NewBond(h, b2, 1);
  }
  QZScreenSuppressHydrogens(mol);
  EXPECT_EQ("5:4 5:4", HeavyAtomCounts(mol));
  EXPECT_EQ(0u, mol.NumBonds());
}

TEST(ScreenPerceiveTarget, PerceivesRingsAromaticityAndHybridizationOnce) {
  QZGraphMolecule mol = PrepSmiles("C1=CC=CC=C1CC");
  ASSERT_TRUE(QZScreenPerceiveTarget(mol));
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Rings));
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::Hybridization));
  EXPECT_EQ(2u, QZGetAromaticModel(mol));
  const auto atoms = PrepAtoms(mol);
  EXPECT_TRUE(atoms[0]->IsAromatic());
  EXPECT_TRUE(atoms[0]->IsInRing());
  EXPECT_FALSE(atoms[6]->IsAromatic());
  // A flag changed after model 2 was recorded stays: the model is not applied again.
  atoms[6]->SetAromatic(true);
  ASSERT_EQ(2u, QZGetAromaticModel(mol));
  QZScreenPerceiveTarget(mol);
  EXPECT_TRUE(atoms[6]->IsAromatic());
}

TEST(ScreenPerceiveTarget, StereoFlagsWithoutMarksAreOnlySet) {
  for (const uint32_t dimension : {0u, 2u}) {
    SCOPED_TRACE(dimension);
    QZGraphMolecule mol = PrepSmiles("FC(Cl)(Br)I");
    mol.SetDimension(dimension);
    mol.SetPerceived(QZPerceived::AtomStereo | QZPerceived::BondStereo, false);
    EXPECT_TRUE(QZScreenPerceiveTarget(mol));
    EXPECT_TRUE(mol.HasPerceived(QZPerceived::AtomStereo));
    EXPECT_TRUE(mol.HasPerceived(QZPerceived::BondStereo));
    EXPECT_FALSE(PrepAtoms(mol)[1]->HasStereoSpecified(QZStereo::Tetrahedral));
  }
}

TEST(ScreenPerceiveTarget, AtomStereoFromParities) {
  QZGraphMolecule mol = PrepSmiles("FC(Cl)(Br)I");
  EXPECT_FALSE(QZScreenHasMDLAtomParity(mol));
  QZAtomBase* centre = PrepAtoms(mol)[1];
  // Neither "none" nor "either" is a configuration.
  for (const uint32_t parity : {QZMDLAtomParity::None, QZMDLAtomParity::Either}) {
    ASSERT_TRUE(QZSetAtomMDLParity(centre, parity));
    EXPECT_FALSE(QZScreenHasMDLAtomParity(mol)) << parity;
  }
  ASSERT_TRUE(QZSetAtomMDLParity(centre, QZMDLAtomParity::Odd));
  ASSERT_TRUE(QZScreenHasMDLAtomParity(mol));
  mol.SetPerceived(QZPerceived::AtomStereo, false);
  QZScreenPerceiveTarget(mol);
  EXPECT_TRUE(mol.HasPerceived(QZPerceived::AtomStereo));
  EXPECT_TRUE(centre->HasStereoSpecified(QZStereo::Tetrahedral));
}

// A drawn centre with one wedge: the preparation reads the wedge as the MDL reader's own stereo
// routine does, on a copy of the same drawing.
TEST(ScreenPerceiveTarget, AtomStereoFromWedges) {
  QZGraphMolecule mol;
  QZAtomBase* centre = mol.NewAtom(6);
  const float xy[][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  const uint32_t elements[] = {9, 17, 35, 53};
  const float origin[] = {0, 0, 0};
  mol.SetCoords(centre, origin);
  std::vector<QZAtomBase*> others;
  for (int i = 0; i < 4; ++i) {
    QZAtomBase* atom = mol.NewAtom(elements[i]);
    const float coords[] = {xy[i][0], xy[i][1], 0};
    mol.SetCoords(atom, coords);
    QZBondBase* bond = mol.NewBond(centre, atom, 1);
    if (i == 0) bond->SetUIntData(QZSystem::QZTagRegistry::BondStereoTag, QZMDLBondMark::Wedge);
    others.push_back(atom);
  }
  mol.SetDimension(2);
  QZGraphMolecule reference(mol);
  QZMDLStereoFromBondStereo(reference, false);
  const std::vector<QZAtomBase*> referenceAtoms = PrepAtoms(reference);
  const std::vector<QZAtomBase*> referenceOthers(referenceAtoms.begin() + 1, referenceAtoms.end());
  const uint32_t expected = referenceAtoms[0]->GetStereo(referenceOthers, QZStereo::Tetrahedral);
  ASSERT_NE(QZStereo::None, expected);

  mol.SetPerceived(QZPerceived::AtomStereo, false);
  QZScreenPerceiveTarget(mol);
  EXPECT_EQ(expected, centre->GetStereo(others, QZStereo::Tetrahedral));
}

}  // namespace

}  // namespace qzscreentargetprep_test
