// Records: field ids, field status, record-exclusive flags, copies, child records and typed access
// with the value cache.
#include <limits>  // for std::numeric_limits
#include <map>     // for std::map
#include <memory>  // for std::make_shared
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "dataflow/qzmetakeys.h"  // for QZMetaKey
#include "dataflow/qzrecord.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Hex, Section, Concat

namespace qzrecord_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Concat;
using QZDataFlowTesting::Hex;
using QZDataFlowTesting::Section;

// Exercises records as stores of fields that are found by name and type, get ids counted up from 1
// and hold their values as bytes. The tests set values through field descriptors, then read them
// back typed, look at the raw bytes, or encode and decode the whole record. Live children hang on
// a field id through shared pointers, so a later change to a child shows in what its parents
// return. Decoded nested records are cached by field id. Hand-made bytes cover forms that must be
// skipped or refused.
constexpr uint32_t kDeprecated = 0x04000002;

// Returns the metadata by value, so a caller can chain further AddFlag calls on the result.
QZFieldMeta Flagged(uint32_t flag) {
  QZFieldMeta meta;
  meta.AddFlag(flag);
  return meta;
}

std::vector<std::string> FieldNames(const QZRecord& record) {
  std::vector<std::string> names;
  for (const QZFieldBase& field : record.GetFields()) names.push_back(field.name);
  return names;
}

// The single field gets id 1, which the tests rely on when they call AddChild with 1.
QZRecord WithInt(const std::string& name, long long value) {
  QZRecord record;
  record.SetValue(QZField<long long>(name), value);
  return record;
}

TEST(QZRecord, IdsCountUpAndReuseTheLargestPlusOne) {
  QZRecord record;
  const QZField<long long> a("a");
  const QZField<long long> b("b");
  // Asking for the id of an unknown field only tells the next free one and registers nothing.
  EXPECT_EQ(record.FieldIdOrNext(a), 1);
  record.SetValue(a, 10LL);
  record.SetValue(b, 20LL);
  EXPECT_EQ(record.FieldIdOrNext(a), 1);
  EXPECT_EQ(record.FieldIdOrNext(b), 2);
  // With b gone the largest id is 1, so c takes over id 2. A second delete finds nothing, and an
  // empty name matches no field.
  EXPECT_TRUE(record.DeleteField(b));
  EXPECT_FALSE(record.DeleteField(b));
  EXPECT_FALSE(record.DeleteField(QZField<long long>("")));
  record.SetValue(QZField<long long>("c"), 30LL);
  EXPECT_EQ(record.FieldIdOrNext(QZField<long long>("c")), 2);
  // Setting a field again keeps its id.
  record.SetValue(a, 11LL);
  EXPECT_EQ(FieldNames(record), (std::vector<std::string>{"a", "c"}));
}

TEST(QZRecord, FieldStatus) {
  QZRecord record;
  record.SetValue(QZVectorField<std::string>("list"), QZOptionalVector<std::string>{"x"});
  // The stored type name must end with the asked one.
  QZFieldBase asked;
  asked.name = "list";
  // Each of these is an ending of the stored type name, and the empty text is an ending of every
  // name, so it matches any type.
  for (const char* suffix : {"Vec", "gVec", "StringVec", ""}) {
    asked.typeName = suffix;
    EXPECT_EQ(record.CheckField(asked), QZFieldStatus::HasValue) << suffix;
  }
  // The name matches, but the stored vector type does not end with the plain string type's name.
  EXPECT_EQ(record.CheckField(QZField<std::string>("list")), QZFieldStatus::TypeDiffers);
  EXPECT_EQ(record.CheckField(QZField<std::string>("none")), QZFieldStatus::NoSuchField);
  // Declaring a field without setting it gives NoValue, which is distinct from a field the record
  // does not know.
  record.AddField(QZField<long long>("declared"));
  EXPECT_EQ(record.CheckField(QZField<long long>("declared")), QZFieldStatus::NoValue);
  // Metadata is compared only when asked, and one way.
  QZVectorField<std::string> flagged("list", Flagged(kDeprecated));
  EXPECT_EQ(record.CheckField(flagged), QZFieldStatus::HasValue);
  // The asked field carries a flag that the stored one lacks, and that counts as a difference only
  // under Compare.
  EXPECT_EQ(record.CheckField(flagged, QZMetaCheck::Compare), QZFieldStatus::MetaDiffers);
  // Setting through the flagged descriptor stores its flag as well. The plain descriptor still
  // matches afterwards, since extra metadata on the stored side is ignored. An empty vector counts
  // as a value.
  record.SetValue(flagged, QZOptionalVector<std::string>{});
  EXPECT_EQ(record.CheckField(QZVectorField<std::string>("list"), QZMetaCheck::Compare),
            QZFieldStatus::HasValue);
}

