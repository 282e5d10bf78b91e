// Generic data as JSON and the container handler: the hint object and how numbers read back, runs
// of one tag, reserved and internal names, raw JSON kept as text, values without a JSON form, and
// containers nested to any depth.
#include "foundation/qzjsondata.h"

#include <algorithm>  // for std::is_sorted
#include <cstring>    // for std::strcmp
#include <string>     // for std::string
#include <vector>     // for std::vector

#include <gtest/gtest.h>
#include <rapidjson/document.h>  // for rapidjson::Document

#include "foundation/qzbase.h"                // for QZSystem::QZBase
#include "foundation/qzcontainer.h"           // for QZSystem::QZContainer
#include "foundation/qzcontainerjson.h"       // for QZSystem::QZContainerJSONHandler
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qzjsondocument.h"        // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsonhandler.h"         // for QZSystem::QZFindJSONHandler
#include "foundation/qzrecordnames.h"         // for QZSystem::QZBWellKnownTag
#include "foundation/qztags.h"                // for QZSystem::QZGetTag
#include "tests/foundation/qzerrortesting.h"  // for RecordingHandler, ScopedHandler

namespace qzjsondata_test {

using namespace QZSystem;

namespace {

// Keep these in strcmp order, since the lookup bisects the list. Data stored under one of these
// names is written with an extra underscore, so that it cannot clash with the member of that name.
const char* const kDataReserved[] = {"qzhint", "type", "version"};
// The 3 is the length of kDataReserved and has to change with it.
const QZJSONReservedKeys kDataKeys = {kDataReserved, 3};

// QZWriteJSONData writes members only, so the braces around them come from here. The hint object,
// where one is needed, is the last of those members.
std::string DataText(const QZBase& object, uint32_t flags = 0) {
  rapidjson::StringBuffer buffer;
  QZJSONWriter writer(buffer);
  writer.StartObject();
  QZWriteJSONData(writer, object, kDataKeys, flags);
  writer.EndObject();
  return buffer.GetString();
}

// Reads text into a fresh container; the messages given on the way in messages.
bool ReadText(QZContainer& into, const std::string& text, std::vector<std::string>* messages = nullptr) {
  QZErrorTesting::RecordingHandler recorder;
  bool read = false;
  {
    // Installed for the parse and the read alone, so messages raised elsewhere do not end up in
    // the recorder.
    QZErrorTesting::ScopedHandler installed(recorder);
    rapidjson::Document document;
    // The && keeps a document that failed to parse away from the reader; false can therefore mean
    // either a parse error or refused data.
    read = QZJSONParseDocument(document, text) && QZReadJSONData(into, document, kDataKeys);
  }
  if (messages) {
    for (const auto& message : recorder.Messages()) messages->push_back(message.text);
  }
  return read;
}

// The value types of the tag's entries, in order.
std::vector<uint64_t> TypesOf(const QZBase& object, const char* name) {
  std::vector<uint64_t> types;
  // Gives one id per stored datum, which is how the tests tell a run from a vector: two ints under
  // one tag give two ids, a vector of two ints gives one.
  for (QZIterHandle<QZBaseData> entry(object.GetDataIter(QZGetTag(name))); entry; ++entry) {
    types.push_back(entry->GetDataType());
  }
  return types;
}

TEST(JSONGenericData, ReservedAndInternalListsAreSortedSoBisectionFindsEveryName) {
  EXPECT_TRUE(std::is_sorted(std::begin(kDataReserved), std::end(kDataReserved),
                             [](const char* a, const char* b) { return std::strcmp(a, b) < 0; }));
  // A sample from across the sort order: in strcmp order capitals come before the underscore, and
  // that before lower case. The empty name counts as internal too.
  for (const char* name : {"CDXAtomNumHydrogens", "CIFBlockTagData", "Gaussian Grid",
                           "MiniMolTagDataTag", "PDBTagData", "PLP Annotation", "QZStyleList2",
                           "QZUnknownQZBData", "QZ_unit_cell", "ReceptorData", "SDTagData",
                           "__rotorTag__", "snark", "", "QZGroup"}) {
    EXPECT_TRUE(QZIsInternalDataTag(name)) << name;
  }
  // The lookup is case-sensitive: "SDTagData" is internal, this spelling is not.
  EXPECT_FALSE(QZIsInternalDataTag("sdtagdata"));
  EXPECT_FALSE(QZIsInternalDataTag("title"));
}

// The model keeps data under some record names of the binary format ("QZBondStereo",
// "QZConfTitle") that the JSON documents carry in members of their own; the chiral flag and the
// comment have no member, so they stay data.
TEST(JSONGenericData, WellKnownRecordNamesAreInternalButTheChiralFlagAndCommentAreData) {
  int named = 0;
  for (int code = 0; code < 256; ++code) {
    const char* name = QZBWellKnownTag(static_cast<uint8_t>(code));
    // Codes without a record name give null and are not counted.
    if (!name) continue;
    ++named;
    // The only two record names that must not be internal; were they treated as such, these data
    // would be missing from the JSON text.
    const bool carriedAsData =
        std::strcmp(name, "MDLParity") == 0 || std::strcmp(name, "QZMolComment") == 0;
    EXPECT_EQ(QZIsInternalDataTag(name), !carriedAsData) << name;
  }
  // Pins the size of the name table, so a name added there fails here until someone decides
  // whether it is internal or data.
  EXPECT_EQ(named, 48);
  for (const char* name : {"QZBondStereo", "QZConfTitle", "QZMolTitle", "QZBasePOD"}) {
    EXPECT_TRUE(QZIsInternalDataTag(name)) << name;
  }
  // Whole names, case-sensitively: neighbours of a record name are ordinary data.
  for (const char* name : {"QZBondStereo2", "qzbondstereo", "QZBond", "QZMolResidueV3", "stereo"}) {
    EXPECT_FALSE(QZIsInternalDataTag(name)) << name;
  }
}

TEST(JSONGenericData, ReservedKeysIgnoreLeadingUnderscoresButNotAKeyOfUnderscoresOnly) {
  EXPECT_TRUE(QZIsReservedJSONKey(kDataKeys, "type"));
  // Leading underscores are ignored for the comparison: "__version" is looked up as "version".
  // This lets a stored "_version" be escaped as well, so that it stays distinct from an escaped
  // "version".
  EXPECT_TRUE(QZIsReservedJSONKey(kDataKeys, "__version"));
  // Without its underscores nothing is left of this key to match a reserved name.
  EXPECT_FALSE(QZIsReservedJSONKey(kDataKeys, "__"));
  EXPECT_FALSE(QZIsReservedJSONKey(kDataKeys, "x"));
  // A list of length 0 may have a null pointer; it reserves nothing.
  EXPECT_FALSE(QZIsReservedJSONKey({nullptr, 0}, "type"));
}

// One row: a text with a single number under n, and the type, value and warning that reading it
// must give.
struct HintCase {
  const char* text;
  uint64_t type;         // of the single datum read under n
  double value;
  const char* message;   // a fragment of the one warning expected, or "" for none
};

class JSONNumberHints : public testing::TestWithParam<HintCase> {};

TEST_P(JSONNumberHints, ReadNumbersAsTheHintSays) {
  const HintCase& row = GetParam();
  QZContainer data;
  std::vector<std::string> messages;
  ASSERT_TRUE(ReadText(data, row.text, &messages));
  // Comparing whole lists checks the count as well as the type: exactly one datum must be stored
  // under n.
  ASSERT_EQ(TypesOf(data, "n"), std::vector<uint64_t>{row.type});
  const uint32_t tag = QZGetTag("n");
  // The datum is fetched as the type it was stored under, then widened to double so that one
  // comparison serves all rows. The ints and the 0.5 used here survive that exactly.
  const double value = row.type == QZDataTypeId<int>     ? data.GetTypedData<int>(tag)
                       : row.type == QZDataTypeId<float> ? data.GetTypedData<float>(tag)
                                                         : data.GetTypedData<double>(tag);
  EXPECT_DOUBLE_EQ(value, row.value);
  if (*row.message) {
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(row.message), std::string::npos) << messages[0];
  } else {
    EXPECT_TRUE(messages.empty());
  }
}

// Without a hint a number reads as double, even a whole one such as 5. Hint "i" makes it an int
// and cuts the fraction towards zero, so 2.7 gives 2 and -2.7 gives -2. 3000000000 is above the
// int maximum of 2147483647, so it stays a double and a warning is given. Hint "m" says nothing
// about the number type, so 0.5 remains a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, JSONNumberHints,
    testing::Values(
        HintCase{R"({"n":5,"qzhint":{"n":"i"}})", QZDataTypeId<int>, 5, ""},
        HintCase{R"({"n":5})", QZDataTypeId<double>, 5.0, ""},
        HintCase{R"({"n":2.7,"qzhint":{"n":"i"}})", QZDataTypeId<int>, 2, ""},
        HintCase{R"({"n":-2.7,"qzhint":{"n":"i"}})", QZDataTypeId<int>, -2, ""},
        HintCase{R"({"n":3000000000,"qzhint":{"n":"i"}})", QZDataTypeId<double>, 3e9,
                 "Numeric value out of range for integer, key: n"},
        HintCase{R"({"n":0.5,"qzhint":{"n":"f"}})", QZDataTypeId<float>, 0.5, ""},
        HintCase{R"({"n":0.5,"qzhint":{"n":"m"}})", QZDataTypeId<double>, 0.5, ""}));

