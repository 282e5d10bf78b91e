// Generic data in the QZB format: the "QZBasePOD" record byte for byte, every kind written and read
// back, byte-reversed bodies, the refusals, and the records nested in a body.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <fstream>  // for std::ifstream
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbgenericdata.h"     // for QZSystem::QZBWriteGenericData
#include "chem/formats/binary/qzbgroupfxn.h"        // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbobjectdata.h"      // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbunknown.h"         // for QZSystem::QZUnknownQZBData
#include "foundation/qzcontainer.h"                 // for QZSystem::QZContainer
#include "foundation/qzhalffloat.h"                 // for QZPlatform::QZHalfFloat
#include "foundation/qziterhandle.h"                // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzbgenericdata_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZBTesting::Reading;
using QZBTesting::Writing;
using QZPlatform::QZHalfFloat;
using QZSystem::QZBaseData;
using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;
using QZSystem::QZContainer;

namespace {

// Objects are filled with entries, written to a memory stream as a record or a bare body, and
// compared as hex; bodies are also read into a container whose entries are then looked up by tag.
// A body starts with an integer marker and a float marker that give its byte order, then holds
// entries of tag, kind byte and value. The reader is told the body's length, taken from the record
// or from the string's size. Handlers supply the readers and writers for values that are records
// of their own.
uint32_t Tag(const char* name) { return QZSystem::QZGetTag(name); }

// An empty record name leaves out the tag and length, so the result can go straight to ReadBody.
// The write also counts as successful when there was nothing to write, and then the string is
// empty.
std::string Written(const QZSystem::QZBase& object, QZBinaryIOHandler& handler,
                    const char* recordName = "QZBasePOD") {
  auto out = Writing();
  EXPECT_TRUE(QZSystem::QZBWriteGenericData(*out, object, recordName, handler));
  return out->Str();
}

// Reads a bare body into a new container.
std::unique_ptr<QZContainer> ReadBody(const std::string& body, QZBinaryIOHandler& handler,
                                      QZBReturn expected = QZBReturn::Success) {
  auto object = std::make_unique<QZContainer>();
  auto in = Reading(body);
  // The container is returned even when the read fails, so a test can look at the entries taken in
  // before the failure.
  EXPECT_EQ(QZSystem::QZBReadGenericData(*in, *object, body.size(), handler), expected);
  return object;
}

// An object may have no store at all, so null means either that or that no entry has the tag.
const QZBaseData* First(const QZSystem::QZBase& object, const char* name) {
  const QZSystem::QZBaseImpl* store = object.GetImpl();
  return store ? store->FindData(Tag(name)) : nullptr;
}

// The type id is compared before the cast, because static_cast would not notice an entry of
// another type. On a mismatch the test is marked failed and a shared default value is returned, so
// the caller can go on. The reference otherwise points into the object and must not outlive it.
template <class T>
const T& ValueOf(const QZSystem::QZBase& object, const char* name) {
  const QZBaseData* entry = First(object, name);
  static const T none{};
  if (!entry || entry->GetDataType() != QZSystem::QZTypeId<T>) {
    ADD_FAILURE() << "no entry of the expected type under " << name;
    return none;
  }
  return static_cast<const QZSystem::QZBaseDataT<T>&>(*entry).GetValue();
}

// Owned arrays are stored under the type id of T*, apart from the std::vector<T> entries that
// ValueOf reads. The elements are copied, so the result outlives the object.
template <class T>
std::vector<T> ArrayOf(const QZSystem::QZBase& object, const char* name) {
  const QZBaseData* entry = First(object, name);
  if (!entry || entry->GetDataType() != QZSystem::QZTypeId<T*>) {
    ADD_FAILURE() << "no array of the expected type under " << name;
    return {};
  }
  const auto& array = static_cast<const QZSystem::QZBaseDataTPtr<T*>&>(*entry);
  return std::vector<T>(array.GetValues(), array.GetValues() + array.GetSize());
}

size_t Count(const QZSystem::QZBase& object) {
  return object.GetImpl() ? object.GetImpl()->GetEntries().size() : 0;
}

// In order: 01 is the record code, 8A a length of 10, 01 and 3F the integer and float markers, 00
// 81 6E the explicit name "n", 01 the kind, then 5 as four bytes, lowest first. Without a record
// name the first two bytes go and the 10 body bytes stay.
TEST(QZBGenericData, AnIntegerFiveUnderN) {
  QZBinaryIOHandler handler;
  QZContainer object;
  object.SetIntData(Tag("n"), 5);
  EXPECT_EQ(Hex(Written(object, handler)), "01 8A 01 3F 00 81 6E 01 05 00 00 00");
  EXPECT_EQ(Hex(Written(object, handler, "")), "01 3F 00 81 6E 01 05 00 00 00");
  auto read = ReadBody(Bytes("01 3F 00 81 6E 01 05 00 00 00"), handler);
  EXPECT_EQ(ValueOf<int>(*read, "n"), 5);
}

// The record tag and the markers appear only if there is an entry to carry. A false bool is left
// out, so after a round trip it is an absent entry, not one holding false.
TEST(QZBGenericData, NothingToWriteWritesNothing) {
  QZBinaryIOHandler handler;
  QZContainer empty;
  EXPECT_EQ(Written(empty, handler), "");
  QZContainer onlyFalse;
  onlyFalse.SetBoolData(Tag("flag"), false);
  EXPECT_EQ(Written(onlyFalse, handler), "");
  // A value type without a data writer is skipped too.
  QZContainer onlyPair;
  onlyPair.AddTypedData(Tag("pair"), std::pair<unsigned, unsigned>(1, 2));
  EXPECT_EQ(Written(onlyPair, handler), "");
}

// One object holding a value of every kind, written and read back.
TEST(QZBGenericData, EveryKindRoundTrips) {
  QZBinaryIOHandler handler;
  QZContainer object;
  object.SetIntData(Tag("int"), -7);
  object.SetUIntData(Tag("uint"), 0xFFFFFFF0u);
  object.SetBoolData(Tag("bool"), true);
  const bool bools[] = {true, false, true};
  object.SetArrayData(Tag("boolArray"), bools, 3);
  object.SetFloatData(Tag("float"), 1.5f);
  const float floats[] = {0.25f, -2.0f};
  object.SetArrayData(Tag("floatArray"), floats, 2);
  object.SetArrayData(Tag("charArray"), "abc", 3);
  const unsigned char uchars[] = {0, 200, 255};
  object.SetArrayData(Tag("ucharArray"), uchars, 3);
  object.SetDoubleData(Tag("double"), -1e300);
  // The length is given because the text has a zero byte in the middle; a coding that stopped
  // there would return only "a".
  object.SetStringData(Tag("text"), std::string("a\0b", 3));
  object.SetStringData(Tag("emptyText"), "");
  // -0.0 == 0.0, so the value check cannot see the sign; a sign lost on reading shows only when
  // the copy is written again and the bytes are compared.
  const double doubles[] = {3.25, -0.0};
  object.SetArrayData(Tag("doubleArray"), doubles, 2);
  const QZHalfFloat halves[] = {QZHalfFloat::FromFloat(1.0f), QZHalfFloat::FromFloat(-2.5f)};
  object.SetArrayData(Tag("halfArray"), halves, 2);
  const int ints[] = {1, -2, 3};
  object.SetArrayData(Tag("intArray"), ints, 3);
  const unsigned uints[] = {4000000000u};
  object.SetArrayData(Tag("uintArray"), uints, 1);
  object.AddTypedData(Tag("boolVector"), std::vector<bool>{false, true, true});
  object.AddTypedData(Tag("charVector"), std::vector<char>{'x', 'y'});
  object.AddTypedData(Tag("ucharVector"), std::vector<unsigned char>{1, 254});
  object.AddTypedData(Tag("shortVector"), std::vector<short>{-1, 300});
  object.AddTypedData(Tag("ushortVector"), std::vector<unsigned short>{65535});
  object.AddTypedData(Tag("intVector"), std::vector<int>{-5, 5});
  object.AddTypedData(Tag("emptyIntVector"), std::vector<int>{});
  object.AddTypedData(Tag("uintVector"), std::vector<unsigned>{7});
  object.AddTypedData(Tag("floatVector"), std::vector<float>{0.5f});
  object.AddTypedData(Tag("doubleVector"), std::vector<double>{1e-300, 2.0});
  object.AddTypedData(Tag("halfVector"), std::vector<QZHalfFloat>{QZHalfFloat::FromFloat(0.5f)});

  const std::string record = Written(object, handler);
  ASSERT_FALSE(record.empty());
  auto in = Reading(record);
  QZContainer read;
  // "QZBasePOD" (code 1) and its length, then the body.
  ASSERT_EQ(in->GetChar(), 1);
  // The tag byte was taken just before, so this call leaves the stream at the first marker, where
  // the body reader has to start.
  const uint64_t length = QZSystem::QZBReadDataLength(*in);
  ASSERT_EQ(QZSystem::QZBReadGenericData(*in, read, length, handler), QZBReturn::Success);

  EXPECT_EQ(Count(read), Count(object));
  EXPECT_EQ(ValueOf<int>(read, "int"), -7);
  // An unsigned entry comes back as a signed one with the same bits.
  EXPECT_EQ(static_cast<unsigned>(ValueOf<int>(read, "uint")), 0xFFFFFFF0u);
  EXPECT_TRUE(ValueOf<bool>(read, "bool"));
  EXPECT_EQ(ArrayOf<bool>(read, "boolArray"), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(ValueOf<float>(read, "float"), 1.5f);
  EXPECT_EQ(ArrayOf<float>(read, "floatArray"), (std::vector<float>{0.25f, -2.0f}));
  EXPECT_EQ(ArrayOf<char>(read, "charArray"), (std::vector<char>{'a', 'b', 'c'}));
  EXPECT_EQ(ArrayOf<unsigned char>(read, "ucharArray"), (std::vector<unsigned char>{0, 200, 255}));
  EXPECT_EQ(ValueOf<double>(read, "double"), -1e300);
  EXPECT_EQ(ValueOf<std::string>(read, "text"), std::string("a\0b", 3));
  EXPECT_EQ(ValueOf<std::string>(read, "emptyText"), "");
  EXPECT_EQ(ArrayOf<double>(read, "doubleArray"), (std::vector<double>{3.25, -0.0}));
  const auto readHalves = ArrayOf<QZHalfFloat>(read, "halfArray");
  ASSERT_EQ(readHalves.size(), 2u);
  EXPECT_EQ(readHalves[1].bits, halves[1].bits);
  EXPECT_EQ(ArrayOf<int>(read, "intArray"), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(ArrayOf<unsigned>(read, "uintArray"), (std::vector<unsigned>{4000000000u}));
  EXPECT_EQ(ValueOf<std::vector<bool>>(read, "boolVector"), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(ValueOf<std::vector<char>>(read, "charVector"), (std::vector<char>{'x', 'y'}));
  EXPECT_EQ(ValueOf<std::vector<unsigned char>>(read, "ucharVector"),
            (std::vector<unsigned char>{1, 254}));
  EXPECT_EQ(ValueOf<std::vector<short>>(read, "shortVector"), (std::vector<short>{-1, 300}));
  EXPECT_EQ(ValueOf<std::vector<unsigned short>>(read, "ushortVector"),
            (std::vector<unsigned short>{65535}));
  EXPECT_EQ(ValueOf<std::vector<int>>(read, "intVector"), (std::vector<int>{-5, 5}));
  EXPECT_EQ(ValueOf<std::vector<int>>(read, "emptyIntVector"), std::vector<int>{});
  EXPECT_EQ(ValueOf<std::vector<unsigned>>(read, "uintVector"), std::vector<unsigned>{7});
  EXPECT_EQ(ValueOf<std::vector<float>>(read, "floatVector"), std::vector<float>{0.5f});
  EXPECT_EQ(ValueOf<std::vector<double>>(read, "doubleVector"),
            (std::vector<double>{1e-300, 2.0}));
  ASSERT_EQ(ValueOf<std::vector<QZHalfFloat>>(read, "halfVector").size(), 1u);

  // Written again, the copy gives the same bytes.
  EXPECT_EQ(Written(read, handler), record);
}

TEST(QZBGenericData, EmptyValues) {
  QZBinaryIOHandler handler;
  QZContainer object;
  object.AddTypedData(Tag("v"), std::vector<int>{});
  EXPECT_EQ(Hex(Written(object, handler, "")), "01 3F 00 81 76 55 80");
  // Lengths count bytes, not elements: 86 for an int vector is 6 bytes, one and a half ints, and
  // is refused. An empty text or bool array is accepted, an empty owned int or char array is not.
  // The length 7F 7F 7F 7F 8F is 4294967295 with 2 bytes left, so a length must be checked against
  // the rest of the body.
  const struct {
    const char* what;
    const char* body;
    QZBReturn result;
  } rows[] = {
      {"an empty owned int array", "01 3F 00 81 76 20 80", QZBReturn::IncorrectSize},
      {"an empty owned char array", "01 3F 00 81 76 06 80", QZBReturn::IncorrectSize},
      {"an empty bool array", "01 3F 00 81 76 03 80", QZBReturn::Success},
      {"an empty text", "01 3F 00 81 76 10 80", QZBReturn::Success},
      {"a short vector of 3 bytes", "01 3F 00 81 76 53 01 83 01 02 03", QZBReturn::IncorrectSize},
      {"an int vector of 6 bytes", "01 3F 00 81 76 55 86 01 02 03 04 05 06",
       QZBReturn::IncorrectSize},
      {"a length past the body", "01 3F 00 81 76 10 85 61 62", QZBReturn::IncorrectSize},
      {"a huge length over a short body", "01 3F 00 81 76 10 7F 7F 7F 7F 8F 61 62",
       QZBReturn::IncorrectSize},
      {"a scalar cut short", "01 3F 00 81 76 01 05 00", QZBReturn::IncorrectSize},
      {"an entry without its kind", "01 3F 00 81 76", QZBReturn::ReadTagFailed},
      {"one marker only", "01", QZBReturn::IncorrectSize},
      {"an unnamed code above 127", "01 3F 90 01 05 00 00 00", QZBReturn::ReadTagFailed},
      {"a nested record without its Q", "01 3F 00 81 76 60 00 82 21 76 51 80",
       QZBReturn::ReadTagFailed},
  };
  // The result depends on what is missing: a value cut short gives IncorrectSize, an absent kind
  // byte gives ReadTagFailed.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages messages;
    ReadBody(Bytes(row.body), handler, row.result);
  }
}

// 86 announces 6 bytes: 01 00 00 00 makes one int, and the 2 bytes left over are dropped while the
// read still succeeds. An int vector of the same length is refused.
TEST(QZBGenericData, OwnedArraysKeepTheirWholeElements) {
  QZBinaryIOHandler handler;
  auto read = ReadBody(Bytes("01 3F 00 81 76 20 86 01 00 00 00 FF FF"), handler);
  EXPECT_EQ(ArrayOf<int>(*read, "v"), std::vector<int>{1});
}

TEST(QZBGenericData, AKindOutsideTheTableEndsTheBody) {
  QZBinaryIOHandler handler;
  QZBTesting::Messages messages;
  // "a" = 1, then an entry of kind 9, then "b" = 2, which cannot be found without the kind's length.
  auto read = ReadBody(Bytes("01 3F 00 81 61 01 01 00 00 00 00 81 78 09 00 81 62 01 02 00 00 00"),
                       handler, QZBReturn::CheckFailed);
  // Entries before the unknown kind stay in the object although the result is CheckFailed, so a
  // failed read does not mean an empty object.
  EXPECT_EQ(ValueOf<int>(*read, "a"), 1);
  EXPECT_EQ(First(*read, "b"), nullptr);
  EXPECT_TRUE(messages.Has("unknown generic data kind 9 for tag x in QZBinary file"));
}

// The number in the name is the tag code: 7 has no known name, so it is written as the byte 07
// alone, and reading that byte builds the name again.
TEST(QZBGenericData, UnnamedCodesTravelAsUnknownNames) {
  QZBinaryIOHandler handler;
  QZContainer object;
  object.SetIntData(Tag("UnknownQZB7"), 3);
  EXPECT_EQ(Hex(Written(object, handler, "")), "01 3F 07 01 03 00 00 00");
  auto read = ReadBody(Bytes("01 3F 07 01 03 00 00 00"), handler);
  EXPECT_EQ(ValueOf<int>(*read, "UnknownQZB7"), 3);

  // A named code or a low byte of 0 has no one-byte form: the name is written out.
  QZContainer named;
  // Code 10 belongs to a known name, so a lone 0A would come back under that name instead.
  named.SetIntData(Tag("UnknownQZB10"), 3);
  auto namedRead = ReadBody(Written(named, handler, ""), handler);
  EXPECT_EQ(ValueOf<int>(*namedRead, "UnknownQZB10"), 3);

  // 200 is above 127, where a lone code is refused on reading. The whole write fails, and not even
  // the valid entry "a" reaches the stream, so no partial record is left behind.
  QZContainer high;
  high.SetIntData(Tag("a"), 1);
  high.SetIntData(Tag("UnknownQZB200"), 3);
  auto out = Writing();
  EXPECT_FALSE(QZSystem::QZBWriteGenericData(*out, high, "QZBasePOD", handler));
  EXPECT_EQ(out->Str(), "");
}

// Only values are reversed; tags and lengths read the same in either order. Unreversed, 00 00 00
// 05 would be 83886080. In the last row the body marker is 1, but the short vector's own marker 0
// decides, so 00 05 is 5 and not 1280.
TEST(QZBGenericData, ReversedBodiesAreReadInTheirOwnByteOrder) {
  QZBinaryIOHandler handler;
  const struct {
    const char* what;
    const char* body;
  } rows[] = {
      {"int 5, marker 0", "00 3F 00 81 76 01 00 00 00 05"},
      {"int vector 5, marker 0", "00 3F 00 81 76 55 84 00 00 00 05"},
      {"short vector 5, its own marker 0", "01 3F 00 81 76 53 00 82 00 05"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    auto read = ReadBody(Bytes(row.body), handler);
    const QZBaseData* entry = First(*read, "v");
    ASSERT_NE(entry, nullptr);
    if (entry->GetDataType() == QZSystem::QZTypeId<int>) {
      EXPECT_EQ(ValueOf<int>(*read, "v"), 5);
    }
    if (entry->GetDataType() == QZSystem::QZTypeId<std::vector<int>>) {
      EXPECT_EQ(ValueOf<std::vector<int>>(*read, "v"), std::vector<int>{5});
    }
    if (entry->GetDataType() == QZSystem::QZTypeId<std::vector<short>>) {
      EXPECT_EQ(ValueOf<std::vector<short>>(*read, "v"), std::vector<short>{5});
    }
  }
}

// The fixture holds a body written by hand in the other byte order (markers 0 and 0); the Python
// decoder of the test folder reads the same file.
TEST(QZBGenericData, HandReversedFixture) {
  std::ifstream file(std::string(QZ_TEST_DATA_DIR) + "/chem/formats/binary/reversed_body.hex");
  ASSERT_TRUE(file.is_open());
  std::string hex;
  // Lines that begin with # are notes and are dropped. The added space keeps the last byte of a
  // line apart from the first byte of the next.
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] != '#') hex += line + " ";
  }
  QZBinaryIOHandler handler;
  auto read = ReadBody(Bytes(hex), handler);
  // 258 is 0x00000102 and would read as 33619968 if it were not reversed. In ids, -1 is the same
  // in both orders, so the 1 beside it does the checking.
  EXPECT_EQ(ValueOf<int>(*read, "count"), 258);
  EXPECT_EQ(ValueOf<float>(*read, "ratio"), 1.5f);
  EXPECT_EQ(ValueOf<double>(*read, "energy"), -2.25);
  EXPECT_EQ(ValueOf<std::vector<int>>(*read, "ids"), (std::vector<int>{1, -1}));
  EXPECT_EQ(ValueOf<std::vector<double>>(*read, "xyz"), (std::vector<double>{0.5, 3.0}));
  EXPECT_EQ(ArrayOf<float>(*read, "charges"), (std::vector<float>{-0.5f, 0.25f}));
  EXPECT_EQ(ValueOf<std::vector<unsigned short>>(*read, "flags"),
            (std::vector<unsigned short>{0x0102}));
  EXPECT_EQ(ValueOf<std::string>(*read, "name"), "abc");
}

// Reading adds to what the object already holds and does not replace an entry with the same tag,
// so reusing an object for a second read gives duplicates.
TEST(QZBGenericData, ReadingTwiceKeepsEveryEntryTwice) {
  QZBinaryIOHandler handler;
  const std::string body = Bytes("01 3F 00 81 6E 01 05 00 00 00");
  QZContainer object;
  for (int pass = 0; pass < 2; ++pass) {
    auto in = Reading(body);
    ASSERT_EQ(QZSystem::QZBReadGenericData(*in, object, body.size(), handler), QZBReturn::Success);
  }
  EXPECT_EQ(Count(object), 2u);
}

// Writes its value's record, or fails.
class NestedWriter : public QZSystem::QZDataWriteFxn {
 public:
  // The flag changes only the return value. Write puts its bytes out in either case, so a failure
  // leaves output that has to be discarded.
  explicit NestedWriter(bool succeeds) : succeeds_(succeeds) {}
  const char* TagName() const override { return "QZBaseQZPair"; }
  // This id ties the writer to pair entries, which are skipped when the handler has no writer for
  // them.
  uint64_t TargetType() const override {
    return QZSystem::QZTypeId<std::pair<unsigned, unsigned>>;
  }
  NestedWriter* Clone() const override { return new NestedWriter(*this); }
  // The entry passed in is ignored: the name "p" is fixed in the bytes, so the tests store the
  // pair under that tag. The length 84 covers the four bytes 00 81 70 AA.
  bool Write(QZPlatform::qzostream& stream, const QZBaseData&, QZBinaryIOHandler&) const override {
    // "QZBaseQZPair", its length, the entry name "p" and one byte.
    stream.WriteString(Bytes("00 8C") + "QZBaseQZPair" + Bytes("84 00 81 70 AA"));
    return succeeds_;
  }

