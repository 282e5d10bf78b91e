// The grid group records: their bytes, the round trip of every grid kind through a handler with
// the default registration, swapped geometry, channel counts and records nobody reads.
#include "grid/qzgridrecords.h"

#include <string>  // for std::string
#include <vector>  // for std::vector

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTag
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBWriteAs
#include "chem/model/qzmolbase.h"                   // for QZChem::QZMolBase
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag
#include "tests/chem/formats/binary/qzbtesting.h"
#include "tests/foundation/qzerrortesting.h"         // for QZErrorTesting::RecordingHandler

namespace qzgridrecords_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;
using QZSystem::QZBReturn;
using QZSystem::QZGrid;
using QZSystem::QZMultiGrid;

QZSystem::QZBinaryIOHandler& Handler() {
  static QZSystem::QZBinaryIOHandler handler;
  static const bool filled = handler.RegisterDefaults(false, false);
  (void)filled;
  return handler;
}

template <class G>
std::string Written(const G& grid) {
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<G>(*out, grid, Handler()));
  return out->Str();
}

// Through the dispatcher of each grid class.
QZBReturn Dispatch(QZPlatform::qzistream& in, QZGrid<float>& grid) {
  return QZSystem::QZBReadFloatGridRecord(in, grid, Handler());
}
QZBReturn Dispatch(QZPlatform::qzistream& in, QZGrid<int>& grid) {
  return QZSystem::QZBReadIntGridRecord(in, grid, Handler());
}
QZBReturn Dispatch(QZPlatform::qzistream& in, QZMultiGrid<float>& grid) {
  return QZSystem::QZBReadFloatMultiGridRecord(in, grid, Handler());
}
QZBReturn Dispatch(QZPlatform::qzistream& in, QZMultiGrid<int>& grid) {
  return QZSystem::QZBReadIntMultiGridRecord(in, grid, Handler());
}

template <class G>
QZBReturn ReadBack(const std::string& bytes, G& grid) {
  auto in = QZBTesting::Reading(bytes);
  return Dispatch(*in, grid);
}

// A 2 x 3 x 4 float grid with x mid 1.5, spacing 0.5, title "abcd" and values 0..23.
QZGrid<float> SampleFloatGrid() {
  QZGrid<float> grid;
  grid.SetDimensions(2, 3, 4);
  grid.SetXMid(1.5f);
  grid.SetSpacing(0.5f);
  grid.SetTitle("abcd");
  for (uint32_t i = 0; i < grid.GetSize(); ++i) grid.GetValues()[i] = static_cast<float>(i);
  return grid;
}

TEST(QZGridRecords, AFloatGridRecordHoldsGeometryThenValues) {
  const std::string bytes = Written(SampleFloatGrid());
  const size_t geometry = bytes.find("QZGridBase");
  ASSERT_NE(geometry, std::string::npos);
  // Markers, then the flags: x mid, spacing and title set.
  const size_t payload = geometry + 10 + 1;
  EXPECT_EQ(Hex(bytes.substr(payload, 3)), "01 3F 19");
  EXPECT_EQ(Hex(bytes.substr(payload + 31, 5)), Hex(Bytes("84") + "abcd"));
  const size_t values = bytes.find("QZFloatGridData");
  ASSERT_NE(values, std::string::npos);
  EXPECT_GT(values, geometry);
  EXPECT_EQ(Hex(bytes.substr(values + 15, 1)), "E0");
  EXPECT_EQ(bytes.size(), values + 15 + 1 + 96);
  // Tag, a two-byte length, and straight the geometry: a grid without generic data has no record
  // of it.
  EXPECT_EQ(Hex(bytes.substr(0, 2)), "00 8B");
  EXPECT_EQ(geometry, 2u + 11 + 2 + 2);

  QZGrid<float> read;
  ASSERT_EQ(ReadBack(bytes, read), QZBReturn::Success);
  EXPECT_EQ(read.GetXDim(), 2u);
  EXPECT_EQ(read.GetZDim(), 4u);
  EXPECT_EQ(read.GetXMid(), 1.5f);
  EXPECT_EQ(read.GetSpacing(), 0.5f);
  EXPECT_EQ(read.GetTitle(), "abcd");
  EXPECT_FALSE(read.HasYMid());
  EXPECT_FALSE(read.HasZMid());
  for (uint32_t i = 0; i < 24; ++i) EXPECT_EQ(read.GetValues()[i], static_cast<float>(i));
}

