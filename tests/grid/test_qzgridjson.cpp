// Grid JSON: the exact text, rounding, versions, grid type names, the checks of the readers (as
// warnings, never fatal), and grids held as generic data through the two JSON handlers.
#include "grid/qzgridjson.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>  // for rapidjson::StringBuffer

#include "foundation/qzcontainer.h"     // for QZSystem::QZContainer
#include "foundation/qzjsondata.h"      // for QZSystem::QZWriteJSONData, QZReadJSONData, ...
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsonhandler.h"   // for QZSystem::QZFindJSONHandler
#include "foundation/qztags.h"          // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzgridjson_test {

using QZSystem::QZScalarGrid;
using QZSystem::QZSkewGrid;

// A default grid already has one point with value zero, so spacing and mid are all that is set.
// Title and grid type are left out on purpose of the exact text, and WithMember builds its
// variants from this small grid.
QZScalarGrid SinglePoint() {
  QZScalarGrid grid;
  grid.SetSpacing(0.5f);
  grid.SetMid(0, 0, 0);
  return grid;
}

TEST(QZGridJSON, ASinglePointGridIsThisText) {
  // The whole text is compared, so the order of the members and the form 0.0 are fixed too. A grid
  // without a title and with type 0 has no member for either.
  EXPECT_EQ(QZSystem::QZScalarGridToJSONString(SinglePoint(), 0),
            R"({"type":"grid","version":"0.91","center":[0.0,0.0,0.0],"dimensions":[1,1,1],)"
            R"("resolution":0.5,"values":[0.0]})");
}

TEST(QZGridJSON, NumbersAreRounded) {
  QZScalarGrid grid = SinglePoint();
  grid.SetXMid(0.123456f);
  grid.GetValues()[0] = 0.1f;
  std::string text = QZSystem::QZScalarGridToJSONString(grid, 0);
  // Numbers are cut to five decimals: 0.123456 becomes 0.12346. Below, 1e-9 becomes 0.0, which
  // shows that decimals are counted and not significant digits.
  EXPECT_NE(text.find(R"("center":[0.12346,0.0,0.0])"), std::string::npos) << text;
  // The float nearest to 0.1 is slightly more than 0.1; without rounding its further digits would
  // appear in the text.
  EXPECT_NE(text.find(R"("values":[0.1])"), std::string::npos) << text;
  grid.GetValues()[0] = 1e-9f;
  text = QZSystem::QZScalarGridToJSONString(grid, 0);
  EXPECT_NE(text.find(R"("values":[0.0])"), std::string::npos) << text;
}

TEST(QZGridJSON, GridTypeNames) {
  QZScalarGrid grid = SinglePoint();
  grid.SetGridType(1);
  EXPECT_NE(QZSystem::QZScalarGridToJSONString(grid, 0).find(R"("gridtype":"Electrostatic")"),
            std::string::npos);
  {
    QZBTesting::Messages messages;
    // Type 9 has no name. The writer reports it and writes Generic, so the document stays readable
    // but the number itself is lost.
    grid.SetGridType(9);
    EXPECT_NE(QZSystem::QZScalarGridToJSONString(grid, 0).find(R"("gridtype":"Generic")"),
              std::string::npos);
    EXPECT_TRUE(messages.Has("encodeGridType: 9 is not a valid value"));
  }
  QZBTesting::Messages messages;
  // Names are matched with their case, so the lower-case word is unknown. The result is then 0
  // with a message, and a caller cannot tell it from a real 0 by the return value.
  EXPECT_EQ(QZSystem::QZGridTypeFromText("electrostatic"), 0);
  EXPECT_TRUE(messages.Has("decodeGridType: electrostatic is not a valid value"));
  EXPECT_EQ(QZSystem::QZGridTypeFromText("DifferenceMap"), 4);
}

// A grid text with one member replaced (or added, when absent).
std::string WithMember(const std::string& key, const std::string& value) {
  std::string text = QZSystem::QZScalarGridToJSONString(SinglePoint(), 0);
  const std::string quoted = "\"" + key + "\":";
  const size_t at = text.find(quoted);
  // When the key is missing, the closing brace is cut off and the new member is put in its place
  // behind a comma.
  if (at == std::string::npos) return text.substr(0, text.size() - 1) + "," + quoted + value + "}";
  const size_t start = at + quoted.size();
  size_t end = start;
  int depth = 0;
  // Finds the end of the old value. Commas within an array do not count: in
  // "center":[0.0,0.0,0.0],"dimensions" the depth is 1 until the bracket closes, so the loop stops
  // at the comma before "dimensions". Strings with commas or brackets would mislead it, and the
  // sample has none.
  for (; end < text.size(); ++end) {
    if (text[end] == '[') ++depth;
    if (text[end] == ']') --depth;
    if (depth == 0 && (text[end] == ',' || text[end] == '}')) break;
  }
  return text.substr(0, start) + value + text.substr(end);
}

