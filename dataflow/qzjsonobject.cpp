// JSON object values: validated on construction, stored as their characters.
#include "dataflow/qzjsonobject.h"

#include <rapidjson/document.h>  // for rapidjson::Document

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONParseDocument

namespace QZDataFlow {

QZJSONObject::QZJSONObject(const std::string& text) {
  rapidjson::Document document;
  if (QZSystem::QZJSONParseDocument(document, text)) {
    this->text = text;
  } else {
    QZSystem::QZErrorHandler::WarningStr("JSON object constructed with invalid string: " + text);
  }
}

QZBytes QZJSONObjectToBytes(const QZJSONObject& object) {
  return QZBytes(object.text.begin(), object.text.end());
}

bool QZJSONObjectFromBytes(const QZBytes& bytes, QZJSONObject& out) {
  if (bytes.empty()) return false;
  QZJSONObject object(std::string(bytes.begin(), bytes.end()));
  if (object.text.empty()) return false;
  out = object;
  return true;
}

}  // namespace QZDataFlow
