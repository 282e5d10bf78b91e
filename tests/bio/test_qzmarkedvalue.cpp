// The marked value encoding: the bytes written, the byte-order flags of the marker, the budget and
// the status word that turns every later call into a no-op.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string

#include "bio/qzmarkedvalue.h"
#include "foundation/qzsstream.h"  // for QZPlatform::qzisstream, qzosstream

namespace qzmarkedvalue_test {

namespace {

using QZBio::QZMarkedStatus;
using QZBio::QZReadMarked;
using QZBio::QZWriteMarked;

// Writes one value and returns its bytes, after checking that the reported count equals the bytes
// that reached the stream.
template <class T>
std::string Written(const T& value) {
  QZPlatform::qzosstream out;
  QZMarkedStatus status = QZMarkedStatus::Ok;
  const uint32_t count = QZWriteMarked(out, value, status);
  // EXPECT is used because the ASSERT macros return without a value and can't stand in a function
  // that returns a string.
  EXPECT_EQ(status, QZMarkedStatus::Ok);
  const std::string bytes = out.Str();
  EXPECT_EQ(count, bytes.size());
  return bytes;
}

// A stream over bytes that knows how much of it a read took.
struct Input {
  // The parameter hides the member of the same name. The stream is opened on the member, which
  // lives as long as the stream does; the argument is often a temporary, as in
  // Input(Written(...)).
  explicit Input(const std::string& bytes) : bytes(bytes) { in.OpenString(this->bytes); }
  // Counts by draining the stream, so it can be asked once per input: a second call would give 0.
  uint64_t Left() {
    std::string rest;
    char c;
    while (in.Read(&c, 1) == 1) rest += c;
    return rest.size();
  }
  std::string bytes;
  QZPlatform::qzisstream in;
};

TEST(QZMarkedValue, WrittenForms) {
  // The length is passed explicitly because the bytes contain zeros, at which a plain C string
  // would end.
  EXPECT_EQ(Written(std::string()), std::string("\x01\x00\x00\x00\x00", 5));
  // The literal is split before "ab" because a and b are hex digits and would otherwise be taken
  // into the \x00 escape. The bytes are the marker, the length 2 with its low byte first, then the
  // characters.
  EXPECT_EQ(Written(std::string("ab")), std::string("\x01\x02\x00\x00\x00" "ab", 7));
  EXPECT_EQ(Written(int32_t{-2}), std::string("\x01\xFE\xFF\xFF\xFF", 5));
  EXPECT_EQ(Written(uint32_t{0x01020304}), std::string("\x01\x04\x03\x02\x01", 5));
  EXPECT_EQ(Written(true), std::string("\x01\x01", 2));
  EXPECT_EQ(Written(false), std::string("\x01\x00", 2));
  EXPECT_EQ(Written('Z'), std::string("\x01Z", 2));
  EXPECT_EQ(Written(1.0f), std::string("\x01\x00\x00\x80\x3F", 5));
  EXPECT_EQ(Written(1.0), std::string("\x01\x00\x00\x00\x00\x00\x00\xF0\x3F", 9));
}

TEST(QZMarkedValue, EmptyStringReadsBack) {
  Input input(Written(std::string()));
  // Starting from "old" shows that a zero length empties the value instead of leaving it alone.
  std::string value = "old";
  QZMarkedStatus status = QZMarkedStatus::Ok;
  EXPECT_EQ(QZReadMarked(input.in, value, status), 5u);
  EXPECT_EQ(status, QZMarkedStatus::Ok);
  EXPECT_EQ(value, "");
}

TEST(QZMarkedValue, Marker41ReversesIntegersOnly) {
  Input integer(std::string("\x41\x01\x02\x03\x04", 5));
  // One status runs through all three reads. A failure in an early read would turn the later ones
  // into no-ops, so the single check at the end covers them all.
  QZMarkedStatus status = QZMarkedStatus::Ok;
  uint32_t value = 0;
  EXPECT_EQ(QZReadMarked(integer.in, value, status), 5u);
  // Read without reversal, the same four bytes would give 0x04030201.
  EXPECT_EQ(value, 0x01020304u);

  // A string's length is an integer too.
  Input text(std::string("\x41\x00\x00\x00\x02" "ab", 7));
  std::string read;
  // Only the length is reversed, from 00 00 00 02 to 2; the characters keep their order.
  QZReadMarked(text.in, read, status);
  EXPECT_EQ(read, "ab");

  // The same flag leaves a double as stored.
  Input real(Written(2.5).replace(0, 1, "\x41"));
  double number = 0.0;
  QZReadMarked(real.in, number, status);
  EXPECT_EQ(number, 2.5);
  EXPECT_EQ(status, QZMarkedStatus::Ok);
}

TEST(QZMarkedValue, Marker81ReversesFloatsAndDoubles) {
  // Drops the marker and keeps the eight value bytes, which are then turned round and put behind
  // marker 0x81.
  std::string doubleBytes = Written(-3.25).substr(1);
  std::string reversed(doubleBytes.rbegin(), doubleBytes.rend());
  Input real(std::string("\x81", 1) + reversed);
  QZMarkedStatus status = QZMarkedStatus::Ok;
  double number = 0.0;
  EXPECT_EQ(QZReadMarked(real.in, number, status), 9u);
  EXPECT_EQ(number, -3.25);

  Input single(std::string("\x81\x3F\x80\x00\x00", 5));
  float f = 0.0f;
  QZReadMarked(single.in, f, status);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(status, QZMarkedStatus::Ok);
}

TEST(QZMarkedValue, Marker21IsPlain) {
  Input input(std::string("\x21\x07\x00\x00\x00", 5));
  QZMarkedStatus status = QZMarkedStatus::Ok;
  int32_t value = 0;
  QZReadMarked(input.in, value, status);
  EXPECT_EQ(status, QZMarkedStatus::Ok);
  EXPECT_EQ(value, 7);
}

TEST(QZMarkedValue, BadMarkerConsumesOneByte) {
  Input input(std::string("\x02\x07\x00\x00\x00", 5));
  QZMarkedStatus status = QZMarkedStatus::Ok;
  int32_t value = 9;
  // Only the marker is taken. The four value bytes stay in the stream, so reading can't simply go
  // on with the next value.
  EXPECT_EQ(QZReadMarked(input.in, value, status), 1u);
  EXPECT_EQ(status, QZMarkedStatus::BadMarker);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(input.Left(), 4u);
}

TEST(QZMarkedValue, BudgetTooSmallLeavesTheValueUnread) {
  Input input(Written(int32_t{5}));
  QZMarkedStatus status = QZMarkedStatus::Ok;
  int32_t value = 0;
  // The marker uses 1 of the 4 budgeted bytes, and the 3 left are too few for a four-byte integer.
  // The read stops before touching the value.
  EXPECT_EQ(QZReadMarked(input.in, value, status, 4), 1u);
  EXPECT_EQ(status, QZMarkedStatus::OverBudget);
  EXPECT_EQ(input.Left(), 4u);

  Input none(Written(int32_t{5}));
  // Without this reset the next read would be a no-op that also returns 0 and leaves OverBudget,
  // and the checks would pass without testing a budget of 0.
  status = QZMarkedStatus::Ok;
  EXPECT_EQ(QZReadMarked(none.in, value, status, 0), 0u);
  EXPECT_EQ(status, QZMarkedStatus::OverBudget);
  EXPECT_EQ(none.Left(), 5u);
}

TEST(QZMarkedValue, StringLengthsAreBoundedByBudgetAndStream) {
  // A length that the budget does not allow.
  Input over(Written(std::string("abcdef")));
  QZMarkedStatus status = QZMarkedStatus::Ok;
  std::string value;
  // Marker and length take 5 of the 10 bytes. The 5 that remain can't hold 6 characters, so none
  // are read.
  EXPECT_EQ(QZReadMarked(over.in, value, status, 10), 5u);
  EXPECT_EQ(status, QZMarkedStatus::OverBudget);

  // A length of 4 GB that the stream does not hold: what arrived is kept.
  Input cut(std::string("\x01\xF0\xFF\xFF\xFF" "abc", 8));
  status = QZMarkedStatus::Ok;
  // The length bytes stand for 0xFFFFFFF0. The count is what really arrived: 1 for the marker, 4
  // for the length and 3 characters.
  EXPECT_EQ(QZReadMarked(cut.in, value, status), 8u);
  EXPECT_EQ(status, QZMarkedStatus::ShortStream);
  EXPECT_EQ(value, "abc");
}

TEST(QZMarkedValue, ShortInputIsShortStream) {
  Input input(std::string("\x01\x07\x00", 3));
  QZMarkedStatus status = QZMarkedStatus::Ok;
  int32_t value = 1;
  // The marker and two of the four value bytes are counted, but unlike a string a number is not
  // filled in part: value stays 1.
  EXPECT_EQ(QZReadMarked(input.in, value, status), 3u);
  EXPECT_EQ(status, QZMarkedStatus::ShortStream);
  EXPECT_EQ(value, 1);

  Input empty("");
  status = QZMarkedStatus::Ok;
  EXPECT_EQ(QZReadMarked(empty.in, value, status), 0u);
  EXPECT_EQ(status, QZMarkedStatus::ShortStream);
}

TEST(QZMarkedValue, AfterAStatusEveryCallIsANoOp) {
  Input input(std::string("\x02") + Written(int32_t{5}));
  QZMarkedStatus status = QZMarkedStatus::Ok;
  int32_t value = 0;
  QZReadMarked(input.in, value, status);
  ASSERT_EQ(status, QZMarkedStatus::BadMarker);
  // The five bytes ahead are a well-formed integer, so only the status left by the first read can
  // hold this one back.
  EXPECT_EQ(QZReadMarked(input.in, value, status), 0u);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(input.Left(), 5u);

  QZPlatform::qzosstream out;
  // The writer honours the same status word, even one that was set by a reader.
  EXPECT_EQ(QZWriteMarked(out, int32_t{1}, status), 0u);
  EXPECT_EQ(QZWriteMarked(out, std::string("x"), status), 0u);
  EXPECT_EQ(out.Str(), "");
  EXPECT_EQ(status, QZMarkedStatus::BadMarker);
}

TEST(QZMarkedValue, ReaderAndWriterKeepTheirCounts) {
  QZPlatform::qzosstream out;
  QZBio::QZMarkedWriter writer(out);
  // The literal types decide the sizes: 0.5 is a double and takes 9 bytes, where 0.5f would take
  // 5.
  writer(int32_t{3})(std::string("hi"))(true)(0.5);
  EXPECT_TRUE(writer.Ok());
  EXPECT_EQ(writer.Written(), 5u + 7u + 2u + 9u);
  Input input(out.Str());
  // The budget is exactly the 5 + 7 + 2 + 9 = 23 bytes written, so one byte too many in any count
  // would show up as a failed read.
  QZBio::QZMarkedReader reader(input.in, 23);
  int32_t number = 0;
  std::string text;
  bool flag = false;
  double real = 0.0;
  // The values must be read in the order and with the types they were written, as the marker
  // doesn't tell the type.
  reader(number)(text)(flag)(real);
  EXPECT_TRUE(reader.Ok());
  EXPECT_EQ(reader.Budget(), 0u);
  EXPECT_EQ(number, 3);
  EXPECT_EQ(text, "hi");
  EXPECT_TRUE(flag);
  EXPECT_EQ(real, 0.5);
}

}  // namespace

}  // namespace qzmarkedvalue_test