TEST(QZGridJSON, Versions) {
  // Versions below and equal to the one written are accepted, while 1.0 below is refused. Each
  // read starts from a new grid, so no result depends on the one before.
  for (const char* version : {"\"0.5\"", "\"0\"", "\"0.91\""}) {
    QZScalarGrid grid;
    EXPECT_TRUE(QZSystem::QZScalarGridFromJSONString(grid, WithMember("version", version)))
        << version;
  }
  QZBTesting::Messages messages;
  QZScalarGrid grid;
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(grid, WithMember("version", "\"1.0\"")));
}

TEST(QZGridJSON, ArrayErrorsAreWarningsAndFalse) {
  const struct {
    const char* key;
    std::string value;
    const char* message;
  } cases[] = {
      {"dimensions", "[2,-1,2]", "grid.dimensions[1] must be an unsigned integer"},
      {"dimensions", "[2,2]", "grid.dimensions must be an array of size 3"},
      {"center", "[0,\"a\",0]", "grid.center[1] must be a number"},
      {"values", "[0,1]", "grid.values must be an array of size 1, got 2 instead"},
  };
  for (const auto& c : cases) {
    QZBTesting::Messages messages;
    QZScalarGrid grid;
    EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(grid, WithMember(c.key, c.value))) << c.key;
    EXPECT_TRUE(messages.Has(c.message)) << c.message;
    // A bad document must leave the program running, so no collected text may speak of a fatal
    // error.
    for (const std::string& text : messages.Texts()) EXPECT_EQ(text.find("Fatal"), std::string::npos);
  }
  // A 2 x 2 x 2 grid with nine values.
  QZBTesting::Messages messages;
  QZScalarGrid grid;
  const std::string text = WithMember("dimensions", "[2,2,2]");
  // Cuts the text off at "values" and writes a new array and closing brace. This works because
  // "values" is the last member. The expected size is the product of the dimensions, 2 * 2 * 2 =
  // 8, and nine zeros are given.
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(
      grid, text.substr(0, text.find("\"values\"")) + R"("values":[0,0,0,0,0,0,0,0,0]})"));
  EXPECT_TRUE(messages.Has("grid.values must be an array of size 8, got 9 instead"));
}

TEST(QZGridJSON, AHostileCountAllocatesNothing) {
  QZBTesting::Messages messages;
  QZScalarGrid grid;
  // The counts multiply to 30,000,000,000, which does not fit in 32 bits, while the text still
  // holds one value. The size has to be judged without trusting a wrapped product.
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(grid, WithMember("dimensions", "[100000,100000,3]")));
}

QZScalarGrid Sample() {
  const float values[8] = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, -3.25f};
  QZScalarGrid grid(2, 2, 2, 1, -2, 3.5f, 0.75f, "a <title>", values);
  grid.SetGridType(3);
  grid.SetStringDataByName("note", "kept");
  // This name is also a key of the grid's own JSON. The writer puts an underscore before it, the
  // reader takes the underscore off again, and the grid's center is left alone.
  grid.SetIntDataByName("center", 7);  // named like a grid key
  return grid;
}

TEST(QZGridJSON, ScalarGridsRoundTripWithTheirData) {
  const std::string text =
      QZSystem::QZScalarGridToJSONString(Sample(), QZSystem::QZGridJSONDefaultFlavor);
  // Without the underscore the object would have two members called "center", and a reader could
  // take the number 7 for the mid.
  EXPECT_NE(text.find(R"("_center":7)"), std::string::npos) << text;
  QZScalarGrid read;
  ASSERT_TRUE(QZSystem::QZScalarGridFromJSONString(read, text));
  EXPECT_EQ(read.GetTitle(), "a <title>");
  EXPECT_EQ(read.GetGridType(), 3);
  EXPECT_EQ(read.GetYMid(), -2.0f);
  EXPECT_EQ(read.GetSpacing(), 0.75f);
  // The last value is negative and not a whole number, so it shows both the end of the array and
  // the sign.
  EXPECT_EQ(read.GetValues()[7], -3.25f);
  EXPECT_EQ(read.GetStringData("note"), "kept");
  EXPECT_EQ(read.GetTypedData<int>(QZSystem::QZGetTag("center")), 7);
  // Values read from JSON count as set by the caller. This matters where a grid treats unset mids
  // or spacing in its own way, and it is not visible from the numbers.
  EXPECT_TRUE(read.HasXMid());
  EXPECT_TRUE(read.HasSpacing());
}

