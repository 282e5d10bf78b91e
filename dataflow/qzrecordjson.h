// The pieces of a record's JSON document, for writers that embed records in their own JSON:
// {"version":[1,0],"source id":...,"fields":[{"name","type","idx","meta","nullable","child",
// "value"}...]}. QZRecord::ToJSON and QZRecord::FromJSON write and read whole documents.
#ifndef QZ_DATAFLOW_QZRECORDJSON_H
#define QZ_DATAFLOW_QZRECORDJSON_H

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "dataflow/qzfield.h"         // for QZFieldBase
#include "dataflow/qzmeta.h"          // for QZMeta
#include "dataflow/qzrecord.h"        // for QZRecord
#include "foundation/qzjsonwriter.h"  // for QZSystem::QZJSONWriter

namespace QZDataFlow {

// Records nested deeper than this below the one being written (as values or children) are written
// as empty record objects, so that writing a hostile binary form cannot exhaust the stack.
inline constexpr int QZRecordJSONMaxNesting = 31;

// One record object.
void QZRecordJSONWriteRecord(QZSystem::QZJSONWriter& writer, const QZRecord& record);
// One field object; nothing when the record has no field of that name.
void QZRecordJSONWriteField(QZSystem::QZJSONWriter& writer, const QZRecord& record,
                            const QZFieldBase& field);
// One metadata object: "options" (flag names, an empty text for an id without one) and
// "attributes" ([name, value] per entry whose key has a name).
void QZRecordJSONWriteMeta(QZSystem::QZJSONWriter& writer, const QZMeta& meta);
// The "value" member by the field's type; texts that would not be JSON (empty handler or JSON
// object texts, non-finite numbers) are written as null, and a field declared without a value
// gets no "value" member.
void QZRecordJSONWriteValue(QZSystem::QZJSONWriter& writer, const QZRecord& record,
                            const QZFieldBase& field);

// Reads one field object into the record; false when "name", "type" or "idx" is missing or
// mistyped, and for a number or boolean value of a registered type.
bool QZRecordJSONReadField(QZRecord& record, const rapidjson::Value& object);

}  // namespace QZDataFlow

#endif
