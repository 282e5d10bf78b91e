// Constant parameters: values given by name, names listed in name order, named defaults and
// names given to legal numbers.
#include "foundation/qzconstparameter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzconstparameter_test {

using namespace QZSystem;

namespace {

// Takes ownership of the raw iterator, so a test can pass the result of GetLegalValues() straight
// in. Each text is copied out before the iterator is freed.
std::vector<std::string> Walk(QZIterBase<const std::string>* iter) {
  std::unique_ptr<QZIterBase<const std::string>> owned(iter);
  std::vector<std::string> texts;
  for (; owned->IsValid(); ++*owned) texts.push_back(*owned->Current());
  return texts;
}

}  // namespace

TEST(QZConstParameter, NamesStandForTheirValues) {
  QZConstParameter parameter("mode");
  ASSERT_TRUE(parameter.AddLegalValueUInt(2, "Fast"));
  ASSERT_TRUE(parameter.AddLegalValueUInt(1, "exact"));
  // Texts stay in the order they were added, each number before its name, and "Fast" comes back in
  // lower case.
  EXPECT_EQ(parameter.GetLegalValueTexts(), (std::vector<std::string>{"2", "fast", "1", "exact"}));
  // The iterator yields names only, sorted: "exact" (1) comes before "fast" (2) although it was
  // added later.
  EXPECT_EQ(Walk(parameter.GetLegalValues()), (std::vector<std::string>{"exact", "fast"}));

  unsigned int value = 0;
  EXPECT_TRUE(parameter.LookupName("FAST", value));
  EXPECT_EQ(value, 2u);
  EXPECT_FALSE(parameter.LookupName("slow", value));
  EXPECT_TRUE(parameter.IsLegal("Exact"));
  EXPECT_TRUE(parameter.IsLegal("2"));
  EXPECT_FALSE(parameter.IsLegal("3"));
  EXPECT_TRUE(parameter.ParseValue(value, "exact"));
  EXPECT_EQ(value, 1u);
  EXPECT_TRUE(parameter.SetValue("fast"));
  // Runs between SetValue, which takes text, and the typed Get, which then yields 2 for "fast".
  ASSERT_TRUE(parameter.UpdateTypedLists());
  EXPECT_TRUE(parameter.Get(value, 0));
  EXPECT_EQ(value, 2u);
  EXPECT_EQ(parameter.GetTypeName(), "const");
}

TEST(QZConstParameter, DefaultTextIsTheFirstNameOfTheTypedDefault) {
  QZConstParameter parameter("mode");
  ASSERT_TRUE(parameter.AddLegalValueUInt(2, "second"));
  ASSERT_TRUE(parameter.AddLegalValueUInt(2, "another"));  // same value, earlier in name order
  ASSERT_TRUE(parameter.AddLegalValue("7"));
  ASSERT_TRUE(parameter.SetDefault(2u));
  ASSERT_TRUE(parameter.AddDefault(7u));
  EXPECT_EQ(parameter.GetDefault(0), "another");
  // No name was given to 7, so its default text is the number itself.
  EXPECT_EQ(parameter.GetDefault(1), "7");
  // Two defaults exist, at 0 and 1; an index past them gives an empty text.
  EXPECT_EQ(parameter.GetDefault(2), "");
}

TEST(QZConstParameter, UnknownTextNamesTheFirstUnnamedLegalNumber) {
  QZConstParameter parameter("mode");
  ASSERT_TRUE(parameter.AddLegalValueUInt(1, "one"));
  ASSERT_TRUE(parameter.AddLegalValue("5"));
  // Text that is no number becomes a name for 5, because 1 already has "one".
  ASSERT_TRUE(parameter.AddLegalValue("Five"));
  unsigned int value = 0;
  EXPECT_TRUE(parameter.LookupName("five", value));
  EXPECT_EQ(value, 5u);
  EXPECT_FALSE(parameter.AddLegalValue("six"));  // every legal number has a name now
  // AddLegalValue keeps the capital that AddLegalValueUInt would lower, yet the lookup of "five"
  // above still matches.
  EXPECT_EQ(parameter.GetLegalValueTexts().back(), "Five");
}

TEST(QZConstParameter, CopyKeepsTheNames) {
  QZConstParameter source("mode");
  ASSERT_TRUE(source.AddLegalValueUInt(3, "three"));
  std::unique_ptr<QZParameter> copy(source.CreateCopy());
  EXPECT_TRUE(copy->IsValidText("three"));
  // The cast is to a reference, so a copy of another dynamic type would throw std::bad_cast and
  // fail the test.
  EXPECT_EQ(dynamic_cast<QZConstParameter&>(*copy).GetClassType(), QZTypeId<QZConstParameter>);
}

}  // namespace qzconstparameter_test
