// Typed four-byte items: their bytes, the byte-order bits and the running status.
#include "grid/qzbitem.h"

#include <cstdint>  // for uint32_t
#include <cstring>  // for std::memcpy
#include <string>   // for std::string

#include <gtest/gtest.h>

#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbitem_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
namespace Status = QZSystem::QZBItemStatus;

// What one read returns and leaves behind. The value is kept as raw bits for integer and float
// items alike.
struct ItemRead {
  uint32_t taken;
  uint32_t status;
  uint32_t remaining;
  uint32_t value;
};

// The value starts as 0xDEADBEEF, so finding that pattern afterwards shows that the reader stored
// nothing. Float items are read into the same four bytes, so callers compare bits, not numbers.
ItemRead ReadOne(const std::string& bytes, bool asFloat, uint32_t remaining) {
  auto in = QZBTesting::Reading(bytes);
  ItemRead read{0, Status::Ok, remaining, 0xDEADBEEF};
  read.taken = asFloat ? QZSystem::QZBReadFloatItem(*in, &read.value, &read.status, &read.remaining)
                       : QZSystem::QZBReadIntItem(*in, &read.value, &read.status, &read.remaining);
  return read;
}

TEST(QZBItem, WritesTheIntegerSevenAndReadsItBack) {
  auto out = QZBTesting::Writing();
  const int seven = 7;
  uint32_t status = Status::Ok;
  // Five bytes are one type byte, here 01 with no flag, and the four bytes of the value, lowest
  // first.
  EXPECT_EQ(QZSystem::QZBWriteItem(*out, &seven, &status, 0), 5u);
  EXPECT_EQ(status, Status::Ok);
  EXPECT_EQ(Hex(out->Str()), "01 07 00 00 00");

  const ItemRead read = ReadOne(out->Str(), false, 5);
  EXPECT_EQ(read.taken, 5u);
  EXPECT_EQ(read.status, Status::Ok);
  EXPECT_EQ(read.remaining, 0u);
  EXPECT_EQ(read.value, 7u);
}

TEST(QZBItem, ByteOrderBitsReverseOnlyTheirOwnKind) {
  struct Case {
    const char* bytes;
    bool asFloat;
    uint32_t value;
  };
  // Bit 0x40 of the type byte reverses integers only and bit 0x80 floats only; 0x20 reverses
  // neither. The bytes 00 00 00 07 taken lowest first give 0x07000000, and reversed they give 7,
  // so each row shows whether a reversal took place.
  const Case cases[] = {
      {"41 00 00 00 07", false, 7},           {"41 00 00 00 07", true, 0x07000000},
      {"81 00 00 00 07", true, 7},            {"81 00 00 00 07", false, 0x07000000},
      {"21 00 00 00 07", false, 0x07000000},  {"21 00 00 00 07", true, 0x07000000},
  };
  for (const Case& c : cases) {
    const ItemRead read = ReadOne(Bytes(c.bytes), c.asFloat, 5);
    EXPECT_EQ(read.status, Status::Ok) << c.bytes;
    EXPECT_EQ(read.value, c.value) << c.bytes << (c.asFloat ? " float" : " int");
  }
}

TEST(QZBItem, FloatValuesTravelAsTheirBits) {
  auto out = QZBTesting::Writing();
  const float value = 1.5f;
  // One status runs through both the write and the read, so a failed write would also make the
  // read return 0.
  uint32_t status = Status::Ok;
  QZSystem::QZBWriteItem(*out, &value, &status, 0);
  float back = 0;
  uint32_t remaining = 5;
  auto in = QZBTesting::Reading(out->Str());
  EXPECT_EQ(QZSystem::QZBReadFloatItem(*in, &back, &status, &remaining), 5u);
  EXPECT_EQ(back, 1.5f);
}

TEST(QZBItem, RefusalsAndShortPayloads) {
  struct Case {
    const char* bytes;
    uint32_t remaining;
    uint32_t taken, status, left;
  };
  // The allowance and the bytes taken can part: for "01" with 5 allowed, one byte is taken but
  // nothing remains, as the four value bytes are charged although the stream lacks them. With 3
  // allowed, the type byte leaves 2, too few for a value.
  const Case cases[] = {
      {"02 07 00 00 00", 5, 1, Status::WrongKind, 4},     // another kind: the type byte is used
      {"01 07 00 00 00", 0, 0, Status::LengthUsedUp, 0},  // nothing left on entry
      {"01 07 00 00 00", 3, 1, Status::LengthUsedUp, 2},  // no room for the value
      {"01", 5, 1, Status::ShortStream, 0},               // the stream ends after the type byte
      {"", 5, 0, Status::ShortStream, 5},                 // no type byte at all
  };
  for (const Case& c : cases) {
    const ItemRead read = ReadOne(Bytes(c.bytes), false, c.remaining);
    EXPECT_EQ(read.taken, c.taken) << c.bytes << " / " << c.remaining;
    EXPECT_EQ(read.status, c.status) << c.bytes << " / " << c.remaining;
    EXPECT_EQ(read.remaining, c.left) << c.bytes << " / " << c.remaining;
    // Only these two refusals must leave the value untouched; after a short stream its contents
    // are not checked.
    if (c.status == Status::WrongKind || c.status == Status::LengthUsedUp) {
      EXPECT_EQ(read.value, 0xDEADBEEFu) << c.bytes;
    }
  }
}

TEST(QZBItem, AnEarlierFailureStopsReadsAndWrites) {
  auto in = QZBTesting::Reading(Bytes("01 07 00 00 00"));
  auto out = QZBTesting::Writing();
  // The status starts out failed, so both calls must return 0 and change neither the status, the
  // allowance nor the streams. The unspent 5 is what lets the last read succeed once the status is
  // reset.
  uint32_t status = Status::ShortStream;
  uint32_t remaining = 5;
  uint32_t value = 0;
  EXPECT_EQ(QZSystem::QZBReadIntItem(*in, &value, &status, &remaining), 0u);
  EXPECT_EQ(QZSystem::QZBWriteItem(*out, &value, &status, 0), 0u);
  EXPECT_EQ(remaining, 5u);
  EXPECT_EQ(status, Status::ShortStream);
  EXPECT_TRUE(out->Str().empty());
  // The stream was not touched: a fresh sequence reads the whole item.
  status = Status::Ok;
  EXPECT_EQ(QZSystem::QZBReadIntItem(*in, &value, &status, &remaining), 5u);
}

TEST(QZBItem, TheFlagLandsInTheHighBits) {
  // The flag sits five bits up, above the kind 1: 2 << 5 | 1 is 0x41 and 4 << 5 | 1 is 0x81, the
  // bits by which the readers reverse integers and floats.
  for (const auto& [flag, type] : {std::pair<uint8_t, const char*>{2, "41"}, {4, "81"}}) {
    auto out = QZBTesting::Writing();
    const int zero = 0;
    uint32_t status = Status::Ok;
    QZSystem::QZBWriteItem(*out, &zero, &status, flag);
    EXPECT_EQ(Hex(out->Str().substr(0, 1)), type);
  }
}

TEST(QZBItem, AStreamThatRefusesEveryByteIsAShortWrite) {
  auto out = QZBTesting::Refusing();
  const int seven = 7;
  uint32_t status = Status::Ok;
  // Not even the type byte gets out, so the count is 0, and the status is the one a read past the
  // end gives.
  EXPECT_EQ(QZSystem::QZBWriteItem(*out, &seven, &status, 0), 0u);
  EXPECT_EQ(status, Status::ShortStream);
}

}  // namespace qzbitem_test
