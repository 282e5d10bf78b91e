// The text lists of a parameter: the one-word name, the text setters, the effective values and
// the pattern rule of parameters that keep text only.
#include "foundation/qzparameter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzparameter_test {

using namespace QZSystem;

namespace {

// A text-only parameter: every non-empty text is valid, and there are no typed lists.
class TextParameter final : public QZParameter {
 public:
  explicit TextParameter(const std::string& name) : QZParameter(name) {}
  // There is no typed list to bring in line with the texts, so success is reported whatever the
  // texts hold.
  bool UpdateTypedValues() override { return true; }
  bool UpdateTypedDefaults() override { return true; }
  // Counts the texts themselves, as there is no typed list to ask; an index equal to the count is
  // already past the end.
  bool HasValueAt(unsigned int index) const override { return index < GetValueTexts().size(); }
  bool HasDefaultAt(unsigned int index) const override {
    return index < GetDefaultTexts().size();
  }
  uint64_t GetValueType() const override { return 0; }
  std::string GetTypeName() const override { return "text"; }
  // Writing, reading and size all give 0, so the three agree on an empty binary form.
  size_t WriteBinary(uint8_t*) const override { return 0; }
  size_t ReadBinary(const uint8_t*, size_t) override { return 0; }
  size_t GetBinarySize() const override { return 0; }
  QZParameter* CreateCopy() const override { return new TextParameter(*this); }
  // The rule behind the refusals below: AddDefault, SetValue and AddIllegalRange return false when
  // given an empty text.
  bool IsValidText(const std::string& text) const override { return !text.empty(); }
};

// Takes ownership of the iterator and deletes it on return, so a caller may pass the raw pointer
// from GetLegalValues directly. The texts are copied and so outlive it.
std::vector<std::string> Walk(QZIterBase<const std::string>* iter) {
  std::unique_ptr<QZIterBase<const std::string>> owned(iter);
  std::vector<std::string> texts;
  for (owned->ToFirst(); owned->IsValid(); ++*owned) texts.push_back(*owned->Current());
  return texts;
}

}  // namespace