TEST(JSONGenericData, OneIntIsWrittenWithTheIntegerHint) {
  QZContainer data;
  data.SetIntDataByName("n", 5);
  // The hint is what brings the 5 back as an int; a bare 5 would read as a double.
  EXPECT_EQ(DataText(data), R"({"n":5,"qzhint":{"n":"i"}})");
}

TEST(JSONGenericData, RunsOfOneTagAreSeparateDataAndVectorsOneDatum) {
  QZContainer run;
  const uint32_t n = QZGetTag("n");
  run.AddTypedData(n, 1);
  run.AddTypedData(n, 2);
  const std::string runText = DataText(run);
  // In "mi" the m marks the array as several data of one tag and the i marks its numbers as ints.
  // The array itself looks just like that of a vector.
  EXPECT_EQ(runText, R"({"n":[1,2],"qzhint":{"n":"mi"}})");
  QZContainer runRead;
  ASSERT_TRUE(ReadText(runRead, runText));
  EXPECT_EQ(TypesOf(runRead, "n"), (std::vector<uint64_t>{QZDataTypeId<int>, QZDataTypeId<int>}));

  QZContainer vector;
  vector.SetTypedData(n, std::vector<int>{1, 2});
  const std::string vectorText = DataText(vector);
  // Same array as for the run, but without the m, so it reads back as one vector datum.
  EXPECT_EQ(vectorText, R"({"n":[1,2],"qzhint":{"n":"i"}})");
  QZContainer vectorRead;
  ASSERT_TRUE(ReadText(vectorRead, vectorText));
  EXPECT_EQ(TypesOf(vectorRead, "n"), std::vector<uint64_t>{QZDataTypeId<std::vector<int>>});
  EXPECT_EQ(vectorRead.GetTypedData<std::vector<int>>(n), (std::vector<int>{1, 2}));
}

