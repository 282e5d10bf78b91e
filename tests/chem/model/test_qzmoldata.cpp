// Molecules attached to generic data by tag name.
#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include <gtest/gtest.h>

#include "chem/model/qzmoldata.h"    // for QZChem::QZAddMolDataByName
#include "foundation/qzbaseimpl.h"   // for QZSystem::QZBaseImpl
#include "foundation/qzcontainer.h"  // for QZSystem::QZContainer
#include "foundation/qztags.h"       // for QZSystem::QZGetTag

namespace qzmoldata_test {

// Returns a titled molecule by value, so a caller can also pass it on as a temporary.
QZChem::QZMol Titled(const char* title) {
  QZChem::QZMol mol(1);
  mol->SetTitle(title);
  return mol;
}

TEST(QZMolData, AddMolDataByNameAppendsCopiesInOrder) {
  QZSystem::QZContainer owner;
  // The container has no implementation object until the first datum is added.
  EXPECT_EQ(owner.GetImpl(), nullptr);
  QZChem::QZMol first = Titled("first");
  EXPECT_TRUE(QZChem::QZAddMolDataByName(owner, "mol-data-key", first));
  ASSERT_NE(owner.GetImpl(), nullptr);
  EXPECT_TRUE(QZChem::QZAddMolDataByName(owner, "mol-data-key", Titled("second")));
  // Changed after the call: the stored title must still read first, which shows that a copy was
  // attached.
  first->SetTitle("changed");

  const uint32_t tag = QZSystem::QZGetTag("mol-data-key");
  // The caller owns the iterator.
  std::unique_ptr<QZSystem::QZIterBase<QZSystem::QZBaseData>> it(owner.GetDataIter(tag));
  int count = 0;
  for (; it->IsValid(); ++*it) ++count;
  EXPECT_EQ(count, 2);
  // With two data under one tag, the typed getter answers with the earliest.
  EXPECT_STREQ(owner.GetTypedData<QZChem::QZMol>(tag)->GetTitle(), "first");
}

}  // namespace qzmoldata_test
