// Lengths and tags of QZB records, byte for byte, and the texts of the result codes.
#include <gtest/gtest.h>

#include <cstdint>  // for uint64_t
#include <string>   // for std::string

#include "chem/formats/binary/qzbframing.h"  // for QZSystem::QZBReadDataLength, QZBDataLengthBytes
#include "chem/formats/binary/qzbreturn.h"   // for QZSystem::QZBReturnName
#include "chem/formats/binary/qzbtags.h"     // for QZSystem::QZBTagCodeFromName
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbframing_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;

namespace {

// Lengths and tags are encoded into memory streams, compared as hex with hand-written codings, and
// decoded again. One table of values and codings drives both the stream writers and the functions
// that return the bytes, which holds the two to one format. Tags build on lengths: a tag is a
// single code byte, or a 0 byte followed by a coded length and the name. Streams that end early,
// break a limit or refuse writes must make the call report failure.
struct LengthCase {
  uint64_t value;
  const char* coding;
};

// The terminator is the byte with bit 7 set, the opposite of the usual varint.
const LengthCase kLengths[] = {
    {0, "80"},          {1, "81"},       {127, "FF"},
    {128, "00 81"},     {300, "2C 82"},  {16383, "7F FF"},
    {16384, "00 00 81"}, {0xFFFFFFFFu, "7F 7F 7F 7F 8F"},
};

// A byte carries 7 bits, lowest group first. For 300 the low group is 300 & 127 = 44, or 2C, and
// the rest is 300 >> 7 = 2, which gets bit 7 as the last group and becomes 82. The rows 127/128
// and 16383/16384 are where a coding grows by one byte.
TEST(QZBFraming, LengthsAreWrittenInTheShortestFormAndReadBack) {
  for (const LengthCase& row : kLengths) {
    SCOPED_TRACE(row.value);
    auto out = Writing();
    ASSERT_TRUE(QZSystem::QZBWriteDataLength(*out, static_cast<uint32_t>(row.value)));
    EXPECT_EQ(Hex(out->Str()), row.coding);
    EXPECT_EQ(QZSystem::QZBDataLengthSize(static_cast<uint32_t>(row.value)),
              Bytes(row.coding).size());
    auto in = Reading(Bytes(row.coding));
    EXPECT_EQ(QZSystem::QZBReadDataLength(*in), row.value);
  }
}

// 2^32 is four zero groups (28 bits) and then 2^32 >> 28 = 16, written as 90. The reader answers 0
// for a refusal, which is also a valid length, so the message tells the two apart.
TEST(QZBFraming, LengthsAbove32BitsAreWrittenButRefusedOnReading) {
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteDataLength64(*out, uint64_t{1} << 32));
  EXPECT_EQ(Hex(out->Str()), "00 00 00 00 90");
  QZBTesting::Messages messages;
  auto in = Reading(out->Str());
  EXPECT_EQ(QZSystem::QZBReadDataLength(*in), 0u);
  EXPECT_TRUE(messages.Has("data size corrupt in QZBinary file"));
}

TEST(QZBFraming, LengthBytesAreWhatTheWritersWrite) {
  for (const LengthCase& row : kLengths) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(Hex(QZSystem::QZBDataLengthBytes(static_cast<uint32_t>(row.value))), row.coding);
    EXPECT_EQ(Hex(QZSystem::QZBDataLengthBytes64(row.value)), row.coding);
  }
  for (const uint64_t value : {uint64_t{1} << 32, ~uint64_t{0}}) {
    SCOPED_TRACE(value);
    auto out = Writing();
    ASSERT_TRUE(QZSystem::QZBWriteDataLength64(*out, value));
    EXPECT_EQ(QZSystem::QZBDataLengthBytes64(value), out->Str());
  }
}

