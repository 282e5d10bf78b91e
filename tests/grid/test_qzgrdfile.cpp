// The GRD grid file: its exact bytes, the title field, what a reader applies, byte-reversed files,
// files that end early, and hostile counts.
#include "grid/qzgrdfile.h"

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "grid/qzgridfile.h"               // for QZSystem::QZWriteScalarGridToStream
#include "tests/grid/qzgridfiletesting.h"  // for QZGridFileTesting::FileBytes, Recorded

namespace qzgrdfile_test {

using namespace QZSystem;
using QZGridFileTesting::FileBytes;
using QZGridFileTesting::IndexedGrid;
using QZGridFileTesting::IntAt;
using QZGridFileTesting::Reading;
using QZGridFileTesting::Recorded;
using QZGridFileTesting::Writing;

namespace {

// Bytes of fields 16-19: unit cell, cell counts, space group and grid type.
constexpr size_t kTrailerBytes = 44;

std::string GrdOf(const QZFizzGrid& grid) {
  auto out = Writing();
  EXPECT_TRUE(QZWriteGRDGrid(*out, grid));
  return out->Str();
}

bool ReadGrd(const std::string& bytes, QZFizzGrid& grid) {
  auto in = Reading(bytes);
  return QZReadGRDGrid(*in, grid);
}

// Two float channels and an int channel on a skewed 3 x 2 x 2 grid with everything set.
QZFizzGrid FullGrid() {
  QZFizzGrid grid(IndexedGrid(3, 2, 2, 1.5f, -2, 4, 0.75f));
  grid.SetTitle("full grid");
  grid.SetUnitCell(9, 8, 7, 80, 95, 100, 12, 11, 10);
  grid.SetNumFloatGrids(2);
  for (uint32_t n = 0; n < 12; ++n) {
    grid.GetFloatGrid().GetValues()[12 + n] = -1.0f * n;
    grid.GetIntGrid().GetValues()[n] = 7 * n;
  }
  grid.SetSpaceGroup(19);
  grid.SetGridType(QZGridType::XJ);
  grid.SetYNegative();
  return grid;
}

void ExpectSameGrid(const QZFizzGrid& read, const QZFizzGrid& written) {
  EXPECT_EQ(read.GetTitle(), written.GetTitle());
  EXPECT_TRUE(QZHasSameGridGeometry(read.GetFloatGrid(), written.GetFloatGrid()));
  EXPECT_TRUE(QZHasSameGridGeometry(read.GetIntGrid(), written.GetIntGrid()));
  EXPECT_EQ(read.GetNumFloatGrids(), written.GetNumFloatGrids());
  const uint32_t floats = written.GetNumFloatGrids() * written.GetSize();
  EXPECT_EQ(std::vector<float>(read.GetFloatGrid().GetValues(),
                               read.GetFloatGrid().GetValues() + floats),
            std::vector<float>(written.GetFloatGrid().GetValues(),
                               written.GetFloatGrid().GetValues() + floats));
  EXPECT_EQ(std::vector<int>(read.GetIntGrid().GetValues(),
                             read.GetIntGrid().GetValues() + written.GetSize()),
            std::vector<int>(written.GetIntGrid().GetValues(),
                             written.GetIntGrid().GetValues() + written.GetSize()));
  EXPECT_EQ(std::vector<float>(read.GetCellMatrix(), read.GetCellMatrix() + 9),
            std::vector<float>(written.GetCellMatrix(), written.GetCellMatrix() + 9));
  EXPECT_EQ(read.GetNegativeFlags(), written.GetNegativeFlags());
  EXPECT_EQ(read.GetSpaceGroup(), written.GetSpaceGroup());
  EXPECT_EQ(read.GetGridType(), written.GetGridType());
}

TEST(QZGRDFile, TwoCubedScalarGridIs58Words) {
  const float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  const QZScalarGrid scalar(2, 2, 2, 0, 0, 0, 0.5f, "", values);
  auto out = Writing();
  ASSERT_TRUE(QZWriteScalarGridToStream(*out, scalar, QZGridFileType::Grd));
  FileBytes expected;
  expected.Int(0);
  for (int mid = 0; mid < 3; ++mid) expected.Int(1).Float(0.0f);
  expected.Int(1).Float(0.5f);
  for (int axis = 0; axis < 3; ++axis) expected.Int(1).Int(2);
  expected.Int(1);
  for (float v : values) expected.Float(v);
  expected.Int(1);
  for (int n = 0; n < 8; ++n) expected.Int(0);
  expected.Int(1);
  for (float v : {1, 0, 0, 0, 1, 0, 0, 0, 1}) expected.Float(v);
  expected.Int(1).Int(1).Int(1).Int(1);
  for (float v : {1.0f, 1.0f, 1.0f, 90.0f, 90.0f, 90.0f}) expected.Float(v);
  expected.Int(2).Int(2).Int(2).Int(0).Int(0);
  ASSERT_EQ(out->Str().size(), 232u);
  EXPECT_EQ(out->Str(), expected.Str());
}

TEST(QZGRDFile, EverythingAGridHoldsReadsBack) {
  const QZFizzGrid written = FullGrid();
  QZFizzGrid read;
  ASSERT_TRUE(ReadGrd(GrdOf(written), read));
  ExpectSameGrid(read, written);
  float cell[6];
  read.GetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
  EXPECT_EQ(cell[4], 95.0f);
}

TEST(QZGRDFile, TitleFieldHoldsSeventyEightCharacters) {
  struct Row {
    std::string title;
    std::string stored;  // what the first 78 bytes of the field hold, before the blanks
    std::string read;
  };
  const std::string blanks(78, ' ');
  const std::string longTitle = std::string(70, 'a') + "0123456789abcdef";
  const Row rows[] = {
      {"abc", "abc", "abc"},
      {blanks, blanks, blanks},
      {longTitle, longTitle.substr(0, 78), longTitle.substr(0, 78)},
      {"trailing  \t", "trailing  \t", "trailing"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title);
    QZFizzGrid grid;
    grid.SetTitle(row.title);
    const std::string bytes = GrdOf(grid);
    EXPECT_EQ(IntAt(bytes, 0), 1);
    std::string field = row.stored;
    field.resize(78, ' ');
    EXPECT_EQ(bytes.substr(4, 80), field + std::string(2, '\0'));
    QZFizzGrid read;
    ASSERT_TRUE(ReadGrd(bytes, read));
    EXPECT_EQ(read.GetTitle(), row.read);
  }
  QZFizzGrid untitled;
  EXPECT_EQ(IntAt(GrdOf(untitled), 0), 0);
  EXPECT_EQ(IntAt(GrdOf(untitled), 4), 0);  // the default mids were never set
}

TEST(QZGRDFile, SinglePointGridStoresItsValue) {
  QZFizzGrid grid;
  grid.GetFloatGrid().GetValues()[0] = 9.0f;
  const std::string bytes = GrdOf(grid);
  // Presence words of 0 for the title, mids and spacing, three counts, then the float value.
  EXPECT_EQ(IntAt(bytes, 5 * 4 + 24), 1);
  QZFizzGrid read;
  ASSERT_TRUE(ReadGrd(bytes, read));
  EXPECT_EQ(read.GetFloatGrid().GetValues()[0], 9.0f);
  EXPECT_EQ(read.GetSize(), 1u);
}

TEST(QZGRDFile, WrappedAxesAreNegativeCounts) {
  QZFizzGrid grid(IndexedGrid(2, 3, 4, 0, 0, 0, 1));
  grid.SetZNegative();
  const std::string bytes = GrdOf(grid);
  // No title, then three mids and the spacing with their presence words.
  EXPECT_EQ(IntAt(bytes, 40), 2);
  EXPECT_EQ(IntAt(bytes, 48), 3);
  EXPECT_EQ(IntAt(bytes, 56), -4);
  QZFizzGrid read;
  ASSERT_TRUE(ReadGrd(bytes, read));
  EXPECT_EQ(read.GetNegativeFlags(), QZGridWrap::Z);
  EXPECT_EQ(read.GetZDim(), 4u);
}

TEST(QZGRDFile, FileMayEndAfterItsChannels) {
  const QZFizzGrid written = FullGrid();
  const std::string bytes = GrdOf(written);
  QZFizzGrid read;
  ASSERT_TRUE(ReadGrd(bytes.substr(0, bytes.size() - kTrailerBytes), read));
  EXPECT_EQ(read.GetNumFloatGrids(), 2u);
  EXPECT_EQ(read.GetFloatGrid().GetValues()[12 + 5], -5.0f);
  EXPECT_EQ(read.GetSpaceGroup(), 0u);
  EXPECT_EQ(read.GetGridType(), 0);
  // The matrix of field 11 stays as read when there is no unit cell.
  EXPECT_EQ(std::vector<float>(read.GetCellMatrix(), read.GetCellMatrix() + 9),
            std::vector<float>(written.GetCellMatrix(), written.GetCellMatrix() + 9));
}

TEST(QZGRDFile, EveryOtherCutOfTheFileFails) {
  const std::string bytes = GrdOf(FullGrid());
  Recorded recorded;
  for (size_t length = 0; length < bytes.size(); ++length) {
    if (length == bytes.size() - kTrailerBytes) continue;
    SCOPED_TRACE(length);
    QZFizzGrid read;
    EXPECT_FALSE(ReadGrd(bytes.substr(0, length), read));
  }
  EXPECT_TRUE(recorded.OnlyWarnings());
}

TEST(QZGRDFile, XMidPresenceTwoMarksAByteReversedFile) {
  // A 2 x 1 x 1 grid written by a machine of the other byte order; the title presence word is read
  // before the order is known.
  FileBytes file;
  file.Int(0).Int(2).BigEndian().Float(1.5f).Int(1).Float(2).Int(1).Float(3).Int(1).Float(0.25f);
  file.Int(1).Int(2).Int(1).Int(1).Int(1).Int(-1);
  file.Int(1).Float(10).Float(20).Int(0).Int(0);
  file.Int(1).Int(1).Int(1).Int(1);
  file.Float(1).Float(1).Float(1).Float(90).Float(90).Float(90).Int(4).Int(4).Int(4);
  file.Int(5).Int(QZGridType::Electrostatic);
  QZFizzGrid read;
  ASSERT_TRUE(ReadGrd(file.Str(), read));
  EXPECT_EQ(read.GetSpaceGroup(), 5u);
  EXPECT_EQ(read.GetGridType(), QZGridType::Electrostatic);
  EXPECT_EQ(read.GetCellMatrix()[0], 1.0f);
  EXPECT_EQ(read.GetXMid(), 1.5f);
  EXPECT_EQ(read.GetSpacing(), 0.25f);
  EXPECT_EQ(read.GetXDim(), 2u);
  EXPECT_EQ(read.GetNegativeFlags(), QZGridWrap::Z);
  EXPECT_EQ(read.GetFloatValues()[1], 20.0f);
}

TEST(QZGRDFile, UnitCellWithAZeroIsIgnored) {
  QZFizzGrid written = FullGrid();
  std::string bytes = GrdOf(written);
  // Zero the cell's b length.
  bytes.replace(bytes.size() - kTrailerBytes + 4, 4, std::string(4, '\0'));
  QZFizzGrid read;
  ASSERT_TRUE(ReadGrd(bytes, read));
  float cell[6];
  read.GetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5]);
  EXPECT_EQ(cell[0], 0.0f);
  EXPECT_EQ(read.GetCellMatrix()[0], written.GetCellMatrix()[0]);
  EXPECT_EQ(read.GetSpaceGroup(), 19u);
}

