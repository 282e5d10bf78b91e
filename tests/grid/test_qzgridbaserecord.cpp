// The "QZGridBase" geometry record: its bytes, the flags that decide what a reader applies, and
// damaged records.
#include "grid/qzgridbaserecord.h"

#include <algorithm>  // for std::reverse
#include <string>     // for std::string

#include <gtest/gtest.h>

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "tests/chem/formats/binary/qzbtesting.h"

namespace qzgridbaserecord_test {

using QZBTesting::Bytes;
using QZBTesting::Hex;

namespace {

// The payload of a record (after its tag and one-byte length).
std::string PayloadOf(const std::string& record) {
  // The tag is two bytes, 00 and 8A (80 hex plus the ten letters of the name), followed by the
  // name itself.
  const std::string prefix = Bytes("00 8A") + "QZGridBase";
  EXPECT_EQ(record.substr(0, prefix.size()), prefix);
  // One more byte is skipped for the length, so this holds only while the length fits in a single
  // byte, as it does for the short titles used here.
  return record.substr(prefix.size() + 1);
}

// The reader is called directly on the payload, without the tag lookup. The length it is told is
// the size of the bytes passed in, so a shortened payload looks like a complete but smaller record
// rather than a stream that ends too early.
QZSystem::QZBReturn ReadInto(const std::string& payload, QZSystem::QZGridBase& grid) {
  auto in = QZBTesting::Reading(payload);
  QZSystem::QZBinaryIOHandler handler;
  return QZSystem::QZGridBaseReadFxn<QZSystem::QZGridBase>().Read(*in, grid, payload.size(),
                                                                   handler);
}

TEST(QZGridBaseRecord, AllSet) {
  const QZSystem::QZGridBase grid(10, 20, 30, 1, 2, 3, 0.5f, "t");
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGridBaseRecord(*out, grid));
  const std::string payload = PayloadOf(out->Str());
  // The 33 bytes are two markers, one flags byte, seven four-byte numbers (three counts, three
  // mids and the spacing), a title length and one title character: 2 + 1 + 28 + 1 + 1.
  ASSERT_EQ(payload.size(), 33u);
  // A1 is 80 hex plus 33, the payload size checked above.
  EXPECT_EQ(Hex(out->Str().substr(0, 13)), Hex(Bytes("00 8A") + "QZGridBase" + Bytes("A1")));
  EXPECT_EQ(Hex(payload.substr(0, 15)), "01 3F 1F 0A 00 00 00 14 00 00 00 1E 00 00 00");
  // The title part starts at 31, after 3 + 7 * 4 bytes: 81 is a length of 1 and 74 is the letter
  // t.
  EXPECT_EQ(Hex(payload.substr(31)), "81 74");

  QZSystem::QZGridBase read;
  ASSERT_EQ(ReadInto(payload, read), QZSystem::QZBReturn::Success);
  EXPECT_EQ(read.GetXDim(), 10u);
  EXPECT_EQ(read.GetYDim(), 20u);
  EXPECT_EQ(read.GetZDim(), 30u);
  EXPECT_EQ(read.GetXMid(), 1.0f);
  EXPECT_EQ(read.GetZMid(), 3.0f);
  EXPECT_EQ(read.GetSpacing(), 0.5f);
  EXPECT_TRUE(read.HasSpacing());
  EXPECT_EQ(read.GetTitle(), "t");
}

TEST(QZGridBaseRecord, UnsetPartsAreWrittenButNotApplied) {
  QZSystem::QZGridBase grid;
  grid.SetDimensions(2, 3, 4);
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGridBaseRecord(*out, grid));
  const std::string payload = PayloadOf(out->Str());
  // Setting the dimensions alone raises no flag, so the flags byte stays 0, against 1F for the
  // fully set grid above.
  EXPECT_EQ(static_cast<uint8_t>(payload[2]), 0u);
  QZSystem::QZGridBase read;
  // These values are set before the read so that a reader applying an unflagged spacing or title
  // would be seen to overwrite them.
  read.SetSpacing(2.0f);
  read.SetTitle("kept");
  ASSERT_EQ(ReadInto(payload, read), QZSystem::QZBReturn::Success);
  // The counts are applied whatever the flags.
  EXPECT_EQ(read.GetSize(), 24u);
  EXPECT_EQ(read.GetSpacing(), 2.0f);
  EXPECT_EQ(read.GetTitle(), "kept");
}

