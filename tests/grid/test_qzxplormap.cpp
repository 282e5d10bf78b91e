// XPLOR maps: the choice between the two forms, the text form's header and 12-character value
// fields, orderings, boxes that span the cell, and damaged maps.
#include "grid/qzxplormap.h"

#include <cstdint>  // for int32_t, uint32_t
#include <cstdio>   // for std::snprintf
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "tests/grid/qzgridfiletesting.h"  // for QZGridFileTesting::FileBytes, Recorded

namespace qzxplormap_test {

using namespace QZSystem;
using QZGridFileTesting::FileBytes;
using QZGridFileTesting::Reading;
using QZGridFileTesting::Recorded;

namespace {

// Three x, three y and two z points from grid index (0, 1, 0), in an orthogonal cell of 10 x 10 x
// 12 intervals of 1.
const std::string kExtent = "      10       0       2      10       1       3      12       0       1";
// Six fields of 12 characters: three lengths, then three angles. With the interval counts of
// kExtent each axis has a step of 1, such as 12 / 12 along z.
const std::string kCell = " 1.00000E+01 1.00000E+01 1.20000E+01 9.00000E+01 9.00000E+01 9.00000E+01";

// 100 x + 10 y + z at box point (x, y, z).
float BoxValue(int x, int y, int z) {
  // The value spells out its own indices, so a misplaced point shows where it came from: 121
  // belongs at (1, 2, 1). This holds while y and z stay below 10.
  return 100.0f * x + 10.0f * y + z;
}

std::string Field(float value) {
  // Room for the 12 characters and the terminator. A positive value takes 11 and is padded with a
  // blank; a negative one fills the field.
  char text[16];
  std::snprintf(text, sizeof(text), "%12.5E", value);
  return text;
}

// The sections of a map in ZYX order, six values per line.
std::string ZYXSections(int nx, int ny, int nz) {
  std::string text;
  for (int z = 0; z < nz; ++z) {
    // Each section opens with a line that holds its number.
    text += "       " + std::to_string(z) + "\n";
    int onLine = 0;
    for (int y = 0; y < ny; ++y) {
      for (int x = 0; x < nx; ++x) {
        text += Field(BoxValue(x, y, z));
        // Lines break after six values wherever a row ends: a 3 x 3 section has lines of six and
        // three.
        if (++onLine == 6) {
          text += "\n";
          onLine = 0;
        }
      }
    }
    // Closes a short last line, so that the next section number starts on a line of its own.
    if (onLine != 0) text += "\n";
  }
  return text;
}

std::string TextMap(const std::string& extent, const std::string& sections) {
  // The count of 2 has to match the REMARKS lines. Extents, cell, ordering and sections follow in
  // this order, and -9999 ends the map.
  return "\n       2 !NTITLE\n REMARKS first\n REMARKS second\n" + extent + "\n" + kCell +
         "\nZYX\n" + sections + "   -9999\n";
}

bool ReadXplor(const std::string& bytes, QZFizzGrid& grid) {
  auto in = Reading(bytes);
  return QZReadXPLORGrid(*in, grid);
}

void ExpectBoxValues(const QZFizzGrid& grid, int nx, int ny, int nz) {
  // Packs the three dimensions into one number, 332 for a 3 x 3 x 2 box. A failed ASSERT leaves
  // only this helper, but it keeps the loops below from reading past a smaller grid.
  ASSERT_EQ(grid.GetXDim() * 100 + grid.GetYDim() * 10 + grid.GetZDim(),
            static_cast<uint32_t>(nx * 100 + ny * 10 + nz));
  for (int z = 0; z < nz; ++z) {
    for (int y = 0; y < ny; ++y) {
      for (int x = 0; x < nx; ++x) {
        // The grid stores x fastest, then y, then z: point (1, 2, 1) of a 3 x 3 x 2 box is at 1 +
        // 3 x (2 + 3) = 16.
        EXPECT_EQ(grid.GetFloatValues()[x + nx * (y + ny * z)], BoxValue(x, y, z))
            << x << "," << y << "," << z;
      }
    }
  }
}

// The same map in the unformatted form: Fortran records, float64 cell and values.
std::string UnformattedMap(const std::string& ordering) {
  FileBytes file;
  // Every record has its length in bytes before and after it. Here that is 4 for the count plus
  // two titles of 80, so 164; below, nine integers give 36 and six doubles 48.
  file.Int(164).Int(2).Text(std::string(160, 'T')).Int(164);
  file.Int(36);
  for (int32_t v : {10, 0, 2, 10, 1, 3, 12, 0, 1}) file.Int(v);
  file.Int(36).Int(48);
  for (double v : {10.0, 10.0, 12.0, 90.0, 90.0, 90.0}) file.Double(v);
  file.Int(48).Int(3).Text(ordering).Int(3);
  for (int z = 0; z < 2; ++z) {
    // A section is two records: its number in 4 bytes, then nine doubles in 72.
    file.Int(4).Int(z).Int(4).Int(72);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) file.Double(BoxValue(x, y, z));
    }
    file.Int(72);
  }
  return file.Str();
}

