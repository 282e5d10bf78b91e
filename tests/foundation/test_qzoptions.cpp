// Option sets: empty slots at construction, ownership of what is put in, and deep copies.
#include "foundation/qzoptions.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/qzboolparameter.h"

namespace qzoptions_test {

using namespace QZSystem;

namespace {

// Counts destructions of its objects in a counter shared by its copies.
class CountedFlag final : public QZBoolParameter {
 public:
  CountedFlag(const std::string& name, int* destroyed)
      : QZBoolParameter(name, false), destroyed_(destroyed) {}
  CountedFlag(const CountedFlag&) = default;
  ~CountedFlag() override { ++*destroyed_; }
  QZParameter* CreateCopy() const override { return new CountedFlag(*this); }

 private:
  // The counter must outlive each flag and each copy, since the destructor writes through this
  // pointer; the tests declare it before the option sets.
  int* destroyed_;
};

class WriterOptions final : public QZOptions {
 public:
  static constexpr unsigned int kSlots = 7;

  // Without a counter the seven slots stay empty; with one, each slot gets a flag of its own,
  // named by its number, such as -flag2 in slot 2.
  explicit WriterOptions(int* destroyed = nullptr) : QZOptions("MMCIF Writer Options", kSlots, 0) {
    if (!destroyed) return;
    for (unsigned int slot = 0; slot < kSlots; ++slot) {
      auto flag = std::make_unique<CountedFlag>("-flag" + std::to_string(slot), destroyed);
      flag->SetBrief("Option number " + std::to_string(slot) + ".");
      SetParameter(slot, std::move(flag));
    }
  }
  // Adds no copying of its own, so the deep copy checked below comes wholly from the QZOptions
  // copy constructor.
  WriterOptions(const WriterOptions&) = default;
  QZOptions* CreateCopy() const override { return new WriterOptions(*this); }
};

// One parameter slot and one nested slot holding writer options.
class OuterOptions final : public QZOptions {
 public:
  explicit OuterOptions(int* destroyed) : QZOptions("Outer", 1, 1) {
    SetParameter(0, std::make_unique<CountedFlag>("-outer", destroyed));
    SetNested(0, std::make_unique<WriterOptions>(destroyed));
  }
  OuterOptions(const OuterOptions&) = default;
  QZOptions* CreateCopy() const override { return new OuterOptions(*this); }
};

// Needs a filled slot: an empty one would be dereferenced as null, and a parameter of another type
// makes the cast throw. Since value starts as true, a false result can only have been written by
// Get.
bool Effective(const QZOptions& options, unsigned int slot) {
  bool value = true;
  EXPECT_TRUE(dynamic_cast<QZBoolParameter&>(*options.GetParameter(slot)).Get(value, 0));
  return value;
}

}  // namespace

TEST(QZOptions, SlotsStartEmpty) {
  const WriterOptions options;
  EXPECT_EQ(options.GetName(), "MMCIF Writer Options");
  EXPECT_EQ(options.GetParameterCount(), 7u);
  EXPECT_EQ(options.GetNestedCount(), 0u);
  // Slot 7 is one past the last slot and gives null just as an empty one does.
  for (unsigned int slot = 0; slot < 8; ++slot) EXPECT_EQ(options.GetParameter(slot), nullptr);
  EXPECT_TRUE(options.IsValid());
  std::unique_ptr<QZOptions> copy(options.CreateCopy());
  EXPECT_EQ(copy->GetParameter(0), nullptr);
}

TEST(QZOptions, OwnsItsParametersAndReplacesOccupants) {
  int destroyed = 0;
  {
    WriterOptions options(&destroyed);
    EXPECT_EQ(destroyed, 0);
    options.SetParameter(0, std::make_unique<CountedFlag>("-again", &destroyed));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(options.SetParameter(7, std::make_unique<CountedFlag>("-past", &destroyed)));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(options.GetParameter(0)->GetName(), "-again");
  }
  // Nine flags were made: seven by the constructor, then -again and -past. Two had gone before the
  // scope ended, the replaced -flag0 and the refused -past, and the set destroys the other seven.
  EXPECT_EQ(destroyed, 9);
}

TEST(QZOptions, CopyHoldsIndependentParametersAndNestedSets) {
  int destroyed = 0;
  WriterOptions source(&destroyed);
  source.GetSecondText() = "second";
  source.GetNumber() = 3;
  std::unique_ptr<QZOptions> copy(source.CreateCopy());
  // Fatal, because with a shared flag the next line would change the source too.
  ASSERT_NE(copy->GetParameter(2), source.GetParameter(2));
  ASSERT_TRUE(dynamic_cast<QZBoolParameter&>(*copy->GetParameter(2)).SetValue(true));
  EXPECT_TRUE(Effective(*copy, 2));
  EXPECT_FALSE(Effective(source, 2));
  EXPECT_EQ(copy->GetParameter(2)->GetBrief(), "Option number 2.");
  EXPECT_EQ(copy->GetSecondText(), "second");
  EXPECT_EQ(copy->GetNumber(), 3);
}

TEST(QZOptions, NestedSetsAreCopiedAndDestroyedWithTheirOwner) {
  int destroyed = 0;
  {
    OuterOptions outer(&destroyed);
    std::unique_ptr<QZOptions> copy(outer.CreateCopy());
    QZOptions* nested = copy->GetNested(0);
    ASSERT_NE(nested, nullptr);
    ASSERT_NE(nested, outer.GetNested(0));
    EXPECT_EQ(nested->GetName(), "MMCIF Writer Options");
    ASSERT_TRUE(dynamic_cast<QZBoolParameter&>(*nested->GetParameter(6)).SetValue(true));
    EXPECT_FALSE(Effective(*outer.GetNested(0), 6));
    EXPECT_EQ(outer.GetNested(1), nullptr);
  }
  // Each outer set owns eight flags, one in its own slot and seven in its nested set, so outer and
  // copy together give 16.
  EXPECT_EQ(destroyed, 16);
}

}  // namespace qzoptions_test
