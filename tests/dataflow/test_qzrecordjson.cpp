// The record JSON document: the exact texts written, how each kind of value, metadata and child
// record is read back, and the texts that are refused.
#include <climits>  // for LLONG_MIN, LLONG_MAX
#include <limits>   // for std::numeric_limits
#include <memory>   // for std::make_unique
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document

#include "dataflow/qzfieldtype.h"  // for QZRegisterFieldTypeHandler, QZGetFieldTypeRegistry
#include "dataflow/qzmetakeys.h"   // for QZMetaKey
#include "dataflow/qzrecord.h"
#include "dataflow/qzrecordfieldtype.h"        // for QZRecordFieldTypeBase
#include "dataflow/qzrecordjson.h"             // for QZRecordJSONReadField
#include "foundation/qzjsondata.h"             // for QZJSONValueToText
#include "foundation/qzjsondocument.h"         // for QZJSONParseDocument
#include "tests/dataflow/qzdataflowtesting.h"  // for Text, Warnings

namespace qzrecordjson_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Text;
using QZDataFlowTesting::Warnings;

// The key that ToJSON writes under the name "Annotation.Description"; the metadata tests set it by
// number and look for that name in the text.
constexpr uint32_t kDescription = 0x02000001;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Stores the JSON text it is given (for a field object, the text of its "value"), and gives it
// back: what the registered handlers of objects and of vectors do with their own bytes.
class EchoHandler : public QZFieldTypeHandler {
 public:
  explicit EchoHandler(std::string name) : name_(std::move(name)) {}
  std::string BytesToJSON(const QZBytes& bytes) const override {
    return std::string(bytes.begin(), bytes.end());
  }
  QZBytes JSONToBytes(const std::string& text) const override {
    rapidjson::Document document;
    std::string stored = text;
    // The order of the two conditions matters: rapidjson's HasMember needs an object, so the parse
    // has to succeed first. A field object with "value":{"a":[1,2]} is stored as {"a":[1,2]},
    // while a text the parser refuses, such as [3], is stored as it came.
    if (QZSystem::QZJSONParseDocument(document, text) && document.HasMember("value")) {
      stored = QZSystem::QZJSONValueToText(document["value"]);
    }
    // The bytes are the text itself, without a length or terminator, so BytesToJSON can rebuild it
    // by a plain copy and empty bytes give an empty text.
    return QZBytes(stored.begin(), stored.end());
  }
  std::string TypeName() const override { return name_; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }

 private:
  std::string name_;
};

// Values stored as records, as the design units' handler stores them; their type name contains a
// colon and is kept whole.
struct Unit {};
// The conversions come from the base. Unit can stay empty because the test passes the value as the
// bytes of a record and makes no Unit object.
class UnitFieldType : public QZRecordFieldTypeBase<Unit> {
 public:
  std::string TypeName() const override { return "Test.Part:Record"; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }
};

// Has to run before a document with these type names is read, since a value of an unregistered
// type becomes null. Nothing here removes the handlers again, so they stay in the registry after
// the test that calls this.
void RegisterEchoHandlers() {
  for (const char* name : {"Test.JSONEcho", "Test.JSONEchoVec"}) {
    QZRegisterFieldTypeHandler(QZGetFieldTypeRegistry(), std::make_unique<EchoHandler>(name), 0);
  }
}

// Uses the member order and the spacing of ToJSON, so the same helper builds both the texts to
// read and the texts to expect. The argument is a comma-separated list of field objects without
// the brackets.
std::string Document(const std::string& fields) {
  return "{\"version\":[1,0],\"fields\":[" + fields + "]}";
}

// For texts that must be accepted. The check is not fatal: after a failed read the caller still
// gets the record with whatever was read, so tests of refused texts call FromJSON themselves to
// see its result.
QZRecord Read(const std::string& text) {
  QZRecord record;
  EXPECT_TRUE(record.FromJSON(text)) << text;
  return record;
}

