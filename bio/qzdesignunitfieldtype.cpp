/*
 * Turns a design unit into the bytes of a data-flow record. ValueToBytes serialises the whole unit
 * into the blob "PrimaryData", lets QZDesignUnitToRecordFields add the readable summary to the
 * same record, and encodes the record in binary form. The summary repeats facts that the blob is
 * meant to carry, so that they can be read without decoding a unit. The handler for this field
 * type enters the registry during static initialisation, before any explicit call into this code.
 */
#include "bio/qzdesignunitfieldtype.h"

#include <memory>   // for std::make_unique
#include <string>   // for std::string
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "bio/qzdesignunitcomponents.h"  // for QZBio::QZMoleculeComponentMask, QZListComponentMask
#include "bio/qzdesignunitrecords.h"     // for QZBio::QZDesignUnitToString
#include "bio/qzreceptor.h"              // for QZBio::QZReceptorPvt
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "dataflow/qzfield.h"            // for QZDataFlow::QZField
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZBio {

namespace {

using QZDataFlow::QZField;
using QZDataFlow::QZRecord;

// T is deduced from value and also becomes the type of the field, so the casts and std::string
// wrappers at the callers decide what type a field is stored as.
template <class T>
void Set(QZRecord& record, const std::string& name, const T& value) {
  record.SetValue(QZField<T>(name), value);
}

// A backslash before every comma and backslash, so that the joined list can be split again.
std::string Escaped(const std::string& title) {
  std::string escaped;
  for (char c : title) {
    if (c == ',' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// "<label> (<enabled>/<all>)".
template <class Item>
std::string Counted(const char* label, const std::vector<Item>& items) {
  size_t enabled = 0;
  // The total includes disabled items: three features with one switched off give "Custom
  // Constraints (2/3)".
  for (const Item& item : items) enabled += item.IsEnabled() ? 1 : 0;
  return std::string(label) + " (" + std::to_string(enabled) + "/" + std::to_string(items.size()) +
         ")";
}

void AddComponentFields(QZRecord& record, const QZDesignUnit& unit) {
  for (QZSystem::QZIterHandle<QZDesignUnitComponent> it(unit.GetComponents(QZMoleculeComponentMask));
       it; ++it) {
    Set(record, it->first, std::string(it->second.GetTitle()));
  }
  // Tags in the order first met, each with its members' titles; every pair of titles gets its
  // separator, so an empty title keeps its place in the list.
  std::vector<std::pair<std::string, std::vector<std::string>>> lists;
  for (QZSystem::QZIterHandle<QZDesignUnitComponent> it(unit.GetComponents(QZListComponentMask));
       it; ++it) {
    // Comparing with the last tag alone is enough because GetComponents yields by ascending id,
    // which keeps the members of one list together.
    if (lists.empty() || lists.back().first != it->first) lists.emplace_back(it->first, std::vector<std::string>());
    lists.back().second.push_back(Escaped(it->second.GetTitle()));
  }
  for (const auto& [tag, titles] : lists) {
    std::string text;
    // Titles "a,b", "" and "c" give the text a\,b,,c: the escaped comma belongs to the first
    // title, and the two bare commas enclose the empty one.
    for (size_t i = 0; i < titles.size(); ++i) text += (i == 0 ? "" : ",") + titles[i];
    Set(record, "list:" + tag, text);
  }
}

void AddReceptorFields(QZRecord& record, const QZReceptorPvt& receptor) {
  Set(record, "Receptor", static_cast<long long>(receptor.GetReceptorNumber()));
  Set(record, "ReceptorPred", receptor.GetPredicateText());
  if (receptor.HasFeatures(false)) {
    Set(record, "CustomConstraints", Counted("Custom Constraints", receptor.GetFeatureList()));
  }
  if (receptor.HasProteinConstraints(false)) {
    Set(record, "ProteinConstraints",
        Counted("Protein Constraints", receptor.GetProteinConstraintList()));
  }
  // A level of 0 or below leaves the field out, so a reader has to treat its absence as no
  // contour.
  if (receptor.GetOuterContourLevel() > 0.0f) {
    Set(record, "OuterContourLevel", static_cast<double>(receptor.GetOuterContourLevel()));
  }
  if (receptor.GetInnerContourLevel() > 0.0f) {
    Set(record, "InnerContourLevel", static_cast<double>(receptor.GetInnerContourLevel()));
  }
}

// The variable exists for its initialiser: running the lambda registers the handler once per
// program start. The value itself is not read.
[[maybe_unused]] const bool kRegistered = [] {
  QZDataFlow::QZRegisterFieldTypeHandler(
      QZDataFlow::QZGetFieldTypeRegistry(),
      std::make_unique<QZDataFlow::QZFieldType<QZDesignUnit>>(), 0);
  return true;
}();

}  // namespace

const std::string& QZDesignUnitRecordVersion() {
  static const std::string version = "1.1";
  return version;
}

void QZDesignUnitToRecordFields(QZRecord& record, const QZDesignUnit& unit) {
  Set(record, "type_meta_version", QZDesignUnitRecordVersion());
  Set(record, "title", unit.GetTitle());
  AddComponentFields(record, unit);
  // HasReceptor tests validity, so a receptor that is held but not valid adds no fields.
  if (unit.HasReceptor()) AddReceptorFields(record, unit.GetReceptor());
}

}  // namespace QZBio

namespace QZDataFlow {

QZBytes QZFieldType<QZBio::QZDesignUnit>::ValueToBytes(const void* value) const {
  const auto& unit = *static_cast<const QZBio::QZDesignUnit*>(value);
  QZRecord record;
  const std::string serialised = QZBio::QZDesignUnitToString(unit);
  // Copying by iterator range keeps zero bytes inside the serialised text, which a C string would
  // end at.
  record.SetValue(QZField<QZBytes>("PrimaryData"), QZBytes(serialised.begin(), serialised.end()));
  QZBio::QZDesignUnitToRecordFields(record, unit);
  return record.EncodeBinary();
}

}  // namespace QZDataFlow
