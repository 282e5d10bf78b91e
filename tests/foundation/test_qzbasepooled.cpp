// The pooled generic-data store: entries that fit a pool size class take its cells and larger ones
// the heap, and both kinds read back, copy, delete and move between stores alike; many entries of
// mixed kinds on one object; values copied into an entry leave their source as it was; stores and
// entries freed on another thread than the one that made them, also after that thread ended.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzbasedata.h"
#include "foundation/qzbaseimpl.h"
#include "foundation/qzcontainer.h"
#include "foundation/qzmempool.h"

namespace qzbasepooled_test {

using namespace QZSystem;

namespace {

// Too large for every size class: its entries come from the general heap.
struct Bulky {
  static constexpr auto QZTypeNameText = QZNameText("struct qzbasepooled_test::Bulky");

  std::array<int, 40> numbers{};
  std::string text;

  bool operator==(const Bulky& other) const {
    return numbers == other.numbers && text == other.text;
  }
};

Bulky MakeBulky(int seed) {
  Bulky value;
  for (size_t i = 0; i < value.numbers.size(); ++i) value.numbers[i] = seed + static_cast<int>(i);
  value.text = "bulky value number " + std::to_string(seed) + ", longer than a short text";
  return value;
}

// Longer than the small-string buffer, so that a copy has its own heap text.
const std::string longText = "a text long enough to live outside the string object itself";

void OnNewThread(const std::function<void()>& action) {
  std::thread(action).join();
}

// The class of each kind of entry, from the entry's own size: the kinds the tests below use stand
// for the pooled cells (an int, a double, a text, an array) and the heap (Bulky).
static_assert(QZPoolSizeClassFor(sizeof(QZBaseDataT<int>), alignof(QZBaseDataT<int>)) == 16);
static_assert(QZPoolSizeClassFor(sizeof(QZBaseDataT<double>), alignof(QZBaseDataT<double>)) ==
              24);
static_assert(QZPoolSizeClassFor(sizeof(QZBaseDataT<std::string>),
                                 alignof(QZBaseDataT<std::string>)) == 48);
static_assert(QZPoolSizeClassFor(sizeof(QZBaseDataTPtr<int*>), alignof(QZBaseDataTPtr<int*>)) ==
              32);
static_assert(QZPoolSizeClassFor(sizeof(QZBaseDataT<Bulky>), alignof(QZBaseDataT<Bulky>)) == 0);
static_assert(sizeof(QZBaseImpl) <= 48, "a store fits its 48-byte class");

// Fills one store with every kind under tags first, first + 1, ...; Check reads them back.
void FillEveryKind(QZBaseImpl& store, uint32_t first, int seed) {
  const int array[3] = {seed, seed + 1, seed + 2};
  store.SetValue(first, seed);
  store.SetValue(first + 1, 0.5 * seed);
  store.SetValue(first + 2, longText + std::to_string(seed));
  store.SetArray(first + 3, array, 3);
  store.SetValue(first + 4, MakeBulky(seed));
}

void CheckEveryKind(const QZBaseImpl& store, uint32_t first, int seed) {
  SCOPED_TRACE(seed);
  ASSERT_NE(store.FindValue<int>(first), nullptr);
  EXPECT_EQ(*store.FindValue<int>(first), seed);
  ASSERT_NE(store.FindValue<double>(first + 1), nullptr);
  EXPECT_EQ(*store.FindValue<double>(first + 1), 0.5 * seed);
  ASSERT_NE(store.FindValue<std::string>(first + 2), nullptr);
  EXPECT_EQ(*store.FindValue<std::string>(first + 2), longText + std::to_string(seed));
  const auto* array = dynamic_cast<const QZBaseDataTPtr<int*>*>(store.FindData(first + 3));
  ASSERT_NE(array, nullptr);
  ASSERT_EQ(array->GetSize(), 3u);
  EXPECT_EQ(array->GetValues()[2], seed + 2);
  ASSERT_NE(store.FindValue<Bulky>(first + 4), nullptr);
  EXPECT_EQ(*store.FindValue<Bulky>(first + 4), MakeBulky(seed));
}

// Whether object is the cell that the thread's cache of size class Cell hands out next.
template <size_t Cell>
bool IsNextCellOf(const void* object) {
  void* cell = QZPoolAlloc<Cell>::Allocate();
  QZPoolAlloc<Cell>::Free(cell);
  return cell == object;
}

template <size_t... Classes>
bool IsNextCellOfSomeClass(const void* object, std::index_sequence<Classes...>) {
  return (IsNextCellOf<QZPoolSizeClasses[Classes]>(object) || ...);
}

// An entry that fits a class is a cell of it: deleted, the cell is the next one the thread's
// cache hands out. An entry too large for any class goes back to the heap, to no cache.
TEST(QZBasePooled, SmallEntriesTakePoolCellsAndLargeOnesTheHeap) {
  OnNewThread([] {
    QZBaseImpl store;
    store.SetValue(1, 7);
    store.SetValue(2, MakeBulky(2));
    const void* small = store.FindData(1);
    const void* large = store.FindData(2);
    store.DeleteData(2);
    EXPECT_FALSE(IsNextCellOfSomeClass(
        large, std::make_index_sequence<std::size(QZPoolSizeClasses)>()));
    store.DeleteData(1);
    EXPECT_TRUE(IsNextCellOf<16>(small));
    EXPECT_TRUE(store.GetEntries().empty());
  });
}

TEST(QZBasePooled, StoreOfEveryKindCopiesDeeply) {
  auto original = std::make_unique<QZBaseImpl>();
  FillEveryKind(*original, 10, 3);
  const QZBaseImpl copy(*original);
  ASSERT_EQ(copy.GetEntries().size(), original->GetEntries().size());
  for (size_t i = 0; i < copy.GetEntries().size(); ++i) {
    EXPECT_NE(copy.GetEntries()[i], original->GetEntries()[i]);
  }
  original.reset();
  CheckEveryKind(copy, 10, 3);
}

// Deleting one kind keeps the others, in order, and a tag emptied can be filled again.
TEST(QZBasePooled, DeletingEntriesOfEachKindKeepsTheRest) {
  QZBaseImpl store;
  FillEveryKind(store, 20, 5);
  for (uint32_t deleted = 20; deleted < 25; ++deleted) {
    SCOPED_TRACE(deleted);
    QZBaseImpl each(store);
    EXPECT_TRUE(each.DeleteData(deleted));
    EXPECT_EQ(each.FindData(deleted), nullptr);
    EXPECT_EQ(each.GetEntries().size(), 4u);
    FillEveryKind(each, 20, 5);
    CheckEveryKind(each, 20, 5);
  }
}

// Far more entries than the index threshold, of every kind, on one object: each reads back after
// others of every kind were deleted and the index was rebuilt.
TEST(QZBasePooled, ManyEntriesOfMixedKindsOnOneObject) {
  QZContainer object;
  QZBaseImpl& store = object.Store();
  constexpr int kGroups = 40;
  for (int group = 0; group < kGroups; ++group) FillEveryKind(store, 100 + 5 * group, group);
  ASSERT_EQ(store.GetEntries().size(), 5u * kGroups);
  for (int group = 0; group < kGroups; group += 3) {
    store.DeleteData(100 + 5 * group + static_cast<uint32_t>(group % 5));
  }
  for (int group = 0; group < kGroups; ++group) {
    if (group % 3 == 0) {
      EXPECT_EQ(store.FindData(100 + 5 * group + static_cast<uint32_t>(group % 5)), nullptr);
      FillEveryKind(store, 100 + 5 * group, group);
    }
    CheckEveryKind(store, 100 + 5 * group, group);
  }
  const QZContainer copy(object);
  object.Clear();
  for (int group = 0; group < kGroups; ++group) {
    CheckEveryKind(*copy.GetImpl(), 100 + 5 * group, group);
  }
}

// An entry built from a value copies it once and leaves the source whole; an unsigned value is
// kept in its int entry.
TEST(QZBasePooled, SetValueLeavesItsSourceAsItWas) {
  QZBaseImpl store;
  const Bulky bulky = MakeBulky(9);
  std::string text = longText;
  store.SetValue(1, bulky);
  store.SetValue(2, text);
  store.SetValue(3, 4000000000u);
  EXPECT_EQ(bulky, MakeBulky(9));
  EXPECT_EQ(text, longText);
  EXPECT_EQ(*store.FindValue<Bulky>(1), bulky);
  EXPECT_EQ(*store.FindValue<std::string>(2), longText);
  EXPECT_EQ(*store.FindValue<unsigned int>(3), 4000000000u);
  EXPECT_EQ(store.FindData(3)->GetDataType(), QZTypeId<int>);

  store.AddValue(2, text);
  EXPECT_EQ(text, longText);
  EXPECT_EQ(store.GetEntries().size(), 4u);
}

// Stores made on one thread and destroyed on another, entries released on one thread and freed
// on another after their store's thread ended: every value reads back, and the sanitizer and
// thread-sanitizer builds see each cell freed once.
TEST(QZBasePooled, StoresAndEntriesFreedOnAnotherThread) {
  constexpr int kObjects = 300;
  std::vector<std::unique_ptr<QZContainer>> made(kObjects);
  std::vector<std::unique_ptr<QZBaseData>> released;
  OnNewThread([&] {
    for (int i = 0; i < kObjects; ++i) {
      made[i] = std::make_unique<QZContainer>();
      FillEveryKind(made[i]->Store(), 1, i);
    }
    for (int i = 0; i < kObjects; i += 2) {
      QZBaseImpl& store = made[i]->Store();
      released.push_back(store.Release(store.FindData(1)));
      released.push_back(store.Release(store.FindData(5)));
    }
  });
  for (int i = 0; i < kObjects; ++i) {
    if (i % 2 == 1) CheckEveryKind(*made[i]->GetImpl(), 1, i);
  }
  // This thread's cache takes the cells of the ended thread; what it makes next reuses them.
  made.clear();
  std::vector<std::unique_ptr<QZContainer>> again(kObjects);
  for (int i = 0; i < kObjects; ++i) {
    again[i] = std::make_unique<QZContainer>();
    FillEveryKind(again[i]->Store(), 1, -i);
  }
  OnNewThread([&] { released.clear(); });
  OnNewThread([&] {
    for (int i = 0; i < kObjects; ++i) CheckEveryKind(*again[i]->GetImpl(), 1, -i);
    again.clear();
  });
}

// A record of several texts and numbers, as the residue record every atom of a PDB file carries:
// its entries take cells of the largest size class, not the heap.
struct TextRecord {
  static constexpr auto QZTypeNameText = QZNameText("struct qzbasepooled_test::TextRecord");