TEST(QZRecord, ReadOnlyDescriptorsStoreNothing) {
  QZRecord record;
  // The third argument makes the descriptor read-only and the fourth is the nullable flag. The
  // refused set must not even register the field, hence NoSuchField below and not NoValue.
  const QZField<long long> readOnly("x", QZFieldMeta(), true, false);
  EXPECT_FALSE(record.SetValue(readOnly, 5LL));
  EXPECT_EQ(record.CheckField(readOnly), QZFieldStatus::NoSuchField);
}

TEST(QZRecord, RecordExclusiveFlagsMoveToTheLastField) {
  QZRecord record;
  // Field a starts with both flags. It loses FlagsID once c registers with it, but keeps
  // kDeprecated, which several fields may hold at once.
  record.SetValue(QZField<long long>("a", Flagged(QZMetaKey::FlagsID).AddFlag(kDeprecated)), 1LL);
  record.SetValue(QZField<long long>("b", Flagged(kDeprecated)), 2LL);
  record.SetValue(QZField<long long>("c", Flagged(QZMetaKey::FlagsID)), 3LL);
  std::map<std::string, std::vector<uint32_t>> flags;
  for (const QZFieldBase& field : record.GetFields()) flags[field.name] = field.meta.GetFlags();
  EXPECT_EQ(flags["a"], std::vector<uint32_t>{kDeprecated});
  EXPECT_EQ(flags["b"], std::vector<uint32_t>{kDeprecated});
  EXPECT_EQ(flags["c"], std::vector<uint32_t>{QZMetaKey::FlagsID});
}

// Many fields that each take the flag: each registration visits only the field that held it.
TEST(QZRecord, ExclusiveFlagsOverManyFields) {
  QZRecord record;
  // Large enough to make a full scan costly: visiting all earlier fields at each registration
  // would take about 200 million visits (20000 * 19999 / 2).
  constexpr int kFields = 20000;
  for (int i = 0; i < kFields; ++i) {
    record.SetValue(QZField<long long>("f" + std::to_string(i), Flagged(QZMetaKey::FlagsID)),
                    static_cast<long long>(i));
  }
  const std::vector<QZFieldBase> fields = record.GetFields();
  ASSERT_EQ(fields.size(), static_cast<size_t>(kFields));
  int flagged = 0;
  // HasFlag adds 0 or 1, so the sum is the number of fields that still hold the flag.
  for (const QZFieldBase& field : fields) flagged += field.meta.HasFlag(QZMetaKey::FlagsID);
  EXPECT_EQ(flagged, 1);
  EXPECT_TRUE(fields.back().meta.HasFlag(QZMetaKey::FlagsID));
  // Ids start at 1, so the last of 20000 fields has id 20000.
  EXPECT_EQ(record.FieldIdOrNext(fields.back()), kFields);
}