TEST(QZXPLORMap, TextMapGivesACellGridTitledXplor) {
  QZFizzGrid grid;
  ASSERT_TRUE(ReadXplor(TextMap(kExtent, ZYXSections(3, 3, 2)), grid));
  ExpectBoxValues(grid, 3, 3, 2);
  EXPECT_EQ(grid.GetTitle(), "xplor");
  EXPECT_EQ(grid.GetNegativeFlags(), 0u) << "a box inside the cell does not repeat";
  EXPECT_EQ(grid.GetSpacing(), 1.0f);
  float x, y, z;
  // Point 0 is the first point of the box, not the origin of the cell, so the extent's start of 1
  // along y must appear in the coordinates.
  grid.GetPointCoords(0, x, y, z);  // grid index (0, 1, 0)
  EXPECT_NEAR(x, 0.0f, 1e-5f);
  EXPECT_NEAR(y, 1.0f, 1e-5f);
  EXPECT_NEAR(z, 0.0f, 1e-5f);
}

TEST(QZXPLORMap, UnformattedMapIsRecognisedByItsTitleCount) {
  const std::string bytes = UnformattedMap("ZYX");
  // 164 is 0xA4, low byte first, followed by the title count 2. The explicit length of 8 is needed
  // because the text contains zero bytes.
  EXPECT_EQ(bytes.substr(0, 8), std::string("\xA4\0\0\0\x02\0\0\0", 8));
  QZFizzGrid grid;
  ASSERT_TRUE(ReadXplor(bytes, grid));
  ExpectBoxValues(grid, 3, 3, 2);
  EXPECT_EQ(grid.GetTitle(), "xplor");
}

TEST(QZXPLORMap, UnformattedMapWithAnUnknownOrderingIsAWarning) {
  Recorded recorded;
  QZFizzGrid grid;
  EXPECT_FALSE(ReadXplor(UnformattedMap("ABC"), grid));
  EXPECT_EQ(recorded.Texts(),
            std::vector<std::string>({"XPLOR: Axes mode ABC is not recognized."}));
  EXPECT_TRUE(recorded.OnlyWarnings());
}

TEST(QZXPLORMap, EveryCutOfAnUnformattedMapFails) {
  const std::string bytes = UnformattedMap("ZYX");
  Recorded recorded;
  // Starts at 8 because shorter pieces lack the two integers that mark this form. The last piece
  // misses one byte of the closing length, so even that has to be complete.
  for (size_t length = 8; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    QZFizzGrid grid;
    EXPECT_FALSE(ReadXplor(bytes.substr(0, length), grid));
  }
}

TEST(QZXPLORMap, OrderingNamesTheAxesFromSlowToFast) {
  // XZY: one section per x, rows along z, y fastest.
  std::string sections;
  for (int x = 0; x < 3; ++x) {
    sections += "       " + std::to_string(x) + "\n";
    for (int z = 0; z < 2; ++z) {
      // Each row of three ends its own line here, so the reader cannot count on six values per
      // line.
      for (int y = 0; y < 3; ++y) sections += Field(BoxValue(x, y, z));
      sections += "\n";
    }
  }
  std::string text = TextMap(kExtent, sections);
  // The ordering line is the only place where these letters occur.
  text.replace(text.find("ZYX"), 3, "XZY");
  QZFizzGrid grid;
  ASSERT_TRUE(ReadXplor(text, grid));
  // The same check as for ZYX: whatever the order in the map, the grid ends up with x fastest.
  ExpectBoxValues(grid, 3, 3, 2);
}

TEST(QZXPLORMap, ValuesAreCutByPositionNotByBlanks) {
  std::string sections = ZYXSections(3, 3, 2);
  // Two neighbours on the first line of section 0. Their replacement is also 24 characters long
  // but has no blank between the numbers, so only a cut after 12 characters separates them.
  const std::string pair = Field(BoxValue(1, 0, 0)) + Field(BoxValue(2, 0, 0));
  sections.replace(sections.find(pair), pair.size(), "-1.00000E+00-2.00000E+00");
  QZFizzGrid grid;
  ASSERT_TRUE(ReadXplor(TextMap(kExtent, sections), grid));
  EXPECT_EQ(grid.GetFloatValues()[1], -1.0f);
  EXPECT_EQ(grid.GetFloatValues()[2], -2.0f);
}

TEST(QZXPLORMap, ABoxSpanningTheCellGainsAPlaneRepeatingItsFirst) {
  std::string extent = kExtent;
  // The x indices 0 .. 2 now fill all three intervals, so a fourth plane at index 3 is the first
  // one again.
  extent.replace(0, 8, "       3");  // NA = 3: the x points cover the cell
  QZFizzGrid grid;
  ASSERT_TRUE(ReadXplor(TextMap(extent, ZYXSections(3, 3, 2)), grid));
  ASSERT_EQ(grid.GetXDim(), 4u);
  EXPECT_EQ(grid.GetNegativeFlags(), QZGridWrap::X) << "only x repeats";
  // 3 y times 2 z gives six rows, each now four values long.
  for (uint32_t row = 0; row < 6; ++row) {
    EXPECT_EQ(grid.GetFloatValues()[3 + 4 * row], grid.GetFloatValues()[4 * row]) << row;
  }
}