TEST(JSONGenericData, RunsKeepTheirStoredOrderAcrossOtherTags) {
  QZContainer data;
  const uint32_t first = QZGetTag("run-order-first");
  const uint32_t second = QZGetTag("run-order-second");
  // The two tags are filled alternately, so the entries of each run are not neighbours in the
  // order of adding. The writer must gather them by tag and still keep c, a, b, neither sorted nor
  // reversed.
  for (const char* text : {"c", "a", "b"}) {
    data.AddTypedData(second, std::string(text));
    data.AddTypedData(first, std::string(text));
  }
  EXPECT_EQ(DataText(data),
            R"({"run-order-first":["c","a","b"],"run-order-second":["c","a","b"],)"
            R"("qzhint":{"run-order-first":"m","run-order-second":"m"}})");
}

TEST(JSONGenericData, IntArrayOutsideTheIntegerRangeReadsAsDoubles) {
  QZContainer data;
  std::vector<std::string> messages;
  ASSERT_TRUE(ReadText(data, R"({"n":[1,3000000000],"qzhint":{"n":"i"}})", &messages));
  // One element out of range turns the whole array into doubles, the 1 included, and gives a
  // single warning rather than one per element.
  EXPECT_EQ(TypesOf(data, "n"), std::vector<uint64_t>{QZDataTypeId<std::vector<double>>});
  EXPECT_EQ(messages.size(), 1u);
}