TEST(QZRecord, CopiesDropTheSourceIdAssignmentsKeepIt) {
  QZRecord record = WithInt("x", 1);
  record.GetMeta().SetString(QZMetaKey::SourceId, "origin");
  const QZRecord copy(record);
  EXPECT_EQ(copy.GetMeta().GetString(QZMetaKey::SourceId, 0), "");
  EXPECT_EQ(copy.GetValueBytes(QZField<long long>("x")), QZBytes{1});
  // Declared first and assigned in a statement of its own, because "QZRecord assigned = record"
  // would run the copy constructor and drop the source id.
  QZRecord assigned;
  assigned = record;
  EXPECT_EQ(assigned.GetMeta().GetString(QZMetaKey::SourceId, 0), "origin");
  // Self-assignment must not clear the fields before it copies them.
  assigned = assigned;
  EXPECT_EQ(assigned.GetValueBytes(QZField<long long>("x")), QZBytes{1});
  // Records in a growing vector are moved and keep theirs.
  std::vector<QZRecord> records;
  // Pushing a named record copies it, so the elements start without a source id, and growing the
  // vector adds none.
  for (int i = 0; i < 20; ++i) records.push_back(record);
  records.reserve(1000);
  EXPECT_EQ(records.front().GetMeta().GetString(QZMetaKey::SourceId, 0), "");
  // The move constructor keeps the source id, unlike the copy constructor; assigned is not used
  // after this.
  QZRecord moved(std::move(assigned));
  EXPECT_EQ(moved.GetMeta().GetString(QZMetaKey::SourceId, 0), "origin");
}

TEST(QZRecord, CopiesShareLiveChildren) {
  QZRecord record = WithInt("x", 1);
  auto child = std::make_shared<QZRecord>(WithInt("inner", 7));
  record.AddChild(1, "k", child);
  QZRecord copy(record);
  // The change comes after the copy was made, so reading 8 through the copy shows that both
  // records point to the same child.
  child->SetValue(QZField<long long>("inner"), 8LL);
  const std::map<std::string, QZRecord> children = copy.GetChildren(QZField<long long>("x"));
  // Asserted, not just expected, because at("k") below would throw if the key were absent.
  ASSERT_EQ(children.count("k"), 1u);
  long long inner = 0;
  ASSERT_TRUE(children.at("k").GetValue(inner, QZField<long long>("inner")));
  EXPECT_EQ(inner, 8);
  // The key is carried in the encoded list only; decoded children do not show it, and the live
  // child is not changed by encoding.
  EXPECT_EQ(FieldNames(children.at("k")), std::vector<std::string>{"inner"});
  EXPECT_EQ(FieldNames(*child), std::vector<std::string>{"inner"});
}

TEST(QZRecord, ChildBytesFollowTheLiveChildren) {
  QZRecord record = WithInt("x", 1);
  const QZField<long long> x("x");
  // A child record without content adds no child bytes, so the field still counts as having no
  // children.
  record.AddChild(1, "empty", std::make_shared<QZRecord>());
  EXPECT_FALSE(record.HasChildren(x));
  EXPECT_TRUE(record.GetChildBytes(x).empty());
  record.AddChild(1, "full", std::make_shared<QZRecord>(WithInt("y", 2)));
  EXPECT_TRUE(record.HasChildren(x));
  EXPECT_FALSE(record.GetChildBytes(x).empty());
  // Deleting the field removes its child bytes but not the live children, which the next
  // encoding writes for no field.
  record.DeleteField(x);
  EXPECT_FALSE(record.HasChildren(x));
  QZRecord decoded;
  ASSERT_TRUE(decoded.DecodeBinary(record.EncodeBinary()));
  // The record is empty after the deletion, so x gets id 1 again, and the live children kept under
  // that id belong to it once more.
  record.SetValue(x, 3LL);
  EXPECT_FALSE(decoded.HasChildren(x));
  EXPECT_TRUE(record.HasChildren(x));
}

TEST(QZRecord, NullElementsOfAChildListAreSkipped) {
  // An encoded child carries its key as an ordinary string field named "__qz__key", which the
  // reader uses as the map key and takes out of the fields.
  const QZRecord keyed = [] {
    QZRecord child = WithInt("v", 4);
    child.SetValue(QZField<std::string>("__qz__key"), std::string("only"));
    return child;
  }();
  // A stored list of a null element and a keyed record, as a writer of the format may leave it.
  const QZBytes list = Concat({Hex("02 80"), keyed.EncodeBinary()});
  // The payload of a children section is the field id followed by the encoded list as one blob.
  QZCompactWriter children;
  children.WriteUInt32(1);
  children.WriteBlob(list);
  const QZBytes bytes =
      Section("record.v1", Concat({Section("version", Hex("03 31 2E 30")),
                                   Section("fields", Hex("01 78 01 03 49 6E 74 00")),
                                   Section("children", children.payload)}));
  QZRecord record;
  ASSERT_TRUE(record.DecodeBinary(bytes));
  // Declared outside the macro so that the result is still in scope for the checks below.
  std::map<std::string, QZRecord> decoded;
  ASSERT_NO_THROW(decoded = record.GetChildren(QZField<long long>("x")));
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_EQ(FieldNames(decoded.at("only")), std::vector<std::string>{"v"});
}

