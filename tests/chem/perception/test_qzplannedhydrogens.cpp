// Planned polar hydrogens: wherever QZPlanPolarHydrogens answers, its positions are bit for bit
// those that making the hydrogens on a copy gives, for every hetero atom of the real protein files
// (secondary-structure perception plans its backbone hydrogens instead of copying the protein).
#include "chem/perception/qzexplicithydrogens.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"                              // for QZChem::QZAtomBase
#include "chem/model/qzgeometryhelpers.h"                       // for QZChem::QZGetFloatPoint
#include "chem/model/qzmolfactory.h"                            // for QZChem::QZNewMolBase
#include "chem/perception/residue/qzresiduetables.h"            // for QZChem::QZGetAtomNameCode
#include "foundation/qziterhandle.h"                            // for QZSystem::QZIterHandle
#include "tests/chem/perception/qzsecondarystructuretesting.h"  // for ReadFirstModel
#include "tests/qzrealdata.h"                                   // for QZ_SKIP_WITHOUT_REAL_DATA
#include "tests/qztestdirs.h"                                   // for QZ_REAL_DATA_DIR

namespace qzplannedhydrogens_test {

namespace {

using QZChem::QZAtomBase;
using QZChem::QZFloatPoint;
using QZSystem::QZIterHandle;

// The copy's hydrogens made for centre: its last count neighbours, which the copy bonded last.
std::vector<QZFloatPoint> MadeHydrogens(const QZAtomBase& centre, size_t count) {
  std::vector<const QZAtomBase*> nbrs;
  for (QZIterHandle<QZAtomBase> nbr(centre.GetAtoms()); nbr; ++nbr) nbrs.push_back(*nbr);
  std::vector<QZFloatPoint> made;
  for (size_t i = nbrs.size() - count; i < nbrs.size(); ++i) {
    made.push_back(QZChem::QZGetFloatPoint(*centre.GetParent(), nbrs[i]));
  }
  return made;
}

bool SamePoints(const std::vector<QZFloatPoint>& a, const std::vector<QZFloatPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      if (a[i].xyz[axis] != b[i].xyz[axis]) return false;
    }
  }
  return true;
}

// The X-ray files give no hydrogens, so every backbone N gets its own planned; 1d3z gives all.
class PlannedHydrogens : public testing::TestWithParam<const char*> {};

TEST_P(PlannedHydrogens, SitWhereMakingThemOnACopyPutsThem) {
  QZConnectivityTesting::Molecule molecule;
  if (!QZSecondaryStructureTesting::ReadFirstModel(
          std::string(QZ_REAL_DATA_DIR) + "/pdb/" + GetParam(), molecule)) {
    QZ_SKIP_WITHOUT_REAL_DATA("real data folder not present");
  }
  const std::unique_ptr<QZChem::QZMolBase> copy(
      QZChem::QZNewMolBase(molecule.mol, QZChem::QZMolType::Graph));
  ASSERT_TRUE(copy);
  QZChem::QZAddExplicitHydrogens(*copy, true, true);
  uint32_t planned = 0, backboneNitrogens = 0, backbonePlanned = 0;
  QZIterHandle<QZAtomBase> made(copy->GetAtoms());
  for (QZIterHandle<QZAtomBase> atom(molecule.mol.GetAtoms()); atom; ++atom, ++made) {
    ASSERT_TRUE(made);
    const bool backbone = atom->IsNitrogen() && QZChem::QZGetAtomNameCode(**atom) ==
                                                    QZChem::QZAtomCode::N;
    backboneNitrogens += backbone && atom->GetImplicitHCount() != 0;
    std::vector<QZFloatPoint> positions;
    if (!QZChem::QZPlanPolarHydrogens(**atom, positions)) continue;
    SCOPED_TRACE(atom->GetIdx());
    const size_t count = atom->IsHetero() ? atom->GetImplicitHCount() : 0;
    ASSERT_EQ(count, positions.size());
    if (count == 0) continue;
    ++planned;
    backbonePlanned += backbone;
    EXPECT_TRUE(SamePoints(MadeHydrogens(**made, count), positions));
  }
  EXPECT_EQ(backboneNitrogens, backbonePlanned) << "every backbone N with hydrogens to make";
  if (backboneNitrogens > 0) {
    EXPECT_GT(planned, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(RealProteins, PlannedHydrogens,
                         testing::Values("1CRN.pdb", "1orc.pdb", "1ubq.pdb.gz",
                                         "2c92_hypervalentH.pdb", "4hhh_frag.pdb", "pdb1gdr.ent",
                                         "1d3z.pdb"));

}  // namespace

}  // namespace qzplannedhydrogens_test