 private:
  bool succeeds_;
};

TEST(QZBGenericData, NestedRecordsWithoutAReaderPassThroughByteForByte) {
  QZBinaryIOHandler writing;
  writing.AddDataWriter(NestedWriter(true));
  QZContainer object;
  object.AddTypedData(Tag("p"), std::pair<unsigned, unsigned>(1, 2));
  const std::string body = Written(object, writing, "");
  const std::string record = Bytes("00 8C") + "QZBaseQZPair" + Bytes("84 00 81 70 AA");
  // After the name "p", kind 60 opens the nested form. 00 90 introduces the 16 characters of the
  // marker tag, which ends in the entry's name. 51 is the kind of the raw payload and 93 its
  // length of 19: 2 + 12 bytes for the record's tag, 1 for its length and 4 for its content.
  EXPECT_EQ(Hex(body), Hex(Bytes("01 3F 00 81 70 60 00 90") + "!HandledQZBTag:p" + Bytes("51 93") +
                           record));
  // This handler has no reader or writer for the pair, so the payload must be kept whole, with its
  // own tag and length, to be written back without them.
  QZBinaryIOHandler reading;
  auto read = ReadBody(body, reading);
  const auto& kept = ValueOf<QZSystem::QZUnknownQZBData>(*read, "p");
  EXPECT_EQ(Hex(kept.payload), Hex(record));
  EXPECT_EQ(kept.tagName, "QZBaseQZPair");
  // Written back inside the next body of the object, unchanged.
  EXPECT_EQ(Hex(Written(*read, reading, "")), Hex(body));
  // The short form, which begins with the marker tag itself, reads the same.
  auto shortForm = ReadBody(Bytes("01 3F 00 90") + "!HandledQZBTag:p" + Bytes("51 93") + record,
                            reading);
  EXPECT_EQ(Hex(ValueOf<QZSystem::QZUnknownQZBData>(*shortForm, "p").payload), Hex(record));
}

// The data writer has put out 19 bytes before it returns false, and none of them may stay in the
// body. One lost entry is only a warning: "a" is kept and the write as a whole still returns true,
// which Written checks.
TEST(QZBGenericData, AFailingDataWriterLeavesNoTrace) {
  QZBinaryIOHandler handler;
  handler.AddDataWriter(NestedWriter(false));
  QZBTesting::Messages messages;
  QZContainer object;
  object.SetIntData(Tag("a"), 1);
  object.AddTypedData(Tag("p"), std::pair<unsigned, unsigned>(1, 2));
  EXPECT_EQ(Hex(Written(object, handler, "")), "01 3F 00 81 61 01 01 00 00 00");
  EXPECT_TRUE(messages.Has("Warning: Failed to write QZBase data for tag p.  Skipping..."));
}

// A refusing stream is not passed over like a failed entry, because the caller has to learn that
// the record was not stored.
TEST(QZBGenericData, AFullDiskIsAFailure) {
  QZBinaryIOHandler handler;
  QZContainer object;
  object.SetIntData(Tag("n"), 5);
  auto full = QZBTesting::Refusing();
  EXPECT_FALSE(QZSystem::QZBWriteGenericData(*full, object, "QZBasePOD", handler));
}

TEST(QZBGenericData, TypedDataRecordsOfContainers) {
  QZBinaryIOHandler handler;
  // Reading takes one function for the QZContainer group and one for the QZBasePOD record inside
  // it; writing mirrors this with a group writer that holds the base writer. The group writer gets
  // its part before it is handed to the handler.
  handler.AddReader(QZSystem::QZGroupReadFxn<QZContainer, QZContainer>("QZContainer"), false);
  handler.AddReader(QZSystem::QZBasePODReadFxn<QZContainer>(), false);
  QZSystem::QZCollectWriteFxn<QZContainer> groupWriter("QZContainer");
  groupWriter.Add(QZSystem::QZBaseWriteFxn<QZContainer>());
  handler.AddWriter(groupWriter, false);
  ASSERT_TRUE(QZSystem::QZBAddObjectDataFunctions<QZContainer>(handler, "QZBaseQZContainer"));

  QZContainer inner;
  inner.SetIntData(Tag("n"), 5);
  QZContainer outer;
  outer.AddTypedData(Tag("first"), inner);
  outer.AddTypedData(Tag("first"), QZContainer());
  const std::string body = Written(outer, handler, "");
  auto read = ReadBody(body, handler);
  ASSERT_EQ(Count(*read), 2u);
  const auto& entries = read->GetImpl()->GetEntries();
  // A lookup by tag returns one entry, so the two that share "first" are reached by position.
  const auto& firstValue = static_cast<const QZSystem::QZBaseDataT<QZContainer>&>(*entries[0]);
  EXPECT_EQ(ValueOf<int>(firstValue.GetValue(), "n"), 5);
  const auto& secondValue = static_cast<const QZSystem::QZBaseDataT<QZContainer>&>(*entries[1]);
  // The empty container survives as an entry with nothing in it, although an empty object by
  // itself writes no QZBasePOD record.
  EXPECT_EQ(Count(secondValue.GetValue()), 0u);
  EXPECT_EQ(Written(*read, handler, ""), body);
}

}  // namespace

}  // namespace qzbgenericdata_test
