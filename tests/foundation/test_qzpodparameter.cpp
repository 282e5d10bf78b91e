// The value check of unsigned and bool parameters (values, ranges and their messages), reading
// lists of values from text, the typed lists and the binary form through a parameter. An unnamed
// constant parameter stands for the plain unsigned parameter.
#include "foundation/qzpodparameter.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/qzboolparameter.h"
#include "foundation/qzconstparameter.h"
#include "foundation/qzerrorhandlerimpl.h"
#include "tests/foundation/qzerrortesting.h"

namespace qzpodparameter_test {

using namespace QZSystem;
using QZErrorTesting::Message;
using QZErrorTesting::RecordingHandler;
using QZErrorTesting::ScopedHandler;

namespace {

// The caller owns the iterator; walks it from where it stands.
std::deque<unsigned int> Walk(QZIterBase<unsigned int>* iter) {
  // Takes over the iterator, so a test can pass the result of GetValues() straight in without
  // deleting it.
  std::unique_ptr<QZIterBase<unsigned int>> owned(iter);
  std::deque<unsigned int> walked;
  // The values are copied out, so the result stays usable after the iterator is gone.
  for (; owned->IsValid(); ++*owned) walked.push_back(**owned);
  return walked;
}

}  // namespace

// The value 5 is held against each range. "inf" to "7" means 7 and above, so it refuses 5 although
// 5 is below the number given as the high end.
TEST(QZPODParameter, LegalRangesAdmitInEitherOrderAndTowardsTheirOpenEnd) {
  const struct {
    const char* low;
    const char* high;
    bool admitted;
  } rows[] = {{"10", "1", true}, {"inf", "7", false}, {"-inf", "5", true}, {"6", "inf", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.low) + " to " + row.high);
    // A new parameter for each row, so that the verdict rests on that row's range alone.
    QZConstParameter parameter("x");
    ASSERT_TRUE(parameter.AddLegalRange(row.low, row.high));
    EXPECT_EQ(parameter.CheckValue(5), row.admitted);
  }
}

TEST(QZPODParameter, RangeOpenOnBothSidesIsReportedAndRefuses) {
  RecordingHandler recorder;
  // Declared after the recorder and therefore destroyed before it, so the recorder outlives the
  // handler that refers to it.
  ScopedHandler scoped(recorder);
  QZConstParameter parameter("x");
  // Adding the range succeeds; that it can't be evaluated comes out only in CheckValue, which
  // reports the error and does not admit the value.
  ASSERT_TRUE(parameter.AddLegalRange("-inf", "inf"));
  EXPECT_FALSE(parameter.CheckValue(5));
  EXPECT_EQ(recorder.Messages(),
            (std::vector<Message>{
                {QZErrorLevel::Error, "Invalid legal range for parameter x is (-inf to inf)"}}));
}

TEST(QZPODParameter, NamesInIllegalEntriesAreReportedAndStandForZero) {
  // The illegal entries are read without names: "three" is valid text for a constant parameter
  // but reads as no number.
  RecordingHandler recorder;
  ScopedHandler scoped(recorder);
  QZConstParameter parameter("z");
  ASSERT_TRUE(parameter.AddLegalValueUInt(3, "three"));
  ASSERT_TRUE(parameter.AddIllegalValue("three"));
  // The value 3 passes although the illegal entry uses its name, because that entry is not
  // translated to 3.
  EXPECT_TRUE(parameter.CheckValue(3));
  EXPECT_FALSE(parameter.CheckValue(0));
  const Message unreadable{QZErrorLevel::Error,
                           "Cannot interpret illegal value three, of parameter z"};
  // The message appears twice because the entry's text is read again on each of the two checks,
  // not once when it is added.
  EXPECT_EQ(recorder.Messages(), (std::vector<Message>{unreadable, unreadable}));

  QZConstParameter ranged("r");
  ASSERT_TRUE(ranged.AddLegalValueUInt(3, "three"));
  ASSERT_TRUE(ranged.AddIllegalRange("three", "5"));
  // An illegal range that can't be evaluated refuses even the legal value 3. This differs from the
  // single illegal entry above, where an unreadable text still let 3 through.
  EXPECT_FALSE(ranged.CheckValue(3));
  EXPECT_EQ(recorder.Messages().back(),
            (Message{QZErrorLevel::Error, "Invalid illegal range for parameter r is (three to 5)"}));
}