TEST(QZRecord, TypedValuesOfIncompatibleFields) {
  QZRecord record = WithInt("x", 5);
  double real = 1.5;
  // A read with the wrong type fails and leaves the caller's variable untouched.
  EXPECT_FALSE(record.GetValue(real, QZField<double>("x")));
  EXPECT_EQ(real, 1.5);
  // Setting under another type is allowed and replaces the stored type, after which the old type
  // no longer reads.
  EXPECT_TRUE(record.SetValue(QZField<double>("x"), 2.5));
  long long integer = 0;
  EXPECT_FALSE(record.GetValue(integer, QZField<long long>("x")));
  ASSERT_TRUE(record.GetValue(real, QZField<double>("x")));
  EXPECT_EQ(real, 2.5);
}

TEST(QZRecord, DeclaredFieldsWithoutBytes) {
  QZRecord record;
  record.AddField(QZField<std::string>("s"));
  record.AddField(QZField<QZBytes>("b"));
  record.AddField(QZField<long long>("i"));
  // Starts with old content to show that a successful read of no bytes clears the target. Strings
  // and byte blobs may be empty, while an integer without bytes is a failed read.
  std::string text = "old";
  EXPECT_TRUE(record.GetValue(text, QZField<std::string>("s")));
  EXPECT_EQ(text, "");
  QZBytes blob{1};
  EXPECT_TRUE(record.GetValue(blob, QZField<QZBytes>("b")));
  EXPECT_TRUE(blob.empty());
  long long integer = 3;
  EXPECT_FALSE(record.GetValue(integer, QZField<long long>("i")));
  EXPECT_FALSE(record.GetValue(integer, QZField<long long>("absent")));
}

TEST(QZRecord, BoolStoresTrueAsTheZeroByte) {
  QZRecord record;
  record.SetValue(QZField<bool>("flag"), true);
  // The stored form is the reverse of the usual one: zero stands for true.
  EXPECT_EQ(record.GetValueBytes(QZField<bool>("flag")), QZBytes{0x00});
  bool flag = false;
  ASSERT_TRUE(record.GetValue(flag, QZField<bool>("flag")));
  EXPECT_TRUE(flag);
  // Raw bytes can be set on a typed field. The byte 2 is not zero, so it reads as false, where a
  // nonzero-is-true reading would give true.
  record.SetValue(QZField<bool>("flag"), QZBytes{0x02});
  ASSERT_TRUE(record.GetValue(flag, QZField<bool>("flag")));
  EXPECT_FALSE(flag);
}

TEST(QZRecord, NestedRecordsAreDecodedOnceUntilSet) {
  QZRecord record;
  const QZField<QZRecord> nested("nested");
  QZRecord inner = WithInt("deep", 1);
  inner.GetMeta().SetString(QZMetaKey::SourceId, "inner source");
  record.SetValue(nested, inner);
  const QZRecord first = record.GetValue(nested);
  // The first read left the decoded record in the cache, and the second is served from it.
  const int32_t id = record.FieldIdOrNext(nested);
  const QZRecord second = record.GetValue(nested);
  EXPECT_EQ(first.EncodeBinary(), second.EncodeBinary());
  // The copy constructor drops the source id, so a cache that handed out copy-constructed records
  // would return an empty text here.
  EXPECT_EQ(second.GetMeta().GetString(QZMetaKey::SourceId, 0), "inner source");
  // Dropping succeeds once, which proves that the read had filled the cache, and then finds
  // nothing left.
  EXPECT_TRUE(record.DropCachedValue(id));
  EXPECT_FALSE(record.DropCachedValue(id));
  record.SetValue(nested, WithInt("deep", 2));
  long long deep = 0;
  ASSERT_TRUE(record.GetValue(nested).GetValue(deep, QZField<long long>("deep")));
  EXPECT_EQ(deep, 2);
}

