// The typed member getters: accepted values and their ranges, the result record, the messages for
// missing and wrongly typed members, duplicate keys, and values that are not objects.
#include "foundation/qzjsongetters.h"

#include <cstdint>     // for int32_t, uint32_t, INT32_MIN, UINT32_MAX
#include <functional>  // for std::function
#include <string>      // for std::string
#include <utility>     // for std::make_pair
#include <vector>      // for std::vector

#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document

#include "foundation/qzerrorhandlerimpl.h"    // for QZErrorLevel
#include "foundation/qzjsondocument.h"        // for QZJSONParseDocument
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzjsongetters_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

// Short names for the calls below. Presence decides only what a missing member means; a member of
// the wrong type is an error under both.
constexpr QZJSONPresence Required = QZJSONPresence::Required;
constexpr QZJSONPresence Optional = QZJSONPresence::Optional;

rapidjson::Document Parsed(const std::string& text) {
  rapidjson::Document document;
  // An ASSERT cannot be used here, because it returns without a value. After a failed parse the
  // document is null, and the tests go on with that.
  EXPECT_TRUE(QZJSONParseDocument(document, text));
  return document;
}

// The getter's result and its single warning ("" when there was none), from a recording handler.
template <class Get>
auto Warned(Get get) {
  RecordingHandler recorder;
  // Declared outside the handler's scope, so the result type must be default-constructible and
  // assignable.
  decltype(get()) result;
  {
    // The getter has to run inside this scope; its warning would otherwise miss the recorder.
    ScopedHandler installed(recorder);
    result = get();
  }
  const std::vector<Message> messages = recorder.Messages();
  EXPECT_LE(messages.size(), 1u);
  std::string warning;
  if (!messages.empty()) {
    EXPECT_EQ(messages[0].level, QZErrorLevel::Warning);
    warning = messages[0].text;
  }
  return std::make_pair(result, warning);
}

// T is deduced from the result and from the value, so both must agree exactly: an unsigned result
// needs 3000000000u, and a null pointer needs a cast.
template <class T>
void ExpectResult(const QZJSONResult<T>& result, bool found, bool error, const T& value) {
  EXPECT_EQ(result.found, found);
  EXPECT_EQ(result.error, error);
  EXPECT_EQ(result.value, value);
}

}  // namespace

