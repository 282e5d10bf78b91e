// Scratch arrays: stack or heap by size (4096 bytes with the 16-byte header), the origin mark, the
// whole length usable, alignment, and byte sizes that cannot be had.
#include "foundation/qzscratch.h"

#include <cstddef>
#include <cstdint>
#include <new>

#include <gtest/gtest.h>

namespace qzscratch_test {

using QZSystem::QZGetStackBufferLimit;
using QZSystem::QZScratchArray;

namespace {

template <class T>
bool DataLiesInTheObject(const QZScratchArray<T>& array) {
  const auto* data = reinterpret_cast<const unsigned char*>(array.Data());
  const auto* object = reinterpret_cast<const unsigned char*>(&array);
  return data >= object && data < object + sizeof array;
}

// Fills the whole array and reads it back, so that AddressSanitizer sees every byte used.
template <class T>
bool HoldsWhatIsWritten(QZScratchArray<T>& array) {
  for (size_t i = 0; i < array.Size(); ++i) array[i] = static_cast<T>(i * 7 + 1);
  for (size_t i = 0; i < array.Size(); ++i) {
    if (array[i] != static_cast<T>(i * 7 + 1)) return false;
  }
  return true;
}

template <class T>
void ExpectOrigin(size_t count, bool onStack) {
  QZScratchArray<T> array(count);
  EXPECT_EQ(array.Size(), count);
  EXPECT_EQ(array.Mark(), onStack ? 0xCCCCu : 0xDDDDu);
  EXPECT_EQ(DataLiesInTheObject(array), onStack);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(array.Data()) % 16, 0u);
  EXPECT_TRUE(HoldsWhatIsWritten(array));
}

}  // namespace

TEST(QZScratch, StackUpToTheLimitHeapBeyond) {
  EXPECT_EQ(QZGetStackBufferLimit(), 4096u);
  struct Row {
    const char* name;
    size_t count;
    bool onStack;
  };
  for (const Row& row : {Row{"empty", 0, true}, Row{"4080 bytes, the most on the stack", 4080, true},
                         Row{"4081 bytes", 4081, false}, Row{"64 KiB", 65536, false}}) {
    SCOPED_TRACE(row.name);
    ExpectOrigin<unsigned char>(row.count, row.onStack);
  }
  // The limit counts bytes, not elements: 1020 32-bit values are 4080 bytes.
  for (const Row& row : {Row{"1020 values", 1020, true}, Row{"1021 values", 1021, false}}) {
    SCOPED_TRACE(row.name);
    ExpectOrigin<uint32_t>(row.count, row.onStack);
  }
}

// Sizes whose block with its header would not fit in a size_t are refused before any allocation.
TEST(QZScratch, UnrepresentableSizesThrowBadAlloc) {
  struct Row {
    const char* name;
    size_t count;
  };
  for (const Row& row : {Row{"2^64 - 16 bytes", SIZE_MAX - 15}, Row{"2^64 - 1 bytes", SIZE_MAX}}) {
    SCOPED_TRACE(row.name);
    EXPECT_THROW(QZScratchArray<unsigned char>{row.count}, std::bad_alloc);
  }
  // count * sizeof would wrap around to a small number.
  EXPECT_THROW(QZScratchArray<double>{SIZE_MAX / 4}, std::bad_alloc);
  EXPECT_THROW(QZScratchArray<double>{(SIZE_MAX - 15) / 8 + 1}, std::bad_alloc);
}

}  // namespace qzscratch_test
