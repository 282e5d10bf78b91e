// The default conformer merge: an empty record is refused, the first record becomes the content
// (the molecule's title emptied, its data reduced to group and parity entries, the record's data
// and groups on the conformer, alive after the record is gone), later records add conformers.
#include "chem/model/qzcombineconfs.h"

#include <gtest/gtest.h>

#include <array>    // for std::array
#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzconfbase.h"            // for QZChem::QZConfBase
#include "chem/model/qzgroup.h"               // for QZChem::QZGroupBase
#include "chem/model/qzgrouplist.h"           // for QZChem::QZGetGroupTag
#include "chem/model/qzmcmolecule.h"          // for QZChem::QZFloatMCMol
#include "chem/model/qzsddata.h"              // for QZChem::QZAddSDData, QZChem::QZGetSDData
#include "foundation/qzbasedata.h"            // for QZSystem::QZBaseData
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                // for QZSystem::QZGetTag
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom
#include "tests/chem/model/qzmcmoltesting.h"  // for QZMCMolTesting::Confs, XyzOf

namespace qzcombineconfs_test {

namespace {

using namespace QZChem;
using QZSystem::QZGetTag;

const uint32_t otherTag = QZGetTag("test_qzcombineconfs_other");

// Carbon monoxide at x = shift, with a title, SD data, parity data, another datum and one group of
// both atoms.
std::unique_ptr<QZMolBase> Record(const char* title, double shift) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* carbon = QZAtomBuilding::AddAtom(*mol, 6);
  QZAtomBase* oxygen = QZAtomBuilding::AddAtom(*mol, 8);
  mol->NewBond(carbon, oxygen, 3);
  QZMCMolTesting::SetXyzDouble(*mol, carbon, shift, 0, 0);
  QZMCMolTesting::SetXyzDouble(*mol, oxygen, shift + 1.128, 0, 0);
  mol->SetTitle(title);
  QZAddSDData(*mol, "NAME", title);
  mol->SetIntData(QZMDLParityTag(), 2);
  mol->SetIntData(otherTag, 3);
  mol->NewGroup(7, std::vector<QZAtomBase*>{carbon, oxygen});
  return mol;
}

std::vector<uint32_t> TagsOf(const QZSystem::QZBase& owner) {
  std::vector<uint32_t> tags;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(owner.GetAllDataIter()); entry; ++entry) {
    tags.push_back((*entry)->GetTag());
  }
  return tags;
}

std::vector<QZGroupBase*> GroupsOf(const QZMolBase& mol) {
  std::vector<QZGroupBase*> groups;
  for (QZSystem::QZIterHandle<QZGroupBase> group(mol.GetGroups()); group; ++group) {
    groups.push_back(*group);
  }
  return groups;
}

TEST(QZCombineConfs, AnEmptyRecordIsRefused) {
  QZFloatMCMol mol;
  std::unique_ptr<QZMolBase> empty = QZAtomBuilding::NewGraphMol();
  empty->SetTitle("nothing");
  EXPECT_FALSE(QZCombineConfs(mol, *empty));
  EXPECT_FALSE(mol);
  EXPECT_EQ(0u, mol.NumAtoms());

  ASSERT_TRUE(QZCombineConfs(mol, *Record("first", 0)));
  EXPECT_FALSE(QZCombineConfs(mol, *empty));
  EXPECT_EQ(1u, mol.NumConfs());
  EXPECT_STREQ("first", mol.GetTitle());
}

TEST(QZCombineConfs, TheFirstRecordBecomesTheContent) {
  QZFloatMCMol mol;
  mol.SetIntData(otherTag, 1);
  {
    std::unique_ptr<QZMolBase> record = Record("first", 0);
    ASSERT_TRUE(QZCombineConfs(mol, *record));
  }
  // The record is gone: everything below must live in mol (ASan checks the group's atoms).
  EXPECT_EQ(2u, mol.NumAtoms());
  EXPECT_EQ(1u, mol.NumConfs());
  EXPECT_STREQ("", mol.GetMolTitle());
  QZConfBase* conf = mol.GetActive();
  ASSERT_NE(nullptr, conf);
  EXPECT_STREQ("first", conf->GetTitle());
  EXPECT_EQ("first", QZGetSDData(*conf, QZGetTag("NAME"), QZGetSDDataTag()));
  // The molecule's own data: its earlier datum and the record's other data and SD data are gone,
  // the record's parity datum stays.
  for (uint32_t tag : TagsOf(mol)) {
    EXPECT_TRUE(tag == QZMDLParityTag() || tag == QZGetGroupTag()) << QZSystem::QZGetTagName(tag);
  }
  EXPECT_EQ(2, mol.GetTypedData<int>(QZMDLParityTag()));
  EXPECT_FALSE(QZHasSDData(mol));
  EXPECT_EQ(3, conf->GetTypedData<int>(otherTag));

  const std::vector<QZGroupBase*> groups = GroupsOf(mol);
  ASSERT_EQ(1u, groups.size());
  EXPECT_EQ(7u, groups[0]->GetGroupType());
  std::vector<uint32_t> elements;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(groups[0]->GetAtoms()); atom; ++atom) {
    EXPECT_EQ(&mol, atom->GetParent());
    elements.push_back(atom->GetAtomicNum());
  }
  EXPECT_EQ((std::vector<uint32_t>{6, 8}), elements);
}

TEST(QZCombineConfs, LaterRecordsAddConformers) {
  QZFloatMCMol mol;
  ASSERT_TRUE(QZCombineConfs(mol, *Record("first", 0)));
  ASSERT_TRUE(QZCombineConfs(mol, *Record("second", 5)));
  EXPECT_EQ(2u, mol.NumConfs());
  EXPECT_STREQ("", mol.GetMolTitle());
  const std::vector<QZConfBase*> confs = QZMCMolTesting::Confs(mol);
  ASSERT_EQ(2u, confs.size());
  QZSystem::QZIterHandle<QZAtomBase> oxygen(mol.GetAtoms());
  ++oxygen;
  EXPECT_NEAR(1.128, QZMCMolTesting::XyzOf(*confs[0], *oxygen)[0], 1e-6);
  EXPECT_NEAR(6.128, QZMCMolTesting::XyzOf(*confs[1], *oxygen)[0], 1e-6);
  EXPECT_STREQ("second", confs[1]->GetTitle());
}

}  // namespace

}  // namespace qzcombineconfs_test
