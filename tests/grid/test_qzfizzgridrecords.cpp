// The "QZFizzGrid" record: its 56- and 92-byte data payloads, cut and swapped payloads, channel
// counts, and round trips through a handler with the default registration.
#include "grid/qzfizzgridrecords.h"

#include <cstring>  // for std::memcpy
#include <string>   // for std::string

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTag
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "grid/qzscalargrid.h"                      // for QZSystem::QZScalarGrid
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/grid/qzgridrecordtesting.h"

namespace qzfizzgridrecords_test {

using QZGridRecordTesting::Handler;
using QZGridRecordTesting::ReadRecord;
using QZGridRecordTesting::Record;
using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZSystem::QZBReturn;
using QZSystem::QZFizzGrid;

// The payload of the "QZFizzGridData" record inside a written grid record.
std::string DataPayload(const std::string& record) {
  // The name is followed by one length byte with its top bit set, and the low seven bits hold the
  // payload size: 0xB8 is 56 bytes, 0xDC is 92. This form ends at 127 bytes, so a data record that
  // grew past that would need another way to find its payload. The search takes the first
  // occurrence of the name, so a grid under test must not carry that text in an earlier field.
  const std::string name = "QZFizzGridData";
  const size_t at = record.find(name);
  EXPECT_NE(at, std::string::npos);
  const auto length = static_cast<unsigned char>(record[at + name.size()]);
  EXPECT_TRUE(length & 0x80) << "a one-byte length";
  return record.substr(at + name.size() + 1, length & 0x7F);
}

// Calls the data reader directly, without the record's name and length bytes. The payload's own
// size is passed as the record length, so a test that cuts the string shortens the declared length
// with it.
QZBReturn ReadData(const std::string& payload, QZFizzGrid& grid) {
  auto in = QZBTesting::Reading(payload);
  return QZSystem::QZFizzGridDataReadFxn().Read(*in, grid, payload.size(), Handler());
}

// The third byte tells the two layouts apart. When it is 1, nine 4-byte floats are inserted
// straight after it, which makes 56 + 36 = 92 bytes and moves the channel counts from offset 3 to
// offset 39.
TEST(QZFizzGridRecords, DataPayloadsAre56BytesOr92WithTheMatrix) {
  const std::string plain = DataPayload(Record(QZFizzGrid()));
  ASSERT_EQ(plain.size(), 56u);
  // Markers, not skewed, one float and one int channel in use, no flags.
  EXPECT_EQ(Hex(plain.substr(0, 12)), "01 3F 00 01 00 00 00 01 00 00 00 00");
  const QZFizzGrid fromScalar{QZSystem::QZScalarGrid()};
  const std::string skewed = DataPayload(Record(fromScalar));
  ASSERT_EQ(skewed.size(), 92u);
  EXPECT_EQ(Hex(skewed.substr(0, 3)), "01 3F 01");
  float matrix[9];
  // The matrix starts at offset 3, which is not aligned for a float, so the bytes are copied out
  // instead of being read through a cast pointer.
  std::memcpy(matrix, skewed.data() + 3, sizeof(matrix));
  EXPECT_EQ(matrix[0], 1.0f);
  EXPECT_EQ(matrix[1], 0.0f);
  EXPECT_EQ(matrix[8], 1.0f);
}

// Each field gets a value that differs from the default, so a field the reader skipped would show
// up. The grid has 3 * 2 * 2 = 12 points, and three float channels make the 36 values filled in
// below.
TEST(QZFizzGridRecords, AGridRoundTrips) {
  QZFizzGrid grid;
  grid.SetDimensions(3, 2, 2);
  grid.SetUnitCell(9, 8, 8, 80, 100, 110, 3, 2, 2);
  grid.SetTitle("cell");
  // This has to succeed before the fill loop, which writes past the first channel's 12 values.
  ASSERT_TRUE(grid.SetNumFloatGrids(3));
  grid.SetXNegative();
  grid.SetSpaceGroup(19);
  grid.SetGridType(3);
  // Quarters are exact in binary floating point, so the values can be compared with plain equality
  // after the round trip.
  for (uint32_t i = 0; i < 36; ++i) grid.GetFloatValues()[i] = static_cast<float>(i) / 4;
  grid.GetIntGrid().GetValues()[5] = 17;
  grid.SetIntDataByName("fizz-mark", 4);

  QZFizzGrid read;
  ASSERT_EQ(ReadRecord(Record(grid), read), QZBReturn::Success);
  EXPECT_EQ(read.GetNumFloatGrids(), 3u);
  EXPECT_EQ(read.GetFloatGrid().GetNumGrids(), 3u);
  EXPECT_EQ(read.GetTitle(), "cell");
  EXPECT_EQ(read.GetNegativeFlags(), QZSystem::QZGridWrap::X);
  EXPECT_EQ(read.GetSpaceGroup(), 19u);
  EXPECT_EQ(read.GetGridType(), 3);
  EXPECT_TRUE(read.IsSkewed());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(read.GetCellMatrix()[i], grid.GetCellMatrix()[i]);
  float a, b, c, alpha, beta, gamma;
  read.GetUnitCell(a, b, c, alpha, beta, gamma);
  EXPECT_EQ(beta, 100.0f);
  EXPECT_EQ(read.GetSpacing(), grid.GetSpacing());
  for (uint32_t i = 0; i < 36; ++i) EXPECT_EQ(read.GetFloatValues()[i], static_cast<float>(i) / 4);
  EXPECT_EQ(read.GetIntGrid().GetValues()[5], 17);
  EXPECT_EQ(read.GetTypedData<int>(QZSystem::QZGetTag("fizz-mark")), 4);
}

// After the flags byte the payload may end, and the read still succeeds. The fields that would
// have followed keep what the grid held before, so the target is given a cell and a space group
// first.
TEST(QZFizzGridRecords, APayloadCutAfterTheFlagsKeepsTheCell) {
  QZFizzGrid grid;
  grid.SetUnitCell(10, 10, 10, 90, 90, 90, 4, 4, 4);
  grid.SetSpaceGroup(5);
  std::string payload = DataPayload(Record(QZFizzGrid()));
  // Three leading bytes, two 4-byte channel counts and the flags byte make 12. The default grid's
  // payload has no matrix, so the counts do start at offset 3.
  payload.resize(3 + 8 + 1);
  ASSERT_EQ(ReadData(payload, grid), QZBReturn::Success);
  float a, b, c, alpha, beta, gamma;
  grid.GetUnitCell(a, b, c, alpha, beta, gamma);
  EXPECT_EQ(a, 10.0f);
  EXPECT_EQ(grid.GetSpaceGroup(), 5u);
}

// The matrix is set after the unit cell, so the source holds a diagonal of 2, 3, 4 that the cell
// lengths 10, 20, 30 would not give. The reader must keep those nine numbers. The spacing still
// comes from the cell, as 10 / 4 = 2.5, and reaches the int grid as well.
TEST(QZFizzGridRecords, AStoredMatrixWinsOverTheCellsOwn) {
  QZFizzGrid source;
  source.SetDimensions(4, 4, 4);
  source.SetUnitCell(10, 20, 30, 90, 90, 90, 4, 4, 4);
  const float matrix[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
  source.SetMatrix(matrix);
  QZFizzGrid read;
  ASSERT_EQ(ReadData(DataPayload(Record(source)), read), QZBReturn::Success);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(read.GetCellMatrix()[i], matrix[i]);
  EXPECT_EQ(read.GetSpacing(), 2.5f);
  EXPECT_EQ(read.GetIntGrid().GetSpacing(), 2.5f);
}

// Offset 3 is the low byte of the little-endian float channel count, so clearing it turns 1 into
// 0. The refusal leaves the target's own count at 1.
TEST(QZFizzGridRecords, NoFloatChannelInUseIsRefused) {
  std::string payload = DataPayload(Record(QZFizzGrid()));
  payload[3] = 0;  // float grids in use: 0
  QZFizzGrid read;
  EXPECT_EQ(ReadData(payload, read), QZBReturn::CheckFailed);
  EXPECT_EQ(read.GetNumFloatGrids(), 1u);
}

TEST(QZFizzGridRecords, HostileChannelCountsAreRefused) {
  std::string payload = DataPayload(Record(QZFizzGrid()));
  // Little-endian, these bytes are 0x0FFFFFFF, or 268435455 channels. The read has to fail with
  // the target's float grid still at one channel.
  const char many[4] = {'\xFF', '\xFF', '\xFF', '\x0F'};
  payload.replace(3, 4, many, 4);
  QZFizzGrid read;
  auto out = QZBTesting::Writing();
  QZSystem::QZBWriteTag(*out, "QZFizzGridData");
  QZSystem::QZBWriteDataLength64(*out, payload.size());
  out->WriteString(payload);
  // The record's tag and length are cut off again here, so the reader is handed just the payload
  // bytes at the end of the stream.
  EXPECT_EQ(ReadData(out->Str().substr(out->Str().size() - payload.size()), read),
            QZBReturn::CheckFailed);
  EXPECT_EQ(read.GetFloatGrid().GetNumGrids(), 1u);
}

// The result depends on what is missing where the payload stops. Sizes 2 and 11 lack a single
// byte, the third leading byte and the flags, and give EndOfFile. Sizes 7, 20 and 50 stop where a
// 4-byte value is due or half read, and give StreamFailed. Size 12 is absent because a cut there
// is accepted.
TEST(QZFizzGridRecords, ShortPayloads) {
  const std::string payload = DataPayload(Record(QZFizzGrid()));
  const struct {
    size_t size;
    QZBReturn result;
  } cases[] = {{2, QZBReturn::EndOfFile}, {7, QZBReturn::StreamFailed},
               {11, QZBReturn::EndOfFile}, {20, QZBReturn::StreamFailed},
               {50, QZBReturn::StreamFailed}};
  for (const auto& c : cases) {
    QZFizzGrid read;
    EXPECT_EQ(ReadData(payload.substr(0, c.size), read), c.result) << c.size;
  }
}

TEST(QZFizzGridRecords, SwappedDataAndValuesAreReversed) {
  std::string payload = DataPayload(Record(QZFizzGrid()));
  payload[0] = 0;  // integers big-endian
  payload[1] = 0;  // floats big-endian
  // One float and one int channel in use, big-endian: read unswapped they would ask for 2^24.
  const char one[4] = {0, 0, 0, 1};
  payload.replace(3, 4, one, 4);
  payload.replace(7, 4, one, 4);
  // The cell 10, 10, 10, 90, 90, 90 of 2 x 2 x 2 intervals, big-endian.
  const char ten[4] = {0x41, 0x20, 0, 0};
  // The cast is needed because 0xB4 does not fit a signed char, and a braced initializer rejects a
  // narrowing constant.
  const char ninety[4] = {0x42, (char)0xB4, 0, 0};
  const char two[4] = {0, 0, 0, 2};
  // The lengths sit at 12, 16 and 20, the angles at 24, 28 and 32, and the interval counts at 36,
  // 40 and 44. Ten over two intervals gives the spacing of 5 checked below.
  for (int n = 0; n < 3; ++n) {
    payload.replace(12 + 4 * n, 4, ten, 4);
    payload.replace(24 + 4 * n, 4, ninety, 4);
    payload.replace(36 + 4 * n, 4, two, 4);
  }
  QZFizzGrid read;
  ASSERT_EQ(ReadData(payload, read), QZBReturn::Success);
  EXPECT_EQ(read.GetNumFloatGrids(), 1u);
  float a, b, c, alpha, beta, gamma;
  read.GetUnitCell(a, b, c, alpha, beta, gamma);
  EXPECT_EQ(a, 10.0f);
  EXPECT_EQ(gamma, 90.0f);
  EXPECT_EQ(read.GetSpacing(), 5.0f);

  // A float multi-grid behind a marker other than '?' has its values reversed.
  QZFizzGrid grid;
  grid.SetDimensions(2, 1, 1);
  // The second value is used because the first stays zero, and zero looks the same with its bytes
  // reversed.
  grid.GetFloatValues()[1] = 1.0f;
  std::string record = Record(grid);
  // The name has 24 characters and one length byte follows it, which puts the marker next. The
  // assertion on '?' guards this arithmetic if the name or the length form changes.
  const size_t marker = record.find("QZFizzGridFloatMultiGrid") + 24 + 1;
  ASSERT_EQ(record[marker], '?');
  record[marker] = 0;
  QZFizzGrid swapped;
  ASSERT_EQ(ReadRecord(record, swapped), QZBReturn::Success);
  float expected = 0;
  const unsigned char bytes[4] = {0x3F, 0x80, 0, 0};  // 1.0f reversed
  std::memcpy(&expected, bytes, 4);
  EXPECT_EQ(swapped.GetFloatValues()[1], expected);
}

// A grid record of length zero counts as success, unlike a data payload of two bytes, which is an
// error. The space group set beforehand shows that the target is not reset to defaults.
TEST(QZFizzGridRecords, AnEmptyPayloadChangesNothing) {
  QZFizzGrid grid;
  grid.SetSpaceGroup(7);
  auto in = QZBTesting::Reading("");
  EXPECT_EQ(QZSystem::QZFizzGridReadFxn().Read(*in, grid, 0, Handler()), QZBReturn::Success);
  EXPECT_EQ(grid.GetSpaceGroup(), 7u);
}

}  // namespace qzfizzgridrecords_test
