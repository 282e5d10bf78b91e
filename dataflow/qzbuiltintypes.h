// The fifteen built-in field value types of the records and their type names, in their fixed
// order: the ten plain ones first, then records, record lists, ranges, JSON objects and links.
#ifndef QZ_DATAFLOW_QZBUILTINTYPES_H
#define QZ_DATAFLOW_QZBUILTINTYPES_H

#include <array>        // for std::array
#include <string_view>  // for std::string_view

namespace QZDataFlow {

enum class QZBuiltinType {
  Int,
  String,
  Float,
  Blob,
  Bool,
  IntVec,
  StringVec,
  FloatVec,
  BlobVec,
  BoolVec,
  Record,
  RecordVec,
  Range,
  JSONObject,
  Link,
};

inline constexpr std::array<std::string_view, 15> QZBuiltinTypeNames = {
    "Int",     "String",  "Float",  "Blob",      "Bool",  "IntVec",     "StringVec", "FloatVec",
    "BlobVec", "BoolVec", "Record", "RecordVec", "Range", "JSONObject", "Link"};

inline constexpr std::string_view QZBuiltinTypeName(QZBuiltinType type) {
  return QZBuiltinTypeNames[static_cast<size_t>(type)];
}

// The built-in type of a name compared exactly; false when the name is no built-in one.
inline constexpr bool QZFindBuiltinType(std::string_view name, QZBuiltinType& type) {
  for (size_t i = 0; i < QZBuiltinTypeNames.size(); ++i) {
    if (QZBuiltinTypeNames[i] == name) {
      type = static_cast<QZBuiltinType>(i);
      return true;
    }
  }
  return false;
}

// The ten types of one plain value or a vector of them.
inline constexpr bool QZIsPrimitiveType(QZBuiltinType type) {
  return type <= QZBuiltinType::BoolVec;
}

}  // namespace QZDataFlow

#endif
