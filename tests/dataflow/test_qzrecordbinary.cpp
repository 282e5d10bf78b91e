// The binary form "record.v1": its exact bytes, the sections a reader keeps unread, nulls, record
// lists, and damaged or cut-off forms read as failures that never throw or leave the buffer.
#include <random>  // for std::mt19937
#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "dataflow/qzmetakeys.h"  // for QZMetaKey
#include "dataflow/qzrecord.h"
#include "tests/dataflow/qzdataflowtesting.h"  // for Hex, HexOf, Section, Concat, Text

namespace qzrecordbinary_test {

using namespace QZDataFlow;

using QZDataFlowTesting::Concat;
using QZDataFlowTesting::Hex;
using QZDataFlowTesting::HexOf;
using QZDataFlowTesting::Section;
using QZDataFlowTesting::Text;

const QZBytes kVersion = Section("version", Hex("03 31 2E 30"));
// One field x of type "Int", id 1, not nullable.
const QZBytes kFieldX = Section("fields", Hex("01 78 01 03 49 6E 74 00"));

QZBytes RecordBytes(const std::vector<QZBytes>& sections) {
  return Section("record.v1", Concat(sections));
}

// A record with something in every section.
QZRecord RichRecord() {
  QZRecord record;
  QZFieldMeta meta;
  meta.AddFlag(0x04000002).SetString(0x02000001, "description").SetInt(0x06020001, -3);
  record.SetValue(QZField<long long>("count", meta, false, true), 1234567LL);
  record.SetValue(QZVectorField<std::string>("names"),
                  QZOptionalVector<std::string>{"a", std::nullopt, "ccc"});
  record.AddField(QZField<double>("pending"));
  QZRecord child;
  child.SetValue(QZField<double>("value"), 0.5);
  record.AddChild(1, "first", std::make_shared<QZRecord>(child));
  record.GetMeta().SetString(QZMetaKey::SourceId, "source");
  return record;
}

TEST(QZRecordBinary, EmptyRecordIsTwentyFourBytes) {
  const QZBytes bytes = QZRecord().EncodeBinary();
  EXPECT_EQ(HexOf(bytes),
            "09 72 65 63 6F 72 64 2E 76 31 0D 07 76 65 72 73 69 6F 6E 04 03 31 2E 30");
  QZRecord record = RichRecord();
  ASSERT_TRUE(record.DecodeBinary(bytes));
  EXPECT_TRUE(record.GetFields().empty());
  EXPECT_TRUE(record.GetMeta().IsEmpty());
  EXPECT_EQ(QZRecord().ToBytes(), bytes);
}

TEST(QZRecordBinary, OneIntFieldIsFortyNineBytes) {
  QZRecord record;
  record.SetValue(QZField<long long>("x"), 5LL);
  const QZBytes expected = RecordBytes({kVersion, kFieldX, Section("data", Hex("01 01 05"))});
  EXPECT_EQ(expected.size(), 49u);
  EXPECT_EQ(HexOf(record.EncodeBinary()), HexOf(expected));
  QZRecord decoded;
  ASSERT_TRUE(decoded.DecodeBinary(expected));
  long long x = 0;
  ASSERT_TRUE(decoded.GetValue(x, QZField<long long>("x")));
  EXPECT_EQ(x, 5);
}

TEST(QZRecordBinary, SourceIdAloneWritesTheRecordsMetaBlock) {
  QZRecord record;
  record.GetMeta().SetString(QZMetaKey::SourceId, "s");
  QZCompactWriter meta;
  meta.WriteUInt32(0);
  QZWriteMetaBytes(meta, record.GetMeta());
  EXPECT_EQ(HexOf(record.EncodeBinary()),
            HexOf(RecordBytes({kVersion, Section("meta", meta.payload)})));
  QZRecord decoded;
  ASSERT_TRUE(decoded.DecodeBinary(record.EncodeBinary()));
  EXPECT_EQ(decoded.GetMeta().GetString(QZMetaKey::SourceId, 0), "s");
}

TEST(QZRecordBinary, RichRecordsRoundTripByteForByte) {
  const QZRecord record = RichRecord();
  const QZBytes bytes = record.EncodeBinary();
  QZRecord decoded;
  ASSERT_TRUE(decoded.DecodeBinary(bytes));
  EXPECT_EQ(decoded.EncodeBinary(), bytes);
  const QZFieldBase count = decoded.GetFields().front();
  EXPECT_EQ(count.name, "count");
  EXPECT_TRUE(count.nullable);
  EXPECT_EQ(count.meta.GetInt(0x06020001, 0), -3);
  EXPECT_EQ(decoded.CheckField(QZField<double>("pending")), QZFieldStatus::NoValue);
  EXPECT_EQ(decoded.GetChildren(count).count("first"), 1u);
  EXPECT_EQ(decoded.GetMeta().GetString(QZMetaKey::SourceId, 0), "source");
}

TEST(QZRecordBinary, AnOuterSectionOfAnotherNameIsStillARecord) {
  QZRecord record;
  ASSERT_TRUE(
      record.DecodeBinary(Concat({Section("other", Concat({kVersion, kFieldX})), Hex("FF FF")})));
  EXPECT_EQ(record.CheckField(QZField<long long>("x")), QZFieldStatus::NoValue);
}

TEST(QZRecordBinary, UnknownSectionsAreKeptWholeAndWrittenLast) {
  // A payload of two blobs and a trailing byte, and one with a length in a longer form than a
  // writer would choose: both come back byte for byte.
  const QZBytes future = Section("future", Hex("02 61 62 01 63 07"));
  const QZBytes longForm = Hex("04 6C 6F 6E 67 81 02 05 06");
  QZRecord record;
  ASSERT_TRUE(record.DecodeBinary(
      RecordBytes({kVersion, future, kFieldX, longForm, Section("data", Hex("01 01 05"))})));
  EXPECT_EQ(
      HexOf(record.EncodeBinary()),
      HexOf(RecordBytes({kVersion, kFieldX, Section("data", Hex("01 01 05")), future, longForm})));
}

TEST(QZRecordBinary, NullValuesRoundTrip) {
  const QZBytes bytes = RecordBytes({kVersion, kFieldX, Section("data", Hex("01 80"))});
  QZRecord record;
  ASSERT_TRUE(record.DecodeBinary(bytes));
  EXPECT_EQ(record.CheckField(QZField<long long>("x")), QZFieldStatus::Null);
  EXPECT_TRUE(record.IsNull(QZField<long long>("x")));
  EXPECT_TRUE(record.GetValueBytes(QZField<long long>("x")).empty());
  EXPECT_EQ(record.EncodeBinary(), bytes);
  // Without the fields before it, the data section has no field to mark.
  QZRecord early;
  ASSERT_TRUE(early.DecodeBinary(RecordBytes({kVersion, Section("data", Hex("01 80")), kFieldX})));
  EXPECT_EQ(early.CheckField(QZField<long long>("x")), QZFieldStatus::HasValue);
  EXPECT_TRUE(early.GetValueBytes(QZField<long long>("x")).empty());
}

TEST(QZRecordBinary, OnlyTheLastChildrenSectionCounts) {
  const QZBytes list = QZEncodeRecords({QZRecord()});
  QZCompactWriter first;
  first.WriteUInt32(5);
  first.WriteBlob(list);
  QZCompactWriter second;
  second.WriteUInt32(1);
  second.WriteBlob(list);
  QZRecord record;
  ASSERT_TRUE(
      record.DecodeBinary(RecordBytes({kVersion, kFieldX, Section("children", first.payload),
                                       Section("children", second.payload)})));
  EXPECT_EQ(HexOf(record.EncodeBinary()),
            HexOf(RecordBytes({kVersion, kFieldX, Section("children", second.payload)})));
}

TEST(QZRecordBinary, VersionTexts) {
  const struct {
    QZBytes text;
    bool read;
  } rows[] = {
      {Hex("03 31 2E 30"), true},        // 1.0
      {Hex("01 32"), true},              // 2, without a point
      {Hex("05 20 31 2E 37 78"), true},  // " 1.7x": blanks and trailing text as std::stoi takes
      {Hex("02 31 2E"), false},          // 1.
      {Hex("02 2E 31"), false},          // .1
      {Hex("03 31 2E 78"), false},       // 1.x
      {Hex("0D 39 39 39 39 39 39 39 39 39 39 39 2E 30"), false},  // beyond int
      {Hex("80"), false},                                         // null
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(HexOf(row.text));
    QZRecord record;
    bool read = false;
    ASSERT_NO_THROW(read =
                        record.DecodeBinary(RecordBytes({Section("version", row.text), kFieldX})));
    EXPECT_EQ(read, row.read);
  }
}

TEST(QZRecordBinary, RecordLists) {
  EXPECT_EQ(HexOf(QZEncodeRecordList({std::nullopt})), "01 80");
  QZOptionalVector<QZRecord> decoded;
  ASSERT_TRUE(QZDecodeRecordList(Hex("01 80"), decoded));
  ASSERT_EQ(decoded.size(), 1u);
  EXPECT_FALSE(decoded[0].has_value());
  EXPECT_FALSE(QZDecodeRecordList(QZBytes(), decoded));
  // Decoded elements are copies without their source ids.
  QZRecord withSource;
  withSource.GetMeta().SetString(QZMetaKey::SourceId, "s");
  QZOptionalVector<QZRecord> sourced;
  ASSERT_TRUE(QZDecodeRecordList(QZEncodeRecords({withSource, QZRecord()}), sourced));
  ASSERT_EQ(sourced.size(), 2u);
  EXPECT_TRUE(sourced[0]->GetMeta().IsEmpty());
  // Damaged lists append nothing.
  for (const QZBytes& damaged : {Hex("02 80"), Hex("81 FF 80"), Hex("01 09 72 65 63"),
                                 Concat({Hex("01"), RecordBytes({Hex("05 66")})})}) {
    SCOPED_TRACE(HexOf(damaged));
    QZOptionalVector<QZRecord> none;
    EXPECT_FALSE(QZDecodeRecordList(damaged, none));
    EXPECT_TRUE(none.empty());
  }
}

TEST(QZRecordBinary, UnknownTypesPassThrough) {
  const QZBytes bytes = RecordBytes(
      {kVersion, Section("fields", Concat({Hex("01 79 01 0C"), Text("Nowhere:Kind"), Hex("01")})),
       Section("data", Hex("01 03 0A 0B 0C"))});
  QZRecord record;
  ASSERT_TRUE(record.DecodeBinary(bytes));
  const QZFieldBase field = record.GetFields().front();
  EXPECT_EQ(field.typePrefix, "Nowhere");
  EXPECT_EQ(field.typeName, "Kind");
  EXPECT_EQ(record.GetValueBytes(field), Hex("0A 0B 0C"));
  EXPECT_EQ(record.EncodeBinary(), bytes);
}

TEST(QZRecordBinary, EmptyBytes) {
  QZRecord record = RichRecord();
  EXPECT_FALSE(record.FromBytesChecked(QZBytes()));
  EXPECT_EQ(record.GetFields().size(), 3u);
  EXPECT_FALSE(record.DecodeBinary(QZBytes()));
  EXPECT_TRUE(record.GetFields().empty());
}

// Every cut-off form of a record is refused; the exact-size buffers let the sanitizers see any
// read past them.
TEST(QZRecordBinary, CutOffFormsAreRefused) {
  const QZBytes bytes = RichRecord().EncodeBinary();
  for (size_t size = 0; size < bytes.size(); ++size) {
    const QZBytes cut(bytes.begin(), bytes.begin() + size);
    QZRecord record;
    bool read = true;
    ASSERT_NO_THROW(read = record.FromBytesChecked(cut)) << size;
    EXPECT_FALSE(read) << size;
  }
}

// Inner sections whose items are cut off at the section's end, and lengths that run past it.
TEST(QZRecordBinary, DamagedSectionsAreRefused) {
  const std::vector<QZBytes> damaged = {
      Section("fields", Hex("01 78 01 03 49 6E")),     // a cut type text
      Section("fields", Hex("01 78 01 03 49 6E 74")),  // no nullable byte
      Section("fields", Hex("7F 78")),                 // a name length past the section
      Section("fields", Hex("01 79 01 03 49 6E 74 00")),  // a second field of id 1
      Section("fields", Hex("01 79 00 03 49 6E 74 00")),  // id 0, the record's own
      Section("meta", Hex("01 03 01")),                // three flags, one there
      Section("data", Hex("01 05 01")),                // a blob length past the section
      Section("children", Hex("01 84 FF FF FF 7F")),   // a child list length past the end
      Section("version", Hex("7E 31")),                // a version length past the end
      Hex("11 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 61 00"),  // a name of 17 bytes
  };
  for (const QZBytes& section : damaged) {
    SCOPED_TRACE(HexOf(section));
    QZRecord record;
    bool read = true;
    ASSERT_NO_THROW(read = record.DecodeBinary(RecordBytes({kVersion, kFieldX, section})));
    EXPECT_FALSE(read);
  }
}

TEST(QZRecordBinary, RandomDamageNeverThrows) {
  const QZBytes bytes = RichRecord().EncodeBinary();
  std::mt19937 random(11);
  for (int trial = 0; trial < 3000; ++trial) {
    QZBytes damaged = bytes;
    const int edits = 1 + trial % 4;
    for (int e = 0; e < edits; ++e) {
      damaged[random() % damaged.size()] = static_cast<unsigned char>(random());
    }
    QZRecord record;
    ASSERT_NO_THROW({
      if (record.DecodeBinary(damaged)) {
        record.EncodeBinary();
        record.ToJSON();
      }
    });
  }
}

}  // namespace qzrecordbinary_test