TEST(QZJSONGetters, NumbersByRange) {
  const rapidjson::Document document = Parsed(
      R"({"n": 3000000000, "seven": 7, "negative": -1, "low": -2147483648, "high": 4294967295,
          "half": 0.5, "five": 5.0, "exponent": 5e0, "minusZero": -0, "text": "5",
          "big": 9007199254740993, "huge": 18446744073709551615, "tiny": -9223372036854775808})");
  const auto [asInt, asIntWarning] = Warned([&] { return QZJSONGetInt(document, "n", Required); });
  // 3000000000 does not fit an int. The member counts as found, the error is set, and the value
  // stays 0 rather than a wrapped number.
  ExpectResult(asInt, true, true, 0);
  EXPECT_EQ(asIntWarning, "JSON: expects type of: integer, key: n");
  ExpectResult(QZJSONGetUInt(document, "n", Required), true, false, 3000000000u);
  ExpectResult(QZJSONGetDouble(document, "n", Required), true, false, 3e9);
  const auto [seven, sevenWarning] =
      Warned([&] { return QZJSONGetDouble(document, "seven", Required); });
  // An integer is accepted as a double without a warning; the reverse does not hold, as the rows
  // for 0.5 and 5.0 show.
  ExpectResult(seven, true, false, 7.0);
  EXPECT_EQ(sevenWarning, "");
  ExpectResult(QZJSONGetInt(document, "low", Required), true, false, INT32_MIN);
  ExpectResult(QZJSONGetUInt(document, "high", Required), true, false, UINT32_MAX);
  // A minus sign before 0 does not make it a double.
  ExpectResult(QZJSONGetInt(document, "minusZero", Required), true, false, 0);
  // Integers beyond 2^53 and the 64-bit ones become the nearest double.
  ExpectResult(QZJSONGetDouble(document, "big", Required), true, false, 9007199254740992.0);
  // 2^64 - 1 has no exact double and rounds up to 2^64, while -2^63 below is exact.
  ExpectResult(QZJSONGetDouble(document, "huge", Required), true, false, 18446744073709551616.0);
  ExpectResult(QZJSONGetDouble(document, "tiny", Required), true, false, -9223372036854775808.0);
  ExpectResult(QZJSONGetDouble(document, "half", Required), true, false, 0.5);

  struct Row {
    const char* key;
    bool isInt;
    bool isUInt;
  };
  // -1 fits only the signed getter and 4294967295 only the unsigned one. 5.0 and 5e0 are whole in
  // value, but a fraction or exponent makes them doubles, which both integer getters refuse.
  // 9007199254740993 is an integer too wide for either.
  for (const Row& row :
       {Row{"negative", true, false}, Row{"high", false, true}, Row{"half", false, false},
        Row{"five", false, false}, Row{"exponent", false, false}, Row{"text", false, false},
        Row{"big", false, false}}) {
    SCOPED_TRACE(row.key);
    const std::string key = row.key;
    const auto [asInt, intWarning] =
        Warned([&] { return QZJSONGetInt(document, row.key, Optional); });
    EXPECT_EQ(asInt.error, !row.isInt);
    EXPECT_EQ(intWarning, row.isInt ? "" : "JSON: expects type of: integer, key: " + key);
    const auto [asUInt, uintWarning] =
        Warned([&] { return QZJSONGetUInt(document, row.key, Optional); });
    EXPECT_EQ(asUInt.error, !row.isUInt);
    EXPECT_EQ(uintWarning, row.isUInt ? "" : "JSON: expects type of: unsigned, key: " + key);
  }
}

TEST(QZJSONGetters, MissingMembers) {
  const rapidjson::Document document = Parsed(R"({"present": true})");
  const auto [optional, optionalWarning] =
      Warned([&] { return QZJSONGetBool(document, "absent", Optional); });
  // Absent and optional is a normal outcome: not found, no error, no warning.
  ExpectResult(optional, false, false, false);
  EXPECT_EQ(optionalWarning, "");
  const auto [required, requiredWarning] =
      Warned([&] { return QZJSONGetBool(document, "absent", Required); });
  // Absent but required sets the error while found stays false. A wrong type differs from this in
  // that found is true.
  ExpectResult(required, false, true, false);
  EXPECT_EQ(requiredWarning, "JSON: missing required attribute, key: absent");
  ExpectResult(QZJSONGetBool(document, "present", Required), true, false, true);
}

// Every getter against every kind of value: one accepts it, the others warn with their own text.
TEST(QZJSONGetters, WrongTypesWarnWithTheGettersText) {
  const rapidjson::Document document = Parsed(
      R"({"string": "s", "boolean": false, "number": 1, "array": [], "object": {}, "null": null})");
  struct Getter {
    const char* accepts;
    std::string message;
    std::function<QZJSONResult<int>(const char*)> get;  // found and error only
  };
  // The getters return different value types. Dropping the value gives them one result type, so a
  // single table can hold them all.
  const auto strip = [](const auto& result) {
    return QZJSONResult<int>{result.found, result.error, 0};
  };
  // The lambdas refer to document and strip by reference, so both must outlive the table. Three
  // rows accept "number", since the value 1 is valid as integer, unsigned and double.
  const std::vector<Getter> getters = {
      {"string", "JSON: expects type of: string, key: ",
       [&](const char* key) { return strip(QZJSONGetString(document, key, Optional)); }},
      {"boolean", "JSON: expects type of: boolean, key: ",
       [&](const char* key) { return strip(QZJSONGetBool(document, key, Optional)); }},
      {"number", "JSON: expects type of: integer, key: ",
       [&](const char* key) { return strip(QZJSONGetInt(document, key, Optional)); }},
      {"number", "JSON: expects type of: unsigned, key: ",
       [&](const char* key) { return strip(QZJSONGetUInt(document, key, Optional)); }},
      {"number", "JSON: expects type of: Double, key: ",
       [&](const char* key) { return strip(QZJSONGetDouble(document, key, Optional)); }},
      {"array", "JSON: must be an array type, key: ",
       [&](const char* key) { return strip(QZJSONGetArray(document, key, Optional)); }},
      {"object", "JSON: must be an object type, key: ",
       [&](const char* key) { return strip(QZJSONGetObject(document, key, Optional)); }},
  };
  for (const Getter& getter : getters) {
    for (const char* key : {"string", "boolean", "number", "array", "object", "null"}) {
      SCOPED_TRACE(getter.message + key);
      const bool accepted = std::string(key) == getter.accepts;
      const auto [result, warning] = Warned([&] { return getter.get(key); });
      EXPECT_EQ(warning, accepted ? "" : getter.message + key);
      // A null member is found too: it is reported as a wrong type, not as missing.
      EXPECT_TRUE(result.found);
      EXPECT_EQ(result.error, !accepted);
    }
  }
}

