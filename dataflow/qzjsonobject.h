// QZJSONObject and QZLinkObject: the values of "JSONObject" and "Link" fields, a JSON text whose
// top level is an object (or nothing), stored as its characters.
#ifndef QZ_DATAFLOW_QZJSONOBJECT_H
#define QZ_DATAFLOW_QZJSONOBJECT_H

#include <string>  // for std::string

#include "dataflow/qzcompactcodec.h"  // for QZBytes

namespace QZDataFlow {

class QZJSONObject {
 public:
  QZJSONObject() = default;
  // Keeps the text unchanged when it parses as a JSON object; otherwise warns (after the parser's
  // own warning) "JSON object constructed with invalid string: " and the text, and stays empty.
  explicit QZJSONObject(const std::string& text);

  // Empty, or a JSON object.
  std::string text;
};

// The same shape and rules; only the field type that holds it differs.
class QZLinkObject : public QZJSONObject {
 public:
  using QZJSONObject::QZJSONObject;
};

// The characters of the text, without length or terminator.
QZBytes QZJSONObjectToBytes(const QZJSONObject& object);
// The object made from the bytes taken as text: false, out unchanged, for empty bytes and for a
// text that is not a JSON object.
bool QZJSONObjectFromBytes(const QZBytes& bytes, QZJSONObject& out);

}  // namespace QZDataFlow

#endif