TEST(QZGridJSON, TheEscapeFlavorIsNotUndone) {
  // Passing this flag alone also switches off the generic data, since flavors are bits and the
  // default includes the one that writes it. That is why "note" is missing below.
  const std::string text =
      QZSystem::QZScalarGridToJSONString(Sample(), QZSystem::QZJSONEscapeAngleBracketsFlag);
  EXPECT_NE(text.find("a &lt;title&gt;"), std::string::npos);
  EXPECT_EQ(text.find("note"), std::string::npos);
  QZScalarGrid read;
  ASSERT_TRUE(QZSystem::QZScalarGridFromJSONString(read, text));
  // The reader cannot know that the text was escaped, so the title comes back changed. This flavor
  // is thus for display and not for a round trip.
  EXPECT_EQ(read.GetTitle(), "a &lt;title&gt;");
}

// Lengths and angles are all different where it matters, with 90, 100 and 110 degrees, so that
// exchanged angles are noticed. No title is set, which the test of mixed arrays relies on.
QZSkewGrid SampleSkew() {
  QZSkewGrid grid;
  grid.SetDimensions(2, 1, 2);
  grid.SetUnitCell(10, 12, 14, 90, 100, 110, 2, 1, 2);
  const float values[4] = {1, 2, 3, 4};
  grid.SetValues(values, 4);
  return grid;
}

TEST(QZGridJSON, SkewGridsCarryTheirCell) {
  const std::string text = QZSystem::QZSkewGridToJSONString(SampleSkew(), 0);
  // A position of 0 means that the text begins with this, so the cell comes right after the
  // version and before the members shared with scalar grids.
  EXPECT_EQ(text.find(R"({"type":"grid","version":"0.91","unitcell":[10.0,12.0,14.0,90.0,100.0,110.0],)"),
            0u)
      << text;
  QZSkewGrid read;
  ASSERT_TRUE(QZSystem::QZSkewGridFromJSONString(read, text));
  float a, b, c, alpha, beta, gamma;
  read.GetUnitCell(a, b, c, alpha, beta, gamma);
  EXPECT_EQ(alpha, 90.0f);
  EXPECT_EQ(beta, 100.0f);
  EXPECT_EQ(gamma, 110.0f);
  EXPECT_EQ(read.GetSpacing(), SampleSkew().GetSpacing());
  EXPECT_EQ(read.GetValues()[3], 4.0f);

  QZBTesting::Messages messages;
  QZScalarGrid scalar;
  // The key "unitcell" alone tells the two kinds apart, as both say "type":"grid". A scalar read
  // refuses a text that has it, so a cell is not dropped unnoticed, and a skew read refuses one
  // that lacks it.
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(scalar, text));
  EXPECT_TRUE(messages.Has("JSON: Object not a scalargrid, has a unitcell key"));
  QZSkewGrid noCell;
  EXPECT_FALSE(QZSystem::QZSkewGridFromJSONString(noCell, QZSystem::QZScalarGridToJSONString(SinglePoint(), 0)));
  EXPECT_TRUE(messages.Has("missing required attribute, key: unitcell"));
}

TEST(QZGridJSON, ASinglePointSkewGridKeepsItsValue) {
  QZSkewGrid grid;
  grid.SetUnitCell(3, 3, 3, 90, 90, 90, 1, 1, 1);
  // Writes straight into the inner float grid, because the dimensions are left at the default of
  // one point. The one value at index 0 must be written and read like those of larger grids.
  grid.GetFizzGrid().GetFloatGrid().GetValues()[0] = 6.5f;
  const std::string text = QZSystem::QZSkewGridToJSONString(grid, 0);
  EXPECT_NE(text.find(R"("values":[6.5])"), std::string::npos) << text;
  QZSkewGrid read;
  ASSERT_TRUE(QZSystem::QZSkewGridFromJSONString(read, text));
  EXPECT_EQ(read.GetFizzGrid().GetFloatGrid().GetValues()[0], 6.5f);
}

TEST(QZGridJSON, OtherDocumentsAreRefused) {
  QZBTesting::Messages messages;
  QZScalarGrid grid;
  // Three kinds of wrong input are refused in turn: an object of another type, valid JSON that is
  // not an object, and text that does not parse.
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(grid, R"({"type":"mol"})"));
  EXPECT_TRUE(messages.Has(R"(JSON: Top level document must be "type":"grid")"));
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(grid, "[1,2]"));
  EXPECT_FALSE(QZSystem::QZScalarGridFromJSONString(grid, "{not json"));
}

const char* const kDataReserved[] = {"qzhint", "type", "version"};
// The count must be kept equal to the length of the array above, since the struct holds a bare
// pointer. Reading and writing use the same keys, so that a renamed member can be recognised.
const QZSystem::QZJSONReservedKeys kDataKeys = {kDataReserved, 3};

