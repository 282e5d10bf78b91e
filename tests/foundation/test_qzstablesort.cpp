// QZStableSort against std::stable_sort: records with equal keys keep their order in arrays on
// either side of the stack limit of the working copy; 4-byte elements aligned and misaligned; the
// smallest arrays and sizes too large to sort. And QZHighestBitIndex.
#include "foundation/qzstablesort.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzhighestbit.h"

namespace qzstablesort_test {

using namespace QZSystem;

namespace {

// 12 bytes; sorted by key only, so seq shows whether equal keys kept their order.
struct Record {
  int32_t key;
  int32_t seq;
  int32_t pad;
};
static_assert(sizeof(Record) == 12);

int CompareRecords(const void* first, const void* second) {
  const int32_t a = static_cast<const Record*>(first)->key;
  const int32_t b = static_cast<const Record*>(second)->key;
  return (a > b) - (a < b);
}

// Orders 32-bit words by their upper half only; read with memcpy, as the words may be misaligned.
int CompareUpperHalves(const void* first, const void* second) {
  uint32_t a, b;
  std::memcpy(&a, first, 4);
  std::memcpy(&b, second, 4);
  return static_cast<int>(a >> 16) - static_cast<int>(b >> 16);
}

std::vector<Record> RandomRecords(size_t count, std::mt19937& random) {
  std::uniform_int_distribution<int32_t> keys(0, 9);  // few keys: many ties
  std::vector<Record> records(count);
  for (size_t i = 0; i < count; ++i) records[i] = {keys(random), static_cast<int32_t>(i), 0};
  return records;
}

std::vector<uint32_t> RandomWords(size_t count, std::mt19937& random) {
  std::uniform_int_distribution<uint32_t> words(0, 0x7FFFF);  // upper halves 0 to 7
  std::vector<uint32_t> result(count);
  for (uint32_t& word : result) word = words(random);
  return result;
}

bool SameRecords(const std::vector<Record>& a, const std::vector<Record>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Record)) == 0;
}

}  // namespace

// 340 records are 4080 bytes, the largest working copy on the stack; 341 the smallest on the heap.
TEST(QZStableSort, RecordsMatchStdStableSort) {
  std::mt19937 random(12345);
  for (size_t count : {3u, 7u, 50u, 340u, 341u, 1000u, 4097u}) {
    SCOPED_TRACE(count);
    std::vector<Record> records = RandomRecords(count, random);
    std::vector<Record> expected = records;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Record& a, const Record& b) { return a.key < b.key; });
    QZStableSort(records.data(), records.size(), sizeof(Record), CompareRecords);
    EXPECT_TRUE(SameRecords(records, expected));
  }
}

TEST(QZStableSort, FourByteElementsAlignedAndMisaligned) {
  std::mt19937 random(6789);
  for (size_t count : {2u, 9u, 1000u, 1100u}) {
    for (size_t offset : {0u, 1u, 2u}) {
      SCOPED_TRACE(testing::Message() << count << " words at offset " << offset);
      const std::vector<uint32_t> words = RandomWords(count, random);
      std::vector<uint32_t> expected = words;
      std::stable_sort(expected.begin(), expected.end(),
                       [](uint32_t a, uint32_t b) { return (a >> 16) < (b >> 16); });
      std::vector<unsigned char> bytes(count * 4 + 4);
      unsigned char* base = bytes.data() + offset;
      std::memcpy(base, words.data(), count * 4);
      QZStableSort(base, count, 4, CompareUpperHalves);
      std::vector<uint32_t> sorted(count);
      std::memcpy(sorted.data(), base, count * 4);
      EXPECT_EQ(sorted, expected);
    }
  }
}

TEST(QZStableSort, SmallestArrays) {
  QZStableSort(nullptr, 0, sizeof(Record), CompareRecords);
  Record one{5, 0, 0};
  QZStableSort(&one, 1, sizeof(Record), CompareRecords);
  EXPECT_EQ(one.key, 5);

  std::vector<Record> equal{{1, 0, 0}, {1, 1, 0}};
  QZStableSort(equal.data(), 2, sizeof(Record), CompareRecords);
  EXPECT_EQ(equal[0].seq, 0);
  EXPECT_EQ(equal[1].seq, 1);

  std::vector<Record> reversed{{2, 0, 0}, {1, 1, 0}};
  QZStableSort(reversed.data(), 2, sizeof(Record), CompareRecords);
  EXPECT_EQ(reversed[0].key, 1);
  EXPECT_EQ(reversed[1].key, 2);
}

TEST(QZStableSort, SizesThatCannotBeHadThrowBadAlloc) {
  Record dummy{};
  // count * size wraps around 2^64; and a byte count just below 2^64.
  EXPECT_THROW(QZStableSort(&dummy, uint64_t(1) << 62, 12, CompareRecords), std::bad_alloc);
  EXPECT_THROW(QZStableSort(&dummy, UINT64_MAX - 15, 1, CompareRecords), std::bad_alloc);
}

TEST(QZHighestBitIndex, IndexOfTheHighestSetBit) {
  struct Row {
    uint64_t value;
    uint32_t index;
  };
  for (const Row& row : {Row{0, 0xFFFFFFFFu}, Row{1, 0}, Row{255, 7}, Row{256, 8},
                         Row{uint64_t(1) << 32, 32}, Row{uint64_t(1) << 63, 63}, Row{UINT64_MAX, 63}}) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(QZHighestBitIndex(row.value), row.index);
  }
  static_assert(QZHighestBitIndex(0) == 0xFFFFFFFFu);
}

}  // namespace qzstablesort_test
