// The "QZScalarGrid" and "QZSkewGrid" records, grids held as generic data, the placeholder datum,
// children no reader knows and the header records, through a handler with the default
// registration.
#include "grid/qzgridbinaryrecords.h"

#include <cstring>  // for std::memcpy
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTag
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbobjectdata.h"      // for QZSystem::QZBaseQZBWriteFxn
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "foundation/qzcontainer.h"                 // for QZSystem::QZContainer
#include "foundation/qzheader.h"                    // for QZSystem::QZHeader
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag
#include "grid/qzscalargridconvert.h"               // for QZSystem::QZScalarGridFromSkewGrid
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/grid/qzgridrecordtesting.h"

namespace qzgridbinaryrecords_test {

using QZGridRecordTesting::Handler;
using QZGridRecordTesting::ReadRecord;
using QZGridRecordTesting::Record;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZSystem::QZBReturn;
using QZSystem::QZScalarGrid;
using QZSystem::QZSkewGrid;

// Several tests search for the byte run 01 3F 01 02 00 00 00, which ends in the grid type, so
// changing type 2 here means changing those searches too. The second value, 1, and the last, 7.5,
// are also checked by index.
QZScalarGrid SampleScalar() {
  const float values[8] = {0, 1, 2, 3, 4, 5, 6, 7.5f};
  QZScalarGrid grid(2, 2, 2, 1, 2, 3, 0.25f, "scalar", values);
  grid.SetGridType(2);
  return grid;
}

// The payload of a record written with a one-byte tag code or a named tag.
std::string PayloadAfter(const std::string& record, const std::string& name) {
  // The name must start at offset 2, right after the two bytes that open a named tag.
  const size_t at = record.find(name);
  EXPECT_EQ(at, 2u);
  auto in = QZBTesting::Reading(record.substr(at + name.size()));
  // The stream starts just past the name, so the next thing read from it is the record's data
  // length.
  const uint64_t length = QZSystem::QZBReadDataLength(*in);
  // The payload is taken from the end of the record, which avoids having to know how many bytes
  // the length itself took. It needs a record with nothing after it.
  return record.substr(record.size() - length);
}

TEST(QZGridBinaryRecords, AScalarGridStartsWithThePlaceholder) {
  const std::string payload = PayloadAfter(Record(SampleScalar()), "QZScalarGrid");
  EXPECT_NE(payload.find("qz_deleteme"), std::string::npos);
  // The run is two marker bytes, one more byte, and the grid type 2 as a four-byte number with its
  // least significant byte first.
  const size_t markers = payload.find(Bytes("01 3F 01 02 00 00 00"));
  ASSERT_NE(markers, std::string::npos);
  // The placeholder datum has to come before the grid's own fields in the payload.
  EXPECT_LT(payload.find("qz_deleteme"), markers);
  EXPECT_NE(payload.find("QZFloatGrid"), std::string::npos);

  QZScalarGrid read;
  ASSERT_EQ(ReadRecord(Record(SampleScalar()), read), QZBReturn::Success);
  // The placeholder exists only in the written bytes: a grid read back must not show it as a
  // datum.
  EXPECT_FALSE(read.HasDataByName(QZSystem::QZGridPlaceholderTagName));
  EXPECT_EQ(read.GetGridType(), 2);
  EXPECT_EQ(read.GetTitle(), "scalar");
  EXPECT_EQ(read.GetValues()[7], 7.5f);
  EXPECT_EQ(read.GetZMid(), 3.0f);
}

TEST(QZGridBinaryRecords, AScalarGridKeepsItsOwnPlaceholderNamedDatum) {
  QZScalarGrid grid = SampleScalar();
  // The datum shares the placeholder's name but belongs to the caller, so the round trip must keep
  // it while still dropping the placeholder the writer adds.
  grid.SetIntDataByName(QZSystem::QZGridPlaceholderTagName, 5);
  grid.SetStringDataByName("scalar-note", "kept");
  QZScalarGrid read;
  ASSERT_EQ(ReadRecord(Record(grid), read), QZBReturn::Success);
  EXPECT_EQ(read.GetTypedData<int>(QZSystem::QZGetTag(QZSystem::QZGridPlaceholderTagName)), 5);
  EXPECT_EQ(read.GetStringData("scalar-note"), "kept");
}

TEST(QZGridBinaryRecords, SwappedScalarPayloads) {
  std::string record = Record(SampleScalar());
  const size_t markers = record.find(Bytes("01 3F 01 02 00 00 00"));
  // Clearing the first marker makes the reader reverse integers: the type bytes 02 00 00 00 now
  // give 0x02000000 instead of 2.
  record[markers] = 0;
  QZScalarGrid read;
  ASSERT_EQ(ReadRecord(record, read), QZBReturn::Success);
  EXPECT_EQ(read.GetGridType(), 0x02000000);
  // The first marker is restored before the second is cleared, so that this read tests the
  // reversal of floats on its own.
  record[markers] = 1;
  record[markers + 1] = 0;
  ASSERT_EQ(ReadRecord(record, read), QZBReturn::Success);
  float reversed;
  const unsigned char bytes[4] = {0x3F, 0x80, 0, 0};
  // The value at index 1 is 1.0f, stored as 00 00 80 3F. Reversed it is 3F 80 00 00, and copying
  // those bytes into a float builds the expected value without a numeric conversion.
  std::memcpy(&reversed, bytes, 4);
  EXPECT_EQ(read.GetValues()[1], reversed);
}

TEST(QZGridBinaryRecords, ScalarPayloadsCutShort) {
  const std::string payload = PayloadAfter(Record(SampleScalar()), "QZScalarGrid");
  const size_t markers = payload.find(Bytes("01 3F 01 02 00 00 00"));
  QZSystem::QZScalarGridReadFxn reader;
  // The reader is called on bare payload bytes with their own size as the length, so each cut is
  // seen by this reader and not by the code that reads tags and lengths.
  const auto read = [&](const std::string& bytes, QZScalarGrid& grid) {
    auto in = QZBTesting::Reading(bytes);
    return reader.Read(*in, grid, bytes.size(), Handler());
  };
  QZScalarGrid grid;
  // Type 4 differs from the 2 in the record, which shows whether a shortened payload changed the
  // grid.
  grid.SetGridType(4);
  // A payload ending right after both markers is accepted and leaves the grid type alone. Ending
  // between the two markers is an end of file, while an entirely empty payload counts as success.
  EXPECT_EQ(read(payload.substr(0, markers + 2), grid), QZBReturn::Success);
  EXPECT_EQ(grid.GetGridType(), 4);
  EXPECT_EQ(read(payload.substr(0, markers + 1), grid), QZBReturn::EndOfFile);
  EXPECT_EQ(read("", grid), QZBReturn::Success);
}

// The value count of 6 is the product of the dimensions 2 x 3 x 1, and the last three cell
// arguments repeat those dimensions. Keep them in step when changing the sample.
QZSkewGrid SampleSkew() {
  QZSkewGrid grid;
  grid.SetDimensions(2, 3, 1);
  grid.SetUnitCell(8, 9, 10, 80, 95, 100, 2, 3, 1);
  const float values[6] = {1, 2, 3, 4, 5, 6};
  grid.SetValues(values, 6);
  grid.SetTitle("skew");
  return grid;
}

TEST(QZGridBinaryRecords, SkewGridsRoundTripAndLoseThePlaceholder) {
  QZSkewGrid grid = SampleSkew();
  QZSkewGrid read;
  ASSERT_EQ(ReadRecord(Record(grid), read), QZBReturn::Success);
  EXPECT_EQ(read.GetTitle(), "skew");
  EXPECT_EQ(read.GetValues()[5], 6.0f);
  float a, b, c, alpha, beta, gamma;
  read.GetUnitCell(a, b, c, alpha, beta, gamma);
  EXPECT_EQ(gamma, 100.0f);
  EXPECT_FALSE(read.HasDataByName(QZSystem::QZGridPlaceholderTagName));

  // Unlike a scalar grid, a skew grid loses even a caller's own datum of the placeholder's name in
  // the round trip. The datum under another name shows that the rest of the generic data survives.
  grid.SetIntDataByName(QZSystem::QZGridPlaceholderTagName, 3);
  grid.SetIntDataByName("skew-mark", 8);
  QZSkewGrid marked;
  ASSERT_EQ(ReadRecord(Record(grid), marked), QZBReturn::Success);
  EXPECT_FALSE(marked.HasDataByName(QZSystem::QZGridPlaceholderTagName));
  EXPECT_EQ(marked.GetTypedData<int>(QZSystem::QZGetTag("skew-mark")), 8);
}

TEST(QZGridBinaryRecords, SkewGridsWithoutACellKeepTheirFrame) {
  // The record stores zeros for the missing cell; applied as a cell they gave a matrix of NaN.
  struct Row {
    const char* what;
    bool skewed;
  };
  // The matrix doubles the first axis only. It differs from the identity, so the grid counts as
  // skewed although no unit cell was ever set.
  const float stretch[9] = {2, 0, 0, 0, 1, 0, 0, 0, 1};
  for (const Row& row : {Row{"regular", false}, Row{"a matrix of its own", true}}) {
    SCOPED_TRACE(row.what);
    // SetUnitCell is deliberately not called in either row, since the missing cell is the case
    // under test.
    QZSkewGrid grid;
    grid.SetDimensions(2, 3, 2);
    grid.SetSpacing(0.5f);
    grid.SetMid(1, 2, 3);
    const float values[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    grid.SetValues(values, 12);
    if (row.skewed) grid.GetFizzGrid().SetMatrix(stretch);
    QZSkewGrid read;
    ASSERT_EQ(ReadRecord(Record(grid), read), QZBReturn::Success);
    EXPECT_EQ(read.GetFizzGrid().IsSkewed(), row.skewed);
    EXPECT_EQ(read.GetSpacing(), 0.5f);
    if (row.skewed) {
      EXPECT_EQ(std::vector<float>(read.GetFizzGrid().GetCellMatrix(),
                                   read.GetFizzGrid().GetCellMatrix() + 9),
                std::vector<float>(stretch, stretch + 9));
    }
    // Both grids go through the same conversion, so a difference in geometry or values can only
    // come from the record round trip. This also covers the mid, which is not compared directly.
    QZScalarGrid fromRead, fromOriginal;
    ASSERT_TRUE(QZSystem::QZScalarGridFromSkewGrid(fromRead, read, 0.0f));
    ASSERT_TRUE(QZSystem::QZScalarGridFromSkewGrid(fromOriginal, grid, 0.0f));
    EXPECT_TRUE(QZSystem::QZHasSameGridGeometry(fromRead, fromOriginal));
    EXPECT_EQ(std::vector<float>(fromRead.GetValues(), fromRead.GetValues() + fromRead.GetSize()),
              std::vector<float>(fromOriginal.GetValues(),
                                 fromOriginal.GetValues() + fromOriginal.GetSize()));
  }
}

TEST(QZGridBinaryRecords, BytesAfterTheFizzGridRecordAreIgnored) {
  const std::string record = Record(SampleSkew());
  // The extra child is well formed: 84 announces the four letters of its name and 81 a single data
  // byte, 00.
  std::string payload = PayloadAfter(record, "QZSkewGrid") + Bytes("00 84") + "Junk" + Bytes("81 00");
  auto out = QZBTesting::Writing();
  QZSystem::QZBWriteTag(*out, "QZSkewGrid");
  // The outer tag and length are written anew because the original length would end before the
  // appended bytes, and the reader would never be offered them.
  QZSystem::QZBWriteDataLength64(*out, payload.size());
  out->WriteString(payload);
  QZSkewGrid read;
  ASSERT_EQ(ReadRecord(out->Str(), read), QZBReturn::Success);
  EXPECT_EQ(read.GetTitle(), "skew");
  EXPECT_FALSE(read.HasDataByName("QZUnknownQZBData"));
}

// The record with one more child at the end of its payload, of a name no reader knows.
std::string WithUnknownChild(const std::string& record, const std::string& name) {
  // The child has a seven-letter name (87) and three data bytes (83). The enclosing length is then
  // rewritten to cover it, so the result is a valid record and not one with trailing bytes.
  const std::string payload =
      PayloadAfter(record, name) + Bytes("00 87") + "Mystery" + Bytes("83") + "xyz";
  auto out = QZBTesting::Writing();
  QZSystem::QZBWriteTag(*out, name.c_str());
  QZSystem::QZBWriteDataLength64(*out, payload.size());
  out->WriteString(payload);
  return out->Str();
}

// The type parameter lets the same check run on any grid type that Record and ReadRecord accept;
// the name must be the tag that type is written under.
template <class G>
void ExpectTheUnknownChildWrittenBack(const G& sample, const std::string& name) {
  SCOPED_TRACE(name);
  const std::string extended = WithUnknownChild(Record(sample), name);
  G read;
  ASSERT_EQ(ReadRecord(extended, read), QZBReturn::Success);
  // Whole records are compared, so the child's bytes, its position after the known children and
  // the enclosing length all have to match.
  EXPECT_EQ(Hex(Record(read)), Hex(extended));
  G again;
  ASSERT_EQ(ReadRecord(Record(read), again), QZBReturn::Success);
  // The second pass would show a child that is dropped or duplicated only once a grid that was
  // itself read is written again.
  EXPECT_EQ(Hex(Record(again)), Hex(extended));
}

// A child of a scalar-grid or fizz-grid payload that no reader knows (a later version's, say) is
// kept and written back after the known ones: the record read and written again is the same.
TEST(QZGridBinaryRecords, UnknownChildrenAreWrittenBackUnchanged) {
  ExpectTheUnknownChildWrittenBack(SampleScalar(), "QZScalarGrid");
  // The temporary skew grid lives until the end of this full expression, so the fizz grid inside
  // it stays valid for the whole call.
  ExpectTheUnknownChildWrittenBack(SampleSkew().GetFizzGrid(), "QZFizzGrid");
}

TEST(QZGridBinaryRecords, WritersPropagateFailures) {
  // A handler with the grid records but without the "QZFloatGrid" and multi-grid writers: the
  // default writer writes nothing for the grid itself, and a record without its grid is no record.
  QZSystem::QZBinaryIOHandler partial;
  QZSystem::QZRegisterGridBinaryFunctions(partial);
  auto out = QZBTesting::Writing();
  EXPECT_FALSE(QZSystem::QZBWriteAs<QZScalarGrid>(*out, SampleScalar(), partial));
  EXPECT_FALSE(QZSystem::QZBWriteAs<QZSkewGrid>(*out, SampleSkew(), partial));
  // Both failed writes must leave the output untouched, without even a tag, so a caller never gets
  // half a record.
  EXPECT_TRUE(out->Str().empty());
  // Here the handler is complete and the output is what fails, which must reach the caller as
  // false in the same way.
  auto refusing = QZBTesting::Refusing();
  EXPECT_FALSE(QZSystem::QZBWriteAs<QZScalarGrid>(*refusing, SampleScalar(), Handler()));
  EXPECT_FALSE(QZSystem::QZBWriteAs<QZSkewGrid>(*refusing, SampleSkew(), Handler()));
}

TEST(QZGridBinaryRecords, GridsHeldAsGenericDataRoundTrip) {
  QZSystem::QZContainer owner;
  const uint32_t tag = QZSystem::QZGetTag("held-grid");
  owner.AddTypedData(tag, SampleScalar());
  QZScalarGrid second = SampleScalar();
  second.SetTitle("second");
  // The second grid goes under the same tag as the first. Both must be kept, and in the order they
  // were added, as the titles check below.
  owner.AddTypedData(tag, second);
  owner.AddTypedData(QZSystem::QZGetTag("held-skew"), SampleSkew());
  QZSystem::QZFizzGrid fizz;
  fizz.SetSpaceGroup(12);
  owner.AddTypedData(QZSystem::QZGetTag("held-fizz"), fizz);

  QZSystem::QZContainer read;
  ASSERT_EQ(ReadRecord(Record(owner), read), QZBReturn::Success);
  std::vector<std::string> titles;
  // The iterator is owned by the caller, so the unique_ptr releases it at the end of the test.
  const std::unique_ptr<QZSystem::QZIterBase<QZSystem::QZBaseData>> it(read.GetDataIter(tag));
  for (; it->IsValid(); ++*it) {
    // The type is asserted before the cast: a datum of another type ends the test here instead of
    // being cast to the wrong class.
    ASSERT_EQ(it->Current()->GetDataType(), QZSystem::QZTypeId<QZScalarGrid>);
    titles.push_back(
        static_cast<const QZSystem::QZBaseDataT<QZScalarGrid>*>(it->Current())->GetValue().GetTitle());
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"scalar", "second"}));
  EXPECT_EQ(read.GetTypedData<QZSkewGrid>(QZSystem::QZGetTag("held-skew")).GetTitle(), "skew");
  EXPECT_EQ(read.GetTypedData<QZSystem::QZFizzGrid>(QZSystem::QZGetTag("held-fizz")).GetSpaceGroup(),
            12u);
}

