// SD data on molecules: adding beside an existing key, reading the first value, setting over
// stores of one, two and three holders with the merges that follow, copying (also onto itself),
// listing, testing and deleting, and the refusals when the SD tag holds something else.
#include "chem/model/qzsddata.h"

#include <gtest/gtest.h>

#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qztagdata.h"             // for QZChem::QZTagData, QZGetTagDataHolders
#include "foundation/qzbasedata.h"            // for QZSystem::QZBaseData, QZSystem::QZBaseDataT
#include "foundation/qzerrorhandlerimpl.h"    // for QZSystem::QZErrorLevel
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                // for QZSystem::QZGetTag, QZSystem::QZGetTagName
#include "tests/chem/model/qzatombuilding.h"  // for QZAtomBuilding::NewGraphMol
#include "tests/foundation/qzerrortesting.h"  // for QZErrorTesting::RecordingHandler

namespace qzsddata_test {

namespace {

using namespace QZChem;
using QZSystem::QZBase;
using QZSystem::QZBaseData;
using QZSystem::QZBaseDataT;
using QZSystem::QZGetTag;

using Pairs = std::vector<std::pair<std::string, std::string>>;

const QZErrorTesting::Message mismatch{QZSystem::QZErrorLevel::Warning,
                                       "data type mismatch found when using generic data"};

// The pairs of each SD holder, holder by holder.
std::vector<Pairs> SDHolders(const QZBase& owner) {
  std::vector<Pairs> holders;
  for (const QZTagData* holder : QZGetTagDataHolders(owner, QZGetSDDataTag())) {
    Pairs pairs;
    for (QZSystem::QZIterHandle<QZBaseData> entry(holder->GetAllDataIter()); entry; ++entry) {
      const auto* text = dynamic_cast<const QZBaseDataT<std::string>*>(*entry);
      pairs.emplace_back(QZSystem::QZGetTagName((*entry)->GetTag()), text ? text->GetValue() : "?");
    }
    holders.push_back(pairs);
  }
  return holders;
}

// Attaches one more SD holder with the pairs, after those the owner has.
void AttachHolder(QZBase& owner, const Pairs& pairs) {
  QZTagData holder;
  for (const auto& [key, value] : pairs) holder.AddStringData(QZGetTag(key.c_str()), value);
  owner.AddTypedData(QZGetSDDataTag(), holder);
}

std::unique_ptr<QZMolBase> MolWith(const std::vector<Pairs>& holders) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  for (const Pairs& pairs : holders) AttachHolder(*mol, pairs);
  return mol;
}

Pairs PairsOf(const QZBase& owner) {
  Pairs pairs;
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(QZGetSDDataPairs(owner)); pair; ++pair) {
    pairs.emplace_back((*pair)->key, (*pair)->value);
  }
  return pairs;
}

TEST(QZSDData, AddingAKeyTwiceKeepsBothAndReadsTheFirst) {
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  EXPECT_FALSE(QZHasSDData(*mol));
  EXPECT_TRUE(QZAddSDData(*mol, "NAME", "ethanol"));
  EXPECT_TRUE(QZAddSDData(*mol, "NAME", "alcohol"));
  EXPECT_TRUE(QZAddSDData(*mol, "ID", "7"));
  EXPECT_TRUE(QZHasSDData(*mol));
  EXPECT_EQ((std::vector<Pairs>{{{"NAME", "ethanol"}, {"NAME", "alcohol"}, {"ID", "7"}}}),
            SDHolders(*mol));
  EXPECT_EQ("ethanol", QZGetSDData(*mol, QZGetTag("NAME"), QZGetSDDataTag()));
  EXPECT_EQ((Pairs{{"NAME", "ethanol"}, {"NAME", "alcohol"}, {"ID", "7"}}), PairsOf(*mol));
}

TEST(QZSDData, AddGoesToTheLastHolder) {
  std::unique_ptr<QZMolBase> mol = MolWith({{{"A", "1"}}, {}});
  EXPECT_TRUE(QZAddSDData(*mol, "B", "2"));
  EXPECT_EQ((std::vector<Pairs>{{{"A", "1"}}, {{"B", "2"}}}), SDHolders(*mol));
  // Another store tag of the same owner is a store of its own.
  const uint32_t other = QZGetTag("test_qzsddata_other_store");
  EXPECT_TRUE(QZAddTagDataValue(*mol, QZGetTag("A"), "elsewhere", other));
  EXPECT_EQ("elsewhere", QZGetSDData(*mol, QZGetTag("A"), other));
  EXPECT_EQ("1", QZGetSDData(*mol, QZGetTag("A"), QZGetSDDataTag()));
}

