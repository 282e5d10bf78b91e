// The "QZBitVector" record, its refusals, and bit vectors kept as generic data
// ("QZBaseQZBitVector").
#include <gtest/gtest.h>

#include <string>  // for std::string

#include "chem/formats/binary/qzbbitvectorrecord.h"  // for QZChem::QZBitVectorReadFxn
#include "chem/formats/binary/qzbgenericdata.h"      // for QZSystem::QZBReadGenericData
#include "chem/formats/binary/qzbinaryiohandler.h"   // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbobjectdata.h"       // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbreadrecord.h"       // for QZSystem::QZBReadBitVectorRecord
#include "foundation/qzbitvector.h"                  // for QZSystem::QZBitVector
#include "foundation/qzcontainer.h"                  // for QZSystem::QZContainer
#include "foundation/qztags.h"                       // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbbitvectorrecord_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBitVector;
using QZSystem::QZBReturn;

namespace {

// One handler is built on the first call and shared by the tests that use it. It is held through a
// pointer that is not deleted, so its destructor does not run at program exit.
QZBinaryIOHandler& Handler() {
  static QZBinaryIOHandler* handler = [] {
    auto* made = new QZBinaryIOHandler;
    made->AddReader(QZChem::QZBitVectorReadFxn(), false);
    made->AddWriter(QZChem::QZBitVectorWriteFxn(), false);
    // This registers the generic-data form under its own name, on top of the plain reader and
    // writer above. The generic entry relies on that plain writer for its bits, as the handler
    // without one shows further down.
    QZSystem::QZBAddObjectDataFunctions<QZBitVector>(*made, "QZBaseQZBitVector");
    return made;
  }();
  return *handler;
}

// The size is set apart from the bits, so it need not end at the highest one set: Vector(8, {3})
// has four clear bits above bit 3.
QZBitVector Vector(uint64_t size, std::initializer_list<uint32_t> set) {
  QZBitVector bits;
  bits.Resize(size);
  for (uint32_t index : set) bits.SetBit(index);
  return bits;
}

TEST(QZBBitVectorRecord, FortyBits) {
  // 8B is 0x80 plus 11, the length of the name, and 8C is 0x80 plus 12, the length of the payload.
  // The count 00 00 00 28 is 40 with its high byte first, while the two 32-bit words that follow
  // have their low byte first: 01 00 00 00 is bit 0, and 80 00 00 00 is bit 7 of the second word,
  // hence bit 32 + 7 = 39.
  const std::string record =
      Bytes("00 8B") + "QZBitVector" + Bytes("8C 00 00 00 28 01 00 00 00 80 00 00 00");
  QZBitVector bits;
  auto in = Reading(record);
  ASSERT_EQ(QZSystem::QZBReadBitVectorRecord(*in, bits, Handler()), QZBReturn::Success);
  EXPECT_EQ(bits, Vector(40, {0, 39}));
  auto out = Writing();
  ASSERT_TRUE(QZChem::QZBitVectorWriteFxn().Write(*out, bits, Handler()));
  EXPECT_EQ(Hex(out->Str()), Hex(record));
}

TEST(QZBBitVectorRecord, Sizes) {
  // The sizes sit on the edges of 32-bit storage: 32 bits fill one word, 33 need a second for a
  // single bit, and 1000 need 32 words with the last one partly used.
  const struct {
    const char* what;
    QZBitVector bits;
  } rows[] = {
      {"no bits", Vector(0, {})},
      {"one inline word", Vector(32, {0, 31})},
      {"one bit past a word", Vector(33, {32})},
      {"many words", Vector(1000, {1, 500, 999})},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto out = Writing();
    ASSERT_TRUE(QZChem::QZBitVectorWriteFxn().Write(*out, row.bits, Handler()));
    // The target is a default vector rather than one of the row's size, so the size has to come
    // from the record.
    QZBitVector read;
    auto in = Reading(out->Str());
    ASSERT_EQ(QZSystem::QZBReadBitVectorRecord(*in, read, Handler()), QZBReturn::Success);
    EXPECT_EQ(read, row.bits);
  }
}

TEST(QZBBitVectorRecord, Refusals) {
  // These are bare payloads without name or length. 0x80000000 is 2147483648, one more than
  // INT_MAX; 40 bits need two words but one follows; and the last row stops two bytes into the
  // four-byte count.
  const struct {
    const char* what;
    const char* payload;
  } rows[] = {
      // Over INT_MAX bits is a damaged count, not a reason to end the process.
      {"a count whose first byte is 0x80", "80 00 00 00"},
      {"bit bytes missing after the count", "00 00 00 28 01 00 00 00"},
      {"a short count", "00 00"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages messages;
    const std::string payload = Bytes(row.payload);
    // The target starts with a bit set, so the comparison after the read shows that a refused
    // payload leaves the caller's vector as it was.
    QZBitVector bits = Vector(8, {3});
    auto in = Reading(payload);
    EXPECT_EQ(QZChem::QZBitVectorReadFxn().Read(*in, bits, payload.size(), Handler()),
              QZBReturn::IncorrectSize);
    EXPECT_EQ(bits, Vector(8, {3}));
  }
  QZBTesting::Messages messages;
  QZBitVector bits;
  auto in = Reading(Bytes("80 00 00 00"));
  QZChem::QZBitVectorReadFxn().Read(*in, bits, 4, Handler());
  EXPECT_TRUE(messages.Has("Max size for an QZBitVector is INT_MAX"));
}

TEST(QZBBitVectorRecord, KeptAsGenericData) {
  QZSystem::QZContainer object;
  // Bits 2 and 38 fall in different 32-bit words, so both words must survive the trip through the
  // generic record.
  object.AddTypedData(QZSystem::QZGetTag("mask"), Vector(40, {2, 38}));
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGenericData(*out, object, "", Handler()));
  QZSystem::QZContainer read;
  auto in = Reading(out->Str());
  ASSERT_EQ(QZSystem::QZBReadGenericData(*in, read, out->Str().size(), Handler()),
            QZBReturn::Success);
  EXPECT_EQ(read.GetTypedData<QZBitVector>(QZSystem::QZGetTag("mask")), Vector(40, {2, 38}));

  // Without a bit-vector writer the record holds the entry name alone, and reads back as a fresh
  // vector of 32 clear bits.
  QZBinaryIOHandler noWriter;
  QZSystem::QZBAddObjectDataFunctions<QZBitVector>(noWriter, "QZBaseQZBitVector");
  auto bare = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGenericData(*bare, object, "", noWriter));
  QZSystem::QZContainer fresh;
  auto bareIn = Reading(bare->Str());
  ASSERT_EQ(QZSystem::QZBReadGenericData(*bareIn, fresh, bare->Str().size(), noWriter),
            QZBReturn::Success);
  EXPECT_EQ(fresh.GetTypedData<QZBitVector>(QZSystem::QZGetTag("mask")), QZBitVector());
}

