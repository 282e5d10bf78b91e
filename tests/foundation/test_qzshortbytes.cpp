// QZShortBytesWord: for every size up to eight, read from the end of a block of exactly that size
// (so that a read past it would show under the sanitizers), the word is the one a memcpy of the
// bytes into a zero word makes.
#include <cstdint>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include "foundation/qzshortbytes.h"

namespace qzshortbytes_test {

namespace {

TEST(QZShortBytesWord, IsTheBytesCopiedIntoAZeroWord) {
  for (size_t size = 0; size <= 8; ++size) {
    SCOPED_TRACE(size);
    const std::unique_ptr<char[]> bytes(new char[size == 0 ? 1 : size]);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(0xF1 - 17 * i);
    uint64_t expected = 0;
    if (size != 0) std::memcpy(&expected, bytes.get(), size);
    EXPECT_EQ(QZSystem::QZShortBytesWord(bytes.get(), size), expected);
  }
}

}  // namespace

}  // namespace qzshortbytes_test