// The start and end of the object are written here because QZWriteJSONData adds members to an
// object that is already open. The buffer is declared before the writer, which keeps a reference
// to it.
std::string DataText(const QZSystem::QZBase& object) {
  rapidjson::StringBuffer buffer;
  QZSystem::QZJSONWriter writer(buffer);
  writer.StartObject();
  QZSystem::QZWriteJSONData(writer, object, kDataKeys, 0);
  writer.EndObject();
  return buffer.GetString();
}

bool ReadData(QZSystem::QZContainer& into, const std::string& text) {
  rapidjson::Document document;
  // The order matters: the data are read only if the parse succeeded, as a failed document has no
  // members to look at.
  return QZSystem::QZJSONParseDocument(document, text) &&
         QZSystem::QZReadJSONData(into, document, kDataKeys);
}

TEST(QZGridJSON, GridsHeldAsGenericDataTravelThroughTheHandlers) {
  QZSystem::QZContainer owner;
  owner.SetTypedData(QZSystem::QZGetTag("scalar"), Sample());
  owner.SetTypedData(QZSystem::QZGetTag("skew"), SampleSkew());
  // A vector of grids is stored as one datum, so it needs its own path through the handler besides
  // the single scalar and skew grid.
  owner.SetTypedData(QZSystem::QZGetTag("grids"), std::vector<QZScalarGrid>{Sample(), SinglePoint()});
  const std::string text = DataText(owner);
  QZSystem::QZContainer read;
  ASSERT_TRUE(ReadData(read, text)) << text;
  EXPECT_EQ(read.GetTypedData<QZScalarGrid>(QZSystem::QZGetTag("scalar")).GetTitle(), "a <title>");
  EXPECT_EQ(read.GetTypedData<QZSkewGrid>(QZSystem::QZGetTag("skew")).GetValues()[2], 3.0f);
  const auto& grids = read.GetTypedData<std::vector<QZScalarGrid>>(QZSystem::QZGetTag("grids"));
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_EQ(grids[0].GetValues()[7], -3.25f);
  EXPECT_EQ(QZSystem::QZFindJSONHandler("grid")->GetKeyName(), "grid");
  // A lookup by the scalar grid's type finds a handler with another key name than the lookup by
  // "grid". A change to one handler therefore does not cover both ways in.
  EXPECT_EQ(QZSystem::QZFindJSONHandlerForType(QZSystem::QZDataTypeId<QZScalarGrid>)->GetKeyName(),
            "unused_grid");
}

TEST(QZGridJSON, ArraysOfMixedGridsAndEmptyArrays) {
  auto* handler = QZSystem::QZFindJSONHandler("grid");
  rapidjson::Document document;
  const std::string mixed = "[" + QZSystem::QZScalarGridToJSONString(Sample(), 0) + "," +
                            QZSystem::QZSkewGridToJSONString(SampleSkew(), 0) + "]";
  ASSERT_TRUE(QZSystem::QZJSONParseDocument(document, "{\"a\":" + mixed + "}"));
  QZSystem::QZContainer owner;
  ASSERT_TRUE(handler->VRead(owner, "mixed", document["a"], false));
  // One skew grid is enough to make the whole array a vector of skew grids, because a vector has
  // one element type. The scalar grid at index 0 is converted and keeps its title.
  const auto& skews = owner.GetTypedData<std::vector<QZSkewGrid>>(QZSystem::QZGetTag("mixed"));
  ASSERT_EQ(skews.size(), 2u);
  EXPECT_EQ(skews[0].GetTitle(), "a <title>");
  EXPECT_FALSE(skews[1].HasTitle());

  // With true as the last argument the elements are stored one by one under the same name, and a
  // typed read gives the first. With false, as above, the name holds a single vector.
  ASSERT_TRUE(handler->VRead(owner, "separate", document["a"], true));
  EXPECT_EQ(owner.GetTypedData<QZSkewGrid>(QZSystem::QZGetTag("separate")).GetTitle(), "a <title>");

  ASSERT_TRUE(QZSystem::QZJSONParseDocument(document, R"({"a":[]})"));
  QZSystem::QZContainer empty;
  // An empty array gives no hint of its element type, so it becomes an empty vector of scalar
  // grids, and the name exists. With true there are no elements to store, so the read still
  // succeeds but the name stays unknown.
  EXPECT_TRUE(handler->VRead(empty, "none", document["a"], false));
  EXPECT_TRUE(empty.GetTypedData<std::vector<QZScalarGrid>>(QZSystem::QZGetTag("none")).empty());
  EXPECT_TRUE(empty.HasDataByName("none"));
  EXPECT_TRUE(handler->VRead(empty, "nothing", document["a"], true));
  EXPECT_FALSE(empty.HasDataByName("nothing"));
}

}  // namespace qzgridjson_test
