// QZRecordFieldTypeBase: the base of field-type handlers whose values are stored as encoded
// records (the design units' handler derives from it); it gives their JSON conversions through
// the record's two forms, and the derived handler encodes its own values.
#ifndef QZ_DATAFLOW_QZRECORDFIELDTYPE_H
#define QZ_DATAFLOW_QZRECORDFIELDTYPE_H

#include <string>  // for std::string

#include "dataflow/qzcompactcodec.h"  // for QZBytes
#include "dataflow/qzfieldtype.h"     // for QZFieldTypeHandler
#include "dataflow/qzrecord.h"        // for QZRecord

namespace QZDataFlow {

// T is the handler's value type, which ValueToBytes of the derived handler turns into a record.
template <class T>
class QZRecordFieldTypeBase : public QZFieldTypeHandler {
 public:
  // The JSON document of the record the bytes hold; bytes that fail to decode give the document
  // of what was decoded of them.
  std::string BytesToJSON(const QZBytes& bytes) const override {
    QZRecord record;
    record.FromBytesChecked(bytes);
    return record.ToJSON();
  }
  // The binary form of the record the text holds; no bytes when it is not one.
  QZBytes JSONToBytes(const std::string& text) const override {
    QZRecord record;
    return record.FromJSON(text) ? record.ToBytes() : QZBytes();
  }
};

}  // namespace QZDataFlow

#endif