TEST(QZGridBinaryRecords, ADatumOfAnotherTypeIsNotAGridWritersToWrite) {
  QZSystem::QZBaseQZBWriteFxn<QZScalarGrid> writer("QZBaseQZScalarGrid");
  // The writer is made for scalar grids but is handed an int datum. It reports success and writes
  // nothing, so a mismatch is a skip and not an error.
  QZSystem::QZBaseDataT<int> other(QZSystem::QZGetTag("other"), 1);
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(writer.Write(*out, other, Handler()));
  EXPECT_TRUE(out->Str().empty());
}

TEST(QZGridBinaryRecords, HeadersTravelAsTheirOwnRecords) {
  QZSystem::QZHeader header;
  header.SetStringDataByName("header-title", "run 7");
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZSystem::QZBWriteAs<QZSystem::QZHeader>(*out, header, Handler()));
  // The name at offset 2 shows the header is written under its own tag, straight after the two
  // opening bytes.
  EXPECT_EQ(out->Str().find("QZHeader"), 2u);
  QZSystem::QZHeader read;
  auto in = QZBTesting::Reading(out->Str());
  ASSERT_EQ(QZSystem::QZBReadHeaderRecord(*in, read, Handler()), QZBReturn::Success);
  EXPECT_EQ(read.GetStringData("header-title"), "run 7");

  // Held as generic data, the same header is written through a differently named record,
  // QZBaseQZHeader, and must come back as a typed datum under its original tag.
  QZSystem::QZContainer owner;
  owner.AddTypedData(QZSystem::QZGetTag("held-header"), header);
  const std::string record = Record(owner);
  EXPECT_NE(record.find("QZBaseQZHeader"), std::string::npos);
  QZSystem::QZContainer back;
  ASSERT_EQ(ReadRecord(record, back), QZBReturn::Success);
  EXPECT_EQ(back.GetTypedData<QZSystem::QZHeader>(QZSystem::QZGetTag("held-header"))
                .GetStringData("header-title"),
            "run 7");
}

}  // namespace qzgridbinaryrecords_test
