// The custom-constraint text of receptor features: the lines written, the order features are read
// in, and bad lines, which are skipped with a warning.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzreceptor.h"
#include "bio/qzreceptorconstrainttext.h"
#include "foundation/qzsstream.h"  // for QZPlatform::qzisstream, qzosstream
#include "tests/foundation/qzerrortesting.h"

namespace qzreceptorconstrainttext_test {

namespace {

using Feature = QZBio::QZReceptorConstraintFeature;

std::string TextOf(const std::vector<Feature>& features) {
  QZPlatform::qzosstream out;
  EXPECT_TRUE(QZBio::WriteReceptorConstraints(out, features));
  return out.Str();
}

// The list starts with one default feature, so an empty result shows that the reader drops what
// was there before. Success is expected even for texts whose lines are all skipped.
std::vector<Feature> Parse(const std::string& text) {
  QZPlatform::qzisstream in;
  in.OpenString(text);
  std::vector<Feature> features(1);  // replaced by what the text says
  EXPECT_TRUE(QZBio::ReadReceptorConstraints(in, features));
  return features;
}

std::vector<Feature> SiteA() {
  QZBio::QZReceptorPvt receptor;
  Feature* feature = receptor.AddFeature();
  feature->SetName("site A");
  QZMath::QZSphere* sphere = receptor.AddSphere(feature);
  sphere->SetRadius(1.5f);
  sphere->SetCenter(1.0f, 2.0f, 3.0f);
  receptor.AddSmarts(feature, "[#7]");
  return receptor.GetFeatureList();
}

TEST(ReceptorConstraintText, OneFeatureIsFourLines) {
  // Each line holds a keyword, the feature's number counted from 1, and the value. A sphere gives
  // its radius first, then x, y and z, with six decimals.
  EXPECT_EQ(TextOf(SiteA()),
            "NAME 1 \"site A\"\n"
            "ENABLED 1 true\n"
            "SPHERE 1 1.500000 1.000000 2.000000 3.000000\n"
            "Smarts 1 [#7]\n");
}

TEST(ReceptorConstraintText, FeaturesAreNumberedInOrder) {
  std::vector<Feature> features = SiteA();
  features.emplace_back();
  features.back().SetName("b");
  features.back().SetEnabled(false);
  // Cutting off as many characters as SiteA writes alone leaves the second feature's lines. A
  // disabled feature without spheres or patterns still gets its NAME and ENABLED lines.
  EXPECT_EQ(TextOf(features).substr(TextOf(SiteA()).size()),
            "NAME 2 \"b\"\nENABLED 2 false\n");
}

TEST(ReceptorConstraintText, WrittenTextReadsBack) {
  const std::vector<Feature> features = Parse(TextOf(SiteA()));
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].GetName(), "site A");
  EXPECT_TRUE(features[0].IsEnabled());
  ASSERT_EQ(features[0].GetSphereList().size(), 1u);
  const QZMath::QZSphere& sphere = features[0].GetSphereList()[0];
  // Exact comparison works because 1.5, 1, 2 and 3 lose nothing in six decimals and are exact as
  // floats.
  EXPECT_EQ(sphere.GetRadius(), 1.5f);
  EXPECT_EQ(sphere.GetX(), 1.0f);
  EXPECT_EQ(sphere.GetY(), 2.0f);
  EXPECT_EQ(sphere.GetZ(), 3.0f);
  EXPECT_EQ(features[0].GetSmartsList(), std::vector<std::string>{"[#7]"});
}

// Number 2 appears first and becomes features[0], number 1 becomes features[1]. The lines of the
// two alternate, and the text mixes LF, CR LF and a lone CR as line ends.
TEST(ReceptorConstraintText, FeaturesComeInTheOrderTheirNumbersFirstAppear) {
  const std::vector<Feature> features =
      Parse("NAME 2 \"b\"\nSPHERE 1 1 0 0 0\r\nENABLED 2 false\rSMARTS 1 c1ccccc1\n");
  ASSERT_EQ(features.size(), 2u);
  EXPECT_EQ(features[0].GetName(), "b");
  EXPECT_FALSE(features[0].IsEnabled());
  EXPECT_TRUE(features[0].GetSphereList().empty());
  // Number 1 has no NAME or ENABLED line, so its name stays empty and it counts as enabled.
  EXPECT_EQ(features[1].GetName(), "");
  EXPECT_TRUE(features[1].IsEnabled());
  ASSERT_EQ(features[1].GetSphereList().size(), 1u);
  EXPECT_EQ(features[1].GetSphereList()[0].GetRadius(), 1.0f);
  EXPECT_EQ(features[1].GetSmartsList(), std::vector<std::string>{"c1ccccc1"});
}

TEST(ReceptorConstraintText, BadLinesAreSkippedWithAWarning) {
  struct Row {
    const char* line;
  };
  // Four of these lines carry the valid number 1, yet the result must be empty: a rejected line
  // leaves no feature behind.
  const Row rows[] = {{"SPHERE 1 1.0 2.0"}, {"SPHERE x 1 2 3 4"}, {"SPHERE 1 1 2 z 4"},
                      {"NAME 1"},           {"ENABLED 1 maybe"},  {"Smarts one [#6]"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    QZErrorTesting::RecordingHandler handler;
    QZErrorTesting::ScopedHandler scope(handler);
    EXPECT_TRUE(Parse(std::string(row.line) + "\n").empty());
    ASSERT_EQ(handler.Messages().size(), 1u);
    EXPECT_EQ(handler.Messages()[0].text, std::string("constraint file : line '") + row.line + "'");
    EXPECT_EQ(handler.Messages()[0].level, QZSystem::QZErrorLevel::Warning);
  }
}

TEST(ReceptorConstraintText, OtherLinesAreIgnored) {
  QZErrorTesting::RecordingHandler handler;
  QZErrorTesting::ScopedHandler scope(handler);
  // Keywords are not matched in any case: lower-case name is passed over silently, while both
  // Smarts and SMARTS are recognised.
  EXPECT_TRUE(Parse("\n# note\nname 1 \"x\"\n   \n").empty());
  EXPECT_TRUE(handler.Messages().empty());
}

}  // namespace

}  // namespace qzreceptorconstrainttext_test
