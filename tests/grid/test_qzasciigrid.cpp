// ASCII grids: the exact text written, the header lines a reader accepts, short and damaged
// files, and the file forms on skewed grids.
#include "grid/qzasciigrid.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "tests/grid/qzgridfiletesting.h"  // for QZGridFileTesting::IndexedGrid, Recorded

namespace qzasciigrid_test {

using namespace QZSystem;
using QZGridFileTesting::IndexedGrid;
using QZGridFileTesting::Reading;
using QZGridFileTesting::Recorded;
using QZGridFileTesting::Writing;

namespace {

// The field widths are those the writer prints, since the write tests compare against this text
// byte for byte. Other tests find and replace pieces of it, so a change to its blanks breaks their
// searches.
const std::string kHeader =
    "Title: two words\n"
    "Mid:     1.000000    -2.500000     0.125000\n"
    "Dim:      2      2      2\n"
    "Spacing:     0.500000\n"
    "Values:\n";

// Passes on the reader's own result. The grid may come in with contents, as in the title test.
bool ReadAscii(const std::string& text, QZGrid<float>& grid) {
  auto in = Reading(text);
  return QZReadAsciiGrid(*in, grid);
}

// The value on line n is n + 0.5, which a float holds exactly, so a value read back tells its
// index. A count below the 8 points of kHeader makes a file that ends early.
std::string ValueLines(int count) {
  std::string lines;
  for (int n = 0; n < count; ++n) lines += std::to_string(n) + ".5\n";
  return lines;
}

TEST(QZAsciiGrid, WritesTheHeaderThenOneValuePerLineXFastest) {
  QZScalarGrid grid = IndexedGrid(2, 2, 2, 1, -2.5f, 0.125f, 0.5f);
  grid.SetTitle("two words");
  auto out = Writing();
  ASSERT_TRUE(QZWriteAsciiGrid(*out, grid));
  // The points run 0.5, 100.5 (i = 1), 10.5 (j = 1), 110.5, then the same four plus one for k = 1.
  EXPECT_EQ(out->Str(), kHeader +
                            "5.000000e-01\n1.005000e+02\n1.050000e+01\n1.105000e+02\n"
                            "1.500000e+00\n1.015000e+02\n1.150000e+01\n1.115000e+02\n");
  QZScalarGrid untitled;
  auto empty = Writing();
  QZWriteAsciiGrid(*empty, untitled);
  EXPECT_EQ(empty->Str().substr(0, 8), "Title: \n");
}

TEST(QZAsciiGrid, ReadsWhatItWrites) {
  QZScalarGrid written = IndexedGrid(3, 4, 2, 0.25f, 8, -1, 1.5f);
  written.SetTitle("grid");
  auto out = Writing();
  QZWriteAsciiGrid(*out, written);
  QZGrid<float> read;
  ASSERT_TRUE(ReadAscii(out->Str(), read));
  EXPECT_TRUE(QZHasSameGridGeometry(read, written));
  EXPECT_EQ(read.GetTitle(), "grid");
  // There are 3 x 4 x 2 = 24 values. The largest, 231.5, is written as 2.315000e+02, so six
  // decimals lose nothing and exact equality can be asked for.
  EXPECT_EQ(std::vector<float>(read.GetValues(), read.GetValues() + 24),
            std::vector<float>(written.GetValues(), written.GetValues() + 24));
}

TEST(QZAsciiGrid, TitleFieldsAreJoinedBySingleBlanks) {
  struct Row {
    std::string line;
    std::string title;
  };
  // A title line without fields leaves the title the grid had, hence the preset "kept".
  for (const Row& row : {Row{"Title:", "kept"}, Row{"Title:   two \t   words", "two words"}}) {
    QZGrid<float> grid;
    grid.SetTitle("kept");
    // Starts at the newline that ends the title line, so a row's line must not bring its own.
    const std::string rest = kHeader.substr(kHeader.find('\n'));
    ASSERT_TRUE(ReadAscii(row.line + rest + ValueLines(8), grid));
    EXPECT_EQ(grid.GetTitle(), row.title);
  }
}

TEST(QZAsciiGrid, HeaderLinesOfAnotherFormFail) {
  struct Row {
    std::string from, to, message;
  };
  // Each row spoils one header line, and the message must name that line and be the only one. The
  // second row's search text includes the newline, so that the 9 lands as a fourth field on the
  // Mid: line.
  const Row rows[] = {
      {"Title: two words", "Name: x", "Problem reading Title: line in Ascii grid"},
      {"0.125000\n", "0.125000 9\n", "Problem reading Mid: line in Ascii grid"},
      {"-2.500000", "-2.5x", "Problem reading Mid: line in Ascii grid"},
      {"Dim:      2      2      2", "Dim: 2 2", "Problem reading Dim: line in Ascii grid"},
      {"Dim:      2      2      2", "Dim: 2 0 2", "Problem reading Dim: line in Ascii grid"},
      {"Spacing:     0.500000", "Spacing: -1", "Problem reading Spacing: line in Ascii grid"},
      {"Values:", "Values: 8", "Problem reading Values: line in Ascii grid"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.to);
    std::string text = kHeader + ValueLines(8);
    text.replace(text.find(row.from), row.from.size(), row.to);
    Recorded recorded;
    QZGrid<float> grid;
    EXPECT_FALSE(ReadAscii(text, grid));
    EXPECT_EQ(recorded.Texts(), std::vector<std::string>({row.message}));
  }
}

TEST(QZAsciiGrid, CountsBeyondThirtyTwoBitsAreRefused) {
  std::string text = kHeader;
  // The 25 characters replaced are "Dim:" and three fields of seven. 65536 x 65536 is 2^32, one
  // more than a 32-bit count can hold.
  text.replace(text.find("Dim:"), 25, "Dim: 65536 65536 1");
  Recorded recorded;
  QZGrid<float> grid;
  EXPECT_FALSE(ReadAscii(text, grid));
  EXPECT_EQ(recorded.Texts(),
            std::vector<std::string>({"Grid dimensions too large for memory size: 65536 x 65536",
                                      "Problem reading Dim: line in Ascii grid"}));
  EXPECT_EQ(grid.GetSize(), 1u);
}

TEST(QZAsciiGrid, AnEarlyEndReportsTheLinesFound) {
  Recorded recorded;
  QZGrid<float> grid;
  EXPECT_FALSE(ReadAscii(kHeader + ValueLines(7), grid));
  EXPECT_EQ(recorded.Texts(), std::vector<std::string>({"Reached early end-of-file.",
                                                        "Expected grid size: 8, found: 7"}));
}

TEST(QZAsciiGrid, AValueThatIsNoNumberIsZeroAndCounted) {
  std::string values = ValueLines(8);
  values.replace(values.find("3.5"), 3, "abc");
  Recorded recorded;
  QZGrid<float> grid;
  ASSERT_TRUE(ReadAscii(kHeader + values, grid));
  EXPECT_EQ(recorded.Texts(), std::vector<std::string>(
                                  {"Could not read floating point value from the text 'abc'"}));
  // The bad line still takes its place: index 3 becomes 0 and the last value stays at index 7.
  EXPECT_EQ(grid.GetValues()[3], 0.0f);
  EXPECT_EQ(grid.GetValues()[7], 7.5f);
}

TEST(QZAsciiGrid, FileFormsWorkOnChannelZeroOfASkewedGrid) {
  QZFizzGrid grid;
  // Set before the read because the ASCII text has no field for it; finding 4 afterwards shows
  // that the read did not reset it.
  grid.SetSpaceGroup(4);
  auto in = Reading(kHeader + ValueLines(8));
  ASSERT_TRUE(QZReadAsciiGridFile(*in, grid));
  EXPECT_EQ(grid.GetTitle(), "two words");
  EXPECT_EQ(grid.GetIntGrid().GetXDim(), 2u);
  EXPECT_EQ(grid.GetIntGrid().GetYMid(), -2.5f);
  EXPECT_EQ(grid.GetFloatValues()[5], 5.5f);
  EXPECT_EQ(grid.GetSpaceGroup(), 4u);  // the rest of the grid stays
  auto out = Writing();
  ASSERT_TRUE(QZWriteAsciiGridFile(*out, grid));
  EXPECT_EQ(out->Str().substr(0, kHeader.size()), kHeader);
}

}  // namespace

}  // namespace qzasciigrid_test
