// Grid file dispatch and GRASP phimaps: type names, refused types as warnings, the scalar and skew
// entry points, and the phimap's records, spacing and damaged files.
#include "grid/qzgridfile.h"

#include <cmath>    // for std::round
#include <cstdint>  // for uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <gtest/gtest.h>

#include "foundation/qzfstream.h"          // for QZPlatform::qzofstream
#include "grid/qzgraspgrid.h"              // for QZSystem::QZWriteGraspGrid, QZSystem::QZReadGraspGrid
#include "tests/chem/formats/binary/qzbtesting.h"  // for QZBTesting::Hex
#include "tests/grid/qzgridfiletesting.h"  // for QZGridFileTesting::IndexedGrid, Recorded

namespace qzgridfile_test {

using namespace QZSystem;
using QZGridFileTesting::IndexedGrid;
using QZGridFileTesting::Reading;
using QZGridFileTesting::Recorded;
using QZGridFileTesting::Writing;

namespace {

// Uses EXPECT and not ASSERT because the ASSERT macros return without a value and do not compile
// in a function that returns one. After a failed write the caller still gets what reached the
// stream.
std::string Written(const QZScalarGrid& grid, unsigned fileType) {
  auto out = Writing();
  EXPECT_TRUE(QZWriteScalarGridToStream(*out, grid, fileType));
  return out->Str();
}

TEST(QZGridFileType, NamesByNumber) {
  // The position in the list is the type number. Types 1 to 5 have names; 0 is undefined, and 6
  // and 7 show that numbers past the last type get the same text and do not read beyond a table.
  const std::vector<std::string> names = {"UNDEFINED",  "GRASP Grid", "Quorvane Grid", "CCP4 Map",
                                          "XPLOR Map", "Ascii Grid", "UNDEFINED",     "UNDEFINED"};
  for (unsigned type = 0; type < names.size(); ++type) {
    EXPECT_EQ(QZGridFileTypeName(type), names[type]) << type;
  }
}

TEST(QZGridFile, UndefinedTypesAreWarningsNotFatalErrors) {
  for (unsigned type : {0u, 6u}) {
    // Made anew in each pass and before the call it watches, so that its texts belong to this type
    // alone. The exact list below also fails if a second message appears.
    Recorded recorded;
    QZFizzGrid grid;
    auto in = Reading("anything");
    EXPECT_FALSE(QZReadGridFile(*in, grid, type));
    EXPECT_EQ(recorded.Texts(),
              std::vector<std::string>({"File does not contain a readable grid file"}));
    EXPECT_TRUE(recorded.OnlyWarnings());
  }
  struct Row {
    unsigned type;
    const char* name;
  };
  // These two are refused for different reasons but in the same way: XPLOR has a name but cannot
  // be written, while 7 has no name. The message is built from the type's name in both cases.
  for (const Row& row : {Row{QZGridFileType::XPLOR, "XPLOR Map"}, Row{7, "UNDEFINED"}}) {
    Recorded recorded;
    auto out = Writing();
    EXPECT_FALSE(QZWriteGridFile(*out, QZFizzGrid(), row.type));
    EXPECT_EQ(recorded.Texts(), std::vector<std::string>({std::string("Error: ") + row.name +
                                                          " is not a writeable grid file format"}));
    EXPECT_TRUE(recorded.OnlyWarnings());
    // The refusal comes before any output, so a caller's stream is left empty and holds no partial
    // header.
    EXPECT_TRUE(out->Str().empty());
  }
}

TEST(QZGridFile, FailedReadsNameTheirFormat) {
  struct Row {
    unsigned type;
    std::string text;
  };
  const Row rows[] = {{QZGridFileType::Grasp, "Problem reading Grasp grid file"},
                      {QZGridFileType::Grd, "Problem reading GRD grid file"},
                      {QZGridFileType::CCP4, "Problem reading CCP4 grid file"},
                      {QZGridFileType::Ascii, "Problem reading Ascii grid file"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    Recorded recorded;
    QZFizzGrid grid;
    // Twelve zero bytes are no valid start for any of the four formats, so one input serves all
    // rows.
    auto in = Reading(std::string(12, '\0'));
    EXPECT_FALSE(QZReadGridFile(*in, grid, row.type));
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(recorded.Texts().empty());
    // Looks at the last message alone, since a reader may first report its own finding before the
    // dispatch adds the line that names the format.
    EXPECT_EQ(recorded.Texts().back(), row.text);
    EXPECT_TRUE(recorded.OnlyWarnings());
  }
}

// A full disk: a small grid fails only at the final flush, a large one inside the writer, where the
// stream's buffer fills; either way the write is false and the message names the file.
TEST(QZGridFile, WritesTheDiskRefusesNameTheFile) {
  struct Row {
    unsigned type;
    const char* name;
  };
  const Row rows[] = {{QZGridFileType::Grasp, "GRASP Grid"},
                      {QZGridFileType::Grd, "Quorvane Grid"},
                      {QZGridFileType::CCP4, "CCP4 Map"},
                      {QZGridFileType::Ascii, "Ascii Grid"}};
  for (const Row& row : rows) {
    // The edge decides where the failure shows. Edge 3 has 27 values, or 108 bytes at four bytes
    // each; edge 48 has 110592 values, or 442368 bytes.
    for (const uint32_t edge : {3u, 48u}) {
      SCOPED_TRACE(std::string(row.name) + " of edge " + std::to_string(edge));
      const QZScalarGrid grid = IndexedGrid(edge, edge, edge, 0, 0, 0, 0.5f);
      Recorded recorded;
      QZPlatform::qzofstream out;
      // On Linux this device opens normally and then refuses written data with "No space left on
      // device". The open must therefore succeed, and the error has to be noticed later, at a
      // write or a flush.
      ASSERT_TRUE(out.Open("/dev/full"));
      EXPECT_FALSE(QZWriteScalarGridToStream(out, grid, row.type));
      // The list must hold exactly one message, even for the large grid, where the stream may fail
      // long before the writer is done.
      EXPECT_EQ(recorded.Texts(),
                std::vector<std::string>({std::string("Unable to write the ") + row.name +
                                          " to \"/dev/full\": No space left on device."}));
      EXPECT_TRUE(recorded.OnlyWarnings());
    }
  }
}

TEST(QZGridFile, ScalarGridRoundTripsThroughTheSystemsFormat) {
  // The grid has 4 * 3 * 5 = 60 points, the number that the value comparison below uses for both
  // arrays. Three different counts and three different mids would show exchanged axes.
  QZScalarGrid written = IndexedGrid(4, 3, 5, -3, 0.5f, 12, 0.4f);
  written.SetTitle("scalar");
  written.SetGridType(QZGridType::Electrostatic);
  const std::string bytes = Written(written, QZGridFileType::Grd);
  QZScalarGrid read;
  auto in = Reading(bytes);
  ASSERT_TRUE(QZReadScalarGridFromStream(*in, read, QZGridFileType::Grd));
  // The geometry is compared before the values: with other dimensions the arrays could have fewer
  // than 60 elements and the comparison would read past them.
  EXPECT_TRUE(QZHasSameGridGeometry(read, written));
  EXPECT_EQ(read.GetTitle(), "scalar");
  EXPECT_EQ(read.GetGridType(), QZGridType::Electrostatic);
  EXPECT_EQ(std::vector<float>(read.GetValues(), read.GetValues() + 60),
            std::vector<float>(written.GetValues(), written.GetValues() + 60));
}

TEST(QZGridFile, FailedScalarReadLeavesTheTarget) {
  QZScalarGrid target = IndexedGrid(2, 2, 2, 0, 0, 0, 1);
  Recorded recorded;
  // A lone title line starts like an Ascii grid and then ends, so the read fails after it has
  // begun.
  auto in = Reading("Title: x\n");
  EXPECT_FALSE(QZReadScalarGridFromStream(*in, target, QZGridFileType::Ascii));
  // Index 7 is the last of the eight points, 1 + 2 * (1 + 2 * 1). It must still have the value it
  // was built with, so a failed read may not leave half a grid in the caller's object.
  EXPECT_EQ(target.GetValues()[7], 111.5f);
}

TEST(QZGridFile, ScalarGridsGoToCCP4WithoutTheSkewedPath) {
  // Odd counts about a mid point on the spacing: the map's box is the grid itself, so its values
  // come out as they were (within the 0.99999 shrink of the mapping), without a detour through
  // regularisation.
  const QZScalarGrid grid = IndexedGrid(3, 5, 7, 1.0f, -0.5f, 2.0f, 0.5f);
  const std::string bytes = Written(grid, QZGridFileType::CCP4);
  // The file is a header of 1024 bytes and then four bytes for each of the 3 * 5 * 7 = 105 points.
  // A box with added points would be longer and fail here, before the values are compared one by
  // one.
  ASSERT_EQ(bytes.size(), 1024u + 4 * 105);
  for (uint32_t n = 0; n < 105; ++n) {
    // Value n of the map is compared with value n of the grid, so this checks the order of the
    // points too, and not just their values.
    EXPECT_NEAR(QZGridFileTesting::FloatAt(bytes, 1024 + 4 * n), grid.GetValues()[n], 0.01f) << n;
  }
}

// A value of the position that trilinear interpolation reproduces wherever the grid reaches.
float Linear(float x, float y, float z) {
  return 1.0f + x + 2.0f * y + 3.0f * z;
}

// Takes each point's position from the grid itself, so dimensions, spacing, mid and matrix must be
// set before this call. Changing them later would leave values that no longer fit their positions.
void FillLinear(QZFizzGrid& grid) {
  for (uint32_t n = 0; n < grid.GetSize(); ++n) {
    float x, y, z;
    grid.GetPointCoords(n, x, y, z);
    grid.GetFloatGrid().GetValues()[n] = Linear(x, y, z);
  }
}

// The value of the regular grid's point at a position, which must be one of its points.
float ValueAt(const QZScalarGrid& grid, const float* position) {
  uint32_t index[3];
  const uint32_t counts[3] = {grid.GetXDim(), grid.GetYDim(), grid.GetZDim()};
  const float mids[3] = {grid.GetXMid(), grid.GetYMid(), grid.GetZMid()};
  for (int axis = 0; axis < 3; ++axis) {
    // The mid is the centre of the box, so the first point lies half the extent below it. With 5
    // points, spacing 0.5 and mid 0 that is 0 - 4 * 0.5 * 0.5 = -1, and position 0.5 then gives u
    // = 3.
    const float low = mids[axis] - (counts[axis] - 1) * 0.5f * grid.GetSpacing();
    const float u = (position[axis] - low) / grid.GetSpacing();
    const float nearest = std::round(u);
    EXPECT_NEAR(u, nearest, 1e-4f) << "axis " << axis;
    // The range is tested while the number is still a float. Converting a negative float to an
    // unsigned integer is undefined, and an index past the count would read outside the values.
    if (nearest < 0 || nearest >= counts[axis]) {
      ADD_FAILURE() << "axis " << axis << " at " << position[axis] << " beyond the grid";
      return 0.0f;
    }
    index[axis] = static_cast<uint32_t>(nearest);
  }
  // x runs fastest, then y, then z. For counts 6, 3, 3 the point (2, 1, 1) is at 2 + 6 * (1 + 3 *
  // 1) = 26.
  return grid.GetValues()[index[0] + counts[0] * (index[1] + counts[1] * index[2])];
}

TEST(QZGridFile, ASkewedGrdFileReadAsAScalarGridKeepsEveryPlane) {
  // The z planes are half a spacing apart and x leans by half a spacing per plane: the even planes
  // lie on points of the regular box, the eight corners among them.
  QZFizzGrid skewed;
  skewed.SetDimensions(4, 3, 5);
  skewed.SetSpacing(1.0f);
  skewed.SetMid(0.5f, -1, 2);
  // Read in rows, the matrix gives x = i + 0.5 * k, y = j and z = 0.5 * k, apart from the shift to
  // the mid. It has to be in place before FillLinear asks for the coordinates.
  const float lean[9] = {1, 0, 0.5f, 0, 1, 0, 0, 0, 0.5f};
  skewed.SetMatrix(lean);
  FillLinear(skewed);
  auto out = Writing();
  ASSERT_TRUE(QZWriteGridFile(*out, skewed, QZGridFileType::Grd));
  QZScalarGrid regular;
  auto in = Reading(out->Str());
  ASSERT_TRUE(QZReadScalarGridFromStream(*in, regular, QZGridFileType::Grd));
  // Packs the three counts into one number: 6, 3 and 3. In x the box spans 3 steps of the row plus
  // 4 * 0.5 of lean, so 5 spacings and 6 points; in z it spans 4 * 0.5 = 2 spacings and 3 points.
  EXPECT_EQ(regular.GetXDim() * 100 + regular.GetYDim() * 10 + regular.GetZDim(), 633u);
  for (uint32_t n = 0; n < skewed.GetSize(); ++n) {
    float p[3];
    skewed.GetPointCoords(n, p[0], p[1], p[2]);
    // A plane has 4 * 3 = 12 points, so n / 12 is the plane's number. The odd planes lie halfway
    // between regular points, where ValueAt would report a failure.
    if (n / 12 % 2 != 0) continue;
    SCOPED_TRACE(testing::Message() << "point " << n);
    EXPECT_NEAR(ValueAt(regular, p), skewed.GetFloatValues()[n], 1e-4f);
  }
}

TEST(QZGridFile, ASkewGridOfAScalarGridGoesToCCP4WithItsValues) {
  // The skew grid is on an identity cell without a space group: its map is regularised first,
  // over the box of its own points.
  QZFizzGrid fizz(IndexedGrid(5, 3, 3, 1.0f, -0.5f, 2.0f, 0.5f));
  FillLinear(fizz);
  QZSkewGrid skew;
  // Puts the points into the skew grid without going through SetUnitCell, so the cell stays at its
  // default while dimensions, spacing and mid are those of the scalar grid.
  skew.GetFizzGrid() = fizz;
  auto out = Writing();
  ASSERT_TRUE(QZWriteSkewGridToStream(*out, skew, QZGridFileType::CCP4));
  QZScalarGrid map;
  auto in = Reading(out->Str());
  ASSERT_TRUE(QZReadScalarGridFromStream(*in, map, QZGridFileType::CCP4));
  for (uint32_t n = 0; n < fizz.GetSize(); ++n) {
    SCOPED_TRACE(testing::Message() << "point " << n);
    float p[3];
    fizz.GetPointCoords(n, p[0], p[1], p[2]);
    // The source points must be points of the map as well, or ValueAt reports them. Because the
    // filled function is linear, interpolation in between adds nothing but rounding, which the
    // tolerance of 1e-3 allows for.
    EXPECT_NEAR(ValueAt(map, p), fizz.GetFloatValues()[n], 1e-3f);
  }
}

TEST(QZGraspGrid, RecordsAreEnclosedByBigEndianLengths) {
  std::vector<float> values(kQZGraspValues);
  // Multiples of 0.25 up to 249.75 are exact as floats, so the values read back can be compared
  // for equality.
  for (uint32_t n = 0; n < kQZGraspValues; ++n) values[n] = 0.25f * (n % 1000);
  auto out = Writing();
  ASSERT_TRUE(QZWriteGraspGrid(*out, values.data(), 2.0f, 1.0f, -2.0f, 3.5f));
  const std::string bytes = out->Str();
  // Each of the five records has a four-byte length before and after it, 8 bytes in all. The
  // contents are 20 and 70 bytes of text, the values, and two closing records of 16 bytes.
  ASSERT_EQ(bytes.size(), 5u * 8 + 20 + 70 + 4 * kQZGraspValues + 16 + 16);
  // Each start is the one before plus the content and 8 bytes of lengths: 0 + 20 + 8 = 28, then 28
  // + 70 + 8 = 106. The last step is 16 + 8 = 24.
  const size_t starts[5] = {0, 28, 106, 106 + 8 + 4 * kQZGraspValues,
                            106 + 8 + 4 * kQZGraspValues + 24};
  // The lengths count the content without themselves: hex 14 is 20, hex 46 is 70 and hex 10 is 16.
  // Hex 10C304 is 1098500, four bytes for each of 65 * 65 * 65 values.
  const std::string lengths[5] = {"00 00 00 14", "00 00 00 46", "00 10 C3 04", "00 00 00 10",
                                  "00 00 00 10"};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(QZBTesting::Hex(bytes.substr(starts[r], 4)), lengths[r]);
  EXPECT_EQ(bytes.substr(4, 20), "now starting phimap ");
  // The text starts at 28 + 4 = 32. It has 42 characters and is filled with 28 blanks to the fixed
  // 70, since a shorter record would move all that follows.
  EXPECT_EQ(bytes.substr(32, 70),
            "potential Phimap written from within Grasp" + std::string(28, ' '));
  EXPECT_EQ(QZBTesting::Hex(bytes.substr(110 + 4, 4)), "3E 80 00 00");  // 0.25, big-endian
  std::vector<float> read(kQZGraspValues);
  float scale, x, y, z;
  auto in = Reading(bytes);
  ASSERT_TRUE(QZReadGraspGrid(*in, read.data(), scale, x, y, z));
  EXPECT_EQ(read, values);
  EXPECT_EQ(scale, 2.0f);
  EXPECT_EQ(z, 3.5f);
}

TEST(QZGraspGrid, SpacingFitsTheLongestAxisIntoSixtyFivePoints) {
  struct Row {
    uint32_t x, y, z;
    float spacing, expected;
  };
  // The map has a fixed number of points, so a longer axis needs a wider spacing: 100 * 0.5 / 65
  // is about 0.769. Axes of 65 points or fewer keep their spacing, as the other two rows show.
  for (const Row& row : {Row{100, 40, 40, 0.5f, 100 * 0.5f * 0.015384615f},
                         Row{65, 65, 65, 0.5f, 0.5f}, Row{20, 30, 10, 0.75f, 0.75f}}) {
    SCOPED_TRACE(row.x);
    const std::string bytes =
        Written(IndexedGrid(row.x, row.y, row.z, 1, 2, 3, row.spacing), QZGridFileType::Grasp);
    QZFizzGrid read;
    auto in = Reading(bytes);
    ASSERT_TRUE(QZReadGridFile(*in, read, QZGridFileType::Grasp));
    EXPECT_FLOAT_EQ(read.GetSpacing(), row.expected);
    EXPECT_EQ(read.GetXDim(), 65u);
    // The map stays centred on the source, even where the spacing or the number of points changed.
    EXPECT_EQ(read.GetYMid(), 2.0f);
  }
}

TEST(QZGraspGrid, ResampledValuesLieWhereTheSourcePutThem) {
  // A 65-point grid keeps its geometry; its values come back within the 0.99999 shrink of the
  // mapping at the faces.
  const QZScalarGrid grid = IndexedGrid(65, 65, 65, 0, 0, 0, 0.5f);
  QZFizzGrid read;
  auto in = Reading(Written(grid, QZGridFileType::Grasp));
  ASSERT_TRUE(QZReadGridFile(*in, read, QZGridFileType::Grasp));
  // Index 32 is the middle of 0 to 64 on each axis, which gives 137312. The mapping shrinks about
  // the centre, so the tolerance there can be tight.
  const uint32_t centre = 32 + 65 * (32 + 65 * 32);
  EXPECT_NEAR(read.GetFloatValues()[centre], grid.GetValues()[centre], 1e-3f);
  // The point (10, 20, 0) lies on the lowest z face, where the shrink moves the sampling position
  // the most. That is why 0.05 is allowed here and 1e-3 at the centre.
  EXPECT_NEAR(read.GetFloatValues()[10 + 65 * 20], grid.GetValues()[10 + 65 * 20], 0.05f);
}

TEST(QZGraspGrid, CutFilesFailAndBadLengthsWarn) {
  std::vector<float> values(kQZGraspValues, 1.0f);
  auto out = Writing();
  ASSERT_TRUE(QZWriteGraspGrid(*out, values.data(), 1.0f, 0, 0, 0));
  const std::string bytes = out->Str();
  // The cuts fall at different places: nothing at all, inside the first length, one byte before
  // the first record's end at 28, among the values, which start at 110, and inside the very last
  // length.
  for (size_t length : {size_t{0}, size_t{3}, size_t{27}, size_t{200}, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    Recorded recorded;
    QZFizzGrid grid;
    auto in = Reading(bytes.substr(0, length));
    EXPECT_FALSE(QZReadGridFile(*in, grid, QZGridFileType::Grasp));
    EXPECT_EQ(recorded.Texts(), std::vector<std::string>({"Problem reading Grasp grid file"}));
  }
  Recorded recorded;
  std::string text = "x";
  // A length that cannot be right is a warning and not a failed read: the function returns true
  // and clears the text, which starts as "x" to show this. Just the four length bytes are used up,
  // so the next character is 0x41.
  auto in = Reading(QZBTesting::Bytes("80 00 00 00 41 42"));
  EXPECT_TRUE(QZReadGraspRecordText(*in, text));
  EXPECT_EQ(text, "");
  EXPECT_EQ(recorded.Texts(), std::vector<std::string>({"Invalid line length in Grasp grid file"}));
  EXPECT_EQ(in->GetChar(), 0x41);
}

TEST(QZGraspGrid, TextRecordsReadInEitherByteOrder) {
  // The byte order is found from the length itself. Read in big-endian order, 03 00 00 00 would be
  // 50331648, while the other order gives the 3 that fits the text.
  for (const char* hex : {"00 00 00 03 41 42 43 00 00 00 03", "03 00 00 00 41 42 43 03 00 00 00"}) {
    std::string text;
    auto in = Reading(QZBTesting::Bytes(hex));
    ASSERT_TRUE(QZReadGraspRecordText(*in, text));
    EXPECT_EQ(text, "ABC");
  }
}

}  // namespace

}  // namespace qzgridfile_test