TEST(QZGridBaseRecord, TitlesEndAtTheirFirstNul) {
  // The length 5 is passed explicitly because a plain literal would already end at its embedded
  // NUL.
  const QZSystem::QZGridBase grid(1, 1, 1, 0, 0, 0, 1.0f, std::string("ab\0cd", 5));
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGridBaseRecord(*out, grid));
  QZSystem::QZGridBase read;
  ASSERT_EQ(ReadInto(PayloadOf(out->Str()), read), QZSystem::QZBReturn::Success);
  EXPECT_EQ(read.GetTitle(), "ab");
}

TEST(QZGridBaseRecord, DamagedRecords) {
  const QZSystem::QZGridBase grid(10, 20, 30, 1, 2, 3, 0.5f, "t");
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGridBaseRecord(*out, grid));
  const std::string payload = PayloadOf(out->Str());
  // The cuts follow the payload layout: 3 keeps the markers and flags, 10 ends inside the second
  // count, and 31 keeps everything before the title length. In the last row the counts are 65536,
  // 65536 and 2, whose product is 2 to the power 33; its low 32 bits are all zero.
  const struct {
    const char* what;
    std::string payload;
    QZSystem::QZBReturn result;
    std::string title;
  } rows[] = {
      {"only the markers and flags", payload.substr(0, 3), QZSystem::QZBReturn::EndOfFile, ""},
      {"cut in the counts", payload.substr(0, 10), QZSystem::QZBReturn::IncorrectSize, ""},
      {"no title length", payload.substr(0, 31), QZSystem::QZBReturn::IncorrectSize, ""},
      // A title length past the payload reads as no title.
      {"a title length past the payload", payload.substr(0, 31) + Bytes("7F 81"),
       QZSystem::QZBReturn::Success, ""},
      {"counts whose product passes 32 bits",
       payload.substr(0, 3) + Bytes("00 00 01 00 00 00 01 00 02 00 00 00") + payload.substr(15),
       QZSystem::QZBReturn::IncorrectSize, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QZBTesting::Messages messages;
    // A new grid for each row keeps a title from an earlier row out of the next check.
    QZSystem::QZGridBase read;
    EXPECT_EQ(ReadInto(row.payload, read), row.result);
    EXPECT_EQ(read.GetTitle(), row.title);
  }
}

TEST(QZGridBaseRecord, ReversedNumbers) {
  const QZSystem::QZGridBase grid(10, 20, 30, 1, 2, 3, 0.5f, "");
  auto out = QZBTesting::Writing();
  ASSERT_TRUE(QZSystem::QZBWriteGridBaseRecord(*out, grid));
  std::string payload = PayloadOf(out->Str());
  payload[0] = 0;
  payload[1] = 0;
  // Markers 0 and 0, and every count, mid and spacing most significant byte first.
  for (size_t at = 3; at + 4 <= 31; at += 4) {
    // For example, the first count goes from 0A 00 00 00 to 00 00 00 0A. The loop visits offsets 3
    // to 27, so the flags byte at 2 and the title length at 31 stay as they were.
    std::reverse(payload.begin() + static_cast<long>(at), payload.begin() + static_cast<long>(at + 4));
  }
  QZSystem::QZGridBase read;
  ASSERT_EQ(ReadInto(payload, read), QZSystem::QZBReturn::Success);
  EXPECT_EQ(read.GetYDim(), 20u);
  EXPECT_EQ(read.GetYMid(), 2.0f);
  EXPECT_EQ(read.GetSpacing(), 0.5f);
}

}  // namespace

}  // namespace qzgridbaserecord_test