// An open end is turned down as soon as an illegal range is added, while a legal range may have
// one. The ends may still come in either order: "3" to "1" shuts out 2, and 4 remains legal
// through the range from 0 upwards.
TEST(QZPODParameter, AddIllegalRangeNeedsValuesAtBothEnds) {
  QZConstParameter parameter("x");
  EXPECT_FALSE(parameter.AddIllegalRange("0", "inf"));
  EXPECT_TRUE(parameter.AddLegalRange("0", "inf"));
  EXPECT_TRUE(parameter.AddIllegalRange("3", "1"));
  EXPECT_FALSE(parameter.CheckValue(2));
  EXPECT_TRUE(parameter.CheckValue(4));
}

// With no legal entry present, whatever is not illegal is admitted. Both ends of an illegal range
// belong to it, so 10 and 20 are refused while 9 and 21 pass.
TEST(QZPODParameter, IllegalValuesAndRangesAloneAdmitEverythingElse) {
  QZConstParameter parameter("x");
  ASSERT_TRUE(parameter.AddIllegalValue("4"));
  ASSERT_TRUE(parameter.AddIllegalRange("10", "20"));
  const struct {
    unsigned int value;
    bool admitted;
  } rows[] = {{3, true}, {4, false}, {9, true}, {10, false}, {20, false}, {21, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(parameter.CheckValue(row.value), row.admitted);
    // The check on text must give the same verdict as the check on the number.
    EXPECT_EQ(parameter.IsLegal(std::to_string(row.value)), row.admitted);
  }
  EXPECT_FALSE(parameter.IsLegal("seven"));
}

// A value needs to match a legal value or a legal range, not both: 2 comes from the value, 6 from
// the range's inclusive end, and 3 from neither.
TEST(QZPODParameter, LegalValuesThenLegalRangesAdmit) {
  QZConstParameter parameter("x");
  ASSERT_TRUE(parameter.AddLegalValue("2"));
  ASSERT_TRUE(parameter.AddLegalRange("5", "6"));
  EXPECT_TRUE(parameter.CheckValue(2));
  EXPECT_TRUE(parameter.CheckValue(6));
  EXPECT_FALSE(parameter.CheckValue(3));
  EXPECT_FALSE(parameter.SetValue(3u));
  // A refused SetValue must not leave its text behind either.
  EXPECT_TRUE(parameter.GetValueTexts().empty());
}

// Commas, blanks and newlines separate the pieces. The list is replaced only when every piece can
// be read and is legal; otherwise both the typed values and their texts stay as they were.
TEST(QZPODParameter, SetValuesFromTextReadsEveryPieceOrChangesNothing) {
  QZConstParameter parameter("x");
  EXPECT_TRUE(parameter.SetValuesFromText("1, 2 ,3"));
  EXPECT_EQ(Walk(parameter.GetValues()), (std::deque<unsigned int>{1, 2, 3}));
  EXPECT_EQ(parameter.GetValueTexts(), (std::vector<std::string>{"1", "2", "3"}));

  // From here only 9 is legal; names are not read from such a list.
  parameter.AddLegalValueUInt(9, "nine");
  // A list without any piece counts as a failure, not as a request to clear the values. "9\t5"
  // fails although it begins with the legal 9.
  for (const char* text : {"1 x", "", " , ", "nine", "9\t5"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parameter.SetValuesFromText(text));
    EXPECT_EQ(Walk(parameter.GetValues()), (std::deque<unsigned int>{1, 2, 3}));
    EXPECT_EQ(parameter.GetValueTexts(), (std::vector<std::string>{"1", "2", "3"}));
  }
  // Duplicates are kept: the list is a sequence, not a set.
  EXPECT_TRUE(parameter.SetValuesFromText("9\n9"));
  EXPECT_EQ(Walk(parameter.GetValues()), (std::deque<unsigned int>{9, 9}));
}

// The text is read as a number before the comparison, so "07" matches 7. The effective values are
// the defaults until a value is set; once 8 is there, the default 7 no longer counts.
TEST(QZPODParameter, HasValueComparesReadValuesWithTheEffectiveOnes) {
  QZConstParameter parameter("x");
  ASSERT_TRUE(parameter.SetDefault(7u));
  EXPECT_TRUE(parameter.HasValue("07"));
  EXPECT_FALSE(parameter.HasValue("seven"));
  EXPECT_EQ(Walk(parameter.GetEffectiveValues()), (std::deque<unsigned int>{7}));
  ASSERT_TRUE(parameter.SetValue(8u));
  EXPECT_FALSE(parameter.HasValue("7"));
  EXPECT_TRUE(parameter.HasValue("8"));
  EXPECT_EQ(Walk(parameter.GetEffectiveValues()), (std::deque<unsigned int>{8}));
}

// A parameter keeps its texts and its typed values in separate lists. Adding a std::string fills
// only the texts, so HasValueAt(0), which looks at the typed list, stays false until
// UpdateTypedLists converts them.
TEST(QZPODParameter, TextSettersChangeTheTypedListsOnlyThroughUpdate) {
  QZConstParameter parameter("x");
  ASSERT_TRUE(parameter.AddValue(std::string("4")));
  EXPECT_FALSE(parameter.HasValueAt(0));
  ASSERT_TRUE(parameter.UpdateTypedLists());
  EXPECT_EQ(Walk(parameter.GetValues()), (std::deque<unsigned int>{4}));

  // Names among the texts are read as their values.
  QZConstParameter named("y");
  named.AddLegalValueUInt(2, "two");
  ASSERT_TRUE(named.AddDefault(std::string("two")));
  // Taken although 2 is the only legal value: neither adding this default nor the update below
  // refuses the 5.
  ASSERT_TRUE(named.AddDefault(std::string("5")));
  ASSERT_TRUE(named.UpdateTypedDefaults());
  EXPECT_EQ(Walk(named.GetDefaults()), (std::deque<unsigned int>{2, 5}));
  std::unique_ptr<QZParameter> copy(named.CreateCopy());
  // Index 1 is the second default, so the copy must have received the whole typed list.
  EXPECT_TRUE(copy->HasDefaultAt(1));
}

TEST(QZPODParameter, BinaryFormRoundTripsTheTypedListsOnly) {
  QZConstParameter parameter("x");
  ASSERT_TRUE(parameter.SetValue(1u));
  ASSERT_TRUE(parameter.AddValue(2u));
  ASSERT_TRUE(parameter.SetDefault(7u));
  // The two values take 1 + 4 + 2 * 4 = 13 bytes, a leading byte, a four-byte count and four bytes
  // each; the one default takes 1 + 4 + 4 = 9, which makes 22.
  ASSERT_EQ(parameter.GetBinarySize(), 22u);
  std::vector<uint8_t> bytes(parameter.GetBinarySize());
  EXPECT_EQ(parameter.WriteBinary(bytes.data()), 22u);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x01, 0x02, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 0x01,
                                         0x01, 0, 0, 0, 0x07, 0, 0, 0}));

  QZConstParameter reader("r");
  ASSERT_TRUE(reader.SetValue(5u));
  EXPECT_EQ(reader.ReadBinary(bytes.data(), bytes.size()), 22u);
  EXPECT_EQ(Walk(reader.GetValues()), (std::deque<unsigned int>{1, 2}));
  EXPECT_EQ(Walk(reader.GetDefaults()), (std::deque<unsigned int>{7}));
  // Reading replaces the typed values but leaves the texts, so the reader now holds 1 and 2 beside
  // the text "5".
  EXPECT_EQ(reader.GetValueTexts(), (std::vector<std::string>{"5"}));

  bytes[1] = 0x09;  // forged count: nine values announced, two there
  // Nine values would need 36 bytes, more than the buffer has left. The result 0 signals failure,
  // and the lists from the earlier successful read must survive it.
  EXPECT_EQ(reader.ReadBinary(bytes.data(), bytes.size()), 0u);
  // Three bytes end in the middle of the count.
  EXPECT_EQ(reader.ReadBinary(bytes.data(), 3), 0u);
  EXPECT_EQ(Walk(reader.GetValues()), (std::deque<unsigned int>{1, 2}));
}

TEST(QZPODParameter, ValueTypeTellsTheUnsignedFromTheBoolFamily) {
  QZConstParameter number("n");
  QZBoolParameter flag("f", false);
  // The type reported is that of the typed base shared by a family, not of the concrete class, so
  // it tells which QZTypedParameter a parameter can be treated as.
  EXPECT_EQ(number.GetValueType(), QZTypeId<QZTypedParameter<unsigned int>>);
  EXPECT_EQ(flag.GetValueType(), QZTypeId<QZTypedParameter<bool>>);
  EXPECT_EQ(QZTypeName<QZTypedParameter<bool>>::text.View(),
            "class QZSystem::QZTypedParameter<bool>");
  EXPECT_NE(number.GetValueType(), flag.GetValueType());
}

}  // namespace qzpodparameter_test
