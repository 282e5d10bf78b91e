// The stored bytes of every built-in field value type, both ways, and QZStoredForm, which ties
// each value type to its built-in type and its two conversions.
#ifndef QZ_DATAFLOW_QZVALUEBYTES_H
#define QZ_DATAFLOW_QZVALUEBYTES_H

#include <optional>  // for std::optional
#include <string>    // for std::string
#include <vector>    // for std::vector

#include "dataflow/qzbuiltintypes.h"  // for QZBuiltinType
#include "dataflow/qzcompactcodec.h"  // for QZBytes
#include "dataflow/qzjsonobject.h"    // for QZJSONObject, QZLinkObject, QZJSONObjectToBytes, ...
#include "dataflow/qzrange.h"         // for QZRange, QZRangeToBytes, QZRangeFromBytes

namespace QZDataFlow {

class QZRecord;

template <class T>
using QZOptionalVector = std::vector<std::optional<T>>;

// "Int": the shortest little-endian two's complement, 1 to 8 bytes, no header: 128 is 80 00,
// -128 is 80 FF.
QZBytes QZIntToBytes(long long value);
QZBytes QZIntToBytes(int value);
QZBytes QZDoubleToBytes(double value);
QZBytes QZStringToBytes(const std::string& text);
// "Bool" stores true as the zero byte and false as 01; callers rely on this inversion.
QZBytes QZBoolToBytes(bool value);
// Vectors: the codec's count, then each element as a codec value or the codec's null (the null
// double for "FloatVec"; a "BoolVec" element is a plain byte, 1 for true).
QZBytes QZIntVecToBytes(const QZOptionalVector<long long>& values);
QZBytes QZFloatVecToBytes(const QZOptionalVector<double>& values);
QZBytes QZStringVecToBytes(const QZOptionalVector<std::string>& values);
QZBytes QZBlobVecToBytes(const QZOptionalVector<QZBytes>& values);
QZBytes QZBoolVecToBytes(const QZOptionalVector<bool>& values);

// Each gives false and leaves out unchanged for bytes that hold no such value: empty bytes
// (except strings and blobs, which are empty then), an integer of more than 8 bytes, a double of
// fewer than 8, a vector whose data is damaged or ends before its counted elements.
bool QZIntFromBytes(const QZBytes& bytes, long long& out);
bool QZDoubleFromBytes(const QZBytes& bytes, double& out);
bool QZStringFromBytes(const QZBytes& bytes, std::string& out);
bool QZBlobFromBytes(const QZBytes& bytes, QZBytes& out);
// True for the zero byte; any other first byte is false.
bool QZBoolFromBytes(const QZBytes& bytes, bool& out);
bool QZIntVecFromBytes(const QZBytes& bytes, QZOptionalVector<long long>& out);
bool QZFloatVecFromBytes(const QZBytes& bytes, QZOptionalVector<double>& out);
bool QZStringVecFromBytes(const QZBytes& bytes, QZOptionalVector<std::string>& out);
bool QZBlobVecFromBytes(const QZBytes& bytes, QZOptionalVector<QZBytes>& out);
bool QZBoolVecFromBytes(const QZBytes& bytes, QZOptionalVector<bool>& out);

// QZStoredForm<Value>: the built-in type whose values are Value, To (value -> stored bytes) and
// From (stored bytes -> value, false when they hold none).
template <class Value>
struct QZStoredForm;

template <QZBuiltinType Type, class Value, auto ToFunction, auto FromFunction>
struct QZStoredFormOf {
  static constexpr QZBuiltinType kType = Type;
  static QZBytes To(const Value& value) { return ToFunction(value); }
  static bool From(const QZBytes& bytes, Value& out) { return FromFunction(bytes, out); }
};

namespace QZStoredFormDetail {
// QZIntToBytes has two overloads, and a blob is stored as it is.
inline QZBytes IntTo(long long value) { return QZIntToBytes(value); }
inline QZBytes BlobTo(const QZBytes& value) { return value; }
}  // namespace QZStoredFormDetail

template <>
struct QZStoredForm<long long>
    : QZStoredFormOf<QZBuiltinType::Int, long long, QZStoredFormDetail::IntTo, QZIntFromBytes> {};
template <>
struct QZStoredForm<std::string>
    : QZStoredFormOf<QZBuiltinType::String, std::string, QZStringToBytes, QZStringFromBytes> {};
template <>
struct QZStoredForm<double>
    : QZStoredFormOf<QZBuiltinType::Float, double, QZDoubleToBytes, QZDoubleFromBytes> {};
template <>
struct QZStoredForm<QZBytes>
    : QZStoredFormOf<QZBuiltinType::Blob, QZBytes, QZStoredFormDetail::BlobTo, QZBlobFromBytes> {};
template <>
struct QZStoredForm<bool>
    : QZStoredFormOf<QZBuiltinType::Bool, bool, QZBoolToBytes, QZBoolFromBytes> {};
template <>
struct QZStoredForm<QZOptionalVector<long long>>
    : QZStoredFormOf<QZBuiltinType::IntVec, QZOptionalVector<long long>, QZIntVecToBytes,
                     QZIntVecFromBytes> {};
template <>
struct QZStoredForm<QZOptionalVector<std::string>>
    : QZStoredFormOf<QZBuiltinType::StringVec, QZOptionalVector<std::string>, QZStringVecToBytes,
                     QZStringVecFromBytes> {};
template <>
struct QZStoredForm<QZOptionalVector<double>>
    : QZStoredFormOf<QZBuiltinType::FloatVec, QZOptionalVector<double>, QZFloatVecToBytes,
                     QZFloatVecFromBytes> {};
template <>
struct QZStoredForm<QZOptionalVector<QZBytes>>
    : QZStoredFormOf<QZBuiltinType::BlobVec, QZOptionalVector<QZBytes>, QZBlobVecToBytes,
                     QZBlobVecFromBytes> {};
template <>
struct QZStoredForm<QZOptionalVector<bool>>
    : QZStoredFormOf<QZBuiltinType::BoolVec, QZOptionalVector<bool>, QZBoolVecToBytes,
                     QZBoolVecFromBytes> {};
template <>
struct QZStoredForm<QZRange>
    : QZStoredFormOf<QZBuiltinType::Range, QZRange, QZRangeToBytes, QZRangeFromBytes> {};

// JSON objects and links share their conversions.
template <class Object, QZBuiltinType Type>
struct QZJSONStoredForm {
  static constexpr QZBuiltinType kType = Type;
  static QZBytes To(const Object& value) { return QZJSONObjectToBytes(value); }
  static bool From(const QZBytes& bytes, Object& out) { return QZJSONObjectFromBytes(bytes, out); }
};
template <>
struct QZStoredForm<QZJSONObject> : QZJSONStoredForm<QZJSONObject, QZBuiltinType::JSONObject> {};
template <>
struct QZStoredForm<QZLinkObject> : QZJSONStoredForm<QZLinkObject, QZBuiltinType::Link> {};

// A record as its binary form; a list of optional records as the record list.
template <>
struct QZStoredForm<QZRecord> {
  static constexpr QZBuiltinType kType = QZBuiltinType::Record;
  static QZBytes To(const QZRecord& value);
  // False when the bytes are empty or are no record's binary form.
  static bool From(const QZBytes& bytes, QZRecord& out);
};
template <>
struct QZStoredForm<QZOptionalVector<QZRecord>> {
  static constexpr QZBuiltinType kType = QZBuiltinType::RecordVec;
  static QZBytes To(const QZOptionalVector<QZRecord>& value);
  static bool From(const QZBytes& bytes, QZOptionalVector<QZRecord>& out);
};

}  // namespace QZDataFlow

#endif