TEST(QZGRDFile, CorruptPresenceWordIsAWarning) {
  Recorded recorded;
  QZFizzGrid read;
  EXPECT_FALSE(ReadGrd(FileBytes().Int(0).Int(3).Float(1).Str(), read));
  EXPECT_EQ(recorded.Texts(), std::vector<std::string>({"Corrupt state read from GRD file: 3"}));
}

TEST(QZGRDFile, BadCountsAreRefusedBeforeAnyValueIsRead) {
  struct Row {
    int32_t x, y, z;
    std::vector<std::string> messages;
  };
  const Row rows[] = {
      {0, 5, 5, {"Attempting to read a grid with bad dimensions: 0 x 5 x 5"}},
      {65536, 65536, 1,
       {"Grid dimensions too large for memory size: 65536 x 65536",
        "Attempting to read a grid with bad dimensions: 65536 x 65536 x 1"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.x);
    FileBytes file;
    file.Int(0).Int(0).Int(0).Int(0).Int(0);
    file.Int(1).Int(row.x).Int(1).Int(row.y).Int(1).Int(row.z).Int(1).Float(1).Float(2);
    Recorded recorded;
    QZFizzGrid read;
    EXPECT_FALSE(ReadGrd(file.Str(), read));
    EXPECT_EQ(recorded.Texts(), row.messages);
  }
}

TEST(QZGRDFile, ChannelCountsNeedTheRoomTheyDescribe) {
  // Counts of 4 x 4 x 4 with no channel 0: extra channels cannot go into the 1-point grid.
  FileBytes file;
  file.Int(0).Int(0).Int(0).Int(0).Int(0);
  file.Int(1).Int(4).Int(1).Int(4).Int(1).Int(4);
  file.Int(0).Int(0).Int(0);
  file.Int(1).Int(2).Int(1).Int(1);
  for (int n = 0; n < 64; ++n) file.Float(1.0f * n);
  QZFizzGrid read;
  EXPECT_FALSE(ReadGrd(file.Str(), read));
  EXPECT_EQ(read.GetFloatGrid().GetNumGrids(), 1u);
  // A channel count far beyond the data is read no further than the data goes.
  FileBytes huge;
  huge.Int(0).Int(0).Int(0).Int(0).Int(0);
  huge.Int(1).Int(2).Int(1).Int(1).Int(1).Int(1);
  huge.Int(1).Float(1).Float(2).Int(0).Int(0);
  huge.Int(1).Int(0x7FFFFFFF).Int(1).Int(1).Float(3).Float(4);
  EXPECT_FALSE(ReadGrd(huge.Str(), read));
  EXPECT_EQ(read.GetFloatGrid().GetNumGrids(), 1u);
}

TEST(QZGRDFile, ZeroChannelCountFails) {
  std::string bytes = GrdOf(FullGrid());
  QZFizzGrid read;
  // The float grids in use follow the three counts, the two channel-0 fields and the matrix.
  const size_t at = 4 + 80 + 4 * 8 + 3 * 8 + 4 + 12 * 4 + 4 + 12 * 4 + 4 + 36 + 4;
  ASSERT_EQ(IntAt(bytes, at), 2);
  bytes.replace(at, 4, std::string(4, '\0'));
  EXPECT_FALSE(ReadGrd(bytes, read));
}

}  // namespace

}  // namespace qzgrdfile_test