TEST(QZJSONGetters, ValuesPointIntoTheDocument) {
  const rapidjson::Document document =
      Parsed(R"({"s": "a\u0000b\u00e9", "list": [1, 2], "inner": {"k": 3}})");
  // The literal contains a NUL, so its length is given: a, NUL, b and the two UTF-8 bytes of the
  // accented e make 5. A value cut at the NUL would be just "a".
  ExpectResult(QZJSONGetString(document, "s", Required), true, false,
               std::string("a\0b\xc3\xa9", 5));
  const QZJSONResult<const rapidjson::Value*> list = QZJSONGetArray(document, "list", Required);
  // Arrays and objects are not copied. The getter returns the address of the value inside the
  // document, which is valid only as long as the document lives and is not modified.
  EXPECT_EQ(list.value, &document["list"]);
  const QZJSONResult<const rapidjson::Value*> inner = QZJSONGetObject(document, "inner", Required);
  // Stops the test before the next line would dereference a null pointer.
  ASSERT_NE(inner.value, nullptr);
  ExpectResult(QZJSONGetInt(*inner.value, "k", Required), true, false, 3);
  // Wrong types leave the zero value.
  RecordingHandler recorder;
  ScopedHandler installed(recorder);
  ExpectResult(QZJSONGetArray(document, "inner", Required), true, true,
               static_cast<const rapidjson::Value*>(nullptr));
  ExpectResult(QZJSONGetString(document, "list", Required), true, true, std::string());
}

TEST(QZJSONGetters, FirstOfDuplicateKeysWins) {
  const rapidjson::Document document = Parsed(R"({"k": 1, "k": "two", "k": 3})");
  // The document keeps all three members. Taking the second would give a type error, taking the
  // last would give 3.
  ExpectResult(QZJSONGetInt(document, "k", Required), true, false, 1);
}

// The library's member search must not be reached with anything but an object.
TEST(QZJSONGetters, ValuesThatAreNoObjectsHaveNoMembers) {
  const rapidjson::Document document = Parsed(R"({"list": [1], "number": 2, "null": null})");
  for (const char* key : {"list", "number", "null"}) {
    SCOPED_TRACE(key);
    // These values are passed on in place of an object.
    const rapidjson::Value& value = document[key];
    const auto [optional, optionalWarning] =
        Warned([&] { return QZJSONGetInt(value, "k", Optional); });
    // The outcome is that of a missing member, not of a wrong type: silent when optional, an error
    // when required.
    ExpectResult(optional, false, false, 0);
    EXPECT_EQ(optionalWarning, "");
    const auto [required, requiredWarning] =
        Warned([&] { return QZJSONGetInt(value, "k", Required); });
    ExpectResult(required, false, true, 0);
    EXPECT_EQ(requiredWarning, "JSON: missing required attribute, key: k");
  }
}

}  // namespace qzjsongetters_test