TEST(QZBFraming, TenByteCodings) {
  // The value 1 padded with zero groups ends in its tenth byte and is accepted.
  auto padded = Reading(Bytes("01 00 00 00 00 00 00 00 00 80"));
  // Reading is more lenient than writing, which gives the single byte 81 for the value 1.
  EXPECT_EQ(QZSystem::QZBReadDataLength(*padded), 1u);
  struct Refused {
    const char* coding;
    const char* message;
  };
  const Refused refused[] = {
      {"00 00 00 00 00 00 00 00 00 00", "data size corrupt in QZBinary file"},
      // A tenth group above 1 would need a 65th bit.
      {"00 00 00 00 00 00 00 00 00 82", "data size corrupt in QZBinary file"},
      {"00 00", "end of file reached in QZBReadDataLength(QZPlatform::qzistream &)"},
  };
  for (const Refused& row : refused) {
    SCOPED_TRACE(row.coding);
    QZBTesting::Messages messages;
    auto in = Reading(Bytes(row.coding));
    // Starting from 7 shows that a refused read sets the length to 0 rather than leaving it alone.
    uint64_t length = 7;
    EXPECT_FALSE(QZSystem::QZBReadDataLengthChecked(*in, QZSystem::QZBMaxDataLength, length));
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(messages.Has(row.message));
  }
}

