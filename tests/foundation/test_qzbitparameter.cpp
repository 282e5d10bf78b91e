// Bit parameters: masks combined from comma-separated names, and masks that share named bits
// becoming legal on first use.
#include "foundation/qzbitparameter.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qzbitparameter_test {

using namespace QZSystem;

namespace {

// The target-mask shape: protein = 1, ligand = 4.
std::unique_ptr<QZBitParameter> MakeMask() {
  // One name is registered with a capital letter and looked up below in lower case, and the other
  // the reverse, so the lookups depend on case being ignored.
  auto mask = std::make_unique<QZBitParameter>("mask");
  EXPECT_TRUE(mask->AddLegalValueUInt(1, "protein"));
  EXPECT_TRUE(mask->AddLegalValueUInt(4, "Ligand"));
  return mask;
}

}  // namespace

TEST(QZBitParameter, NamesCombineIntoMasks) {
  auto mask = MakeMask();
  // Known names are joined with OR: 1 | 4 = 5. One unknown name fails the whole lookup, empty
  // pieces between commas are skipped, and an empty text counts as found with mask 0.
  const struct {
    const char* text;
    bool found;
    unsigned int value;
  } rows[] = {{"Protein,ligand", true, 5}, {"protein,water", false, 0}, {",ligand,", true, 4},
              {"", true, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    unsigned int value = 99;
    EXPECT_EQ(mask->LookupName(row.text, value), row.found);
    if (row.found) {
      EXPECT_EQ(value, row.value);
    }
  }
  EXPECT_TRUE(mask->IsLegal("5"));
  EXPECT_FALSE(mask->IsLegal("2"));
  EXPECT_TRUE(mask->IsLegal("ligand,protein"));
  EXPECT_EQ(mask->GetTypeName(), "bit");
}

TEST(QZBitParameter, MaskSharingNamedBitsBecomesLegalOnFirstUse) {
  auto mask = MakeMask();
  EXPECT_FALSE(mask->CheckValue(5));
  // 5 shares bits with 1 and 4, so setting it succeeds and appends it to the legal values,
  // although CheckValue refused it just before.
  ASSERT_TRUE(mask->SetValue(5u));
  EXPECT_EQ(mask->GetLegalValueTexts().back(), "5");
  EXPECT_EQ(mask->GetValueTexts(), std::vector<std::string>{"5"});
  EXPECT_FALSE(mask->SetValue(2u));  // no bit in common with protein or ligand
  EXPECT_EQ(mask->GetValueTexts(), std::vector<std::string>{"5"});
  ASSERT_TRUE(mask->AddDefault(4u));

  // The caller owns the object CreateCopy returns, hence the unique_ptr. The cast below throws if
  // the copy lost its dynamic type.
  std::unique_ptr<QZParameter> copy(mask->CreateCopy());
  EXPECT_EQ(copy->GetTypeName(), "bit");
  unsigned int value = 0;
  EXPECT_TRUE(dynamic_cast<QZBitParameter&>(*copy).LookupName("protein,ligand", value));
  EXPECT_EQ(value, 5u);
}

}  // namespace qzbitparameter_test
