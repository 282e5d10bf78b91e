// QZRecord: the data-flow record. Named, typed fields with integer ids, each value held in its
// stored byte form, metadata on the record and on each field, and child records attached to a
// field under string keys; the record's binary form "record.v1" and its JSON document.
#ifndef QZ_DATAFLOW_QZRECORD_H
#define QZ_DATAFLOW_QZRECORD_H

#include <cstdint>  // for int32_t
#include <map>      // for std::map
#include <memory>   // for std::shared_ptr, std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "dataflow/qzcompactcodec.h"  // for QZBytes
#include "dataflow/qzfield.h"         // for QZFieldBase, QZField, QZVectorField
#include "dataflow/qzmeta.h"          // for QZRecordMeta
#include "dataflow/qzvaluebytes.h"    // for QZOptionalVector

namespace QZDataFlow {

class QZRecordImpl;

// What CheckField finds, tested in the order of the codes below (TypeDiffers before
// MetaDiffers before Null before HasValue).
enum class QZFieldStatus {
  HasValue = 0,
  NoSuchField = 1,
  NoValue = 2,
  Null = 3,
  // The stored type name neither equals the asked one nor ends with it.
  TypeDiffers = 4,
  // The asked metadata is not contained in the stored field's.
  MetaDiffers = 5,
};

// Whether CheckField compares metadata.
enum class QZMetaCheck { Skip, Compare };

// A record finds fields by name. Ids are handed out by the record: a field present with a
// compatible type keeps an id of 1 or more, any other gets the largest id plus 1, so id 0 (the
// record itself in the binary "meta" section) is never handed out. Nothing here prints; refusals
// are false results or status codes. A record, and the records that share its children, is used
// by one thread at a time, even for reads (they fill the value cache).
class QZRecord {
 public:
  QZRecord();
  // Copies share the live child records and drop the source id; the copy's value cache starts
  // empty.
  QZRecord(const QZRecord& other);
  // The same copy, keeping the source id.
  QZRecord& operator=(const QZRecord& other);
  // Moves keep everything, so records in growing vectors keep their source ids.
  QZRecord(QZRecord&& other) noexcept;
  QZRecord& operator=(QZRecord&& other) noexcept;
  virtual ~QZRecord();

  // Called with a copy of each field whose child records are about to be encoded; derived records
  // may prepare those children here. Does nothing here.
  virtual void PrepareChildren(QZFieldBase field) const;

  QZFieldStatus CheckField(const QZFieldBase& field, QZMetaCheck meta = QZMetaCheck::Skip) const;
  // Removes the field's value, child bytes and cached value; its live children stay. False for an
  // empty name and an absent field.
  bool DeleteField(const QZFieldBase& field);
  // Stores the bytes and declares the field; false for a read-only descriptor. A field of the same
  // name but an incompatible type gets a new id (callers that change a type delete first).
  bool SetValue(const QZFieldBase& field, const QZBytes& bytes);
  // Declares the field without a value, replacing one of an incompatible type.
  bool AddField(const QZFieldBase& field);
  bool IsNull(const QZFieldBase& field) const;
  int32_t FieldIdOrNext(const QZFieldBase& field) const;
  // Copies of the stored descriptors, by id.
  std::vector<QZFieldBase> GetFields() const;
  // The stored bytes; empty for an absent, incompatible or null field and one without a value.
  QZBytes GetValueBytes(const QZFieldBase& field) const;

  bool HasChildren(const QZFieldBase& field) const;
  // The field's child records in the record-list form, after encoding its live children.
  QZBytes GetChildBytes(const QZFieldBase& field) const;
  // The field's child records by key; a null element of the stored list is skipped.
  std::map<std::string, QZRecord> GetChildren(const QZFieldBase& field) const;
  // Rebuilds the child bytes of the field (of every field when its type name is empty) from its
  // live children, each with its key in a "__qz__key" field; children without fields are left out.
  void EncodeChildren(const QZFieldBase& field) const;
  // Attaches a live child under the field id and key, replacing one of the same key.
  void AddChild(int32_t id, const std::string& key, std::shared_ptr<QZRecord> child);

  // The value cache (decoded values of the types whose handler caches them).
  void CacheValue(const QZFieldBase& field, std::shared_ptr<void> value) const;
  bool DropCachedValue(int32_t id) const;
  // Writes an out-of-sync cached value back to the stored bytes through its type's handler.
  void FlushCachedValue(const QZFieldBase& field) const;

  QZRecordMeta& GetMeta();
  const QZRecordMeta& GetMeta() const;

  // The binary form "record.v1". Decoding empties the record first and gives false for data that
  // is no record's binary form (the record then holds what was read before the damage); it never
  // throws for damaged data and never reads outside it.
  QZBytes EncodeBinary() const;
  QZBytes ToBytes() const { return EncodeBinary(); }
  bool DecodeBinary(const QZBytes& bytes);
  // False for empty bytes, which leave the record untouched.
  bool FromBytesChecked(const QZBytes& bytes);

  // The JSON document, always valid JSON. Reading adds the document's fields to the record; false
  // for text that is no JSON object and for a record object without a two-element "version".
  std::string ToJSON() const;
  bool FromJSON(const std::string& text);
  bool FromJSONObject(const rapidjson::Value& object);

  // Typed access through the stored bytes of QZStoredForm: false for a field that is absent or of
  // an incompatible type, that has no value (strings and blobs read as empty then) or whose bytes
  // hold no such value. Nested records are decoded once and kept in the value cache.
  template <class T>
  bool GetValue(T& out, const QZField<T>& field) const;
  template <class E>
  bool GetValue(QZOptionalVector<E>& out, const QZVectorField<E>& field) const;
  std::string GetValue(const QZField<std::string>& field) const;
  QZBytes GetValue(const QZField<QZBytes>& field) const;
  QZRecord GetValue(const QZField<QZRecord>& field) const;
  // Stores the value, replacing a field of the same name and an incompatible type.
  template <class T>
  bool SetValue(const QZField<T>& field, const T& value);
  template <class E>
  bool SetValue(const QZVectorField<E>& field, const QZOptionalVector<E>& value);

 private:
  // The JSON form reads stored ids and declares fields with an explicit null, which no public
  // operation does.
  friend class QZRecordJSONAccess;

  void EncodeChildrenOf(const std::string& name) const;
  template <class Value>
  bool GetStoredValue(Value& out, const QZFieldBase& field) const;
  template <class Value>
  bool SetStoredValue(const QZFieldBase& field, const Value& value);
  void FlushAll() const;

  std::unique_ptr<QZRecordImpl> impl_;
};

// Record lists: the count, then each record's binary form, or the null byte for an absent one.
QZBytes QZEncodeRecordList(const QZOptionalVector<QZRecord>& records);
QZBytes QZEncodeRecords(const std::vector<QZRecord>& records);
// Appends the decoded records (copies, without source ids); false, appending nothing, for empty
// bytes and for a list whose data is damaged or holds an element that is no record.
bool QZDecodeRecordList(const QZBytes& bytes, QZOptionalVector<QZRecord>& records);

}  // namespace QZDataFlow

#endif