TEST(QZRecordJSON, Texts) {
  EXPECT_EQ(QZRecord().ToJSON(), "{\"version\":[1,0],\"fields\":[]}");
  QZRecord record;
  record.SetValue(QZField<long long>("x"), 5LL);
  // The first field of a record gets idx 1. There is no "nullable" member here, because it is
  // written only when it is true; the flagged record below shows it.
  EXPECT_EQ(record.ToJSON(), Document("{\"name\":\"x\",\"type\":\"Int\",\"idx\":1,\"value\":5}"));
  QZFieldMeta meta;
  // A flag goes to the "options" list by its name alone, while an entry with a value goes to
  // "attributes" as a pair of name and value.
  meta.AddFlag(QZMetaKey::FlagsID).SetString(kDescription, "ab");
  QZRecord flagged;
  // The last argument makes the field nullable, which adds the "nullable" member between the
  // metadata and the value.
  flagged.SetValue(QZField<long long>("x", meta, false, true), 5LL);
  EXPECT_EQ(
      flagged.ToJSON(),
      Document("{\"name\":\"x\",\"type\":\"Int\",\"idx\":1,\"meta\":{\"options\":[\"Flags.ID\"],"
               "\"attributes\":[[\"Annotation.Description\",\"ab\"]]},\"nullable\":true,"
               "\"value\":5}"));
  QZRecord ranged;
  // The four numbers written are low, high, a marker for an infinite end, and the inclusivity.
  // Here high is infinite, so it becomes null with the marker -1.0, and inclusivity 2 is written
  // as 2.0.
  ranged.SetValue(QZField<QZRange>("r"), QZRange({1.5, kInfinity, 2}));
  EXPECT_EQ(
      ranged.ToJSON(),
      Document("{\"name\":\"r\",\"type\":\"Range\",\"idx\":1,\"value\":[1.5,null,-1.0,2.0]}"));
  // Metadata of the record itself goes between the version and the fields. The first 39 characters
  // are enough to show that: 17 up to the comma after the version, 18 for the source id with its
  // comma, and the 4 of "fie with its opening quote.
  ranged.GetMeta().SetString(QZMetaKey::SourceId, "src");
  EXPECT_EQ(ranged.ToJSON().substr(0, 39), "{\"version\":[1,0],\"source id\":\"src\",\"fie");
}

TEST(QZRecordJSON, VersionIsRequiredWithTwoElements) {
  for (const char* text :
       {"{\"version\":[1],\"fields\":[]}", "{\"fields\":[]}", "{\"version\":\"1.0\",\"fields\":[]}",
        "[1,0]", "{\"version\":[1,0]", "{\"version\":[1,0],\"fields\":{}}",
        "{\"version\":[1,0],\"source id\":1}"}) {
    SCOPED_TRACE(text);
    Warnings warnings;
    QZRecord record;
    // A field set beforehand shows that a refused document leaves the content of the record as it
    // was.
    record.SetValue(QZField<long long>("kept"), 1LL);
    EXPECT_FALSE(record.FromJSON(text));
    // A refusal has to be reported as well as returned; the wording is left open, since the causes
    // differ from a missing version to a syntax error.
    EXPECT_FALSE(warnings.Texts().empty());
    EXPECT_EQ(record.GetFields().size(), 1u);
  }
  // What counts is that the version is an array of two elements. Their types are not checked, so
  // "a" and {} pass, and a document without "fields" is accepted too.
  EXPECT_TRUE(QZRecord().FromJSON("{\"version\":[\"a\",{}]}"));
}

TEST(QZRecordJSON, FieldsBeforeANonObjectStay) {
  Warnings warnings;
  QZRecord record;
  EXPECT_FALSE(
      record.FromJSON(Document("{\"name\":\"a\",\"type\":\"Int\",\"idx\":1,\"value\":1},7,"
                               "{\"name\":\"b\",\"type\":\"Int\",\"idx\":2,\"value\":2}")));
  // Reading goes in document order and stops at the 7: "a" is already in the record and stays, and
  // "b" is not reached. The check is fatal because front() on an empty list would be undefined.
  ASSERT_EQ(record.GetFields().size(), 1u);
  EXPECT_EQ(record.GetFields().front().name, "a");
}

