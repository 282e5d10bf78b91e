// Design units assembled from protein, ligand, solvent and cofactors: the components stored, the
// binding site found and tagged, near-site marks, the split of cofactors, and the title; and the
// binding site of real complexes against gemmi and numpy.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzdesignunit.h"                 // for QZBio::QZDesignUnit
#include "bio/qzdesignunitcomponents.h"       // for QZBio::QZDesignUnitComponents
#include "chem/model/qzgraphmolecule.h"       // for QZChem::QZGraphMolecule
#include "tests/bio/qzrealsitetesting.h"      // for QZRealSiteTesting::LoadComplex
#include "tests/bio/qzsitetesting.h"          // for QZSiteTesting::Residue, AddAtom
#include "tests/chem/model/qzmoltesting.h"    // for QZMolTesting::Atoms
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzbindingsiteunit_test {

namespace {

using QZBio::QZDesignUnit;
using QZChem::QZAtomBase;
using QZChem::QZGraphMolecule;
using QZChem::QZMolBase;
using QZSiteTesting::AddAtom;
using QZSiteTesting::AddBareAtom;
using QZSiteTesting::Residue;
namespace Components = QZBio::QZDesignUnitComponents;

using Texts = std::vector<std::string>;

uint32_t CountTagged(const QZMolBase& mol, const char* tagName) {
  uint32_t count = 0;
  for (const QZAtomBase* atom : QZMolTesting::Atoms(mol)) count += atom->HasDataByName(tagName);
  return count;
}

TEST(QZDesignUnitFromPartsTest, FourEmptyMolecules) {
  const QZGraphMolecule empty;
  const QZDesignUnit unit(empty, empty, empty, empty, Components::protein);
  const QZBio::QZDesignUnitImpl& impl = unit.GetImpl();
  EXPECT_TRUE(impl.GetComponentTagMap().empty());
  EXPECT_FALSE(impl.HasSiteResidues());
  EXPECT_FALSE(unit.HasReceptor());
  EXPECT_EQ(impl.GetTargetComponentId(), 1u);
  EXPECT_EQ(unit.GetTitle(), "() > apo()");
}

// A protein of chain A titled 1ABC, an ATP touching ALA 12, a water next to it and a far one, and
// a cofactor of three fragments.
TEST(QZDesignUnitFromPartsTest, Complex) {
  QZGraphMolecule protein, ligand, solvent, cofactors;
  AddAtom(protein, 6, Residue("ALA", 12, "A"), 3.0f);
  AddAtom(protein, 1, Residue("ALA", 12, "A"), 3.0f, 1.0f);
  AddAtom(protein, 6, Residue("GLY", 13, "A"), 30.0f);
  protein.SetTitle("1ABC(model 1)");
  AddAtom(ligand, 6, Residue("ATP", 900, "L"), 0.0f);
  ligand.SetTitle("ATP");
  AddAtom(solvent, 8, Residue("HOH", 1, "W"), -5.0f);
  AddAtom(solvent, 8, Residue("HOH", 2, "W"), -20.0f);
  // Fragments: C-C, O, N, with the lone oxygen between the two others in atom order.
  QZAtomBase* c1 = AddBareAtom(cofactors, 6, 50.0f);
  AddBareAtom(cofactors, 8, 60.0f);
  QZAtomBase* c2 = AddBareAtom(cofactors, 6, 51.0f);
  AddBareAtom(cofactors, 7, 70.0f);
  cofactors.NewBond(c1, c2, 1);

  const QZDesignUnit unit(protein, ligand, solvent, cofactors, Components::protein);
  const QZBio::QZDesignUnitImpl& impl = unit.GetImpl();
  EXPECT_EQ(impl.GetSiteResidues(), Texts{"ALA:12: :A:0: "});
  EXPECT_EQ(CountTagged(impl.GetProtein(), "_binding_site_residue_"), 2u);
  EXPECT_EQ(CountTagged(impl.GetComponent(Components::solvent), "__near_site__"), 1u);
  EXPECT_EQ(unit.GetTitle(), "1ABC(A) > ATP");

  const auto& parts = impl.GetComponentListMap().at(Components::cofactors);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(QZMolTesting::AtomicNumbers(*parts[0]), (std::vector<uint32_t>{6, 6}));
  EXPECT_EQ(parts[0]->NumBonds(), 1u);
  EXPECT_EQ(QZMolTesting::AtomicNumbers(*parts[1]), std::vector<uint32_t>{8});
  EXPECT_EQ(QZMolTesting::AtomicNumbers(*parts[2]), std::vector<uint32_t>{7});
}

TEST(QZDesignUnitFromPartsTest, SingleFragmentCofactorIsStoredWhole) {
  const QZGraphMolecule empty;
  QZGraphMolecule cofactor;
  QZAtomBase* c = AddAtom(cofactor, 6, Residue("HEM", 1, "A"), 0.0f);
  cofactor.NewBond(c, AddAtom(cofactor, 8, Residue("HEM", 1, "A"), 1.2f), 2);
  cofactor.SetTitle("heme");
  const QZDesignUnit unit(empty, empty, empty, cofactor, Components::protein);
  const auto& parts = unit.GetImpl().GetComponentListMap().at(Components::cofactors);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(QZMolTesting::AtomicNumbers(*parts[0]), (std::vector<uint32_t>{6, 8}));
  EXPECT_EQ(parts[0]->NumBonds(), 1u);
  EXPECT_STREQ(parts[0]->GetTitle(), "heme");
}

TEST(QZDesignUnitFromPartsTest, OtherProteinsIdIsNotATarget) {
  const QZGraphMolecule empty;
  QZGraphMolecule protein;
  AddAtom(protein, 6, Residue("ALA", 1, "A"), 0.0f);
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scoped(handler);
  const QZDesignUnit unit(protein, empty, empty, empty, Components::other_proteins);
  const auto& lists = unit.GetImpl().GetComponentListMap();
  ASSERT_EQ(lists.count(Components::other_proteins), 1u);
  EXPECT_EQ(lists.at(Components::other_proteins).size(), 1u);
  EXPECT_EQ(unit.GetImpl().GetTargetComponentId(), 1u);
  bool warned = false;
  for (const QZErrorTesting::Message& message : handler.Messages()) {
    warned = warned || message.level == QZSystem::QZErrorLevel::Warning;
  }
  EXPECT_TRUE(warned);
}

class RealBindingSiteTest : public ::testing::TestWithParam<std::string> {};

// The site residues of the unit are those the peer finds within the cutoff, and every atom of
// them, in every alternate location, carries the site tag.
TEST_P(RealBindingSiteTest, SiteResiduesOfARealComplex) {
  QZRealSiteTesting::RealComplex complex;
  ASSERT_TRUE(QZRealSiteTesting::LoadComplex(GetParam(), complex));
  ASSERT_EQ(complex.cutoff, 5.0);
  const QZGraphMolecule empty;
  const QZDesignUnit unit(complex.protein, complex.ligand, empty, empty, Components::protein);
  EXPECT_EQ(unit.GetImpl().GetSiteResidues(), complex.site);

  uint32_t siteAtoms = 0;
  for (const QZAtomBase* atom : QZMolTesting::Atoms(unit.GetImpl().GetProtein())) {
    const bool inSite = QZRealSiteTesting::InSite(*atom, complex.site);
    EXPECT_EQ(atom->HasDataByName("_binding_site_residue_"), inSite) << atom->GetIdx();
    siteAtoms += inSite;
  }
  EXPECT_GT(siteAtoms, 0u);
}

INSTANTIATE_TEST_SUITE_P(RealComplexes, RealBindingSiteTest,
                         ::testing::ValuesIn(QZRealSiteTesting::Fixtures()));

}  // namespace

}  // namespace qzbindingsiteunit_test