// Case matters: QZMolCT is the code byte 13, while qzmolct is spelled out as 00, then 87 for 7
// characters, then the letters.
TEST(QZBFraming, TagsUseTheCodeByteOfWellKnownNamesAndTheExplicitFormOtherwise) {
  const struct {
    std::string name;
    std::string coding;
  } rows[] = {{"QZMolCT", "13"}, {"QZBasePOD", "01"}, {"QZPrimarySubSearchScreen", "38"},
              {"abc", "00 83 61 62 63"}, {"qzmolct", "00 87 71 7A 6D 6F 6C 63 74"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto out = Writing();
    ASSERT_TRUE(QZSystem::QZBWriteTag(*out, row.name.c_str()));
    EXPECT_EQ(Hex(out->Str()), row.coding);
    // Something must follow a tag for it to read.
    auto in = Reading(Bytes(row.coding) + "x");
    char name[QZSystem::QZBTagBufferSize];
    uint8_t code = 0;
    ASSERT_TRUE(QZSystem::QZBReadTag(*in, name, code));
    EXPECT_EQ(name, row.name);
    // The code is the tag's first byte, so an explicit name is reported with code 0.
    EXPECT_EQ(code, static_cast<uint8_t>(Bytes(row.coding)[0]));
  }
}

// A name holds 1 to 1023 characters. 1023 is coded 7F 87 (127 + 7 * 128), which with the leading 0
// makes a 3-byte header.
TEST(QZBFraming, TagNameLengthLimits) {
  auto out = Writing();
  EXPECT_FALSE(QZSystem::QZBWriteTag(*out, ""));
  EXPECT_FALSE(QZSystem::QZBWriteTag(*out, std::string(1024, 'a').c_str()));
  EXPECT_FALSE(QZSystem::QZBWriteTagWithCode(*out, std::string(1024, 'a').c_str(), 0));
  EXPECT_EQ(out->Str(), "");
  ASSERT_TRUE(QZSystem::QZBWriteTag(*out, std::string(1023, 'a').c_str()));
  EXPECT_EQ(Hex(out->Str().substr(0, 3)), "00 7F 87");
  EXPECT_EQ(out->Str().size(), 3u + 1023u);

  QZBTesting::Messages messages;
  auto in = Reading(Bytes("00 00 88") + std::string(1024, 'a') + "x");
  char name[QZSystem::QZBTagBufferSize];
  EXPECT_FALSE(QZSystem::QZBReadTagName(*in, name));
  EXPECT_TRUE(messages.Has("error occurred while reading tag in QZBinary file (len = 1024)"));
}

// In 05 81 the code is 05 and 81 is the length after it. An unnamed code reads successfully with
// an empty name, so the caller must look at the code to tell such tags apart.
TEST(QZBFraming, UnnamedCodesReadAsEmptyNamesWithTheirCode) {
  auto in = Reading(Bytes("05 81"));
  char name[QZSystem::QZBTagBufferSize];
  uint8_t code = 0;
  ASSERT_TRUE(QZSystem::QZBReadTag(*in, name, code));
  EXPECT_EQ(std::string(name), "");
  EXPECT_EQ(code, 5);
  // A tag that is the last byte of the stream has no length after it.
  auto last = Reading(Bytes("13"));
  EXPECT_FALSE(QZSystem::QZBReadTag(*last, name, code));
  // The tag as read is written back the same.
  auto out = Writing();
  ASSERT_TRUE(QZSystem::QZBWriteTagWithCode(*out, "", 5));
  ASSERT_TRUE(QZSystem::QZBWriteTagWithCode(*out, "abc", 0));
  ASSERT_TRUE(QZSystem::QZBWriteTagWithCode(*out, "QZMolCT", 19));
  EXPECT_EQ(Hex(out->Str()), "05 00 83 61 62 63 13");
}

// A peek gives the name only for a one-byte code. For an explicit name it succeeds with an empty
// name, so only the return value tells that the stream has no tag.
TEST(QZBFraming, PeekingConsumesNothing) {
  char name[QZSystem::QZBTagBufferSize];
  auto known = Reading(Bytes("0A 81 00"));
  ASSERT_TRUE(QZSystem::QZBPeekTag(*known, name));
  EXPECT_EQ(std::string(name), "QZMolBase");
  EXPECT_EQ(known->Tell(), 0);
  auto explicitName = Reading(Bytes("00 83 61 62 63 81 00"));
  ASSERT_TRUE(QZSystem::QZBPeekTag(*explicitName, name));
  EXPECT_EQ(std::string(name), "");
  EXPECT_EQ(explicitName->Tell(), 0);
  auto empty = Reading("");
  EXPECT_FALSE(QZSystem::QZBPeekTag(*empty, name));
}

TEST(QZBFraming, EveryWellKnownCodeNamesItsNameAndBack) {
  int named = 0;
  for (unsigned code = 0; code < 256; ++code) {
    char name[QZSystem::QZBTagBufferSize];
    QZSystem::QZBTagNameFromCode(static_cast<uint8_t>(code), name);
    // The named codes are 1 and 10 to 56, 1 + 47 = 48 in total; a new code changes both this range
    // and the count after the loop.
    const bool expectNamed = code == 1 || (code >= 10 && code <= 56);
    EXPECT_EQ(name[0] != '\0', expectNamed) << code;
    if (!expectNamed) continue;
    ++named;
    const std::string text = name;
    EXPECT_EQ(QZSystem::QZBTagCodeFromName(text.c_str(), text.size()), code);
    EXPECT_TRUE(QZSystem::QZBIsWellKnownTag(text.c_str(), text.size()));
  }
  EXPECT_EQ(named, 48);
  // A prefix of a known name and a known name with an extra letter are both refused: the whole
  // name must match.
  EXPECT_FALSE(QZSystem::QZBIsWellKnownTag("QZMol", 5));
  EXPECT_FALSE(QZSystem::QZBIsWellKnownTag("QZMolCTX", 8));
}

// The markers 1 for integers and '?' (3F) for floats mean the bytes are taken as they are; 0 means
// they are reversed.
TEST(QZBFraming, MarkersTellWhenBytesMustBeReversed) {
  EXPECT_FALSE(QZSystem::QZBIntArrayNeedsSwap(1));
  EXPECT_TRUE(QZSystem::QZBIntArrayNeedsSwap(0));
  EXPECT_FALSE(QZSystem::QZBFloatArrayNeedsSwap('?'));
  EXPECT_TRUE(QZSystem::QZBFloatArrayNeedsSwap(0));
  EXPECT_EQ(QZSystem::QZBFloatArrayMarker(), '?');
}

TEST(QZBFraming, ResultCodeTexts) {
  const char* const texts[] = {"Success",        "No Parent Class", "Check Failed",
                               "Stream Failed",  "Incorrect Size",  "Continue",
                               "Read Tag Failed", "Corrupt Header", "End of File",
                               "Read Length Failed", "Type Check Failed", "Incorrect Handler Type"};
  for (uint32_t code = 0; code < 12; ++code) {
    EXPECT_STREQ(QZSystem::QZBReturnName(code), texts[code]);
  }
  EXPECT_STREQ(QZSystem::QZBReturnName(12), "Unknown QZBReturn Error");
  EXPECT_STREQ(QZSystem::QZBReturnName(QZSystem::QZBReturn::EndOfFile), "End of File");
}

// The calls cover a two-byte length and both tag forms, since each has to pass the failure on.
TEST(QZBFraming, WritersReportARefusingStream) {
  auto full = QZBTesting::Refusing();
  EXPECT_FALSE(QZSystem::QZBWriteDataLength(*full, 300));
  EXPECT_FALSE(QZSystem::QZBWriteTag(*full, "abc"));
  EXPECT_FALSE(QZSystem::QZBWriteTag(*full, "QZMolCT"));
}

}  // namespace

}  // namespace qzbframing_test
