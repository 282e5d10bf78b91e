// The mmCIF writer options: seven flags in a fixed order, all off, and copies that carry values.
#include "chem/formats/cif/qzcifoptions.h"

#include <gtest/gtest.h>

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "foundation/qzboolparameter.h"  // for QZSystem::QZBoolParameter

namespace qzcifoptions_test {

// The cast to a reference throws std::bad_cast if the slot holds another kind of parameter, so a
// wrong type fails the test at once. Tests also set values through the returned reference.
QZSystem::QZBoolParameter& Flag(const QZChem::QZCIFOptions& options, unsigned int slot) {
  return dynamic_cast<QZSystem::QZBoolParameter&>(*options.GetParameter(slot));
}

bool Value(const QZChem::QZCIFOptions& options, unsigned int slot) {
  // Starting from true keeps a Get that writes nothing from passing as a flag that is off.
  bool value = true;
  EXPECT_TRUE(Flag(options, slot).Get(value, 0));
  return value;
}

TEST(QZCIFOptions, SevenFlagsInOrderAllOff) {
  const QZChem::QZCIFOptions options;
  EXPECT_EQ(options.GetName(), "MMCIF Writer Options");
  const char* const names[] = {"-perceive_entity",    "-perceive_chem_comp", "-perceive_cell",
                               "-perceive_symmetry",  "-perceive_struct",    "-perceive_experiment",
                               "-perceive_other"};
  // This must hold before the loop below, which reads slots 0 to 6 without a further check.
  ASSERT_EQ(options.GetParameterCount(), 7u);
  EXPECT_EQ(options.GetNestedCount(), 0u);
  for (unsigned int slot = 0; slot < 7; ++slot) {
    EXPECT_EQ(Flag(options, slot).GetName(), names[slot]);
    EXPECT_FALSE(Value(options, slot));
  }
  EXPECT_EQ(Flag(options, QZChem::QZCIFOptionSlot::PerceiveStruct).GetBrief(),
            "Option to overwrite CIF structre groups using the molecule and data stored on the "
            "molecule.");
}

TEST(QZCIFOptions, CopiesCarryValuesAndStandApart) {
  QZChem::QZCIFOptions options;
  ASSERT_TRUE(Flag(options, QZChem::QZCIFOptionSlot::PerceiveEntity).SetValue(true));
  // The caller owns the copy, hence the unique_ptr.
  const std::unique_ptr<QZChem::QZCIFOptions> copy(options.CreateCopy());
  EXPECT_TRUE(Value(*copy, QZChem::QZCIFOptionSlot::PerceiveEntity));
  // Slot 0 is the entity flag switched on above, so the check for flags still off starts at 1.
  for (unsigned int slot = 1; slot < 7; ++slot) EXPECT_FALSE(Value(*copy, slot));
  // The change is made after copying. If both objects shared their parameters, the flag would show
  // up in the original too.
  ASSERT_TRUE(Flag(*copy, QZChem::QZCIFOptionSlot::PerceiveOther).SetValue(true));
  EXPECT_FALSE(Value(options, QZChem::QZCIFOptionSlot::PerceiveOther));
}

}  // namespace qzcifoptions_test
