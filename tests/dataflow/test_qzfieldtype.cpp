// Field descriptors and field-type handlers: the built-in handlers, the registry's priority rule
// and the splitting of stored type texts.
#include <memory>  // for std::make_unique
#include <string>  // for std::string

#include <gtest/gtest.h>

#include "dataflow/qzfield.h"  // for QZField, QZVectorField, QZSetFieldTypeText
#include "dataflow/qzfieldtype.h"
#include "dataflow/qzrecord.h"

namespace qzfieldtype_test {

using namespace QZDataFlow;

// Counts its destructions, so that the registry's ownership shows.
class CountedHandler : public QZFieldTypeHandler {
 public:
  // The handler keeps the caller's pointer without owning it, and the destructor writes through
  // it. The counter must therefore outlive every owner of the handler, the registry included.
  CountedHandler(std::string name, int* destroyed)
      : name_(std::move(name)), destroyed_(destroyed) {}
  ~CountedHandler() override { ++*destroyed_; }
  std::string TypeName() const override { return name_; }
  bool IsCached() const override { return false; }
  bool IsPrimitive() const override { return false; }

 private:
  std::string name_;
  int* destroyed_;
};

// Record is the one cached type in the table, and the ten types from Int to BoolVec are the
// primitive ones. RecordVec is not cached although Record is.
TEST(QZFieldType, BuiltinHandlers) {
  const struct {
    QZBuiltinType type;
    const char* name;
    bool cached;
    bool primitive;
  } rows[] = {
      {QZBuiltinType::Int, "Int", false, true},
      {QZBuiltinType::String, "String", false, true},
      {QZBuiltinType::Float, "Float", false, true},
      {QZBuiltinType::Blob, "Blob", false, true},
      {QZBuiltinType::Bool, "Bool", false, true},
      {QZBuiltinType::IntVec, "IntVec", false, true},
      {QZBuiltinType::StringVec, "StringVec", false, true},
      {QZBuiltinType::FloatVec, "FloatVec", false, true},
      {QZBuiltinType::BlobVec, "BlobVec", false, true},
      {QZBuiltinType::BoolVec, "BoolVec", false, true},
      {QZBuiltinType::Record, "Record", true, false},
      {QZBuiltinType::RecordVec, "RecordVec", false, false},
      {QZBuiltinType::Range, "Range", false, false},
      {QZBuiltinType::JSONObject, "JSONObject", false, false},
      {QZBuiltinType::Link, "Link", false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QZFieldTypeHandler& handler = QZBuiltinFieldTypeHandler(row.type);
    EXPECT_EQ(handler.TypeName(), row.name);
    EXPECT_EQ(handler.IsCached(), row.cached);
    EXPECT_EQ(handler.IsPrimitive(), row.primitive);
    // Built-in handlers give empty results for both JSON conversions, even for input that is not
    // empty, so an empty result here does not mean that the input was empty.
    EXPECT_EQ(handler.BytesToJSON(QZBytes{1}), "");
    EXPECT_TRUE(handler.JSONToBytes("{}").empty());
    // Comparing addresses shows that the lookup by name and the lookup by enum value reach the
    // same handler object.
    EXPECT_EQ(QZFindFieldTypeHandler(row.name), &handler);
    // Built-in types are never in the registry.
    EXPECT_EQ(QZGetFieldTypeRegistry().Find(row.name), nullptr);
  }
}

// The C++ type of the field chooses the stored type name, and a vector field gives the name with
// Vec at its end. The prefix is kept apart from the name and joined with a colon in
// GetFullTypeName; an empty prefix adds no colon.
TEST(QZFieldType, TypedFieldsNameTheirTypes) {
  EXPECT_EQ(QZField<double>("any").typeName, "Float");
  EXPECT_EQ(QZField<double>("any").typePrefix, "");
  EXPECT_EQ(QZVectorField<double>("any").typeName, "FloatVec");
  EXPECT_EQ(QZField<QZRecord>("r").typeName, "Record");
  EXPECT_EQ(QZVectorField<QZRecord>("r").typeName, "RecordVec");
  EXPECT_EQ(QZField<QZLinkObject>("l").typeName, "Link");
  QZField<long long> prefixed("x");
  EXPECT_EQ(prefixed.GetFullTypeName(), "Int");
  prefixed.typePrefix = "p";
  EXPECT_EQ(prefixed.GetFullTypeName(), "p:Int");
}

TEST(QZFieldType, BoolFormsDiffer) {
  // A "Bool" true is the zero byte; a "BoolVec" element true is 1.
  const bool yes = true;
  EXPECT_EQ(QZBuiltinFieldTypeHandler(QZBuiltinType::Bool).ValueToBytes(&yes), QZBytes{0x00});
  const QZOptionalVector<bool> elements{true};
  // The first 01 is the element count and the second the element. Since a single true is 00, bytes
  // cannot be moved unchanged between the two forms.
  EXPECT_EQ(QZBuiltinFieldTypeHandler(QZBuiltinType::BoolVec).ValueToBytes(&elements),
            (QZBytes{0x01, 0x01}));
}

TEST(QZFieldTypeRegistry, FirstOfEqualPrioritiesStays) {
  // The counters outlive the registry, whose destruction counts the kept handler.
  int firstDestroyed = 0;
  int secondDestroyed = 0;
  QZFieldTypeRegistry registry;
  auto first = std::make_unique<CountedHandler>("Test.Kind", &firstDestroyed);
  // The address is taken before the move, because the unique_ptr is empty afterwards.
  const QZFieldTypeHandler* kept = first.get();
  QZRegisterFieldTypeHandler(registry, std::move(first), 0);
  QZRegisterFieldTypeHandler(registry,
                             std::make_unique<CountedHandler>("Test.Kind", &secondDestroyed), 0);
  EXPECT_EQ(registry.Find("Test.Kind"), kept);
  EXPECT_EQ(firstDestroyed, 0);
  // The handler that lost is destroyed by the time registration returns, so a caller must not keep
  // a pointer to a handler whose registration may be refused.
  EXPECT_EQ(secondDestroyed, 1);
}

TEST(QZFieldTypeRegistry, HigherPriorityReplaces) {
  int oldDestroyed = 0;
  int newDestroyed = 0;
  {
    // The inner scope ends the registry's life while both counters still exist, so its destructor
    // can be observed.
    QZFieldTypeRegistry registry;
    QZRegisterFieldTypeHandler(registry,
                               std::make_unique<CountedHandler>("Test.Kind", &oldDestroyed), 0);
    auto replacement = std::make_unique<CountedHandler>("Test.Kind", &newDestroyed);
    const QZFieldTypeHandler* expected = replacement.get();
    QZRegisterFieldTypeHandler(registry, std::move(replacement), 1);
    // The displaced handler is destroyed during the registration, which leaves pointers from
    // earlier lookups of that name dangling.
    EXPECT_EQ(oldDestroyed, 1);
    EXPECT_EQ(registry.Find("Test.Kind"), expected);
    EXPECT_EQ(registry.Find("Test.Other"), nullptr);
  }
  // The registry owns what it keeps.
  EXPECT_EQ(newDestroyed, 1);
}

// A priority of -1 is refused even though no other handler holds the name, and the refused handler
// is destroyed at once. The lowest priority shown to register a new name is 0.
TEST(QZFieldTypeRegistry, NegativePriorityNeverRegistersANewName) {
  QZFieldTypeRegistry registry;
  int destroyed = 0;
  QZRegisterFieldTypeHandler(registry, std::make_unique<CountedHandler>("Test.Kind", &destroyed),
                             -1);
  EXPECT_EQ(registry.Find("Test.Kind"), nullptr);
  EXPECT_EQ(destroyed, 1);
}

TEST(QZFieldType, TypeTextsSplitAtTheFirstColonUnlessRegistered) {
  // The handler goes into the shared registry, which lives on after this test. A local counter
  // would be gone when the handler's destructor writes to it, hence static.
  static int neverDestroyed = 0;
  // Registration has to come before the loop, since the last two rows depend on the name being
  // known. If the test runs again in the same process, the first handler stays, as both have
  // priority 0.
  QZRegisterFieldTypeHandler(QZGetFieldTypeRegistry(),
                             std::make_unique<CountedHandler>("Test.Unit:Record", &neverDestroyed),
                             0);
  // The whole text is tried as a registered name before it is split, so Test.Unit:Record keeps its
  // colon and gets no prefix. Otherwise the first colon divides: a:b:c gives a and b:c, and :Int
  // gives an empty prefix, the same result as Int.
  const struct {
    const char* text;
    const char* prefix;
    const char* name;
  } rows[] = {
      {"Int", "", "Int"},
      {"p:Int", "p", "Int"},
      {"a:b:c", "a", "b:c"},
      {":Int", "", "Int"},
      {"Test.Unit:Record", "", "Test.Unit:Record"},
      {"x:Test.Unit:Record", "x", "Test.Unit:Record"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // A new field for each row keeps a prefix set by one row from satisfying the next.
    QZFieldBase field;
    QZSetFieldTypeText(field, row.text);
    EXPECT_EQ(field.typePrefix, row.prefix);
    EXPECT_EQ(field.typeName, row.name);
  }
}

}  // namespace qzfieldtype_test