TEST(JSONGenericData, ReservedNamesGainOneUnderscoreAndLoseItOnReading) {
  QZContainer data;
  // "type" is reserved and becomes "_type". "_version" matches "version" once its underscore is
  // ignored and becomes "__version". "_x" matches nothing and stays as it is.
  data.SetStringDataByName("type", "t");
  data.SetStringDataByName("_version", "v");
  data.SetStringDataByName("_x", "x");
  const std::string text = DataText(data);
  EXPECT_NE(text.find(R"("_type":"t")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("__version":"v")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("_x":"x")"), std::string::npos) << text;
  QZContainer read;
  ASSERT_TRUE(ReadText(read, text));
  EXPECT_EQ(read.GetStringData("type"), "t");
  EXPECT_EQ(read.GetStringData("_version"), "v");
  EXPECT_EQ(read.GetStringData("_x"), "x");
  // Reading takes off one underscore, not all of them: "__version" must come back as "_version"
  // and leave no "version" behind.
  EXPECT_FALSE(read.HasDataByName("version"));
}

TEST(JSONGenericData, ObjectsWithoutAHandlerAreKeptAsRawTextAndWrittenBackVerbatim) {
  const std::string text = R"({"o":{"type":"no-such-handler","v":[1,{"w":null}]}})";
  QZContainer data;
  std::vector<std::string> messages;
  ASSERT_TRUE(ReadText(data, text, &messages));
  // The object names a type for which no handler exists, so its text is kept as a JSONString
  // instead of the read failing.
  EXPECT_EQ(TypesOf(data, "o"), std::vector<uint64_t>{QZDataTypeId<JSONString>});
  // Raw text goes out as the object it is, neither quoted as a string nor given a hint.
  EXPECT_EQ(DataText(data), text);
  EXPECT_EQ(QZFindJSONHandler("no-such-handler"), nullptr);
  EXPECT_NE(QZGetTagName(QZGetTag("no-such-handler"))[0], '\0');
}

TEST(JSONGenericData, ValuesWithoutAJSONFormAreLeftOutAndTheOutputStaysJSON) {
  QZContainer data;
  const int values[] = {1, 2};
  // A plain int array stored this way has no JSON form, unlike a std::vector<int>. The 3 added
  // next shares its tag, so the writer has to drop one entry of a run and keep the other.
  data.Store().SetIntArrayData(QZGetTag("a"), values, 2);
  data.AddTypedData(QZGetTag("a"), 3);
  data.SetIntDataByName("b", 4);
  QZErrorTesting::RecordingHandler recorder;
  std::string text;
  {
    QZErrorTesting::ScopedHandler installed(recorder);
    text = DataText(data);
  }
  // With the array dropped, a single datum is left under a, so it is written as a bare 3 with hint
  // "i" and not as a run with "mi".
  EXPECT_EQ(text, R"({"a":3,"b":4,"qzhint":{"a":"i","b":"i"}})");
  EXPECT_EQ(recorder.Messages().size(), 1u);
}

TEST(JSONGenericData, AngleBracketsAreEscapedOnlyUnderTheFlagAndNotUndoneOnReading) {
  QZContainer data;
  data.SetStringDataByName("<k>", "a<b");
  EXPECT_EQ(DataText(data), R"({"<k>":"a<b"})");
  const std::string escaped = DataText(data, QZJSONEscapeAngleBracketsFlag);
  // Under the flag the key is escaped as well as the value.
  EXPECT_EQ(escaped, R"({"&lt;k&gt;":"a&lt;b"})");
  QZContainer read;
  ASSERT_TRUE(ReadText(read, escaped));
  // Reading leaves the escapes alone, so text written with the flag comes back under a different
  // tag name and with a different value.
  EXPECT_EQ(read.GetStringData("&lt;k&gt;"), "a&lt;b");
}

