// The inside of a QZRecord, shared by the files that implement the record: its maps, the field
// entries with the id bookkeeping, and the rule that keeps record-exclusive flags on one field.
// Not for callers.
#ifndef QZ_DATAFLOW_QZRECORDIMPL_H
#define QZ_DATAFLOW_QZRECORDIMPL_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <memory>   // for std::shared_ptr
#include <set>      // for std::set
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "dataflow/qzcompactcodec.h"  // for QZBytes
#include "dataflow/qzfield.h"         // for QZFieldBase
#include "dataflow/qzmeta.h"          // for QZMeta, QZRecordMeta

namespace QZDataFlow {

class QZRecord;

struct QZRecordFieldEntry {
  int32_t id = 0;
  // The descriptor as it was last registered.
  QZFieldBase field;
  // The value is an explicit null (decoded from a null, or read from JSON as null or as a value
  // that could not be read).
  bool null = false;
};

// A decoded value; inSync says it equals the stored bytes. The field's type knows the value type.
struct QZCachedValue {
  bool inSync = true;
  std::shared_ptr<void> value;
};

// Ids index every id-keyed map as unsigned 32-bit numbers.
inline uint32_t QZIdKey(int32_t id) { return static_cast<uint32_t>(id); }

// The type test wherever a field is matched against a stored one: the stored type name equals the
// asked one or ends with it. Prefixes are never compared.
bool QZFieldTypeMatches(const std::string& stored, const std::string& asked);

class QZRecordImpl {
 public:
  std::map<uint32_t, QZBytes> values;
  QZRecordMeta meta;
  std::map<uint32_t, QZBytes> childBytes;
  std::map<uint32_t, std::map<std::string, std::shared_ptr<QZRecord>>> children;
  std::map<uint32_t, QZCachedValue> cache;
  // Sections of the binary form that the record does not interpret, each whole and unchanged.
  std::vector<QZBytes> keptSections;

  // By name, in name order.
  const std::map<std::string, QZRecordFieldEntry>& Fields() const { return fields_; }
  const QZRecordFieldEntry* Find(const std::string& name) const;
  // The entry of the field's name when its type passes the type test.
  const QZRecordFieldEntry* FindCompatible(const QZFieldBase& field) const;
  // The field's present id when its type is compatible and the id is 1 or more, else NextId.
  int32_t IdOrNext(const QZFieldBase& field) const;
  // The largest id plus 1; when the largest is 0xFFFFFFFF, the smallest unused id from 1.
  int32_t NextId() const;
  // Whether a field of another name holds the id.
  bool IdHeldByOther(int32_t id, const std::string& name) const;

  // Stores the entry under the field's name (replacing one of that name) after taking each of the
  // field's record-exclusive flags from every other field.
  void Register(const QZFieldBase& field, int32_t id, bool null);
  void Erase(const std::string& name);
  void SetNull(const std::string& name);
  // Installs decoded metadata without the record-exclusive rule.
  void SetFieldMeta(const std::string& name, const QZMeta& meta);
  void Clear();

 private:
  // Keeps idCounts_ and exclusiveHolders_ in step with an entry that is added or removed.
  void Track(const QZRecordFieldEntry& entry, int change);

  std::map<std::string, QZRecordFieldEntry> fields_;
  // How many fields hold each id, for NextId.
  std::map<uint32_t, size_t> idCounts_;
  // The fields that hold a flag whose record mask is not 0. A flag that another field's new flag
  // makes exclusive has a mask of its own, so only these fields need to be visited.
  std::set<std::string> exclusiveHolders_;
};

// What the JSON form needs beyond the record's public operations.
class QZRecordJSONAccess {
 public:
  // The stored entry of the name, or null.
  static const QZRecordFieldEntry* Find(const QZRecord& record, const std::string& name);
  // Declares the field with an explicit null value: under its present id when that is 1 or more,
  // else the next one. Returns the id.
  static int32_t DeclareNull(QZRecord& record, const QZFieldBase& field);
};

}  // namespace QZDataFlow

#endif
