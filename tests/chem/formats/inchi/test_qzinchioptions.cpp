// The InChI options from output flavor words and the option text the library is given.
#include "chem/formats/inchi/qzinchioptions.h"

#include <string>

#include <gtest/gtest.h>

#include "chem/formats/inchi/qzinchiflavors.h"

namespace qzinchioptions_test {

namespace InChIFlavor = QZChem::QZOFlavor::InChI;

// Builds options from flavor words, turns them into option text and compares the whole string, so
// word order and the leading space of each word count too. The table rows cover the words derived
// from flavor bits; the tests after it set the fields that have no bit and read the flags that add
// no word to the text.
struct OptionCase {
  uint32_t flavor;
  const char* text;
};

class InChIOptionTextTest : public ::testing::TestWithParam<OptionCase> {};

TEST_P(InChIOptionTextTest, WordsFollowTheFlavorBits) {
  EXPECT_EQ(QZChem::QZBuildInChIOptionText(QZChem::QZInChIOptions(GetParam().flavor)),
            GetParam().text);
}

// An absent bit can add a word: flavor 0 gives -DoNotAddH and -SNon, and setting AddHydrogens and
// Stereo removes both. With the relative and racemic bits together, relative wins and -SRac is
// left out. The -W60 in each row is the timeout the constructor leaves.
INSTANTIATE_TEST_SUITE_P(
    Flavors, InChIOptionTextTest,
    ::testing::Values(OptionCase{0, " -DoNotAddH -SNon -W60"},
                      OptionCase{InChIFlavor::AddHydrogens | InChIFlavor::Stereo, " -W60"},
                      OptionCase{InChIFlavor::AddHydrogens | InChIFlavor::Stereo |
                                     InChIFlavor::FixedHydrogens | InChIFlavor::ReconnectedMetals,
                                 " -FixedH -RecMet -W60"},
                      OptionCase{InChIFlavor::AddHydrogens | InChIFlavor::RelativeStereo |
                                     InChIFlavor::RacemicStereo,
                                 " -SRel -W60"},
                      // racemic alone; relative without the stereo bit
                      OptionCase{InChIFlavor::AddHydrogens | InChIFlavor::RacemicStereo,
                                 " -SRac -W60"},
                      OptionCase{InChIFlavor::RelativeStereo, " -DoNotAddH -SRel -W60"},
                      // Title and every bit above it, none an option: out of range on purpose
                      OptionCase{0xFFFFFF80u, " -DoNotAddH -SNon -W60"},
                      // perceive chirality is the writer's, not the library's
                      OptionCase{InChIFlavor::PerceiveChirality, " -DoNotAddH -SNon -W60"}));

TEST(InChIOptionsTest, FlagsWithoutBitsAndTheTimeout) {
  QZChem::QZInChIOptions options(InChIFlavor::AddHydrogens | InChIFlavor::Stereo);
  options.timeoutSeconds = 0;
  // A timeout of 0 drops the -W word, so with hydrogens and stereo switched on the text is empty.
  EXPECT_EQ(QZChem::QZBuildInChIOptionText(options), "");
  options.suu = options.sluud = options.wildcards = true;
  options.timeoutSeconds = 7;
  EXPECT_EQ(QZChem::QZBuildInChIOptionText(options), " -SUU -SLUUD -NPZz -W7");
}

TEST(InChIOptionsTest, TheWriterFlags) {
  const QZChem::QZInChIOptions plain(0);
  // The flags are joined with ||, so one wrongly set flag is enough to fail the check.
  EXPECT_FALSE(plain.GetStereo() || plain.GetPerceiveChirality() || plain.key ||
               plain.appendAuxInfo);
  const QZChem::QZInChIOptions both(InChIFlavor::Stereo | InChIFlavor::PerceiveChirality);
  EXPECT_TRUE(both.GetStereo());
  EXPECT_TRUE(both.GetPerceiveChirality());
}

}  // namespace qzinchioptions_test
