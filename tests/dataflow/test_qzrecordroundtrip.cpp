// Records of all fifteen built-in types, with metadata, nulls and child records, through the
// binary form and the JSON document and back; and Python's json module, which refuses NaN and the
// infinities here, reads every document written for random records.
#include <climits>   // for LLONG_MIN
#include <cmath>     // for std::ldexp
#include <cstdint>   // for uint32_t
#include <limits>    // for std::numeric_limits
#include <memory>    // for std::make_shared
#include <optional>  // for std::optional
#include <random>    // for std::mt19937
#include <string>    // for std::string, std::to_string
#include <vector>    // for std::vector

#include <gtest/gtest.h>

#include "dataflow/qzmetakeys.h"  // for QZMetaKey
#include "dataflow/qzrecord.h"
#include "tests/foundation/qzpythonoracle.h"  // for RunPython, PythonAvailable

namespace qzrecordroundtrip_test {

using namespace QZDataFlow;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One flag, one text entry and one integer entry, so that a field carries each of these kinds of
// metadata. Callers vary the flag and the description.
QZFieldMeta Meta(uint32_t flag, const std::string& description) {
  QZFieldMeta meta;
  meta.AddFlag(flag).SetString(0x02000001, description).SetInt(0x06020001, 3);
  return meta;
}

// The text gets id 1 and the weight id 2. -0.125 has an exact binary form and a short decimal one,
// so its text is the same after a round trip.
QZRecord Leaf(const std::string& text) {
  QZRecord leaf;
  leaf.SetValue(QZField<std::string>("text", Meta(0x04000002, "leaf")), text);
  leaf.SetValue(QZField<double>("weight"), -0.125);
  return leaf;
}

// One field of every built-in type, one null and one declared without a value; children on two
// fields, one child with children of its own.
QZRecord FullRecord() {
  // The order of the calls decides the field ids. The data keeps to values and metadata that JSON
  // can hold: a NaN, an infinite plain double or a metadata key without a name would be lost
  // there, and the comparison of the binary forms would fail.
  QZRecord record;
  record.GetMeta().SetString(QZMetaKey::SourceId, "full source");
  record.SetValue(QZField<long long>("int", Meta(QZMetaKey::FlagsID, "an id")), LLONG_MIN);
  // The length has to be given because the literal contains a NUL. Up to and including "nul "
  // there are 26 characters, the NUL is the 27th and " end" brings the count to 31; without the
  // length the string would end after 26.
  record.SetValue(QZField<std::string>("string", Meta(0x08030005, "length")),
                  std::string("quote \" slash \\ tab \t nul \0 end", 31));
  record.SetValue(QZField<double>("float"), 6.02214076e23);
  // Seven bytes are one full group of four and a rest of three, so both cases of the base85 text
  // occur.
  record.SetValue(QZField<QZBytes>("blob"), QZBytes{0, 1, 2, 250, 251, 252, 253});
  record.SetValue(QZField<bool>("bool", QZFieldMeta(), false, true), true);
  // 1LL << 40 does not fit 32 bits.
  record.SetValue(QZVectorField<long long>("ints"),
                  QZOptionalVector<long long>{1, std::nullopt, -300, 1LL << 40});
  // An empty string and an absent element stand next to each other, since they have to stay
  // different in both forms.
  record.SetValue(QZVectorField<std::string>("strings"),
                  QZOptionalVector<std::string>{"", std::nullopt, "\xC3\xA9t\xC3\xA9"});
  record.SetValue(QZVectorField<double>("floats"),
                  QZOptionalVector<double>{0.1, std::nullopt, -1e-300});
  // Here too an empty blob and an absent one must not be mixed up.
  record.SetValue(QZVectorField<QZBytes>("blobs"),
                  QZOptionalVector<QZBytes>{QZBytes{}, std::nullopt, QZBytes{9, 8, 7, 6, 5}});
  record.SetValue(QZVectorField<bool>("bools"), QZOptionalVector<bool>{true, false, std::nullopt});
  QZRecord nested = Leaf("nested");
  nested.SetValue(QZField<QZRecord>("deeper"), Leaf("deepest"));
  record.SetValue(QZField<QZRecord>("record", Meta(0x05010001, "primary")), nested);
  // The last element is a record without fields, which is a value and not an absent element.
  record.SetValue(QZVectorField<QZRecord>("records"),
                  QZOptionalVector<QZRecord>{Leaf("first"), std::nullopt, QZRecord()});
  // An infinite end is allowed in a range, because its JSON form has a separate marker for it.
  record.SetValue(QZField<QZRange>("range"), QZRange({-kInfinity, 4.5, 1}));
  record.SetValue(QZField<QZJSONObject>("json"), QZJSONObject("{\"a\":[1,2,{\"b\":null}]}"));
  record.SetValue(QZField<QZLinkObject>("link"), QZLinkObject("{\"href\":\"https://x/y\"}"));
  // Declares the field and gives it no value. With the null field read below, the record comes to
  // 15 + 2 = 17 fields.
  record.AddField(QZField<double>("declared"));
  // Only a document or a binary form gives a field an explicit null.
  record.FromJSON(
      "{\"version\":[1,0],\"fields\":[{\"name\":\"missing\",\"type\":\"Int\",\"idx\":1,"
      "\"nullable\":true,\"value\":null}]}");
  // The parent is itself given a child, so the tests reach a second level of children. Id 1 is the
  // "text" field that Leaf sets first.
  auto parent = std::make_shared<QZRecord>(Leaf("child with children"));
  parent->AddChild(1, "grandchild", std::make_shared<QZRecord>(Leaf("grandchild")));
  // Children are attached by id, so the field has to be in the record by now. For an unknown field
  // FieldIdOrNext gives the next free id instead.
  record.AddChild(record.FieldIdOrNext(QZField<long long>("int")), "a", parent);
  record.AddChild(record.FieldIdOrNext(QZField<long long>("int")), "b",
                  std::make_shared<QZRecord>(Leaf("b")));
  record.AddChild(record.FieldIdOrNext(QZField<QZRange>("range")), "only",
                  std::make_shared<QZRecord>(Leaf("only")));
  return record;
}

// The elements of a vector as one text, absent ones as "null".
template <class E, class Show>
std::string Describe(const QZOptionalVector<E>& values, Show show) {
  // Each element is followed by a comma, the last one too, so 1 and an absent element give
  // "[1,null,]". The parentheses are needed because + binds tighter than the conditional. Show has
  // to return a std::string, not a plain C string, for the comma to be appended.
  std::string text = "[";
  for (const std::optional<E>& value : values) text += (value ? show(*value) : "null") + ",";
  return text + "]";
}

std::string BytesText(const QZBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
std::string RecordText(const QZRecord& record) { return record.ToJSON(); }
// std::to_string prints six decimals, which turns a tiny number into zero. The scaled copy brings
// it into view: -1e-300 gives about -1 there. For a large number such as 6.02214076e23 the scaled
// copy overflows to infinity, and the second part shows the digits.
std::string NumberText(double value) {
  return std::to_string(value * 1e300) + std::to_string(value);
}

// The typed values of every field of FullRecord, as one comparable text per field, with the
// status of the null and the declared field and the children of the two fields that have them.
std::vector<std::string> TypedValues(const QZRecord& record) {
  std::vector<std::string> values;
  const auto add = [&values](bool read, const std::string& text) {
    values.push_back(read ? text : "unreadable");
  };
  long long integer = 0;
  add(record.GetValue(integer, QZField<long long>("int")), std::to_string(integer));
  std::string text;
  add(record.GetValue(text, QZField<std::string>("string")), text);
  double real = 0;
  add(record.GetValue(real, QZField<double>("float")), NumberText(real));
  QZBytes blob;
  add(record.GetValue(blob, QZField<QZBytes>("blob")), BytesText(blob));
  bool flag = false;
  add(record.GetValue(flag, QZField<bool>("bool")), flag ? "true" : "false");
  QZOptionalVector<long long> ints;
  add(record.GetValue(ints, QZVectorField<long long>("ints")),
      Describe(ints, [](long long value) { return std::to_string(value); }));
  QZOptionalVector<std::string> strings;
  add(record.GetValue(strings, QZVectorField<std::string>("strings")),
      Describe(strings, [](const std::string& value) { return value; }));
  QZOptionalVector<double> floats;
  add(record.GetValue(floats, QZVectorField<double>("floats")), Describe(floats, NumberText));
  QZOptionalVector<QZBytes> blobs;
  add(record.GetValue(blobs, QZVectorField<QZBytes>("blobs")), Describe(blobs, BytesText));
  QZOptionalVector<bool> bools;
  add(record.GetValue(bools, QZVectorField<bool>("bools")),
      Describe(bools, [](bool value) { return std::string(value ? "true" : "false"); }));
  QZRecord nested;
  add(record.GetValue(nested, QZField<QZRecord>("record")), nested.ToJSON());
  QZOptionalVector<QZRecord> records;
  add(record.GetValue(records, QZVectorField<QZRecord>("records")), Describe(records, RecordText));
  QZRange range;
  add(record.GetValue(range, QZField<QZRange>("range")),
      NumberText(range.low) + NumberText(range.high) + std::to_string(range.inclusivity));
  QZJSONObject json;
  add(record.GetValue(json, QZField<QZJSONObject>("json")), json.text);
  QZLinkObject link;
  add(record.GetValue(link, QZField<QZLinkObject>("link")), link.text);
  for (const char* name : {"missing", "declared"}) {
    // The field is looked up by name with no type set, and its status goes into the text as a
    // number. That keeps a null and a missing value apart.
    QZFieldBase field;
    field.name = name;
    add(true, std::to_string(static_cast<int>(record.CheckField(field))));
  }
  for (const char* name : {"int", "range"}) {
    std::string children;
    // The children come in a map ordered by key, so the joined text does not depend on the order
    // in which they were added. The field type plays no part in the lookup: "range" is asked for
    // as an integer field here.
    for (const auto& [key, child] : record.GetChildren(QZField<long long>(name))) {
      children += key + child.ToJSON();
    }
    add(true, children);
  }
  return values;
}

// The stored descriptors as one comparable text per field.
std::vector<std::string> Descriptors(const QZRecord& record) {
  std::vector<std::string> descriptors;
  for (const QZFieldBase& field : record.GetFields()) {
    // Holds the name, the full type name, whether it is nullable, and the id. The id is included
    // so that a form that renumbers fields shows up as a difference.
    std::string text = field.name + "|" + field.GetFullTypeName() + "|" +
                       std::to_string(field.nullable) + "|" +
                       std::to_string(record.FieldIdOrNext(field));
    // Flags are not among the entries that GetEntries(0) returns, so they need a loop of their
    // own. The entries are compared by their stored bytes, without regard to the type of each key.
    for (const uint32_t flag : field.meta.GetFlags()) text += "|" + std::to_string(flag);
    for (const QZMetaEntry& entry : field.meta.GetEntries(0)) {
      text += "|" + std::to_string(entry.key) + "=" + BytesText(entry.value);
    }
    descriptors.push_back(text);
  }
  return descriptors;
}

// Text that is valid UTF-8: ASCII with its control characters, and two-, three- and four-byte
// characters.
std::string RandomText(std::mt19937& random) {
  std::string text;
  // Up to 11 characters and possibly none, so empty texts occur as values, as descriptions and as
  // child keys.
  const int length = static_cast<int>(random() % 12);
  for (int i = 0; i < length; ++i) {
    const int kind = static_cast<int>(random() % 4);
    if (kind == 0) {
      // Covers 0 to 127, so NUL, line breaks, quotes and backslashes occur, which the JSON writer
      // has to escape.
      text.push_back(static_cast<char>(random() % 128));
    } else if (kind == 1) {
      // Gives 0x80 to 0x7FF, the range of two-byte characters. The shift binds tighter than the
      // or: for 0xE9 the first byte is 0xC0 | 3 = 0xC3 and the second is 0x80 | 0x29 = 0xA9.
      const uint32_t c = 0x80 + random() % 0x780;
      text.push_back(static_cast<char>(0xC0 | c >> 6));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (kind == 2) {
      // Gives 0x800 to 0xFFFF, the range of three-byte characters, surrogates included until the
      // next line takes them out.
      uint32_t c = 0x800 + random() % 0xF800;
      // UTF-8 has no encoding for surrogates, and Python's strict decoding would reject the whole
      // line, so they are replaced by an ordinary character.
      if (c >= 0xD800 && c <= 0xDFFF) c = 0x4E2D;
      text.push_back(static_cast<char>(0xE0 | c >> 12));
      text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Gives 0x10000 to 0x10FFFF, the last code point of Unicode, so the first byte is at most
      // 0xF4.
      const uint32_t c = 0x10000 + random() % 0x100000;
      text.push_back(static_cast<char>(0xF0 | c >> 18));
      text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return text;
}

double RandomFinite(std::mt19937& random) {
  // One value in five or so is the smallest positive double, the hardest case for writing and
  // reading numbers without loss.
  if (random() % 5 == 0) return std::numeric_limits<double>::denorm_min();
  // Shifts a 32-bit number into the range from -2^31 to 2^31 - 1, which a double holds exactly,
  // and scales it by a power of two from -100 to 99. The result is exact and far from overflow.
  return std::ldexp(static_cast<double>(random()) - 2147483648.0,
                    static_cast<int>(random() % 200) - 100);
}

// Values also NaN or infinite, which the documents write as null.
double RandomDouble(std::mt19937& random) {
  // About a quarter are NaN, a quarter infinite and half finite, so the null case comes up often.
  switch (random() % 4) {
    case 0:
      return std::numeric_limits<double>::quiet_NaN();
    case 1:
      return random() % 2 ? kInfinity : -kInfinity;
    default:
      return RandomFinite(random);
  }
}

// Depth is 0 for the outermost record and grows by one for each nested record or child. From depth
// 2 on neither is made, which ends the recursion.
QZRecord RandomRecord(std::mt19937& random, int depth) {
  QZRecord record;
  if (random() % 3 == 0) record.GetMeta().SetString(QZMetaKey::SourceId, RandomText(random));
  // Between 0 and 7 fields, so records without fields occur as well.
  const int fields = static_cast<int>(random() % 8);
  for (int i = 0; i < fields; ++i) {
    // The index is a single digit at the end, so two names in one record always differ, whatever
    // the random text is. Equal names would replace a field instead of adding one.
    const std::string name = RandomText(random) + std::to_string(i);
    QZFieldMeta meta;
    if (random() % 2)
      meta.AddFlag(0x04000001 + random() % 17).SetString(0x03000001, RandomText(random));
    // The limit is finite, but its size varies widely, so the numbers in the metadata are tested
    // as hard as those in the values.
    if (random() % 4 == 0) meta.SetDouble(0x09000002, RandomFinite(random));
    // Used by the integer case alone; the draw is made for the other types too.
    const bool nullable = random() % 5 == 0;
    // Cases 13 and up hold records, and the modulus 13 leaves them out at depth 2, where the draw
    // gives 0 to 12.
    switch (random() % (depth < 2 ? 15 : 13)) {
      case 0:
        record.SetValue(QZField<long long>(name, meta, false, nullable),
                        static_cast<long long>(random()) << (random() % 33));
        break;
      case 1:
        record.SetValue(QZField<std::string>(name, meta), RandomText(random));
        break;
      case 2:
        record.SetValue(QZField<double>(name, meta), RandomDouble(random));
        break;
      case 3:
        // Lengths from 0 to 8 cover each possible rest after groups of four bytes.
        record.SetValue(QZField<QZBytes>(name, meta), QZBytes(random() % 9, 0xA5));
        break;
      case 4:
        record.SetValue(QZField<bool>(name, meta), random() % 2 == 0);
        break;
      case 5:
        record.SetValue(QZVectorField<long long>(name, meta),
                        QZOptionalVector<long long>{std::nullopt, LLONG_MIN});
        break;
      case 6:
        record.SetValue(QZVectorField<std::string>(name, meta),
                        QZOptionalVector<std::string>{RandomText(random), std::nullopt});
        break;
      case 7:
        record.SetValue(QZVectorField<double>(name, meta),
                        QZOptionalVector<double>{RandomDouble(random), RandomDouble(random)});
        break;
      case 8:
        record.SetValue(QZVectorField<QZBytes>(name, meta), QZOptionalVector<QZBytes>{QZBytes{1}});
        break;
      case 9:
        record.SetValue(QZVectorField<bool>(name, meta),
                        QZOptionalVector<bool>{std::nullopt, true});
        break;
      case 10:
        record.SetValue(QZField<QZRange>(name, meta),
                        QZRange({-kInfinity, RandomFinite(random), 2}));
        break;
      case 11:
        // Half of these have no text, which the document writes as null.
        record.SetValue(QZField<QZJSONObject>(name, meta),
                        random() % 2 ? QZJSONObject() : QZJSONObject("{\"k\":[true]}"));
        break;
      case 12:
        record.SetValue(QZField<QZLinkObject>(name, meta), QZLinkObject("{}"));
        break;
      case 13:
        record.SetValue(QZField<QZRecord>(name, meta), RandomRecord(random, depth + 1));
        break;
      default:
        record.SetValue(QZVectorField<QZRecord>(name, meta),
                        QZOptionalVector<QZRecord>{RandomRecord(random, depth + 1), std::nullopt});
    }
    if (depth < 2 && random() % 4 == 0) {
      // Runs after SetValue, so the name is already known and the id is that of the field just
      // added. A field built from the name alone is enough to find it.
      record.AddChild(record.FieldIdOrNext(QZFieldBase(name, QZFieldMeta(), false, false)),
                      RandomText(random),
                      std::make_shared<QZRecord>(RandomRecord(random, depth + 1)));
    }
  }
  return record;
}

// Prints, per document line, the number of its fields, or the error that json.loads raised.
constexpr const char* kJSONOracle = R"(
import json, sys
def refuse(constant):
    raise ValueError("non-JSON constant " + constant)
for line in sys.stdin.buffer:
    try:
        document = json.loads(line.decode("utf-8"), parse_constant=refuse)
        print(len(document["fields"]))
    except Exception as error:
        print("error: %r" % error)
)";

TEST(QZRecordRoundTrip, EveryBuiltinTypeThroughTheBinaryForm) {
  const QZRecord record = FullRecord();
  // Encoding the decoded record must give the same bytes again, which also catches a difference
  // that no getter shows.
  const QZBytes bytes = record.EncodeBinary();
  QZRecord decoded;
  ASSERT_TRUE(decoded.FromBytesChecked(bytes));
  EXPECT_EQ(decoded.EncodeBinary(), bytes);
  EXPECT_EQ(TypedValues(decoded), TypedValues(record));
  EXPECT_EQ(Descriptors(decoded), Descriptors(record));
  // The fifteen types, the declared field and the null one.
  EXPECT_EQ(decoded.GetFields().size(), 17u);
  EXPECT_EQ(decoded.GetMeta().GetString(QZMetaKey::SourceId, 0), "full source");
}

TEST(QZRecordRoundTrip, EveryBuiltinTypeThroughJSON) {
  const QZRecord record = FullRecord();
  const std::string text = record.ToJSON();
  QZRecord read;
  ASSERT_TRUE(read.FromJSON(text));
  // The text compares the documents; the checks after it compare the records behind them, so
  // something the writer leaves out on both sides would still be noticed.
  EXPECT_EQ(read.ToJSON(), text);
  EXPECT_EQ(TypedValues(read), TypedValues(record));
  // The JSON document carries everything the binary form does.
  EXPECT_EQ(Descriptors(read), Descriptors(record));
  EXPECT_EQ(read.GetMeta().GetString(QZMetaKey::SourceId, 0), "full source");
  // The strongest check of the test: the binary forms agree only if ids, metadata and children
  // came back from the text as they were.
  EXPECT_EQ(read.EncodeBinary(), record.EncodeBinary());
}

TEST(QZRecordRoundTrip, PythonReadsEveryDocument) {
  // Without the interpreter the test is reported as skipped, not as failed.
  if (!QZPythonOracle::PythonAvailable()) GTEST_SKIP() << "no /usr/bin/python3";
  // With a fixed seed the generator gives the same numbers on each run, so a failing record comes
  // up again.
  std::mt19937 random(2024);
  // The full and the empty record are put first, so both are tested whatever the random ones
  // contain.
  std::vector<QZRecord> records{FullRecord(), QZRecord()};
  for (int i = 0; i < 400; ++i) records.push_back(RandomRecord(random, 0));
  std::string input;
  // The oracle reads one document per line. This works because a line break inside a text is
  // escaped in JSON, so a raw one occurs just between documents.
  for (const QZRecord& record : records) input += record.ToJSON() + "\n";
  std::vector<std::string> lines;
  // One Python process handles the whole input. Its parse_constant hook turns NaN and the
  // infinities, which json.loads takes by default, into errors.
  ASSERT_TRUE(QZPythonOracle::RunPython(kJSONOracle, input, lines));
  // Must hold before the loop, which uses the same index for lines and records.
  ASSERT_EQ(lines.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    // A parse error gives a line that starts with "error:" and so cannot equal a number of fields.
    EXPECT_EQ(lines[i], std::to_string(records[i].GetFields().size())) << records[i].ToJSON();
    // And each document reads back to the same document.
    QZRecord read;
    ASSERT_TRUE(read.FromJSON(records[i].ToJSON()));
    // Only the documents are compared here, not the records: a NaN or an infinity was written as
    // null, so the record read back differs from the first one while its text stays the same.
    EXPECT_EQ(read.ToJSON(), records[i].ToJSON());
  }
}

}  // namespace qzrecordroundtrip_test