  std::array<std::string, 4> texts;
  std::array<int, 8> numbers{};

  bool operator==(const TextRecord& other) const {
    return texts == other.texts && numbers == other.numbers;
  }
};

static_assert(QZPoolSizeClassFor(sizeof(QZBaseDataT<TextRecord>),
                                 alignof(QZBaseDataT<TextRecord>)) == 192);

TextRecord MakeTextRecord(int seed) {
  TextRecord record;
  record.texts = {"ALA", " ", longText + std::to_string(seed), std::to_string(seed)};
  for (size_t i = 0; i < record.numbers.size(); ++i) record.numbers[i] = seed * static_cast<int>(i);
  return record;
}

// Made on one thread, copied, deleted and destroyed on others: the cell of a deleted entry is the
// next one its thread hands out, and every copy reads back its own values.
TEST(QZBasePooled, TextRecordsTakeCellsOfTheLargestClassOnAnyThread) {
  constexpr int kStores = 200;
  std::vector<std::unique_ptr<QZBaseImpl>> made(kStores);
  OnNewThread([&] {
    QZBaseImpl store;
    store.SetValue(1, MakeTextRecord(1));
    const void* cell = store.FindData(1);
    store.DeleteData(1);
    EXPECT_TRUE(IsNextCellOf<192>(cell));
    for (int i = 0; i < kStores; ++i) {
      made[i] = std::make_unique<QZBaseImpl>();
      made[i]->SetValue(1, MakeTextRecord(i));
    }
  });
  std::vector<std::unique_ptr<QZBaseImpl>> copies(kStores);
  OnNewThread([&] {
    for (int i = 0; i < kStores; ++i) copies[i] = std::make_unique<QZBaseImpl>(*made[i]);
    for (int i = 0; i < kStores; i += 2) made[i]->DeleteData(1);
  });
  made.clear();
  for (int i = 0; i < kStores; ++i) {
    const TextRecord* record = copies[i]->FindValue<TextRecord>(1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, MakeTextRecord(i));
  }
  OnNewThread([&] { copies.clear(); });
}

}  // namespace

}  // namespace qzbasepooled_test
