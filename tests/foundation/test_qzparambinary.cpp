// The binary form of a parameter's typed lists: the written bytes, reading in either byte order,
// and bytes that end early or announce more values than they hold.
#include "foundation/qzparambinary.h"

#include <cstdint>
#include <deque>
#include <vector>

#include <gtest/gtest.h>

namespace qzparambinary_test {

using namespace QZSystem;

namespace {

// Values 1, 2 and the default 7 of an unsigned parameter.
const std::vector<uint8_t> kUnsignedForm = {0x01, 0x02, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                            0x02, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00,
                                            0x07, 0x00, 0x00, 0x00};
// The same lists with type bytes 0x41: counts and values most significant byte first.
const std::vector<uint8_t> kSwappedForm = {0x41, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x01,
                                           0x00, 0x00, 0x00, 0x02, 0x41, 0x00, 0x00, 0x00, 0x01,
                                           0x00, 0x00, 0x00, 0x07};

}  // namespace

TEST(QZParamBinary, WritesTypeCodeCountsAndValuesLeastSignificantByteFirst) {
  const std::deque<unsigned int> values = {1, 2};
  const std::deque<unsigned int> defaults = {7};
  ASSERT_EQ(QZParamBinarySize(values, defaults), 22u);
  std::vector<uint8_t> bytes(22, 0xEE);
  EXPECT_EQ(QZWriteParamBinary(values, defaults, bytes.data()), 22u);
  EXPECT_EQ(bytes, kUnsignedForm);
}

TEST(QZParamBinary, BoolValuesTakeOneByteAndAnyNonZeroByteIsTrue) {
  const std::deque<bool> values = {true, false};
  const std::deque<bool> defaults = {};
  std::vector<uint8_t> bytes(QZParamBinarySize(values, defaults));
  ASSERT_EQ(bytes.size(), 12u);
  QZWriteParamBinary(values, defaults, bytes.data());
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0}));

  const std::vector<uint8_t> stored = {1, 2, 0, 0, 0, 0x80, 0, 1, 1, 0, 0, 0, 0};
  std::deque<bool> readValues, readDefaults = {true};
  EXPECT_EQ(QZReadParamBinary(stored.data(), stored.size(), readValues, readDefaults), 13u);
  EXPECT_EQ(readValues, (std::deque<bool>{true, false}));
  EXPECT_EQ(readDefaults, (std::deque<bool>{false}));
}

TEST(QZParamBinary, ReadsEitherByteOrderIntoTheSameLists) {
  for (const auto* form : {&kUnsignedForm, &kSwappedForm}) {
    SCOPED_TRACE(form == &kSwappedForm ? "swapped" : "little-endian");
    std::deque<unsigned int> values = {9, 9, 9}, defaults;
    EXPECT_EQ(QZReadParamBinary(form->data(), form->size(), values, defaults), 22u);
    EXPECT_EQ(values, (std::deque<unsigned int>{1, 2}));
    EXPECT_EQ(defaults, (std::deque<unsigned int>{7}));
  }
}

TEST(QZParamBinary, OtherTypeCodesConsumeWhatTheirByteCovers) {
  std::deque<unsigned int> values = {4}, defaults = {5};
  std::vector<uint8_t> otherFirst = kUnsignedForm;
  otherFirst[0] = 0x02;
  EXPECT_EQ(QZReadParamBinary(otherFirst.data(), otherFirst.size(), values, defaults), 1u);
  EXPECT_EQ(values, (std::deque<unsigned int>{4}));

  // A second type byte of another code ends the form after the values; the defaults stay.
  std::vector<uint8_t> otherSecond = kUnsignedForm;
  otherSecond[13] = 0x22;
  EXPECT_EQ(QZReadParamBinary(otherSecond.data(), otherSecond.size(), values, defaults), 14u);
  EXPECT_EQ(values, (std::deque<unsigned int>{1, 2}));
  EXPECT_EQ(defaults, (std::deque<unsigned int>{5}));
}

TEST(QZParamBinary, TruncatedBytesGiveZeroAndChangeNothing) {
  // Every proper prefix of the form ends inside a count, inside the values or before the second
  // type byte, so none of them may be read.
  for (size_t length = 0; length < kUnsignedForm.size(); ++length) {
    SCOPED_TRACE(length);
    const std::vector<uint8_t> prefix(kUnsignedForm.begin(), kUnsignedForm.begin() + length);
    std::deque<unsigned int> values = {4}, defaults = {5};
    EXPECT_EQ(QZReadParamBinary(prefix.data(), prefix.size(), values, defaults), 0u);
    EXPECT_EQ(values, (std::deque<unsigned int>{4}));
    EXPECT_EQ(defaults, (std::deque<unsigned int>{5}));
  }
}

TEST(QZParamBinary, ForgedCountsGiveZeroWithoutReadingPastTheBytes) {
  struct Row {
    const char* name;
    size_t countOffset;
    uint8_t countBytes[4];
  };
  const Row rows[] = {
      {"values count one more than the 17 bytes after it hold", 1, {5, 0, 0, 0}},
      {"values count near 2^32 (overflows count times width)", 1, {0xFF, 0xFF, 0xFF, 0x7F}},
      {"values count 2^32 - 1", 1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"defaults count one more than the bytes hold", 14, {2, 0, 0, 0}},
      {"defaults count 2^30 (times width is 2^32)", 14, {0, 0, 0, 0x40}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Heap copy of exactly the form's length, so the sanitizer catches a read past it.
    std::vector<uint8_t> forged = kUnsignedForm;
    for (size_t i = 0; i < 4; ++i) forged[row.countOffset + i] = row.countBytes[i];
    std::deque<unsigned int> values = {4}, defaults = {5};
    EXPECT_EQ(QZReadParamBinary(forged.data(), forged.size(), values, defaults), 0u);
    EXPECT_EQ(values, (std::deque<unsigned int>{4}));
    EXPECT_EQ(defaults, (std::deque<unsigned int>{5}));
  }
}

}  // namespace qzparambinary_test