TEST(QZGridRecords, GenericDataTravelsInsideTheGridRecord) {
  QZGrid<int> grid;
  grid.SetDimensions(3, 1, 1);
  grid.GetValues()[2] = -7;
  grid.SetIntData(QZSystem::QZGetTag("grid-records-mark"), 42);
  QZGrid<int> read;
  ASSERT_EQ(ReadBack(Written(grid), read), QZBReturn::Success);
  EXPECT_EQ(read.GetValues()[2], -7);
  EXPECT_EQ(read.GetTypedData<int>(QZSystem::QZGetTag("grid-records-mark")), 42);
}

TEST(QZGridRecords, MultiGridsKeepTheirChannels) {
  QZMultiGrid<float> grid;
  grid.SetDimensions(2, 2, 1);
  ASSERT_TRUE(grid.SetNumGrids(3));
  for (uint32_t i = 0; i < 12; ++i) grid.GetValues()[i] = 0.25f * static_cast<float>(i);
  QZMultiGrid<float> read;
  ASSERT_EQ(ReadBack(Written(grid), read), QZBReturn::Success);
  EXPECT_EQ(read.GetNumGrids(), 3u);
  for (uint32_t i = 0; i < 12; ++i) EXPECT_EQ(read.GetValues()[i], 0.25f * static_cast<float>(i));

  QZMultiGrid<int> ints;
  ints.SetDimensions(1, 1, 5);
  ints.GetValues()[4] = 9;
  QZMultiGrid<int> intsRead;
  ASSERT_EQ(ReadBack(Written(ints), intsRead), QZBReturn::Success);
  EXPECT_EQ(intsRead.GetValues()[4], 9);
}

TEST(QZGridRecords, AFixedMultiGridReadsBackAsAMultiGrid) {
  QZSystem::QZFixedMultiGrid<float> grid;
  grid.SetDimensions(2, 1, 1);
  grid.GetValues()[1] = 3.5f;
  const std::string bytes = Written(grid);
  EXPECT_NE(bytes.find("QZFloatMultiGridData"), std::string::npos);
  QZMultiGrid<float> read;
  ASSERT_EQ(ReadBack(bytes, read), QZBReturn::Success);
  EXPECT_EQ(read.GetValues()[1], 3.5f);
}

// A value record of the given payload length into a multi-grid of 2 points.
QZBReturn ReadMultiValues(uint64_t length, QZMultiGrid<float>& grid) {
  grid.SetDimensions(2, 1, 1);
  const std::string payload(length, '\0');
  auto in = QZBTesting::Reading(payload);
  return QZSystem::QZMultiGridDataReadFxn<float>("QZFloatMultiGridData")
      .Read(*in, grid, length, Handler());
}

TEST(QZGridRecords, MultiGridValueLengthsMustBeWholeChannels) {
  QZMultiGrid<float> grid;
  EXPECT_EQ(ReadMultiValues(8 * 3, grid), QZBReturn::Success);
  EXPECT_EQ(grid.GetNumGrids(), 3u);
  EXPECT_EQ(ReadMultiValues(8 * 3 + 4, grid), QZBReturn::IncorrectSize);
  EXPECT_EQ(ReadMultiValues(0, grid), QZBReturn::IncorrectSize);
}

TEST(QZGridRecords, SingleGridValuesNeverRunPastTheArray) {
  QZGrid<float> grid;
  grid.SetDimensions(2, 1, 1);
  grid.GetValues()[1] = 5;
  const std::string longer(12, '\0');
  auto in = QZBTesting::Reading(longer);
  QZSystem::QZGridDataReadFxn<float> reader("QZFloatGridData");
  EXPECT_EQ(reader.Read(*in, grid, 12, Handler()), QZBReturn::IncorrectSize);
  EXPECT_EQ(grid.GetValues()[1], 5.0f);
  const float first = 2;
  auto shorter = QZBTesting::Reading(std::string(reinterpret_cast<const char*>(&first), 4));
  EXPECT_EQ(reader.Read(*shorter, grid, 4, Handler()), QZBReturn::Success);
  EXPECT_EQ(grid.GetValues()[0], 2.0f);
  EXPECT_EQ(grid.GetValues()[1], 5.0f);
}