TEST(QZRecord, DamagedNestedRecordsAreFailedReads) {
  QZRecord record;
  const QZField<QZRecord> nested("nested");
  // The first byte announces a name of 9 bytes, but only 3 follow.
  record.SetValue(nested, Hex("09 72 65 63"));
  // Filled beforehand to show that a failed read leaves the target record as it was.
  QZRecord out = WithInt("kept", 1);
  EXPECT_FALSE(record.GetValue(out, nested));
  EXPECT_EQ(FieldNames(out), std::vector<std::string>{"kept"});
  QZOptionalVector<QZRecord> list;
  // The list announces two elements: a null, then a record that ends after its first length byte.
  // One bad element fails the whole list.
  record.SetValue(QZVectorField<QZRecord>("list"), Hex("02 80 05"));
  EXPECT_FALSE(record.GetValue(list, QZVectorField<QZRecord>("list")));
}

TEST(QZRecord, ReadingIntoAVectorReplacesIt) {
  QZRecord record;
  const QZVectorField<long long> field("v");
  record.SetValue(field, QZOptionalVector<long long>{1, std::nullopt, 3});
  // Longer than the stored three values, so a reader that appended or overwrote in place would
  // leave some of the sevens behind.
  QZOptionalVector<long long> values{7, 7, 7, 7, 7};
  ASSERT_TRUE(record.GetValue(values, field));
  EXPECT_EQ(values, (QZOptionalVector<long long>{1, std::nullopt, 3}));
  record.SetValue(field, QZOptionalVector<long long>{});
  // An empty vector is stored as a count of 0 in one byte, so it differs from a field that has no
  // bytes.
  EXPECT_EQ(record.GetValueBytes(field), QZBytes{0x00});
  ASSERT_TRUE(record.GetValue(values, field));
  EXPECT_TRUE(values.empty());
}

TEST(QZRecord, EveryValueTypeThroughItsField) {
  QZRecord record;
  // Range texts keep six decimals, and 1.5 survives that exactly, so the vectors can be compared
  // for equality below.
  const QZRange range({1.5, std::numeric_limits<double>::infinity(), 2});
  record.SetValue(QZField<QZRange>("range"), range);
  record.SetValue(QZField<QZJSONObject>("json"), QZJSONObject("{\"a\":1}"));
  record.SetValue(QZField<QZLinkObject>("link"), QZLinkObject("{\"href\":\"x\"}"));
  record.SetValue(QZVectorField<QZRecord>("records"),
                  QZOptionalVector<QZRecord>{WithInt("a", 1), std::nullopt});
  QZRange readRange;
  ASSERT_TRUE(record.GetValue(readRange, QZField<QZRange>("range")));
  EXPECT_EQ(readRange.ToVector(), range.ToVector());
  QZLinkObject link;
  ASSERT_TRUE(record.GetValue(link, QZField<QZLinkObject>("link")));
  EXPECT_EQ(link.text, "{\"href\":\"x\"}");
  // A link is no JSON object field.
  QZJSONObject json;
  // The stored text is a valid JSON object, so it is the field's type that makes this read fail.
  EXPECT_FALSE(record.GetValue(json, QZField<QZJSONObject>("link")));
  ASSERT_TRUE(record.GetValue(json, QZField<QZJSONObject>("json")));
  EXPECT_EQ(json.text, "{\"a\":1}");
  QZOptionalVector<QZRecord> records;
  ASSERT_TRUE(record.GetValue(records, QZVectorField<QZRecord>("records")));
  // Asserted first, since indexing the two elements below is undefined on a shorter vector. The
  // null element keeps its place.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_TRUE(records[0].has_value());
  EXPECT_FALSE(records[1].has_value());
}

}  // namespace qzrecord_test
