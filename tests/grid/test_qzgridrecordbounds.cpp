// Sizes that grid records declare (point counts, channel counts, record and title lengths) held to
// the bytes the record really has: a short record that claims more warns, is refused and leaves
// the grid's points and values as they were, without allocating for the claim.
#include "grid/qzgridrecordbounds.h"

#include <sys/resource.h>  // for getrusage

#include <cstdint>  // for uint32_t
#include <cstring>  // for std::memcpy
#include <string>   // for std::string

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTag, QZBWriteDataLength64
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "grid/qzfizzgrid.h"                        // for QZSystem::QZFizzGrid
#include "grid/qzgridbinaryrecords.h"               // for QZSystem::QZSkewGridReadFxn
#include "grid/qzscalargrid.h"                      // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"                        // for QZSystem::QZSkewGrid
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/grid/qzgridrecordtesting.h"

namespace qzgridrecordbounds_test {

using QZGridRecordTesting::Handler;
using QZGridRecordTesting::ReadRecord;
using QZGridRecordTesting::Record;
using QZSystem::QZBReturn;
using QZSystem::QZScalarGrid;
using QZSystem::QZSkewGrid;

// A 2 x 3 x 1 skew grid on a cell: its record holds a float and an int multi-grid, each with a
// "QZGridBase" geometry record.
QZSkewGrid SampleSkew() {
  QZSkewGrid grid;
  grid.SetDimensions(2, 3, 1);
  grid.SetUnitCell(8, 9, 10, 80, 95, 100, 2, 3, 1);
  const float values[6] = {1, 2, 3, 4, 5, 6};
  grid.SetValues(values, 6);
  grid.SetTitle("skew");
  return grid;
}

QZScalarGrid SampleScalar() {
  const float values[8] = {0, 1, 2, 3, 4, 5, 6, 7.5f};
  return QZScalarGrid(2, 2, 2, 1, 2, 3, 0.25f, "scalar", values);
}

// The offset of the payload of the occurrence-th record named name (0 the first), whose length
// takes one byte.
size_t PayloadAt(const std::string& record, const std::string& name, int occurrence = 0) {
  size_t at = record.find(name);
  for (int i = 0; i < occurrence && at != std::string::npos; ++i) at = record.find(name, at + 1);
  EXPECT_NE(at, std::string::npos) << name;
  EXPECT_TRUE(static_cast<unsigned char>(record[at + name.size()]) & 0x80) << "a one-byte length";
  return at + name.size() + 1;
}

void PutWord(std::string& bytes, size_t at, uint32_t word) { std::memcpy(&bytes[at], &word, 4); }

// The record with the point counts of its occurrence-th geometry record replaced.
std::string WithCounts(std::string record, int occurrence, uint32_t x, uint32_t y, uint32_t z) {
  const size_t counts = PayloadAt(record, "QZGridBase", occurrence) + 3;
  PutWord(record, counts, x);
  PutWord(record, counts + 4, y);
  PutWord(record, counts + 8, z);
  return record;
}

// The record with the one-byte length of the record named name replaced.
std::string WithLength(std::string record, const std::string& name, int occurrence,
                       uint8_t length) {
  record[PayloadAt(record, name, occurrence) - 1] = static_cast<char>(0x80 | length);
  return record;
}

// The payload of a whole record named name.
std::string PayloadOf(const std::string& record, const std::string& name) {
  auto in = QZBTesting::Reading(record.substr(record.find(name) + name.size()));
  return record.substr(record.size() - QZSystem::QZBReadDataLength(*in));
}

// The record named name around payload, with a length that claims extra bytes more.
std::string Claiming(const std::string& name, const std::string& payload, uint64_t extra) {
  auto out = QZBTesting::Writing();
  QZSystem::QZBWriteTag(*out, name.c_str());
  QZSystem::QZBWriteDataLength64(*out, payload.size() + extra);
  out->WriteString(payload);
  return out->Str();
}

long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

TEST(QZGridRecordBounds, ASkewGridRecordDeclaringABillionPointsIsRefused) {
  const std::string record = WithCounts(Record(SampleSkew()), 0, 1000, 1000, 1000);
  ASSERT_LT(record.size(), 1000u);
  QZSkewGrid grid;
  grid.SetDimensions(4, 1, 1);
  const float values[4] = {9, 8, 7, 6};
  grid.SetValues(values, 4);
  grid.SetTitle("kept");
  const long peakBefore = PeakKilobytes();
  QZBTesting::Messages messages;
  EXPECT_EQ(ReadRecord(record, grid), QZBReturn::IncorrectSize);
  // Believing the counts would have cleared 4 GB of values.
  EXPECT_LT(PeakKilobytes() - peakBefore, 256 * 1024);
  EXPECT_TRUE(messages.Has("QZB record \"QZGridBase\" declares 1000 x 1000 x 1000 points"))
      << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(grid.GetSize(), 4u);
  EXPECT_EQ(grid.GetXDim(), 4u);
  EXPECT_EQ(grid.GetYDim(), 1u);
  ASSERT_NE(grid.GetValues(), nullptr);
  EXPECT_EQ(grid.GetValues()[0], 9.0f);
  EXPECT_EQ(grid.GetValues()[3], 6.0f);
  EXPECT_EQ(grid.GetTitle(), "kept");
}

enum class Kind { Skew, Scalar };

TEST(QZGridRecordBounds, EveryDeclaredSizeIsHeldToTheBytesLeft) {
  const std::string skew = Record(SampleSkew());
  const std::string scalar = Record(SampleScalar());
  std::string manyChannels = skew;
  // The channel counts in use follow the markers, the skewed byte and the 36-byte matrix.
  PutWord(manyChannels, PayloadAt(skew, "QZFizzGridData") + 39, 1000000);
  std::string manyIntChannels = skew;
  PutWord(manyIntChannels, PayloadAt(skew, "QZFizzGridData") + 43, 1000000);
  // points: what the grid holds afterwards. A value record that disagrees with counts that fit
  // the bytes left comes after the grid took those counts.
  const struct {
    const char* what;
    Kind kind;
    std::string record;
    QZBReturn result;
    const char* warning;
    uint32_t points;
  } rows[] = {
      {"the int grid's counts", Kind::Skew, WithCounts(skew, 1, 1000, 1000, 1000),
       QZBReturn::IncorrectSize, "declares 1000 x 1000 x 1000 points", 6},
      {"counts whose product passes 64 bits", Kind::Skew,
       WithCounts(skew, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF), QZBReturn::IncorrectSize,
       "declares 4294967295 x 4294967295 x 4294967295 points", 1},
      {"a scalar grid's counts", Kind::Scalar, WithCounts(scalar, 0, 1000, 1000, 1000),
       QZBReturn::IncorrectSize, "declares 1000 x 1000 x 1000 points", 1},
      {"float channels in use", Kind::Skew, manyChannels, QZBReturn::CheckFailed,
       "declares 1000000 float channels of 1 points", 1},
      {"int channels in use", Kind::Skew, manyIntChannels, QZBReturn::CheckFailed,
       "declares 1000000 int channels of 1 points", 1},
      {"a geometry record longer than its grid record", Kind::Skew,
       WithLength(skew, "QZGridBase", 0, 120), QZBReturn::IncorrectSize,
       "QZB record \"QZGridBase\" declares 120 bytes, but only 83 are left", 1},
      {"a multi-grid record longer than its marker record", Kind::Skew,
       WithLength(skew, "QZFloatMultiGrid", 0, 127), QZBReturn::IncorrectSize,
       "QZB record \"QZFloatMultiGrid\" declares 127 bytes, but only 96 are left", 1},
      {"an int multi-grid record longer than the fizz grid", Kind::Skew,
       WithLength(skew, "QZFizzGridIntMultiGrid", 0, 127), QZBReturn::IncorrectSize,
       "QZB record \"QZFizzGridIntMultiGrid\" declares 127 bytes, but only 108 are left", 6},
      {"a multi-grid value record longer than its grid record", Kind::Skew,
       WithLength(skew, "QZFloatMultiGridData", 0, 48), QZBReturn::IncorrectSize,
       "QZB record \"QZFloatMultiGridData\" declares 48 bytes, but only 24 are left", 6},
      // 12 points fit the 50 bytes left after the geometry, but not the 32 after the value record's
      // header.
      {"a value record longer than its grid record", Kind::Scalar,
       WithLength(WithCounts(scalar, 0, 3, 2, 2), "QZFloatGridData", 0, 40),
       QZBReturn::IncorrectSize,
       "QZB record \"QZFloatGridData\" declares 40 bytes, but only 32 are left", 12},
      {"a value record longer than its grid's counts", Kind::Scalar,
       WithCounts(scalar, 0, 1, 1, 1), QZBReturn::IncorrectSize,
       "QZB record \"QZFloatGridData\" holds 32 bytes, more than the values of its 1 points", 1},
      {"multi-grid values that are no whole channels", Kind::Skew, WithCounts(skew, 0, 5, 1, 1),
       QZBReturn::IncorrectSize,
       "QZB record \"QZFloatMultiGridData\" holds 24 bytes, not a whole number of channels", 5},
      {"a skew grid record longer than its input", Kind::Skew,
       Claiming("QZSkewGrid", PayloadOf(skew, "QZSkewGrid"), 1000),
       QZBReturn::IncorrectSize, "QZB record \"QZSkewGrid\" declares", 1},
      {"a scalar grid record longer than its input", Kind::Scalar,
       Claiming("QZScalarGrid", PayloadOf(scalar, "QZScalarGrid"), 1000),
       QZBReturn::IncorrectSize, "QZB record \"QZScalarGrid\" declares", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages messages;
    if (row.kind == Kind::Skew) {
      QZSkewGrid grid;
      EXPECT_EQ(ReadRecord(row.record, grid), row.result);
      EXPECT_EQ(grid.GetSize(), row.points);
    } else {
      QZScalarGrid grid;
      EXPECT_EQ(ReadRecord(row.record, grid), row.result);
      EXPECT_EQ(grid.GetSize(), row.points);
    }
    EXPECT_TRUE(messages.Has(row.warning)) << ::testing::PrintToString(messages.Texts());
  }
}

// A title length past the record is no reason to refuse the grid: it warns and reads as no title.
TEST(QZGridRecordBounds, ATitleLongerThanItsRecordWarnsAndIsLeftOut) {
  const std::string skew = Record(SampleSkew());
  std::string record = skew;
  const size_t title = record.find("skew", PayloadAt(skew, "QZGridBase"));
  ASSERT_NE(title, std::string::npos);
  record[title - 1] = static_cast<char>(0x80 | 100);
  QZBTesting::Messages messages;
  QZSkewGrid grid;
  ASSERT_EQ(ReadRecord(record, grid), QZBReturn::Success);
  EXPECT_TRUE(messages.Has("declares a title of 100 bytes, but only 4 are left"))
      << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(grid.GetTitle(), "");
  EXPECT_EQ(grid.GetSize(), 6u);
  EXPECT_EQ(grid.GetValues()[5], 6.0f);
}

// More channels in use than the float multi-grid holds: the data record grows a fresh grid to
// three channels, which must not count against the single channel whose values follow.
TEST(QZGridRecordBounds, ChannelsInUseBeyondTheMultiGridReadBack) {
  QZSystem::QZFizzGrid grid;
  grid.SetDimensions(2, 2, 1);
  ASSERT_TRUE(grid.SetNumFloatGrids(3));
  ASSERT_TRUE(grid.GetFloatGrid().SetNumGrids(1));
  grid.GetFloatGrid().GetValues()[3] = 4.5f;
  QZBTesting::Messages messages;
  QZSystem::QZFizzGrid read;
  ASSERT_EQ(ReadRecord(Record(grid), read), QZBReturn::Success)
      << ::testing::PrintToString(messages.Texts());
  EXPECT_EQ(read.GetSize(), 4u);
  EXPECT_EQ(read.GetNumFloatGrids(), 3u);
  EXPECT_EQ(read.GetFloatGrid().GetNumGrids(), 1u);
  EXPECT_EQ(read.GetFloatGrid().GetValues()[3], 4.5f);
}

}  // namespace qzgridrecordbounds_test