TEST(QZRecordJSON, FieldsWithoutValueAndWithNull) {
  // Leaving "value" out and giving it as null are two different states, and both have to survive a
  // read followed by a write.
  QZRecord record = Read(
      Document("{\"name\":\"declared\",\"type\":\"Int\",\"idx\":1},"
               "{\"name\":\"null\",\"type\":\"Int\",\"idx\":2,\"value\":null,\"nullable\":true}"));
  EXPECT_EQ(record.CheckField(QZField<long long>("declared")), QZFieldStatus::NoValue);
  EXPECT_EQ(record.CheckField(QZField<long long>("null")), QZFieldStatus::Null);
  EXPECT_EQ(record.ToJSON(),
            Document("{\"name\":\"declared\",\"type\":\"Int\",\"idx\":1},"
                     "{\"name\":\"null\",\"type\":\"Int\",\"idx\":2,\"nullable\":true,"
                     "\"value\":null}"));
  // Missing or mistyped name, type or idx leave the field out.
  Warnings warnings;
  // A faulty field object is skipped and the document still succeeds, unlike an element that is no
  // object, which ends the reading. The four fields lack a name, lack a type, have a negative idx,
  // and have the idx 2^32, one more than 32 bits can hold.
  QZRecord refused = Read(
      Document("{\"type\":\"Int\",\"idx\":1,\"value\":1},{\"name\":\"a\",\"idx\":1,\"value\":1},"
               "{\"name\":\"a\",\"type\":\"Int\",\"idx\":-1,\"value\":1},"
               "{\"name\":\"a\",\"type\":\"Int\",\"idx\":4294967296,\"value\":1}"));
  EXPECT_TRUE(refused.GetFields().empty());
  // One warning for each of the four fields left out.
  EXPECT_EQ(warnings.Texts().size(), 4u);
}

TEST(QZRecordJSON, SixtyFourBitIntegersRoundTrip) {
  // 4294967296 is 2^32, whose low 32 bits are zero, so cutting it to 32 bits would give 0. The two
  // limits would lose digits if they passed through a double.
  const long long values[] = {4294967296LL, LLONG_MIN, LLONG_MAX, -1LL};
  for (const long long value : values) {
    SCOPED_TRACE(value);
    QZRecord record;
    record.SetValue(QZField<long long>("x"), value);
    // The vector has a path of its own through the writer and the reader, so it repeats the value
    // there, next to an absent element that must come back as absent.
    record.SetValue(QZVectorField<long long>("v"),
                    QZOptionalVector<long long>{value, std::nullopt});
    const QZRecord read = Read(record.ToJSON());
    long long single = 0;
    ASSERT_TRUE(read.GetValue(single, QZField<long long>("x")));
    EXPECT_EQ(single, value);
    QZOptionalVector<long long> vector;
    ASSERT_TRUE(read.GetValue(vector, QZVectorField<long long>("v")));
    EXPECT_EQ(vector, (QZOptionalVector<long long>{value, std::nullopt}));
  }
}

TEST(QZRecordJSON, MistypedValuesBecomeNull) {
  // Each row is valid JSON that its type cannot take. 18446744073709551615 is 2^64 - 1 and does
  // not fit a signed 64-bit integer. Numbers are not taken from strings, nor booleans from 0, and
  // one bad element is enough to make a whole vector null.
  const struct {
    const char* type;
    const char* value;
  } rows[] = {
      {"Int", "1.5"},
      {"Int", "18446744073709551615"},
      {"String", "1"},
      {"Float", "\"1\""},
      {"Bool", "0"},
      {"Blob", "\"not base85 \\\"\""},
      {"Range", "[1,\"x\",0,0]"},
      {"Record", "[]"},
      {"IntVec", "[1,\"2\"]"},
      {"FloatVec", "[true]"},
      {"StringVec", "\"x\""},
      {"BlobVec", "[\"~~~~~\"]"},
      {"RecordVec", "[1]"},
      {"JSONObject", "[1]"},
      {"Link", "\"{}\""},
      {"Nowhere.Kind", "{}"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.type) + " " + row.value);
    Warnings warnings;
    // Read expects success, so a value of the wrong kind costs the field its value but does not
    // fail the document.
    const QZRecord record = Read(Document(std::string("{\"name\":\"x\",\"type\":\"") + row.type +
                                          "\",\"idx\":1,\"value\":" + row.value + "}"));
    // The check is made with a name and no type set, so one lookup serves the rows of all types.
    QZFieldBase field;
    field.name = "x";
    EXPECT_EQ(record.CheckField(field), QZFieldStatus::Null);
    // Only the unregistered type passes silently.
    EXPECT_EQ(warnings.Texts().empty(), std::string(row.type) == "Nowhere.Kind");
  }
}