TEST(QZSDData, MissingKeysReadTheSharedEmptyText) {
  std::unique_ptr<QZMolBase> none = QZAtomBuilding::NewGraphMol();
  std::unique_ptr<QZMolBase> some = MolWith({{{"A", "1"}}, {{"B", "2"}}});
  const std::string& fromNone = QZGetSDData(*none, QZGetTag("A"), QZGetSDDataTag());
  const std::string& fromSome = QZGetSDData(*some, QZGetTag("C"), QZGetSDDataTag());
  EXPECT_EQ("", fromNone);
  EXPECT_EQ(&fromNone, &fromSome);
  // The second holder is searched when the first lacks the key.
  EXPECT_EQ("2", QZGetSDData(*some, QZGetTag("B"), QZGetSDDataTag()));
}

TEST(QZSDData, SetOverStoresOfSeveralHolders) {
  struct Row {
    const char* what;
    std::vector<Pairs> before;
    std::vector<Pairs> after;
  };
  // Every row sets K to "new".
  const Row rows[] = {
      {"no holder: a new one", {}, {{{"K", "new"}}}},
      {"one holder without the key: appended", {{{"A", "1"}}}, {{{"A", "1"}, {"K", "new"}}}},
      {"the first of a repeated key is overwritten",
       {{{"K", "old"}, {"K", "second"}}},
       {{{"K", "new"}, {"K", "second"}}}},
      {"three holders, the third with the key: overwritten, then merged",
       {{{"A", "1"}}, {{"B", "2"}}, {{"K", "old"}, {"C", "3"}}},
       {{{"A", "1"}, {"B", "2"}, {"K", "new"}, {"C", "3"}}}},
      {"two holders, the second with the key: overwritten, two stay",
       {{{"A", "1"}}, {{"K", "old"}}},
       {{{"A", "1"}}, {{"K", "new"}}}},
      {"two holders without the key: added to the second, then merged",
       {{{"A", "1"}}, {{"B", "2"}}},
       {{{"A", "1"}, {"B", "2"}, {"K", "new"}}}},
      {"three holders, the first with the key: overwritten, three stay",
       {{{"K", "old"}}, {{"B", "2"}}, {{"K", "third"}}},
       {{{"K", "new"}}, {{"B", "2"}}, {{"K", "third"}}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::unique_ptr<QZMolBase> mol = MolWith(row.before);
    EXPECT_TRUE(QZSetSDData(*mol, QZGetTag("K"), "new", QZGetSDDataTag()));
    EXPECT_EQ(row.after, SDHolders(*mol));
    EXPECT_EQ("new", QZGetSDData(*mol, QZGetTag("K"), QZGetSDDataTag()));
  }
}

TEST(QZSDData, SetStringUsesTheKeyName) {
  std::unique_ptr<QZMolBase> mol = MolWith({{{"NAME", "old"}}});
  EXPECT_TRUE(QZSetSDDataString(*mol, "NAME", "new"));
  EXPECT_EQ((std::vector<Pairs>{{{"NAME", "new"}}}), SDHolders(*mol));
}

TEST(QZSDData, ForeignEntriesRefuseTheStore) {
  QZErrorTesting::RecordingHandler recorder;
  QZErrorTesting::ScopedHandler scoped(recorder);

  // The SD tag's first entry is a text, not a holder: nothing can be attached.
  std::unique_ptr<QZMolBase> mol = QZAtomBuilding::NewGraphMol();
  mol->SetStringData(QZGetSDDataTag(), "not a holder");
  EXPECT_FALSE(QZAddSDData(*mol, "A", "1"));
  EXPECT_FALSE(QZSetSDDataString(*mol, "A", "1"));
  EXPECT_TRUE(SDHolders(*mol).empty());

  // The key's first entry in the holder is an int: the set fails and the int stays.
  std::unique_ptr<QZMolBase> typed = MolWith({{}});
  QZGetTagDataHolders(*typed, QZGetSDDataTag())[0]->SetIntData(QZGetTag("K"), 5);
  EXPECT_FALSE(QZSetSDDataString(*typed, "K", "new"));
  EXPECT_EQ(5, QZGetTagDataHolders(*typed, QZGetSDDataTag())[0]->GetTypedData<int>(QZGetTag("K")));
  EXPECT_EQ((std::vector<QZErrorTesting::Message>{mismatch, mismatch, mismatch}),
            recorder.Messages());
}

TEST(QZSDData, DeleteRemovesEveryHolder) {
  std::unique_ptr<QZMolBase> mol = MolWith({{{"A", "1"}}, {{"B", "2"}}});
  mol->SetIntData(QZGetTag("test_qzsddata_kept"), 3);
  EXPECT_TRUE(QZDeleteSDData(*mol));
  EXPECT_FALSE(QZHasSDData(*mol));
  EXPECT_TRUE(SDHolders(*mol).empty());
  EXPECT_TRUE(mol->HasData(QZGetTag("test_qzsddata_kept")));
  EXPECT_FALSE(QZDeleteSDData(*mol));
}

TEST(QZSDData, HasNeedsAPairNotJustAHolder) {
  EXPECT_FALSE(QZHasSDData(*MolWith({{}, {}})));
  EXPECT_TRUE(QZHasSDData(*MolWith({{}, {{"A", "1"}}})));
}

TEST(QZSDData, CopyAppendsToTheLastHolder) {
  std::unique_ptr<QZMolBase> source = MolWith({{{"A", "1"}}, {{"B", "2"}}});
  std::unique_ptr<QZMolBase> target = MolWith({{{"X", "9"}}, {}});
  EXPECT_TRUE(QZCopySDData(*target, *source));
  EXPECT_EQ((std::vector<Pairs>{{{"X", "9"}}, {{"A", "1"}, {"B", "2"}}}), SDHolders(*target));

  std::unique_ptr<QZMolBase> bare = QZAtomBuilding::NewGraphMol();
  EXPECT_TRUE(QZCopySDData(*bare, *source));
  EXPECT_EQ((std::vector<Pairs>{{{"A", "1"}, {"B", "2"}}}), SDHolders(*bare));

  // A source without SD data is a success that attaches nothing.
  std::unique_ptr<QZMolBase> empty = QZAtomBuilding::NewGraphMol();
  std::unique_ptr<QZMolBase> untouched = QZAtomBuilding::NewGraphMol();
  EXPECT_TRUE(QZCopySDData(*untouched, *empty));
  EXPECT_EQ(nullptr, untouched->GetImpl());
}

TEST(QZSDData, CopyOntoItselfIsRefused) {
  std::unique_ptr<QZMolBase> mol = MolWith({{{"A", "1"}}});
  EXPECT_FALSE(QZCopySDData(*mol, *mol));
  EXPECT_EQ((std::vector<Pairs>{{{"A", "1"}}}), SDHolders(*mol));
}

TEST(QZSDData, IteratorWalksTheValuesHolderAfterHolder) {
  // An empty first holder must not hide the later ones.
  std::unique_ptr<QZMolBase> mol = MolWith({{}, {{"A", "1"}, {"B", "2"}}, {{"C", "3"}}});
  std::vector<std::string> values;
  for (QZSystem::QZIterHandle<QZBaseData> entry(QZGetSDDataIter(*mol)); entry; ++entry) {
    values.push_back(dynamic_cast<const QZBaseDataT<std::string>&>(**entry).GetValue());
  }
  EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), values);
  EXPECT_EQ((Pairs{{"A", "1"}, {"B", "2"}, {"C", "3"}}), PairsOf(*mol));

  QZSystem::QZIterHandle<QZBaseData> none(QZGetSDDataIter(*QZAtomBuilding::NewGraphMol()));
  EXPECT_FALSE(none);
}

TEST(QZSDData, CachedTagsAreTheInternedNames) {
  EXPECT_EQ(QZGetTag("SDTagData"), QZGetSDDataTag());
  EXPECT_EQ(QZGetTag("MDLParity"), QZMDLParityTag());
}

}  // namespace

}  // namespace qzsddata_test