TEST(QZXPLORMap, APartialBoxRegularisesWithNothingBeyondIt) {
  // A box of 5 x 5 x 4 points in a monoclinic cell: the regular grid over it holds the box's
  // values inside and 0 beyond, where the map says nothing.
  const std::string extent =
      "      10       0       4      10       1       5      12       0       3";
  std::string text = TextMap(extent, ZYXSections(5, 5, 4));
  // Offset 48 skips four fields of 12 and lands on the second angle, which goes from 90 to 105
  // degrees.
  text.replace(text.find(kCell) + 48, 12, " 1.05000E+02");
  QZSkewGrid skew;
  ASSERT_TRUE(ReadXplor(text, skew.GetFizzGrid()));
  EXPECT_EQ(skew.GetFizzGrid().GetNegativeFlags(), 0u);
  // BoxValue carried over to positions between points. It is linear along each axis, so linear
  // interpolation between box points gives it back.
  const QZGridFileTesting::BoxCounts counts = QZGridFileTesting::ExpectRegularisedWithinBox(
      skew, [](const double* u) { return 100 * u[0] + 10 * u[1] + u[2]; });
  // Without these lower bounds the comparison could pass with hardly any points on one side.
  EXPECT_GT(counts.inside, 20u);
  EXPECT_GT(counts.beyond, 5u);
}

TEST(QZXPLORMap, DamagedTextMapsFailWithTheirMessage) {
  struct Row {
    std::string name, text;
    std::vector<std::string> messages;
  };
  const std::string good = TextMap(kExtent, ZYXSections(3, 3, 2));
  std::string reversedX = kExtent;
  reversedX.replace(8, 16, "       5       2");  // AMIN 5, AMAX 2
  std::string noOrdering = good;
  noOrdering.replace(noOrdering.find("ZYX"), 3, "ABC");
  // Cutting 30 characters before the end mark leaves 7 of the last line's 37, so the values run
  // out there. In the last row the first field is a good number 12 characters wide, and the
  // message quotes only the second.
  const Row rows[] = {
      {"no number at all", "\n title\n", {"Failed to retrieve number of title lines"}},
      {"box backwards",
       TextMap(reversedX, ZYXSections(3, 3, 2)),
       {"Invalid X dimensions for XPLOR file reading: 3 < 5"}},
      {"no ordering", noOrdering, {"Could not find the ordering specification"}},
      {"values end early",
       good.substr(0, good.find("   -9999") - 30),
       {"Unable to convert string to number while reading XPLOR file: "}},
      {"value not a number",
       TextMap(kExtent, "       0\n  1.0E+00   x.0E+00\n"),
       {"Unable to convert string to number while reading XPLOR file: x.0E+00"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Recorded recorded;
    QZFizzGrid grid;
    EXPECT_FALSE(ReadXplor(row.text, grid));
    // The whole list is compared, so one fault must give exactly one message.
    EXPECT_EQ(recorded.Texts(), row.messages);
    EXPECT_TRUE(recorded.OnlyWarnings());
  }
}

TEST(QZXPLORMap, EightNumberExtentLineLeavesTheBoxEmpty) {
  // The extents stay zero: one point per axis in a cell of no intervals, which places nothing.
  std::string extent = kExtent.substr(0, kExtent.rfind(' '));
  Recorded recorded;
  QZFizzGrid grid;
  // A box of one point takes one value, so a single section with 5 is enough.
  EXPECT_FALSE(ReadXplor(TextMap(extent, "       0\n 5.00000E+00\n"), grid));
  ASSERT_EQ(recorded.Texts().size(), 1u);
  EXPECT_NE(recorded.Texts()[0].find("places no grid points"), std::string::npos);
  // The value is already in the grid although the call failed, so a caller has to go by the result
  // and not by the contents.
  EXPECT_EQ(grid.GetSize(), 1u);
  EXPECT_EQ(grid.GetFloatGrid().GetValues()[0], 5.0f);
}

TEST(QZXPLORSectionLine, SkipsLinesWithoutNumbers) {
  auto in = Reading("\n text only\n       7\n");
  float value = 0;
  // The blank line and the text line are passed over, and the result is the count of numbers
  // stored. At the end of the input it is 0.
  EXPECT_EQ(QZReadXPLORSectionLine(value, *in), 1);
  EXPECT_EQ(value, 7.0f);
  EXPECT_EQ(QZReadXPLORSectionLine(value, *in), 0);
}

}  // namespace

}  // namespace qzxplormap_test