TEST(JSONGenericData, NullsAndEmptyArraysAreSkippedAndMixedArraysFail) {
  QZContainer data;
  std::vector<std::string> messages;
  // A null and an empty array carry no value to store. Each costs one message, and the read still
  // succeeds.
  ASSERT_TRUE(ReadText(data, R"({"z":null,"e":[]})", &messages));
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_FALSE(data.HasDataByName("z"));
  EXPECT_FALSE(data.HasDataByName("e"));
  QZContainer mixed;
  // Numbers and strings in one array have no common type, and this fails the read instead of
  // skipping the member.
  EXPECT_FALSE(ReadText(mixed, R"({"m":[1,"x"]})"));
  QZContainer badHint;
  // A hint must be a string, and below, the hint member itself must be an object. Either mistake
  // fails the read even though n is readable.
  EXPECT_FALSE(ReadText(badHint, R"({"n":1,"qzhint":{"n":3}})"));
  QZContainer badHints;
  EXPECT_FALSE(ReadText(badHints, R"({"n":1,"qzhint":[]})"));
}

TEST(JSONContainers, AContainerIsAnObjectWithTypeVersionDataAndHints) {
  QZContainer outer;
  QZContainer inner;
  inner.SetIntDataByName("a", 3);
  outer.SetTypedData(QZGetTag("c"), inner);
  // The hint for a stands inside the inner object, because each container carries the hints of its
  // own data. The outer one needs none for c, as the type member already says what it is.
  EXPECT_EQ(DataText(outer),
            R"({"c":{"type":"container","version":"0.91","a":3,"qzhint":{"a":"i"}}})");
}

TEST(JSONContainers, ContainersNestAndReadBack) {
  QZContainer innermost;
  // A reserved name inside a nested container: written as it is, it would clash with the
  // container's own type member, so it must appear as "_type".
  innermost.SetStringDataByName("type", "deep");
  QZContainer inner;
  inner.SetTypedData(QZGetTag("c"), innermost);
  QZContainer outer;
  outer.SetTypedData(QZGetTag("c"), inner);
  const std::string text = DataText(outer);
  EXPECT_NE(text.find(R"("_type":"deep")"), std::string::npos) << text;
  QZContainer read;
  ASSERT_TRUE(ReadText(read, text));
  const uint32_t c = QZGetTag("c");
  EXPECT_EQ(read.GetTypedData<QZContainer>(c).GetTypedData<QZContainer>(c).GetStringData("type"),
            "deep");
  // Writing what was read gives the same text, so no level lost or changed anything.
  EXPECT_EQ(DataText(read), text);
}

TEST(JSONContainers, AContainerObjectWithoutVersionIsKeptAsText) {
  QZContainer read;
  ASSERT_TRUE(ReadText(read, R"({"c":{"type":"container"}})"));
  // The type alone is not enough for the handler. Without a version the object is stored as raw
  // text, and the read as a whole still succeeds.
  EXPECT_EQ(TypesOf(read, "c"), std::vector<uint64_t>{QZDataTypeId<JSONString>});
}

TEST(JSONContainers, TwoContainersOfOneTagAreARunAndAVectorIsOneDatum) {
  const uint32_t c = QZGetTag("c");
  QZContainer item;
  item.SetBoolDataByName("b", true);
  QZContainer run;
  run.AddTypedData(c, item);
  run.AddTypedData(c, item);
  const std::string runText = DataText(run);
  // As with numbers, the m tells a run from a vector. There is no type letter, since each object
  // names its own type.
  EXPECT_NE(runText.find(R"("qzhint":{"c":"m"})"), std::string::npos) << runText;
  QZContainer runRead;
  ASSERT_TRUE(ReadText(runRead, runText));
  EXPECT_EQ(TypesOf(runRead, "c"),
            (std::vector<uint64_t>{QZDataTypeId<QZContainer>, QZDataTypeId<QZContainer>}));

  QZContainer vector;
  vector.SetTypedData(c, std::vector<QZContainer>{item, item});
  const std::string vectorText = DataText(vector);
  // A vector of containers needs no hint at all: an array of container objects without the m reads
  // as one datum.
  EXPECT_EQ(vectorText.find("qzhint"), std::string::npos) << vectorText;
  QZContainer vectorRead;
  ASSERT_TRUE(ReadText(vectorRead, vectorText));
  EXPECT_EQ(TypesOf(vectorRead, "c"), std::vector<uint64_t>{QZDataTypeId<std::vector<QZContainer>>});
}

