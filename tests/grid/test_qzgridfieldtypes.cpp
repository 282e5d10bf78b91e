// The grid field types of data-flow records: stored bytes, JSON texts, absent elements, damaged
// vectors, records carrying grid fields through their binary and JSON forms, and values that are
// not finite through every JSON that holds grids.
#include "grid/qzgridfieldtypes.h"

#include <cmath>   // for std::isnan
#include <limits>  // for std::numeric_limits
#include <memory>  // for std::make_unique
#include <string>  // for std::string

#include <gtest/gtest.h>

#include "chem/formats/dispatch/qzreadmolecule.h"   // for QZChem::QZReadMoleculeLoop
#include "chem/formats/dispatch/qzwritemolecule.h"  // for QZChem::QZWriteMoleculeByFormat
#include "chem/io/qzformat.h"                       // for QZChem::QZFormat
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolistream, qzmolostream
#include "chem/model/qzgraphmolecule.h"     // for QZChem::QZGraphMolecule
#include "chem/smiles/qzsmilesparse.h"      // for QZChem::QZParseSmiles
#include "dataflow/qzcompactcodec.h"        // for QZDataFlow::QZCompactReader
#include "dataflow/qzfield.h"         // for QZDataFlow::QZField, QZVectorField
#include "dataflow/qzrecord.h"        // for QZDataFlow::QZRecord
#include "foundation/qzsstream.h"     // for QZPlatform::qzosstream
#include "foundation/qztags.h"        // for QZSystem::QZGetTag
#include "grid/qzgridfile.h"          // for QZSystem::QZWriteScalarGridToStream
#include "grid/qzgridjson.h"          // for QZSystem::QZScalarGridToJSONString
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzgridfieldtypes_test {

using QZDataFlow::QZBytes;
using QZDataFlow::QZOptionalVector;
using QZSystem::QZScalarGrid;
using QZSystem::QZSkewGrid;

// Returns the registry's handler by reference so that a test can chain calls on it. The name goes
// into the failure message because one test often looks up several handlers, and precondition for
// the callers is that the name is registered.
const QZDataFlow::QZFieldTypeHandler& Handler(const char* name) {
  const QZDataFlow::QZFieldTypeHandler* handler = QZDataFlow::QZFindFieldTypeHandler(name);
  EXPECT_NE(handler, nullptr) << name;
  return *handler;
}

// Builds six values for 3 x 2 x 1 points, with mid (0.5, 0, -1), spacing 0.25 and a title. The
// caller picks the first value, so that several samples in one vector can be told apart (7 and 8)
// or a NaN can be put in front. The type is set as well, so that byte comparisons also cover it.
QZScalarGrid Sample(float first) {
  const float values[6] = {first, 1, 2, 3, 4, 5.5f};
  QZScalarGrid grid(3, 2, 1, 0.5f, 0, -1, 0.25f, "field grid", values);
  grid.SetGridType(1);
  return grid;
}

// The dimensions come before the values because SetValues is given a flat array whose length must
// match them: 2 x 2 x 1 is four. Values of both signs make a lost sign or a changed order visible.
QZSkewGrid SampleSkew() {
  QZSkewGrid grid;
  grid.SetDimensions(2, 2, 1);
  grid.SetUnitCell(6, 6, 3, 90, 90, 120, 2, 2, 1);
  // JSON marks the mids as set: a grid whose mids were set keeps its file image through JSON.
  grid.SetMid(0.5f, 0, 0);
  const float values[4] = {1, -1, 2, -2};
  grid.SetValues(values, 4);
  return grid;
}

// Gives the expected bytes by way of the file writer itself, so the tests compare a field with a
// real grid file and not with a copied byte table. The number 2 is the Grd format, the same one
// that the file tests use for exact round trips.
QZBytes FileBytes(const QZScalarGrid& grid) {
  const auto out = std::make_unique<QZPlatform::qzosstream>();
  EXPECT_TRUE(QZSystem::QZWriteScalarGridToStream(*out, grid, 2));
  const std::string bytes = out->Str();
  return QZBytes(bytes.begin(), bytes.end());
}

TEST(QZGridFieldTypes, NamesAndFlags) {
  const struct {
    const char* name;
    bool cached;
  } rows[] = {{"Chem.Grid", true}, {"Chem.GridVec", false}, {"Chem.SkewGrid", true},
              {"Chem.SkewGridVec", false}};
  // The single-value types are cached and the vector types are not, while none of the four is
  // primitive. The row's name goes into the messages because the loop would otherwise hide which
  // type failed.
  for (const auto& row : rows) {
    EXPECT_EQ(Handler(row.name).TypeName(), row.name);
    EXPECT_EQ(Handler(row.name).IsCached(), row.cached) << row.name;
    EXPECT_FALSE(Handler(row.name).IsPrimitive()) << row.name;
  }
  // The field templates choose the type name from the C++ type alone: QZField gives the plain name
  // and QZVectorField the one that ends in Vec. These names must agree with the ones the handlers
  // are registered under.
  EXPECT_EQ(QZDataFlow::QZField<QZScalarGrid>("g").typeName, "Chem.Grid");
  EXPECT_EQ(QZDataFlow::QZVectorField<QZSkewGrid>("g").typeName, "Chem.SkewGridVec");
}

TEST(QZGridFieldTypes, AGridIsStoredAsItsFileImage) {
  const QZScalarGrid grid = Sample(0);
  const QZBytes bytes = Handler("Chem.Grid").ValueToBytes(&grid);
  EXPECT_EQ(bytes, FileBytes(grid));
  QZScalarGrid withData = grid;
  // Named data has no place in the file image, so it must be gone after a trip through bytes. The
  // expected text below is therefore made from grid, which has no such data, and not from
  // withData.
  withData.SetIntDataByName("lost", 1);
  const std::string text = Handler("Chem.Grid").BytesToJSON(Handler("Chem.Grid").ValueToBytes(&withData));
  EXPECT_EQ(text, QZSystem::QZScalarGridToJSONString(grid, QZSystem::QZGridJSONDefaultFlavor));
  EXPECT_EQ(text.find("lost"), std::string::npos);
  // Reading the text back gives the very same bytes, so the text holds all that the file image
  // holds. The record test relies on this when it compares fields byte for byte.
  EXPECT_EQ(Handler("Chem.Grid").JSONToBytes(text), bytes);
}

TEST(QZGridFieldTypes, EmptyBytesRenderAsTheDefaultGrid) {
  // No bytes at all mean a default grid for the single type but an empty text for the vector type.
  // The vector's empty text differs from the "[]" of a stored vector without elements, which has
  // one count byte.
  EXPECT_EQ(Handler("Chem.Grid").BytesToJSON(QZBytes()),
            QZSystem::QZScalarGridToJSONString(QZScalarGrid(), QZSystem::QZGridJSONDefaultFlavor));
  EXPECT_EQ(Handler("Chem.GridVec").BytesToJSON(QZBytes()), "");
  // A document of another type converts to no bytes, so a caller sees a failed conversion as an
  // empty result.
  EXPECT_TRUE(Handler("Chem.Grid").JSONToBytes("{\"type\":\"mol\"}").empty());
}

TEST(QZGridFieldTypes, VectorsHoldBlobsAndNulls) {
  const QZOptionalVector<QZScalarGrid> grids = {Sample(7), std::nullopt, Sample(8)};
  const QZBytes bytes = Handler("Chem.GridVec").ValueToBytes(&grids);
  // Reads the stored vector by hand to fix its layout: the element count, then one blob for each
  // element in order, with an absent element as a null blob. The reader has a position, so the
  // reads must follow that order.
  QZDataFlow::QZCompactReader reader = QZDataFlow::QZCompactReader::Init(bytes);
  EXPECT_EQ(reader.ReadInt(), 3);
  EXPECT_EQ(reader.ReadBlob(), FileBytes(Sample(7)));
  // Starts as false so that the check below passes only if ReadBlob itself reports the null.
  bool null = false;
  reader.ReadBlob(&null);
  EXPECT_TRUE(null);
  EXPECT_EQ(reader.ReadBlob(), FileBytes(Sample(8)));
  // Nothing may follow the last blob; a leftover byte would mean that the count and the elements
  // disagree.
  EXPECT_FALSE(reader.HasData());
  EXPECT_EQ(Handler("Chem.GridVec").BytesToJSON(bytes),
            "[" + QZSystem::QZScalarGridToJSONString(Sample(7), QZSystem::QZGridJSONDefaultFlavor) +
                ",null," +
                QZSystem::QZScalarGridToJSONString(Sample(8), QZSystem::QZGridJSONDefaultFlavor) +
                "]");

  const QZOptionalVector<QZScalarGrid> none;
  // An empty vector is still written as a count, so it takes one zero byte and not an empty byte
  // string.
  EXPECT_EQ(Handler("Chem.GridVec").ValueToBytes(&none), QZBytes{0x00});
  EXPECT_EQ(Handler("Chem.GridVec").BytesToJSON(QZBytes{0x00}), "[]");
}

TEST(QZGridFieldTypes, ANullElementOfJSONIsAbsent) {
  // The first byte is the count, 1, and the second is the null marker of the absent element. A
  // null in the array thus keeps its place and is not dropped, which would have given a count of
  // 0.
  EXPECT_EQ(Handler("Chem.GridVec").JSONToBytes(R"({"value":[null]})"), (QZBytes{0x01, 0x80}));
  EXPECT_EQ(Handler("Chem.SkewGridVec").JSONToBytes(R"({"value":[null]})"), (QZBytes{0x01, 0x80}));
  QZBTesting::Messages messages;
  // The array must sit under the key "value" of an object. A bare array and an object without that
  // key both give no bytes, and the collector has to exist before these calls to catch the message
  // checked below.
  EXPECT_TRUE(Handler("Chem.GridVec").JSONToBytes(R"([null])").empty());
  EXPECT_TRUE(Handler("Chem.GridVec").JSONToBytes(R"({"other":[]})").empty());
  EXPECT_TRUE(messages.Has("missing required attribute, key: value"));
}

TEST(QZGridFieldTypes, CountsNeverReadPastTheData) {
  // A count of 1000 with one null element: one element, and nothing read past the two bytes.
  const QZBytes bytes = {0x82, 0xE8, 0x03, 0x80};
  QZOptionalVector<QZScalarGrid> grids;
  QZDataFlow::QZCompactReader reader = QZDataFlow::QZCompactReader::Init(bytes);
  // Checks the hand-written count first. If these bytes meant another number, the decode below
  // could pass without testing a count that is larger than the data.
  ASSERT_EQ(reader.ReadInt(), 1000) << "the test's count code";
  // A count that promises too much is not an error: the decode returns true and keeps the elements
  // it found. The size is asserted before the element is looked at, since indexing an empty vector
  // is undefined.
  ASSERT_TRUE(QZDataFlow::QZDecodeScalarGridVector(bytes, grids));
  ASSERT_EQ(grids.size(), 1u);
  EXPECT_FALSE(grids[0]);
  EXPECT_EQ(Handler("Chem.GridVec").BytesToJSON(bytes), "[null]");
  // A blob of bytes that are no grid file reads as absent.
  QZDataFlow::QZCompactWriter writer;
  writer.WriteInt(1);
  // The blob is well formed as a blob, so the vector decodes and the failure stays within the one
  // element. That element becomes null while the array keeps its length.
  writer.WriteBlob(QZBytes{1, 2, 3});
  QZBTesting::Messages messages;
  EXPECT_EQ(Handler("Chem.GridVec").BytesToJSON(writer.payload), "[null]");
}

TEST(QZGridFieldTypes, SkewGridsAndSinglePointsKeepTheirValues) {
  const QZSkewGrid grid = SampleSkew();
  const QZBytes bytes = Handler("Chem.SkewGrid").ValueToBytes(&grid);
  const std::string text = Handler("Chem.SkewGrid").BytesToJSON(bytes);
  // Text made from the stored bytes must equal text made from the grid directly, so the file image
  // loses nothing that the JSON shows, the unit cell included.
  EXPECT_EQ(text, QZSystem::QZSkewGridToJSONString(grid, QZSystem::QZGridJSONDefaultFlavor));
  EXPECT_EQ(Handler("Chem.SkewGrid").JSONToBytes(text), bytes);

  // A default grid has one point, so index 0 is its whole data. The value 4.25 is exact in binary
  // and has few digits, so rounding in the text cannot change it.
  QZScalarGrid point;
  point.GetValues()[0] = 4.25f;
  const std::string pointText = Handler("Chem.Grid").BytesToJSON(Handler("Chem.Grid").ValueToBytes(&point));
  EXPECT_NE(pointText.find(R"("values":[4.25])"), std::string::npos) << pointText;
}

TEST(QZGridFieldTypes, RecordsCarryGridFieldsThroughBinaryAndJSON) {
  const QZDataFlow::QZField<QZScalarGrid> gridField("grid");
  const QZDataFlow::QZVectorField<QZScalarGrid> gridsField("grids");
  const QZDataFlow::QZField<QZSkewGrid> skewField("skew");
  const QZDataFlow::QZVectorField<QZSkewGrid> skewsField("skews");
  const QZScalarGrid grid = Sample(3);
  // The absent element comes last here and first in the skew vector, so both ends of a vector are
  // tried.
  const QZOptionalVector<QZScalarGrid> grids = {Sample(1), std::nullopt};
  const QZSkewGrid skew = SampleSkew();
  const QZOptionalVector<QZSkewGrid> skews = {std::nullopt, SampleSkew()};
  QZDataFlow::QZRecord record;
  // The record takes the stored bytes and not the grid, so each grid first goes through the
  // handler of its field's type. Using another type's handler here would store bytes that the
  // field cannot decode.
  ASSERT_TRUE(record.SetValue(gridField, Handler("Chem.Grid").ValueToBytes(&grid)));
  ASSERT_TRUE(record.SetValue(gridsField, Handler("Chem.GridVec").ValueToBytes(&grids)));
  ASSERT_TRUE(record.SetValue(skewField, Handler("Chem.SkewGrid").ValueToBytes(&skew)));
  ASSERT_TRUE(record.SetValue(skewsField, Handler("Chem.SkewGridVec").ValueToBytes(&skews)));

  QZDataFlow::QZRecord fromBinary;
  ASSERT_TRUE(fromBinary.DecodeBinary(record.ToBytes()));
  QZDataFlow::QZRecord fromJSON;
  ASSERT_TRUE(fromJSON.FromJSON(record.ToJSON())) << record.ToJSON();
  // Both copies are held to the original's bytes. For the JSON copy this means that each field was
  // rendered as text and encoded again to the same image.
  for (const QZDataFlow::QZRecord* copy : {&fromBinary, &fromJSON}) {
    EXPECT_EQ(copy->GetValueBytes(gridField), record.GetValueBytes(gridField));
    EXPECT_EQ(copy->GetValueBytes(gridsField), record.GetValueBytes(gridsField));
    EXPECT_EQ(copy->GetValueBytes(skewField), record.GetValueBytes(skewField));
    EXPECT_EQ(copy->GetValueBytes(skewsField), record.GetValueBytes(skewsField));
  }
  QZOptionalVector<QZSkewGrid> back;
  ASSERT_TRUE(QZDataFlow::QZDecodeSkewGridVector(fromJSON.GetValueBytes(skewsField), back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_FALSE(back[0]);
  // Index 3 is the last of the four sample values, so this also shows that the array was read to
  // its end.
  EXPECT_EQ(back[1]->GetValues()[3], -2.0f);
}

// Grid values that are not finite are written as NaN, Infinity and -Infinity; each reader of the
// documents that can hold grids takes those back: the grid's own text, a record's grid field (whose
// record was lost whole), and a molecule's grid datum (whose molecule was read without atoms).
TEST(QZGridFieldTypes, NonFiniteValuesReadBackFromEveryJSON) {
  constexpr float infinity = std::numeric_limits<float>::infinity();
  // The three special values sit at indexes 0 to 2 and the ordinary ones follow, so a reader that
  // stops at the first odd token cannot pass.
  QZScalarGrid grid = Sample(std::numeric_limits<float>::quiet_NaN());
  grid.GetValues()[1] = infinity;
  grid.GetValues()[2] = -infinity;
  // NaN is unequal to itself and needs isnan, while the infinities compare exactly and show their
  // sign. Index 5 is an ordinary value behind them and proves that reading went on to the end.
  const auto expectValues = [&](const QZScalarGrid& read) {
    EXPECT_TRUE(std::isnan(read.GetValues()[0]));
    EXPECT_EQ(read.GetValues()[1], infinity);
    EXPECT_EQ(read.GetValues()[2], -infinity);
    EXPECT_EQ(read.GetValues()[5], 5.5f);
  };
  {
    SCOPED_TRACE("grid text");
    const std::string text =
        QZSystem::QZScalarGridToJSONString(grid, QZSystem::QZGridJSONDefaultFlavor);
    // The tokens stand bare in the array, without quotes. Standard JSON has no such numbers, so
    // each reader of these documents has to accept them expressly.
    EXPECT_NE(text.find("[NaN,Infinity,-Infinity,"), std::string::npos) << text;
    QZScalarGrid read;
    ASSERT_TRUE(QZSystem::QZScalarGridFromJSONString(read, text));
    expectValues(read);
  }
  {
    SCOPED_TRACE("record field");
    const QZDataFlow::QZVectorField<QZScalarGrid> gridsField("grids");
    const QZOptionalVector<QZScalarGrid> grids = {grid};
    QZDataFlow::QZRecord record;
    ASSERT_TRUE(record.SetValue(gridsField, Handler("Chem.GridVec").ValueToBytes(&grids)));
    QZDataFlow::QZRecord read;
    ASSERT_TRUE(read.FromJSON(record.ToJSON())) << record.ToJSON();
    QZOptionalVector<QZScalarGrid> back;
    ASSERT_TRUE(QZDataFlow::QZDecodeScalarGridVector(read.GetValueBytes(gridsField), back));
    // Both the size and the presence of the element are asserted before it is dereferenced,
    // because an element that cannot be read comes back as absent and not as an error.
    ASSERT_EQ(back.size(), 1u);
    ASSERT_TRUE(back[0]);
    expectValues(*back[0]);
  }
  {
    SCOPED_TRACE("molecule datum");
    QZChem::QZGraphMolecule mol;
    ASSERT_TRUE(QZChem::QZParseSmiles(mol, "CO", QZChem::QZSmilesParseOptions()));
    // The grid is attached as generic data under a tag, so it travels inside the molecule's own
    // JSON document and is read by the molecule reader, not by the grid reader called above.
    mol.SetTypedData(QZSystem::QZGetTag("density"), grid);
    QZChem::qzmolostream out;
    ASSERT_TRUE(out.openstring());
    ASSERT_TRUE(out.SetFormat(QZChem::QZFormat::JSON));
    ASSERT_EQ(QZChem::QZWriteMoleculeByFormat(out, mol), QZChem::QZWriteResult::Done);
    QZChem::qzmolistream in;
    ASSERT_TRUE(in.openstring(out.GetString()));
    ASSERT_TRUE(in.SetFormat(QZChem::QZFormat::JSON));
    QZChem::QZGraphMolecule read;
    ASSERT_TRUE(QZChem::QZReadMoleculeLoop(in, read)) << out.GetString();
    // The text "CO" has two heavy atoms. The count is checked apart from the grid because a value
    // the parser refuses could cost the atoms as well as the datum.
    EXPECT_EQ(read.NumAtoms(), 2u);
    ASSERT_TRUE(read.HasData(QZSystem::QZGetTag("density")));
    expectValues(read.GetTypedData<QZScalarGrid>(QZSystem::QZGetTag("density")));
  }
}

}  // namespace qzgridfieldtypes_test
