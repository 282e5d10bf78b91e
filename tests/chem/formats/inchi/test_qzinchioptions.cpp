// The InChI options from output flavor words and the option text the library is given.
#include "chem/formats/inchi/qzinchioptions.h"

#include <string>

#include <gtest/gtest.h>

namespace qzinchioptions_test {

struct OptionCase {
  uint32_t flavor;
  const char* text;
};

class InChIOptionTextTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(InChIOptionTextTest, WordsFollowTheFlavorBits) {
  EXPECT_EQ(QZChem::QZBuildInChIOptionText(QZChem::QZInChIOptions(GetParam().flavor)),
            GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Flavors, InChIOptionTextTest,
    ::testing::Values(OptionCase{0, " -DoNotAddH -SNon -W60"}, OptionCase{0x03, " -W60"},
                      OptionCase{0x1B, " -FixedH -RecMet -W60"}, OptionCase{0x61, " -SRel -W60"},
                      // racemic alone; relative without the stereo bit; bits from 0x80 up
                      OptionCase{0x41, " -SRac -W60"}, OptionCase{0x20, " -DoNotAddH -SRel -W60"},
                      OptionCase{0xFFFFFF80u, " -DoNotAddH -SNon -W60"},
                      // perceive chirality is the writer's, not the library's
                      OptionCase{0x04, " -DoNotAddH -SNon -W60"}));

TEST(InChIOptionsTest, FlagsWithoutBitsAndTheTimeout) {
  QZChem::QZInChIOptions options(0x03);
  options.timeoutSeconds = 0;
  EXPECT_EQ(QZChem::QZBuildInChIOptionText(options), "");
  options.suu = options.sluud = options.wildcards = true;
  options.timeoutSeconds = 7;
  EXPECT_EQ(QZChem::QZBuildInChIOptionText(options), " -SUU -SLUUD -NPZz -W7");
}

TEST(InChIOptionsTest, TheWriterFlags) {
  const QZChem::QZInChIOptions plain(0);
  EXPECT_FALSE(plain.GetStereo() || plain.GetPerceiveChirality() || plain.key ||
               plain.appendAuxInfo);
  const QZChem::QZInChIOptions both(0x06);
  EXPECT_TRUE(both.GetStereo());
  EXPECT_TRUE(both.GetPerceiveChirality());
}

}  // namespace qzinchioptions_test
