// Bool parameters: the default given at construction, values that override it, and the refusal of
// legal and illegal values and ranges.
#include "foundation/qzboolparameter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzboolparameter_test {

using namespace QZSystem;

// Get falls back on the default when no value is set, while GetValue and GetValueTexts report set
// values and so come back empty-handed here.
TEST(QZBoolParameter, NewParameterHasOneDefaultAndNoValue) {
  QZBoolParameter parameter("-perceive_entity", false);
  // Starts as the opposite of the default, so the false checked below can only have been written
  // by Get.
  bool value = true;
  EXPECT_TRUE(parameter.Get(value, 0));
  EXPECT_FALSE(value);
  EXPECT_FALSE(parameter.GetValue(value, 0));
  EXPECT_EQ(parameter.GetDefault(0), "false");
  EXPECT_EQ(parameter.GetValueTexts(), std::vector<std::string>{});
  EXPECT_EQ(parameter.GetTypeName(), "bool");
  EXPECT_EQ(parameter.GetClassType(), QZTypeId<QZBoolParameter>);
}

TEST(QZBoolParameter, SetValueOverridesTheDefaultUntilCleared) {
  QZBoolParameter parameter("p", false);
  // With no value set, HasValue compares with the default, so "false" matches until SetValue(true)
  // takes its place.
  EXPECT_TRUE(parameter.HasValue("false"));
  ASSERT_TRUE(parameter.SetValue(true));
  EXPECT_FALSE(parameter.HasValue("false"));
  EXPECT_TRUE(parameter.HasValue("true"));
  EXPECT_TRUE(parameter.HasValue("YES"));  // read with the word parser
  EXPECT_EQ(parameter.GetValueTexts(), std::vector<std::string>{"true"});
  bool value = false;
  EXPECT_TRUE(parameter.Get(value, 0));
  EXPECT_TRUE(value);
  // value still holds true from the Get above, so the false read after clearing shows that the
  // default is in force again.
  ASSERT_TRUE(parameter.ClearValues());
  EXPECT_TRUE(parameter.HasValue("false"));
  EXPECT_TRUE(parameter.Get(value, 0));
  EXPECT_FALSE(value);
}

TEST(QZBoolParameter, QuotedTextsReachTheTextSetters) {
  QZBoolParameter parameter("p", true);
  // Without the text overloads "false" would turn into the pointer-to-bool value true.
  ASSERT_TRUE(parameter.SetValue("false"));
  EXPECT_EQ(parameter.GetValueTexts(), std::vector<std::string>{"false"});
  // A refused text leaves the earlier value alone: GetValue below still gives the false that came
  // from "false".
  EXPECT_FALSE(parameter.SetValue("maybe"));
  ASSERT_TRUE(parameter.UpdateTypedLists());
  bool value = true;
  EXPECT_TRUE(parameter.GetValue(value, 0));
  EXPECT_FALSE(value);
}

TEST(QZBoolParameter, TakesNoLegalOrIllegalValuesOrRanges) {
  QZBoolParameter parameter("p", false);
  EXPECT_FALSE(parameter.AddLegalValue("true"));
  EXPECT_FALSE(parameter.AddIllegalValue("true"));
  EXPECT_FALSE(parameter.AddLegalRange("false", "true"));
  EXPECT_FALSE(parameter.AddIllegalRange("false", "true"));
  // "on" passes although no legal value was ever accepted, and "2" fails, so legality here depends
  // on whether the text reads as a bool.
  EXPECT_TRUE(parameter.IsLegal("on"));
  EXPECT_FALSE(parameter.IsLegal("2"));
  // One comma-separated text sets two values, and they are stored in normal form: "off" comes back
  // as "false".
  EXPECT_TRUE(parameter.SetValuesFromText("true, off"));
  EXPECT_EQ(parameter.GetValueTexts(), (std::vector<std::string>{"true", "false"}));
}

TEST(QZBoolParameter, CopyIsIndependent) {
  QZBoolParameter source("p", false);
  source.SetBrief("Option to overwrite CIF entity groups using molecule data.");
  std::unique_ptr<QZParameter> copy(source.CreateCopy());
  // The cast to a reference throws if the copy is of another type, which fails the test.
  auto& flag = dynamic_cast<QZBoolParameter&>(*copy);
  ASSERT_TRUE(flag.SetValue(true));
  bool value = true;
  EXPECT_TRUE(source.Get(value, 0));
  EXPECT_FALSE(value);
  EXPECT_EQ(flag.GetBrief(), source.GetBrief());
}

}  // namespace qzboolparameter_test
