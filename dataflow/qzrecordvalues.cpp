// Typed reads and writes of record fields through their stored bytes, with the value cache for
// nested records.
#include <memory>   // for std::make_shared
#include <utility>  // for std::move

#include "dataflow/qzfieldtype.h"  // for QZBuiltinFieldType
#include "dataflow/qzrecord.h"
#include "dataflow/qzrecordimpl.h"  // for QZRecordImpl, QZIdKey

namespace QZDataFlow {

// Moves field values between their C++ types and the bytes a record stores for them. The typed
// GetValue and SetValue overloads only settle the value type and hand over to GetStoredValue and
// SetStoredValue, which convert through QZStoredForm and leave the bytes themselves to
// GetValueBytes and the byte form of SetValue. For types whose IsCached holds, a read first looks
// in impl_->cache under the entry's id, and after decoding offers the result to CacheValue for
// later reads. The conversions for records and record lists are defined here as well.
QZBytes QZStoredForm<QZRecord>::To(const QZRecord& value) { return value.EncodeBinary(); }

bool QZStoredForm<QZRecord>::From(const QZBytes& bytes, QZRecord& out) {
  // Decoding goes into a local record, so a failure part way leaves out as the caller had it.
  QZRecord decoded;
  // Empty bytes are refused before DecodeBinary sees them, so they count as no record, not as a
  // record without fields.
  if (bytes.empty() || !decoded.DecodeBinary(bytes)) return false;
  out = std::move(decoded);
  return true;
}

QZBytes QZStoredForm<QZOptionalVector<QZRecord>>::To(const QZOptionalVector<QZRecord>& value) {
  return QZEncodeRecordList(value);
}

bool QZStoredForm<QZOptionalVector<QZRecord>>::From(const QZBytes& bytes,
                                                    QZOptionalVector<QZRecord>& out) {
  // The same local-then-move pattern as for one record, but there is no test for empty bytes here:
  // QZDecodeRecordList decides about those.
  QZOptionalVector<QZRecord> decoded;
  if (!QZDecodeRecordList(bytes, decoded)) return false;
  out = std::move(decoded);
  return true;
}

template <class Value>
bool QZRecord::GetStoredValue(Value& out, const QZFieldBase& field) const {
  // Without a compatible entry the read ends here, with out untouched and the cache not consulted.
  const QZRecordFieldEntry* entry = impl_->FindCompatible(field);
  if (!entry) return false;
  const bool cached = QZBuiltinFieldType<Value>().IsCached();
  const auto hit = impl_->cache.find(QZIdKey(entry->id));
  // Only the cached type's values are ever in the cache under a field that passes its type test.
  if (cached && hit != impl_->cache.end()) {
    out = *static_cast<const Value*>(hit->second.value.get());
    return true;
  }
  // A failed conversion returns before the caching step, so a cached value always comes from bytes
  // that decoded.
  if (!QZStoredForm<Value>::From(GetValueBytes(field), out)) return false;
  if (cached) {
    // Assigned rather than copy-constructed, so the cached record keeps its source id like the
    // one just read.
    auto copy = std::make_shared<Value>();
    *copy = out;
    // This runs inside a const read, so reading a field of a cached type can add to the record's
    // cache.
    CacheValue(field, std::move(copy));
  }
  return true;
}

template <class Value>
bool QZRecord::SetStoredValue(const QZFieldBase& field, const Value& value) {
  // An entry of another type is deleted before the new bytes are stored. Writing a string over an
  // integer entry, for example, drops the integer first; if the write below then returns false,
  // the integer stays gone.
  if (CheckField(field) == QZFieldStatus::TypeDiffers) DeleteField(field);
  // The field is passed as QZFieldBase, from which neither typed template can deduce its argument,
  // so this reaches the overload taking bytes and does not come back here.
  return SetValue(field, QZStoredForm<Value>::To(value));
}

template <class T>
bool QZRecord::GetValue(T& out, const QZField<T>& field) const {
  return GetStoredValue(out, field);
}

template <class E>
bool QZRecord::GetValue(QZOptionalVector<E>& out, const QZVectorField<E>& field) const {
  // Value becomes the whole vector type, not E: a vector field of double converts through
  // QZStoredForm<QZOptionalVector<double>>.
  return GetStoredValue(out, field);
}

template <class T>
bool QZRecord::SetValue(const QZField<T>& field, const T& value) {
  return SetStoredValue(field, value);
}

template <class E>
bool QZRecord::SetValue(const QZVectorField<E>& field, const QZOptionalVector<E>& value) {
  return SetStoredValue(field, value);
}

// Returns the empty string when there is no compatible entry, which looks the same as stored empty
// text. Callers who must tell the two apart need the overload that returns bool.
std::string QZRecord::GetValue(const QZField<std::string>& field) const {
  std::string value;
  GetValue(value, field);
  return value;
}

QZBytes QZRecord::GetValue(const QZField<QZBytes>& field) const {
  QZBytes value;
  GetValue(value, field);
  return value;
}

// Gives a default-constructed record when the field has no compatible entry or its bytes do not
// decode, since a failed read leaves value as it was built.
QZRecord QZRecord::GetValue(const QZField<QZRecord>& field) const {
  QZRecord value;
  GetValue(value, field);
  return value;
}

// Every value type a field may hold, instantiated here for the callers in other files.
template bool QZRecord::GetValue<long long>(long long&, const QZField<long long>&) const;
template bool QZRecord::SetValue<long long>(const QZField<long long>&, const long long&);
template bool QZRecord::GetValue<std::string>(std::string&, const QZField<std::string>&) const;
template bool QZRecord::SetValue<std::string>(const QZField<std::string>&, const std::string&);
template bool QZRecord::GetValue<double>(double&, const QZField<double>&) const;
template bool QZRecord::SetValue<double>(const QZField<double>&, const double&);
template bool QZRecord::GetValue<QZBytes>(QZBytes&, const QZField<QZBytes>&) const;
template bool QZRecord::SetValue<QZBytes>(const QZField<QZBytes>&, const QZBytes&);
template bool QZRecord::GetValue<bool>(bool&, const QZField<bool>&) const;
template bool QZRecord::SetValue<bool>(const QZField<bool>&, const bool&);
template bool QZRecord::GetValue<QZRange>(QZRange&, const QZField<QZRange>&) const;
template bool QZRecord::SetValue<QZRange>(const QZField<QZRange>&, const QZRange&);
template bool QZRecord::GetValue<QZJSONObject>(QZJSONObject&, const QZField<QZJSONObject>&) const;
template bool QZRecord::SetValue<QZJSONObject>(const QZField<QZJSONObject>&, const QZJSONObject&);
template bool QZRecord::GetValue<QZLinkObject>(QZLinkObject&, const QZField<QZLinkObject>&) const;
template bool QZRecord::SetValue<QZLinkObject>(const QZField<QZLinkObject>&, const QZLinkObject&);
template bool QZRecord::GetValue<QZRecord>(QZRecord&, const QZField<QZRecord>&) const;
template bool QZRecord::SetValue<QZRecord>(const QZField<QZRecord>&, const QZRecord&);
// The template argument is the element type, as in the scalar lines, and the QZVectorField
// parameter selects the vector template. Ranges, JSON objects and links have no vector stored
// form, hence no lines here.
template bool QZRecord::GetValue<long long>(QZOptionalVector<long long>&,
                                            const QZVectorField<long long>&) const;
template bool QZRecord::SetValue<long long>(const QZVectorField<long long>&,
                                            const QZOptionalVector<long long>&);
template bool QZRecord::GetValue<std::string>(QZOptionalVector<std::string>&,
                                              const QZVectorField<std::string>&) const;
template bool QZRecord::SetValue<std::string>(const QZVectorField<std::string>&,
                                              const QZOptionalVector<std::string>&);
template bool QZRecord::GetValue<double>(QZOptionalVector<double>&,
                                         const QZVectorField<double>&) const;
template bool QZRecord::SetValue<double>(const QZVectorField<double>&,
                                         const QZOptionalVector<double>&);
template bool QZRecord::GetValue<QZBytes>(QZOptionalVector<QZBytes>&,
                                          const QZVectorField<QZBytes>&) const;
template bool QZRecord::SetValue<QZBytes>(const QZVectorField<QZBytes>&,
                                          const QZOptionalVector<QZBytes>&);
template bool QZRecord::GetValue<bool>(QZOptionalVector<bool>&, const QZVectorField<bool>&) const;
template bool QZRecord::SetValue<bool>(const QZVectorField<bool>&, const QZOptionalVector<bool>&);
template bool QZRecord::GetValue<QZRecord>(QZOptionalVector<QZRecord>&,
                                           const QZVectorField<QZRecord>&) const;
template bool QZRecord::SetValue<QZRecord>(const QZVectorField<QZRecord>&,
                                           const QZOptionalVector<QZRecord>&);

}  // namespace QZDataFlow
