// The data-flow field type of design units: the fields of the stored record, the receptor
// summary, the list escaping, and the JSON conversions of the record base.
#include <gtest/gtest.h>

#include <string>  // for std::string
#include <vector>  // for std::vector

#include "bio/qzdesignunit.h"
#include "bio/qzdesignunitfieldtype.h"
#include "bio/qzdesignunitrecords.h"  // for QZBio::QZDesignUnitToString
#include "dataflow/qzfield.h"          // for QZDataFlow::QZField
#include "dataflow/qzfieldtype.h"      // for QZDataFlow::QZFindFieldTypeHandler
#include "dataflow/qzrecord.h"         // for QZDataFlow::QZRecord
#include "tests/bio/qzdesignunittesting.h"
#include "tests/bio/qzdufixtures.h"

namespace qzdesignunitfieldtype_test {

namespace {

using QZBio::QZDesignUnit;
using QZDataFlow::QZBytes;
using QZDataFlow::QZField;
using QZDataFlow::QZRecord;

// Fetches the handler by its type name, so the tests run against the registered one and fail if
// the registration is lost.
const QZDataFlow::QZFieldTypeHandler& Handler() {
  const QZDataFlow::QZFieldTypeHandler* handler =
      QZDataFlow::QZFindFieldTypeHandler("Chem.DesignUnit:Record");
  EXPECT_NE(handler, nullptr);
  return *handler;
}

// The handler turns the unit into bytes, which are then decoded as a plain record. The tests can
// thus read the stored fields one by one without going through the design unit type.
QZRecord Stored(const QZDesignUnit& unit) {
  QZRecord record;
  EXPECT_TRUE(record.DecodeBinary(Handler().ValueToBytes(&unit)));
  return record;
}

// The names keep the record's order, so comparing the whole vector pins the order of the fields as
// well as their presence.
std::vector<std::string> FieldNames(const QZRecord& record) {
  std::vector<std::string> names;
  for (const auto& field : record.GetFields()) names.push_back(field.GetName());
  return names;
}

// Reads string fields; numbers such as "Receptor" need a field of their own type.
std::string Text(const QZRecord& record, const std::string& name) {
  return record.GetValue(QZField<std::string>(name));
}

TEST(DesignUnitFieldType, NameAndFlags) {
  EXPECT_EQ(Handler().TypeName(), "Chem.DesignUnit:Record");
  EXPECT_EQ(Handler().TypeName().size(), 22u);
  EXPECT_FALSE(Handler().IsCached());
  EXPECT_FALSE(Handler().IsPrimitive());
}

TEST(DesignUnitFieldType, EmptyUnitHasThreeFields) {
  const QZDesignUnit unit;
  const QZRecord record = Stored(unit);
  EXPECT_EQ(FieldNames(record),
            (std::vector<std::string>{"PrimaryData", "type_meta_version", "title"}));
  EXPECT_EQ(Text(record, "type_meta_version"), "1.1");
  EXPECT_EQ(Text(record, "title"), "");
  // PrimaryData holds the same bytes as the string form of the unit, so the other fields are a
  // readable extract beside the full data.
  const std::string serialised = QZBio::QZDesignUnitToString(unit);
  EXPECT_EQ(record.GetValue(QZField<QZBytes>("PrimaryData")),
            QZBytes(serialised.begin(), serialised.end()));
}

TEST(DesignUnitFieldType, ComponentsAndReceptorSummary) {
  // Individual components become a field under their tag with the title as value, user-defined
  // ones included, while a list is one field with the prefix "list:".
  const QZRecord record = Stored(QZDUFixtures::FullUnit());
  EXPECT_EQ(FieldNames(record),
            (std::vector<std::string>{"PrimaryData", "type_meta_version", "title", "protein",
                                      "ligand", "my part", "list:cofactors", "Receptor",
                                      "ReceptorPred", "CustomConstraints", "ProteinConstraints",
                                      "OuterContourLevel"}));
  EXPECT_EQ(Text(record, "title"), "1ABC: kinase / ATP");
  EXPECT_EQ(Text(record, "protein"), "prot");
  EXPECT_EQ(Text(record, "ligand"), "ATP");
  // In the stored text a single backslash precedes the comma of the title "HEM, b". A bare comma
  // separates two titles, so the escape keeps this list at two entries.
  EXPECT_EQ(Text(record, "list:cofactors"), "MG,HEM\\, b");
  long long number = 0;
  // This form of GetValue reports success separately from the value, so a missing field can't be
  // mistaken for a zero.
  EXPECT_TRUE(record.GetValue(number, QZField<long long>("Receptor")));
  EXPECT_EQ(number, 7);
  EXPECT_EQ(Text(record, "ReceptorPred"), "chain A");
  EXPECT_EQ(Text(record, "CustomConstraints"), "Custom Constraints (2/3)");
  EXPECT_EQ(Text(record, "ProteinConstraints"), "Protein Constraints (0/1)");
  double level = 0.0;
  EXPECT_TRUE(record.GetValue(level, QZField<double>("OuterContourLevel")));
  EXPECT_EQ(level, 2.0);
}

// The full fixture has no inner level field. Raising the level to 0.5 adds one, placed after the
// outer level.
TEST(DesignUnitFieldType, InnerLevelOnlyAboveZero) {
  QZDesignUnit unit = QZDUFixtures::FullUnit();
  QZBio::QZReceptorPvt receptor = QZDUFixtures::FixtureReceptor();
  receptor.SetInnerContourLevel(0.5f);
  unit.GetImpl().SetReceptor(receptor);
  const std::vector<std::string> names = FieldNames(Stored(unit));
  EXPECT_EQ(names.back(), "InnerContourLevel");
  // An invalid receptor adds nothing.
  unit.GetImpl().SetReceptor(QZBio::QZReceptorPvt());
  // With the receptor fields gone, the component list is the last field again.
  EXPECT_EQ(FieldNames(Stored(unit)).back(), "list:cofactors");
}

// A separator stands between every pair of titles, so an empty first title keeps its place.
TEST(DesignUnitFieldType, ListTitlesKeepTheirPositions) {
  QZDesignUnit unit;
  for (const char* title : {"", "b\\c", ""}) {
    unit.GetImpl().AddComponentByTag("cofactors", *QZDesignUnitTesting::NewMolecule(title, {12}), -1);
  }
  // Three titles need two commas, so the empty first and last ones show as a leading and a
  // trailing comma. The single backslash in the middle title is doubled.
  EXPECT_EQ(Text(Stored(unit), "list:cofactors"), ",b\\\\c,");
}

TEST(DesignUnitFieldType, FieldOfAnotherTypeIsReplaced) {
  QZRecord record;
  // The record already has a "title" holding an integer. Writing the unit's fields has to change
  // the type along with the value, or the string read below would not find "named".
  record.SetValue(QZField<long long>("title"), 5LL);
  QZDesignUnit unit;
  unit.GetImpl().SetTitle("named");
  QZBio::QZDesignUnitToRecordFields(record, unit);
  EXPECT_EQ(Text(record, "title"), "named");
}

TEST(DesignUnitFieldType, JSONConversions) {
  // Empty bytes count as an empty record and not as an error.
  EXPECT_EQ(Handler().BytesToJSON(QZBytes()), QZRecord().ToJSON());
  // Text that can't be parsed yields empty bytes, which is how a caller notices the failure.
  EXPECT_TRUE(Handler().JSONToBytes("not json").empty());
  const QZDesignUnit empty;
  const QZBytes stored = Handler().ValueToBytes(&empty);
  const std::string json = Handler().BytesToJSON(stored);
  EXPECT_NE(json.find("type_meta_version"), std::string::npos);
  QZRecord again;
  // Goes from bytes to JSON and back to bytes. The result must still decode as a record with its
  // version field intact.
  ASSERT_TRUE(again.DecodeBinary(Handler().JSONToBytes(json)));
  EXPECT_EQ(Text(again, "type_meta_version"), "1.1");
}

}  // namespace

}  // namespace qzdesignunitfieldtype_test