TEST(QZRecordJSON, Ranges) {
  // The third number overrules the ends: 1.0 makes low infinite even where a number is given, as
  // in the second row, and -1.0 does the same to high. With 0 the ends stand as given, and null at
  // both ends means infinite both ways. The fourth row shows that numbers without a decimal point
  // are taken as well.
  const struct {
    const char* value;
    double low;
    double high;
    uint32_t inclusivity;
  } rows[] = {
      {"[null,2.5,1.0,0.0]", -kInfinity, 2.5, 0},
      {"[1,2.5,1.0,3.0]", -kInfinity, 2.5, 3},
      {"[1,2.5,-1.0,3.0]", 1, kInfinity, 3},
      {"[1,2.5,0,3]", 1, 2.5, 3},
      {"[null,null,0.0,0.0]", -kInfinity, kInfinity, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    const QZRecord record =
        Read(Document(std::string("{\"name\":\"r\",\"type\":\"Range\",\"idx\":1,") +
                      "\"value\":" + row.value + "}"));
    QZRange range;
    ASSERT_TRUE(record.GetValue(range, QZField<QZRange>("r")));
    // Exact comparison is right here, since 1 and 2.5 have exact binary forms and the infinities
    // compare equal to themselves.
    EXPECT_EQ(range.low, row.low);
    EXPECT_EQ(range.high, row.high);
    EXPECT_EQ(range.inclusivity, row.inclusivity);
  }
}

TEST(QZRecordJSON, BlobsAsBase85) {
  const size_t lengths[] = {0, 1, 2, 3, 4, 5};
  // Four bytes become five characters, and a rest of n bytes becomes n + 1. So 3 bytes give 4
  // characters, and 5 bytes give 5 + 2 = 7. An empty blob gives an empty text, not null.
  const size_t textLengths[] = {0, 2, 3, 4, 5, 7};
  for (size_t i = 0; i < 6; ++i) {
    QZBytes blob;
    // The bytes run from 250 to at most 254, so they have the high bit set and would show an error
    // of sign in the conversion.
    for (size_t b = 0; b < lengths[i]; ++b) blob.push_back(static_cast<unsigned char>(250 + b));
    QZRecord record;
    record.SetValue(QZField<QZBytes>("b"), blob);
    rapidjson::Document document;
    ASSERT_TRUE(QZSystem::QZJSONParseDocument(document, record.ToJSON()));
    EXPECT_EQ(document["fields"][0]["value"].GetStringLength(), textLengths[i]);
    EXPECT_EQ(Read(record.ToJSON()).GetValue(QZField<QZBytes>("b")), blob);
  }
}

TEST(QZRecordJSON, MetadataByName) {
  QZFieldMeta meta;
  // A flag and an entry whose keys have no name: the flag is an empty text, the entry left out.
  meta.AddFlag(0x04000002).AddFlag(0x04000999).SetString(QZMetaKey::SourceId, "hidden");
  // Added as "b" then "a" but written as "a" then "b": the text lists the values of one key in
  // sorted order, and the keys by ascending number.
  meta.AddString(kDescription, "b").AddString(kDescription, "a");
  meta.SetInt(0x06020001, -7).SetDouble(0x09000001, 0.25);
  QZRecord record;
  record.SetValue(QZField<long long>("x", meta), 1LL);
  const std::string text = record.ToJSON();
  EXPECT_NE(text.find("\"options\":[\"Flags.Deprecated\",\"\"],\"attributes\":[[\"Annotation."
                      "Description\",\"a\"],[\"Annotation.Description\",\"b\"],[\"Display.Values."
                      "Priority\",-7],[\"Limits.Lower\",0.25]]"),
            std::string::npos)
      << text;
  // Every value of a key comes back; names that are no keys are dropped.
  const QZFieldBase read = Read(text).GetFields().front();
  // The second flag was written as an empty text, which names no key, so it is lost on the way
  // back.
  EXPECT_EQ(read.meta.GetFlags(), std::vector<uint32_t>{0x04000002});
  EXPECT_EQ(read.meta.GetString(kDescription, 0), "a");
  EXPECT_EQ(read.meta.GetString(kDescription, 1), "b");
  EXPECT_EQ(read.meta.GetInt(0x06020001, 0), -7);
  EXPECT_EQ(read.meta.GetDouble(0x09000001, 0), 0.25);
  // Unusable parts are dropped one by one and the field is still read. In the options these are an
  // unknown name and a number; in the attributes an unknown name, an element that is no pair, and
  // a number given for the text key "Annotation.Author".
  const QZRecord odd = Read(Document(
      "{\"name\":\"x\",\"type\":\"Int\",\"idx\":1,\"value\":1,\"meta\":{\"options\":[\"No.Such\","
      "3,\"Flags.ID\"],\"attributes\":[[\"No.Such\",\"v\"],7,[\"Display.Values.Priority\","
      "4294967295],[\"Annotation.Author\",1]]}}"));
  const QZFieldBase oddField = odd.GetFields().front();
  EXPECT_EQ(oddField.meta.GetFlags(), std::vector<uint32_t>{QZMetaKey::FlagsID});
  // Key 0 asks for the entries of every key, and flags are not among them, so the priority is the
  // one entry left.
  EXPECT_EQ(oddField.meta.GetEntries(0).size(), 1u);
  // 4294967295 is 2^32 - 1, which turns into -1 when it is taken as a signed 32-bit number.
  EXPECT_EQ(oddField.meta.GetInt(0x06020001, 0), -1);
}

TEST(QZRecordJSON, NestedRecordsAndTheirFailures) {
  QZRecord inner;
  inner.SetValue(QZField<std::string>("s"), std::string("text"));
  QZRecord outer;
  outer.SetValue(QZField<QZRecord>("inner"), inner);
  // The absent element comes first, so the test also covers a null ahead of a record in the list.
  outer.SetValue(QZVectorField<QZRecord>("list"), QZOptionalVector<QZRecord>{std::nullopt, inner});
  const std::string text = outer.ToJSON();
  // Comparing the two texts covers every level at once, as the text of the outer record contains
  // those of the inner ones.
  EXPECT_EQ(Read(text).ToJSON(), text);
  // A nested record that fails keeps what was read and does not fail its field.
  Warnings warnings;
  const QZRecord partial = Read(
      Document("{\"name\":\"inner\",\"type\":\"Record\",\"idx\":1,\"value\":{\"version\":[1]}}"));
  // Contrast this with a mistyped value, which gives Null: an object was present here, so the
  // field has a value, an empty record.
  EXPECT_EQ(partial.CheckField(QZField<QZRecord>("inner")), QZFieldStatus::HasValue);
  EXPECT_TRUE(partial.GetValue(QZField<QZRecord>("inner")).GetFields().empty());
}

TEST(QZRecordJSON, ChildrenFollowTheFieldsActualId) {
  const std::string child =
      "{\"version\":[1,0],\"fields\":[{\"name\":\"y\",\"type\":\"Int\",\"idx\":1,\"value\":2}]}";
  Warnings warnings;
  // The idx 7 in the document is not kept: the record numbers its own fields and gives this one 1.
  // Children are stored under the field's id, so they must be attached with the id the record
  // gave; under 7 they would be lost.
  const QZRecord record =
      Read(Document("{\"name\":\"x\",\"type\":\"Int\",\"idx\":7,\"value\":1,"
                    "\"child\":{\"k\":" +
                    child + ",\"bad\":3}}"));
  const QZField<long long> x("x");
  EXPECT_EQ(record.FieldIdOrNext(x), 1);
  const std::map<std::string, QZRecord> children = record.GetChildren(x);
  // The child "bad" is no object and is left out, while "k" beside it is kept.
  ASSERT_EQ(children.size(), 1u);
  EXPECT_EQ(children.at("k").ToJSON(), child);
  EXPECT_EQ(record.ToJSON(),
            Document("{\"name\":\"x\",\"type\":\"Int\",\"idx\":1,\"child\":{\"k\":" + child +
                     "},\"value\":1}"));
  // Fields with a null value and without one keep theirs too.
  for (const char* value : {",\"value\":null", ""}) {
    // The comma belongs to the inserted piece, so the empty piece gives a field without a "value"
    // member. The child stands before the value, as ToJSON writes it, which lets the input serve
    // as the expected text.
    const std::string document = Document(
        "{\"name\":\"x\",\"type\":\"Int\",\"idx\":1,\"child\":{\"k\":" + child + "}" + value + "}");
    EXPECT_EQ(Read(document).ToJSON(), document);
  }
}

TEST(QZRecordJSON, TextsThatWouldNotBeJSONAreNull) {
  QZRecord record;
  // An object without text would leave nothing after "value":, so null is written for it.
  record.SetValue(QZField<QZJSONObject>("empty"), QZJSONObject());
  record.SetValue(QZField<double>("nan"), std::numeric_limits<double>::quiet_NaN());
  record.SetValue(QZField<double>("inf"), -kInfinity);
  // Within a vector the replacement is made for each element: 1.5 stays and the two others become
  // null, so the positions do not shift.
  record.SetValue(
      QZVectorField<double>("list"),
      QZOptionalVector<double>{1.5, std::numeric_limits<double>::quiet_NaN(), kInfinity});
  QZFieldMeta meta;
  meta.SetDouble(0x09000002, kInfinity);
  record.SetValue(QZField<long long>("limited", meta), 1LL);
  // Our parser also takes a leading byte order mark before an object.
  record.SetValue(QZField<QZLinkObject>("marked"), Text("\xEF\xBB\xBF{\"a\":1}"));
  EXPECT_EQ(
      record.ToJSON(),
      Document("{\"name\":\"empty\",\"type\":\"JSONObject\",\"idx\":1,\"value\":null},"
               "{\"name\":\"nan\",\"type\":\"Float\",\"idx\":2,\"value\":null},"
               "{\"name\":\"inf\",\"type\":\"Float\",\"idx\":3,\"value\":null},"
               "{\"name\":\"list\",\"type\":\"FloatVec\",\"idx\":4,\"value\":[1.5,null,null]},"
               "{\"name\":\"limited\",\"type\":\"Int\",\"idx\":5,\"meta\":{\"attributes\":"
               "[[\"Limits.Upper\",null]]},\"value\":1},"
               "{\"name\":\"marked\",\"type\":\"Link\",\"idx\":6,\"value\":{\"a\":1}}"));
}

TEST(QZRecordJSON, RegisteredTypesGoThroughTheirHandlers) {
  // Must come before the document is read, or these values would become null.
  RegisterEchoHandlers();
  // The third value is a string holding JSON. Its content goes to the handler without the quotes,
  // and the handler's text is written back as it stands, so "[3]" comes out as the array [3].
  const std::string fields =
      "{\"name\":\"object\",\"type\":\"Test.JSONEcho\",\"idx\":1,\"value\":{\"a\":[1,2]}},"
      "{\"name\":\"vector\",\"type\":\"Test.JSONEchoVec\",\"idx\":2,\"value\":[{\"b\":1},null]},"
      "{\"name\":\"text\",\"type\":\"Test.JSONEcho\",\"idx\":3,\"value\":\"[3]\"}";
  QZRecord record;
  {
    // The echo handler's own parse of the text "[3]" warns that it is no object.
    Warnings parserWarnings;
    ASSERT_TRUE(record.FromJSON(Document(fields)));
  }
  EXPECT_EQ(
      record.ToJSON(),
      Document("{\"name\":\"object\",\"type\":\"Test.JSONEcho\",\"idx\":1,\"value\":{\"a\":[1,2]}},"
               "{\"name\":\"vector\",\"type\":\"Test.JSONEchoVec\",\"idx\":2,\"value\":[{\"b\":1},"
               "null]},"
               "{\"name\":\"text\",\"type\":\"Test.JSONEcho\",\"idx\":3,\"value\":[3]}"));
  // Numbers and booleans are refused for registered types.
  Warnings warnings;
  QZRecord refused;
  rapidjson::Document field;
  ASSERT_TRUE(QZSystem::QZJSONParseDocument(
      field, "{\"name\":\"n\",\"type\":\"Test.JSONEcho\",\"idx\":1,\"value\":5}"));
  // Calling the reader of a single field makes its own result visible: false, with nothing added
  // to the record.
  EXPECT_FALSE(QZRecordJSONReadField(refused, field));
  EXPECT_TRUE(refused.GetFields().empty());
  EXPECT_EQ(warnings.Texts(), std::vector<std::string>{
                                  "Only objects, arrays of objects, and strings allowed for user "
                                  "field types"});
  // A handler that gives no text writes null.
  QZRecord empty;
  // An untyped field with the type name set by hand, because there is no C++ type behind the echo
  // handler.
  QZFieldBase echo("e", QZFieldMeta(), false, false);
  echo.typeName = "Test.JSONEcho";
  empty.SetValue(echo, QZBytes());
  EXPECT_EQ(empty.ToJSON(),
            Document("{\"name\":\"e\",\"type\":\"Test.JSONEcho\",\"idx\":1,\"value\":null}"));
}

TEST(QZRecordJSON, RecordValuedTypesWriteTheirRecords) {
  QZRegisterFieldTypeHandler(QZGetFieldTypeRegistry(), std::make_unique<UnitFieldType>(), 0);
  QZRecord unit;
  unit.SetValue(QZField<long long>("part"), 3LL);
  QZFieldBase field("unit", QZFieldMeta(), false, false);
  field.typeName = "Test.Part:Record";
  QZRecord record;
  record.SetValue(field, unit.ToBytes());
  const std::string text = record.ToJSON();
  // The value is written as the record's own document, not as encoded bytes or a quoted text.
  EXPECT_EQ(text, Document("{\"name\":\"unit\",\"type\":\"Test.Part:Record\",\"idx\":1,\"value\":" +
                           unit.ToJSON() + "}"));
  const QZRecord read = Read(text);
  const QZFieldBase readField = read.GetFields().front();
  EXPECT_EQ(readField.typeName, "Test.Part:Record");
  // Going through JSON and back gives the same bytes, so the numbering and the content of the
  // inner record are restored exactly.
  EXPECT_EQ(read.GetValueBytes(readField), unit.ToBytes());
  // Its value also reads as a nested record.
  long long part = 0;
  ASSERT_TRUE(read.GetValue(QZField<QZRecord>("unit")).GetValue(part, QZField<long long>("part")));
  EXPECT_EQ(part, 3);
}

TEST(QZRecordJSON, DeepDocumentsAreRefused) {
  // 200 arrays inside each other exceed the limit of 128 levels even before the levels of the
  // surrounding document are counted.
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "[";
  for (int i = 0; i < 200; ++i) deep += "]";
  Warnings warnings;
  QZRecord record;
  EXPECT_FALSE(
      record.FromJSON(Document("{\"name\":\"j\",\"type\":\"JSONObject\",\"idx\":1,"
                               "\"value\":{\"a\":" +
                               deep + "}}")));
  EXPECT_EQ(warnings.Texts(),
            std::vector<std::string>{"JSON: nesting deeper than 128 levels refused"});
  // The document is refused as a whole during parsing, before a field is stored.
  EXPECT_TRUE(record.GetFields().empty());
}

TEST(QZRecordJSON, DeeplyNestedBinaryRecordsAreWrittenToALimit) {
  QZRecord record;
  record.SetValue(QZField<long long>("leaf"), 1LL);
  // In JSON one nested record takes three levels: its object, its "fields" array and the field
  // object. 200 of them would need about 600, far over the 128 that the parser accepts.
  for (int level = 0; level < 200; ++level) {
    QZRecord outer;
    outer.SetValue(QZField<QZRecord>("r"), record);
    record = outer;
  }
  const std::string text = record.ToJSON();
  rapidjson::Document document;
  // The writer has to stop early enough for our own parser to read the result, and what lies below
  // the limit is missing from the text, the leaf included.
  ASSERT_TRUE(QZSystem::QZJSONParseDocument(document, text));
  EXPECT_EQ(text.find("leaf"), std::string::npos);
}

TEST(QZRecordJSON, ParseErrorsLeaveTheRecordAlone) {
  Warnings warnings;
  QZRecord record;
  record.SetValue(QZField<long long>("x"), 1LL);
  // Two failures of the parse itself: a document that breaks off, and an empty text.
  EXPECT_FALSE(record.FromJSON("{\"version\":[1,0],"));
  EXPECT_FALSE(record.FromJSON(""));
  EXPECT_EQ(record.GetFields().size(), 1u);
  // Reading adds to a record and replaces fields of the same name.
  EXPECT_TRUE(
      record.FromJSON(Document("{\"name\":\"x\",\"type\":\"Int\",\"idx\":9,\"value\":2},"
                               "{\"name\":\"y\",\"type\":\"Int\",\"idx\":9,\"value\":3}")));
  // Both fields claim idx 9 and neither gets it: x keeps its id 1 when its value is replaced, and
  // y takes the next free id.
  EXPECT_EQ(record.FieldIdOrNext(QZField<long long>("x")), 1);
  EXPECT_EQ(record.FieldIdOrNext(QZField<long long>("y")), 2);
}

}  // namespace qzrecordjson_test
