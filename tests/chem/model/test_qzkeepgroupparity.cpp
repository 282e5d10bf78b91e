// Reducing generic data to the group and parity entries: which entries stay (the last of each, the
// parity first), that the group list is kept itself and not a copy, and that the molecule's
// structure is untouched.
#include "chem/model/qzkeepgroupparity.h"

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzgroup.h"               // for QZChem::QZGroupBase
#include "chem/model/qzgrouplist.h"           // for QZChem::QZGetGroupTag, QZGetLiveGroups
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"              // for QZChem::QZMDLParityTag, QZAddSDData
#include "foundation/qzbasedata.h"            // for QZSystem::QZBaseData
#include "foundation/qzcontainer.h"           // for QZSystem::QZContainer
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                // for QZSystem::QZGetTag
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol, AddAtom

namespace qzkeepgroupparity_test {

namespace {

using namespace QZChem;
using QZSystem::QZBaseData;
using QZSystem::QZGetTag;

const uint32_t otherTag = QZGetTag("test_qzkeepgroupparity_other");

// Each entry as (tag, its int value or -1), in store order.
std::vector<std::pair<uint32_t, int>> EntriesOf(const QZSystem::QZBase& owner) {
  std::vector<std::pair<uint32_t, int>> entries;
  for (QZSystem::QZIterHandle<QZBaseData> entry(owner.GetAllDataIter()); entry; ++entry) {
    const auto* value = dynamic_cast<const QZSystem::QZBaseDataT<int>*>(*entry);
    entries.emplace_back((*entry)->GetTag(), value ? value->GetValue() : -1);
  }
  return entries;
}

TEST(QZKeepGroupAndParityData, KeepsTheLastOfEachParityFirst) {
  QZSystem::QZContainer owner;
  owner.AddTypedData(QZGetGroupTag(), 1);
  owner.AddTypedData(otherTag, 2);
  owner.AddTypedData(QZGetGroupTag(), 3);
  owner.AddTypedData(QZMDLParityTag(), 4);
  owner.AddTypedData(QZMDLParityTag(), 5);
  owner.AddTypedData(otherTag, 6);
  QZKeepGroupAndParityData(owner);
  EXPECT_EQ((std::vector<std::pair<uint32_t, int>>{{QZMDLParityTag(), 5}, {QZGetGroupTag(), 3}}),
            EntriesOf(owner));
}

TEST(QZKeepGroupAndParityData, WithoutEitherEverythingGoes) {
  QZSystem::QZContainer owner;
  owner.AddTypedData(otherTag, 1);
  QZKeepGroupAndParityData(owner);
  EXPECT_TRUE(EntriesOf(owner).empty());

  QZSystem::QZContainer bare;
  QZKeepGroupAndParityData(bare);
  EXPECT_EQ(nullptr, bare.GetImpl());
}

TEST(QZKeepGroupAndParityData, TheGroupsThemselvesStay) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  QZAtomBase* first = QZAtomBuilding::AddAtom(*mol, 6);
  QZAtomBase* second = QZAtomBuilding::AddAtom(*mol, 8);
  mol->NewBond(first, second, 1);
  QZGroupBase* group = mol->NewGroup(7, std::vector<QZAtomBase*>{first, second});
  ASSERT_NE(nullptr, group);
  ASSERT_TRUE(QZAddSDData(*mol, "NAME", "carbon monoxide"));
  mol->SetIntData(QZMDLParityTag(), 1);

  QZKeepGroupAndParityData(*mol);
  // A copy of the list would be empty: the very group must still be listed.
  EXPECT_EQ(std::vector<QZGroupBase*>{group}, QZGetLiveGroups(*mol));
  EXPECT_EQ(7u, group->GetGroupType());
  EXPECT_EQ(2u, group->NumAtoms());
  EXPECT_EQ(1, mol->GetTypedData<int>(QZMDLParityTag()));
  EXPECT_FALSE(mol->HasData(QZGetSDDataTag()));
  EXPECT_EQ(2u, mol->NumAtoms());
  EXPECT_EQ(1u, mol->NumBonds());
}

}  // namespace

}  // namespace qzkeepgroupparity_test
