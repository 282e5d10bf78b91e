// Splitting a stored type text into a field's prefix and type name.
#include "dataflow/qzfield.h"

namespace QZDataFlow {

void QZSetFieldTypeText(QZFieldBase& field, const std::string& typeText) {
  const size_t colon = typeText.find(':');
  if (colon == std::string::npos || QZGetFieldTypeRegistry().Find(typeText)) {
    field.typePrefix.clear();
    field.typeName = typeText;
    return;
  }
  field.typePrefix = typeText.substr(0, colon);
  field.typeName = typeText.substr(colon + 1);
}

}  // namespace QZDataFlow