// Spaces, tabs and newlines at the ends are dropped, while a space left inside makes the name
// empty rather than keeping the first word.
TEST(QZParameter, NameIsTheOneWordOfTheConstructorText) {
  const struct {
    const char* text;
    const char* name;
  } rows[] = {
      {"-perceive_entity", "-perceive_entity"},
      {" \tpadded\n ", "padded"},
      {"two words", ""},
      {"", ""},
      {" \t\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TextParameter(row.text).GetName(), row.name);
  }
  TextParameter parameter("kept");
  // A refusal leaves the earlier name in place; in the constructor there is none yet, hence the
  // empty names above.
  EXPECT_FALSE(parameter.SetName("not one"));
  EXPECT_EQ(parameter.GetName(), "kept");
  EXPECT_TRUE(parameter.SetName(" other "));
  EXPECT_EQ(parameter.GetName(), "other");
}

TEST(QZParameter, ValuesOverrideDefaultsUntilCleared) {
  TextParameter parameter("p");
  EXPECT_TRUE(parameter.AddDefault("d1"));
  EXPECT_TRUE(parameter.AddDefault("d2"));
  EXPECT_FALSE(parameter.AddDefault(""));
  EXPECT_EQ(parameter.GetDefault(1), "d2");
  EXPECT_EQ(parameter.GetDefault(2), "");
  EXPECT_TRUE(parameter.HasValue("d1"));

  EXPECT_TRUE(parameter.SetValue("v1"));
  EXPECT_TRUE(parameter.AddValue("v2"));
  // The refused text must not empty the list first: v1 and v2 are both still there on the next
  // line.
  EXPECT_FALSE(parameter.SetValue(""));
  EXPECT_EQ(parameter.GetValueTexts(), (std::vector<std::string>{"v1", "v2"}));
  EXPECT_TRUE(parameter.HasValue("v2"));
  EXPECT_FALSE(parameter.HasValue("d1"));  // only the values count while there are any
  EXPECT_FALSE(parameter.HasValue("V2"));  // exact comparison
  EXPECT_TRUE(parameter.HasEntry(1));
  EXPECT_FALSE(parameter.HasEntry(2));

  EXPECT_TRUE(parameter.SetValue("only"));
  EXPECT_EQ(parameter.GetValueTexts(), (std::vector<std::string>{"only"}));
  // The defaults were kept all along behind the values, so clearing the values brings d1 and d2
  // back into effect.
  EXPECT_TRUE(parameter.ClearValues());
  EXPECT_TRUE(parameter.HasValue("d2"));
  EXPECT_TRUE(parameter.SetDefault("d3"));
  EXPECT_EQ(parameter.GetDefaultTexts(), (std::vector<std::string>{"d3"}));
  EXPECT_TRUE(parameter.ClearDefaults());
  EXPECT_FALSE(parameter.HasValue("d3"));
  EXPECT_FALSE(parameter.SetValuesFromText("a b"));
}

TEST(QZParameter, PatternRuleIgnoresCaseAndRangesAndPutsIllegalFirst) {
  TextParameter parameter("p");
  ASSERT_TRUE(parameter.AddIllegalValue("TEMP*"));
  ASSERT_TRUE(parameter.AddLegalRange("x", "y"));  // ranges play no part in the pattern rule
  EXPECT_FALSE(parameter.IsLegal("temp_file"));
  EXPECT_TRUE(parameter.IsLegal("anything"));  // no legal values: every other text is legal

  ASSERT_TRUE(parameter.AddLegalValue("a*"));
  ASSERT_TRUE(parameter.AddLegalValue("b"));
  // "B" equals the pattern b apart from case, but "bb" fails, as a pattern without a star must
  // match the whole text. "Temp_apple" falls under TEMP* and matches neither legal pattern.
  const struct {
    const char* text;
    bool legal;
  } rows[] = {{"Apple", true}, {"B", true}, {"c", false}, {"bb", false}, {"Temp_apple", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(parameter.IsLegal(row.text), row.legal);
  }
  EXPECT_EQ(Walk(parameter.GetLegalValues()), (std::vector<std::string>{"a*", "b"}));
}

TEST(QZParameter, LegalRangesAreKeptUncheckedAndIllegalRangesNeedValidEnds) {
  TextParameter parameter("p");
  EXPECT_TRUE(parameter.AddLegalRange("", "inf"));
  EXPECT_FALSE(parameter.AddIllegalRange("", "x"));
  EXPECT_FALSE(parameter.AddIllegalRange("x", ""));
  EXPECT_TRUE(parameter.AddIllegalRange("x", "y"));
  EXPECT_EQ(parameter.GetLegalRanges(), (std::vector<QZParameter::Range>{{"", "inf"}}));
  // The two refused pairs left nothing behind, not even a half-filled range.
  EXPECT_EQ(parameter.GetIllegalRanges(), (std::vector<QZParameter::Range>{{"x", "y"}}));
}

TEST(QZParameter, CopiesEveryListAndTheCarriedSettings) {
  TextParameter source("p");
  source.SetBrief("A setting.");
  source.SetValue("v");
  source.AddDefault("d");
  source.AddLegalValue("l");
  source.AddIllegalValue("i");
  source.AddLegalRange("1", "2");
  source.AddIllegalRange("3", "4");
  const QZParameterSettings& fresh = source.GetSettings();
  EXPECT_FALSE(fresh.leadingFlag);
  // The array is put in a vector so that its first four numbers are compared by value, not by
  // address.
  EXPECT_EQ(std::vector<int32_t>(fresh.numbers, fresh.numbers + 4),
            (std::vector<int32_t>{0, 1, 0, 0}));
  // GetSettings gives a reference, so this writes to the source itself; it has to come before the
  // copy is made for the copy to carry it.
  source.GetSettings().firstText = "carried";

  std::unique_ptr<QZParameter> copy(source.CreateCopy());
  // Changed only after the copy is taken: the copy still holding v shows that it has a list of its
  // own.
  source.SetValue("changed");
  EXPECT_EQ(copy->GetName(), "p");
  EXPECT_EQ(copy->GetBrief(), "A setting.");
  EXPECT_EQ(copy->GetValueTexts(), (std::vector<std::string>{"v"}));
  EXPECT_EQ(copy->GetDefaultTexts(), (std::vector<std::string>{"d"}));
  EXPECT_EQ(copy->GetLegalValueTexts(), (std::vector<std::string>{"l"}));
  EXPECT_EQ(copy->GetIllegalValueTexts(), (std::vector<std::string>{"i"}));
  EXPECT_EQ(copy->GetLegalRanges(), (std::vector<QZParameter::Range>{{"1", "2"}}));
  EXPECT_EQ(copy->GetIllegalRanges(), (std::vector<QZParameter::Range>{{"3", "4"}}));
  EXPECT_EQ(copy->GetSettings().firstText, "carried");
}

}  // namespace qzparameter_test
