// SD data deletion on a multi-conformer molecule: the whole deletion reaches the molecule and every
// conformer, whichever of them hold any, and says whether anything went; the molecule-level one
// leaves the conformers alone.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "chem/model/qzconfbase.h"            // for QZChem::QZConfBase
#include "chem/model/qzmcmolecule.h"          // for QZChem::QZFloatMCMol
#include "chem/model/qzsddata.h"              // for QZChem::QZDeleteMCMolSDData, QZHasSDData
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::AddAtom
#include "tests/chem/model/qzmcmoltesting.h"  // for QZMCMolTesting::Confs

namespace qzmcmolsddata_test {

namespace {

using namespace QZChem;

TEST(QZMCMolSDData, DeleteReachesEveryConformer) {
  struct Row {
    const char* what;
    bool onMolecule;
    std::vector<bool> onConfs;
  };
  // Deletion used to stop at the first place that held nothing, leaving the data of later
  // conformers behind.
  const Row rows[] = {
      {"nowhere", false, {false, false, false}},
      {"only on the last conformer", false, {false, false, true}},
      {"on the molecule and the first conformer", true, {true, false, false}},
      {"on a conformer after one without", false, {true, false, true}},
      {"everywhere", true, {true, true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    QZFloatMCMol mol;
    QZAtomBuilding::AddAtom(mol, 6);
    mol.ClearConfs();
    for (bool held : row.onConfs) {
      QZConfBase* conf = mol.NewConf();
      if (held) QZAddSDData(*conf, "NAME", "conformer");
    }
    if (row.onMolecule) QZAddSDData(mol, "NAME", "molecule");
    bool anything = row.onMolecule;
    for (bool held : row.onConfs) anything = anything || held;

    EXPECT_EQ(anything, QZDeleteMCMolSDData(mol));
    EXPECT_FALSE(QZHasSDData(mol));
    for (const QZConfBase* conf : QZMCMolTesting::Confs(mol)) EXPECT_FALSE(QZHasSDData(*conf));
    EXPECT_FALSE(QZDeleteMCMolSDData(mol));
  }
}

// The molecule-level deletion leaves the conformers' data alone: copying a record into a
// multi-conformer molecule relies on that to drop the molecule's own copy only.
TEST(QZMCMolSDData, TheMoleculeLevelDeletionKeepsTheConformers) {
  QZFloatMCMol mol;
  QZAtomBuilding::AddAtom(mol, 6);
  QZAddSDData(*mol.GetActive(), "NAME", "conformer");
  QZAddSDData(mol, "NAME", "molecule");
  EXPECT_TRUE(QZDeleteSDData(mol));
  EXPECT_FALSE(QZHasSDData(mol));
  EXPECT_TRUE(QZHasSDData(*mol.GetActive()));
}

}  // namespace

}  // namespace qzmcmolsddata_test