TEST(QZGridRecords, UnknownChildrenSurviveARoundTrip) {
  std::string bytes = Written(SampleFloatGrid());
  // An extra child, after the values, that no reader knows: the outer length grows by its size.
  const std::string extra = Bytes("00 87") + "Mystery" + Bytes("83") + "xyz";
  const size_t head = bytes.find("QZGridBase") - 2;
  std::string payload = bytes.substr(head) + extra;
  auto out = QZBTesting::Writing();
  QZSystem::QZBWriteTag(*out, "QZFloatGrid");
  QZSystem::QZBWriteDataLength64(*out, payload.size());
  out->WriteString(payload);
  QZGrid<float> read;
  ASSERT_EQ(ReadBack(out->Str(), read), QZBReturn::Success);
  EXPECT_EQ(read.GetTitle(), "abcd");
  // The grid writer does not write unknown records back; they are kept on the grid.
  EXPECT_TRUE(read.HasDataByName("QZUnknownQZBData"));
}

TEST(QZGridRecords, TheMasksChooseTheGridFunctions) {
  QZSystem::QZBinaryIOHandler none;
  none.RegisterDefaultsByMask("6", "6");
  auto out = QZBTesting::Writing();
  EXPECT_TRUE(QZSystem::QZBWriteAs<QZGrid<float>>(*out, SampleFloatGrid(), none));
  EXPECT_TRUE(out->Str().empty());
  EXPECT_EQ(none.FindReader("QZFloatGrid", QZSystem::QZTypeId<QZGrid<float>>), nullptr);
  EXPECT_NE(Handler().FindReader("QZIntMultiGridData", QZSystem::QZTypeId<QZMultiGrid<int>>),
            nullptr);
}

// The masks in the bit vector's text form, the form RegisterDefaults hands over: the default mask
// 0xF87E spelt with either digit order selects the molecule and grid functions as its plain
// hexadecimal text does; 6 (bits 1 and 2) the molecule ones only. A text that is no bit vector
// selects nothing and says so.
TEST(QZGridRecords, MasksInTheBitVectorTextFormChooseTheFunctions) {
  struct Row {
    const char* mask;
    bool molecules;
    bool grids;
  };
  for (const Row& row : {Row{"0000F87E", true, true}, Row{"E78F0000J", true, true},
                         Row{"0000F87EN", true, true}, Row{"6", true, false},
                         Row{"G", false, false}}) {
    SCOPED_TRACE(row.mask);
    QZErrorTesting::RecordingHandler messages;
    QZErrorTesting::ScopedHandler scope(messages);
    QZSystem::QZBinaryIOHandler handler;
    handler.RegisterDefaultsByMask(row.mask, row.mask);
    using QZSystem::QZTypeId;
    EXPECT_EQ(handler.FindWriter(QZTypeId<QZChem::QZMolBase>) != nullptr, row.molecules);
    EXPECT_EQ(handler.FindReader("QZMolBase", QZTypeId<QZChem::QZMolBase>) != nullptr,
              row.molecules);
    EXPECT_EQ(handler.FindWriter(QZTypeId<QZGrid<float>>) != nullptr, row.grids);
    EXPECT_EQ(handler.FindReader("QZFloatGrid", QZTypeId<QZGrid<float>>) != nullptr, row.grids);
    const std::vector<std::string> texts = messages.Texts();
    if (row.molecules) {
      EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
    } else {
      EXPECT_EQ(texts, (std::vector<std::string>{
                           "RegisterDefaultsByMask: the read mask \"G\" is not a bit vector's text; "
                           "it selects nothing",
                           "RegisterDefaultsByMask: the write mask \"G\" is not a bit vector's "
                           "text; it selects nothing"}));
    }
  }
}

}  // namespace qzgridrecords_test