TEST(JSONHandlerRegistry, TheContainerHandlerIsFoundByNameAndByBothTypes) {
  QZJSONHandlerBase* handler = QZFindJSONHandler("container");
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(QZFindJSONHandlerForType(QZDataTypeId<QZContainer>), handler);
  // The single container and the vector of containers share one handler object.
  EXPECT_EQ(QZFindJSONHandlerForVectorType(QZDataTypeId<std::vector<QZContainer>>), handler);
  EXPECT_EQ(handler->GetWriteFlags(), 0u);
}

// A handler that only answers to its name.
class NameOnlyHandler : public QZContainerJSONHandler {
 public:
  explicit NameOnlyHandler(std::string name) : name_(std::move(name)) {}
  std::string GetKeyName() const override { return name_; }
  // A type id of 0 stands for no type: a handler giving it can be found by name only.
  uint64_t GetTypeID() const override { return 0; }
  uint64_t GetVectorTypeID() const override { return 0; }

 private:
  std::string name_;
};

TEST(JSONHandlerRegistry, ALaterHandlerOfOneNameWinsAndTheEarlierStaysReachableByType) {
  // A registry of the test's own, so the one behind QZFindJSONHandler is not changed for other
  // tests.
  QZJSONHandlerRegistry registry;
  QZJSONHandlerBase* first = QZContainerJSONHandler::Create();
  registry.Add(first);
  QZJSONHandlerBase* second = new NameOnlyHandler("container");
  registry.Add(second);
  EXPECT_EQ(registry.FindByName("container"), second);
  // The second handler took over the name but gives no type, so the type still leads to the first.
  EXPECT_EQ(registry.FindByType(QZDataTypeId<QZContainer>), first);
  QZJSONHandlerBase* nameOnly = new NameOnlyHandler("only-by-name");
  registry.Add(nameOnly);
  EXPECT_EQ(registry.FindByName("only-by-name"), nameOnly);
  // Two handlers with type id 0 have been added by now, yet 0 must not become a key that finds one
  // of them.
  EXPECT_EQ(registry.FindByType(0), nullptr);
}

}  // namespace

namespace {

// Containers nested depth times in one member, innermost holding one int.
std::string NestedContainers(int depth) {
  // Depth 1 gives {"c":{"type":"container","version":"0.91","c":1}}: the outermost object comes on
  // top of the containers, so depth containers make depth + 1 nested objects.
  std::string text = R"({"c":)";
  for (int i = 0; i < depth; ++i) text += R"({"type":"container","version":"0.91","c":)";
  text += "1";
  for (int i = 0; i < depth; ++i) text += "}";
  return text + "}";
}

TEST(JSONGenericData, NestingIsReadUpToItsLimitAndRefusedBeyond) {
  QZContainer shallow;
  // With the limit at 128 this is 126 containers, or 127 nested objects counting the outermost.
  ASSERT_TRUE(ReadText(shallow, NestedContainers(QZJSONMaxNesting - 2)));
  EXPECT_EQ(TypesOf(shallow, "c"), std::vector<uint64_t>{QZDataTypeId<QZContainer>});
  QZContainer deep;
  std::vector<std::string> messages;
  EXPECT_FALSE(ReadText(deep, NestedContainers(100000), &messages));
  // The exact list shows that refusal gives one message and not one for each level being left, and
  // that the parser accepted the text, so the refusal comes from the reader.
  EXPECT_EQ(messages, std::vector<std::string>{"JSON: nesting deeper than 128 levels refused"});
}

}  // namespace

}  // namespace qzjsondata_test