TEST(QZBBitVectorRecord, ADataWriterWritesOnlyItsOwnType) {
  // The datum holds an int, not a bit vector. The writer answers true and writes nothing, so a
  // type mismatch counts as nothing to do rather than as a failure.
  QZSystem::QZBaseDataT<int> other(QZSystem::QZGetTag("n"), 5);
  auto out = Writing();
  EXPECT_TRUE(QZSystem::QZBaseQZBWriteFxn<QZBitVector>("QZBaseQZBitVector")
                  .Write(*out, other, Handler()));
  EXPECT_EQ(out->Str(), "");
  QZSystem::QZContainer target;
  auto in = Reading("");
  // A payload of length zero is likewise a success, and the target gets no data attached.
  EXPECT_EQ(QZSystem::QZBaseQZBReadFxn<QZBitVector>("QZBaseQZBitVector")
                .Read(*in, target, 0, Handler()),
            QZBReturn::Success);
  EXPECT_EQ(target.GetImpl(), nullptr);
}

TEST(QZBBitVectorRecord, TextForm) {
  // The record-set mask of the molecule records, rendered as the registration passes it on.
  QZBitVector mask;
  // The string reads as a hexadecimal number with its highest digit first: 7E gives bits 1 to 6
  // and F8, one byte up, gives bits 11 to 15.
  ASSERT_TRUE(mask.SetFromString("0000F87E"));
  // Bits 1 to 6 and 11 to 15, four to a digit from bit 0 up.
  for (uint32_t bit = 0; bit < 32; ++bit) {
    EXPECT_EQ(mask.IsBitSet(bit), (bit >= 1 && bit <= 6) || (bit >= 11 && bit <= 15)) << bit;
  }
  std::string text;
  ASSERT_TRUE(QZChem::QZBBitVectorToText(mask, text));
  // The text lists the same hex digits from the lowest up, E 7 8 F and then four zeros, which
  // reverses the input string, and ends in a J.
  EXPECT_EQ(text, "E78F0000J");
}

}  // namespace

}  // namespace qzbbitvectorrecord_test
