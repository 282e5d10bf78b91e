// The residues of real complexes near their ligands, against gemmi and numpy: every residue with an
// atom closer than the cutoff to a ligand atom, and every atom of those residues.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzresiduepredicates.h"                  // for QZBio::QZAtomMatchResidue
#include "chem/model/qzgraphmolecule.h"               // for QZChem::QZGraphMolecule
#include "chem/model/qzsubsetmol.h"                   // for QZChem::QZSubsetMol
#include "chem/perception/residue/qzresidue.h"        // for QZChem::QZResidueToText, QZResidue
#include "chem/perception/residue/qzresidueaccess.h"  // for QZChem::QZGetResidues
#include "foundation/qziterhandle.h"                  // for QZSystem::QZIterHandle
#include "tests/bio/qzrealsitetesting.h"              // for QZRealSiteTesting::LoadComplex
#include "tests/chem/model/qzmoltesting.h"            // for QZMolTesting::Atoms

namespace qzresiduenearreal_test {

namespace {

using QZRealSiteTesting::RealComplex;

class RealNearResidueTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RealNearResidueTest, ResiduesWithinTheCutoffOfTheLigand) {
  RealComplex complex;
  ASSERT_TRUE(QZRealSiteTesting::LoadComplex(GetParam(), complex));
  ASSERT_FALSE(complex.site.empty());
  const QZBio::QZAtomMatchResidue pred(complex.protein, complex.ligand, complex.cutoff, false);

  QZChem::QZGraphMolecule site;
  ASSERT_TRUE(QZChem::QZSubsetMol(site, complex.protein, pred));
  std::vector<std::string> texts;
  for (QZSystem::QZIterHandle<QZChem::QZResidue> residue(QZChem::QZGetResidues(site)); residue;
       ++residue) {
    texts.push_back(QZChem::QZResidueToText(**residue, ":"));
  }
  EXPECT_EQ(texts, complex.site);

  // Whole residues: an atom is accepted exactly when its residue is a site residue.
  for (const QZChem::QZAtomBase* atom : QZMolTesting::Atoms(complex.protein)) {
    EXPECT_EQ(pred(*atom), QZRealSiteTesting::InSite(*atom, complex.site)) << atom->GetIdx();
  }
}

INSTANTIATE_TEST_SUITE_P(RealComplexes, RealNearResidueTest,
                         ::testing::ValuesIn(QZRealSiteTesting::Fixtures()));

}  // namespace

}  // namespace qzresiduenearreal_test
