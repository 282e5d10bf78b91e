// Metadata of fields and records: flags (key ids present or absent) and keyed values kept in
// their compact encoded form, so entries compare byte for byte and are written back unchanged.
#ifndef QZ_DATAFLOW_QZMETA_H
#define QZ_DATAFLOW_QZMETA_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string
#include <string_view>  // for std::string_view
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "dataflow/qzcompactcodec.h"  // for QZBytes

namespace QZDataFlow {

// One keyed value: exactly one value in the codec form of the key's family (a string key a length
// and bytes, an integer key the integer code, a double key 8 bytes).
struct QZMetaEntry {
  uint32_t key = 0;
  QZBytes value;

  bool operator==(const QZMetaEntry& other) const {
    return key == other.key && value == other.value;
  }
  // By key, then by the value bytes as unsigned bytes (a proper prefix first).
  bool operator<(const QZMetaEntry& other) const {
    return key != other.key ? key < other.key : value < other.value;
  }
};

// Flags are kept sorted and unique; entries sorted, several may share a key. Every operation
// returns the object so that calls chain. Set and Add with a key outside their family change
// nothing; Get of an absent key or an index past its values gives 0, 0.0 or the empty text.
class QZMeta {
 public:
  QZMeta() = default;
  QZMeta(const QZMeta&) = default;
  QZMeta& operator=(const QZMeta&) = default;
  virtual ~QZMeta() = default;

  // Adding a flag that is present changes nothing; adding one removes the flags its mask
  // (QZMetaLookupIdMask) makes exclusive with it.
  virtual QZMeta& AddFlag(uint32_t id);
  // As AddFlag for each id in order.
  virtual QZMeta& AddFlags(const std::vector<uint32_t>& ids);
  virtual QZMeta& RemoveFlag(uint32_t id);
  // Replace every value of the key by this one.
  virtual QZMeta& SetInt(uint32_t key, int32_t value);
  virtual QZMeta& SetDouble(uint32_t key, double value);
  virtual QZMeta& SetString(uint32_t key, const std::string& value);
  // One more value of the key; an identical entry may be added twice.
  virtual QZMeta& AddInt(uint32_t key, int32_t value);
  virtual QZMeta& AddDouble(uint32_t key, double value);
  virtual QZMeta& AddString(uint32_t key, const std::string& value);
  // Every entry of the key whose bytes equal the value's encoding; no family test.
  virtual QZMeta& RemoveInt(uint32_t key, int32_t value);
  virtual QZMeta& RemoveDouble(uint32_t key, double value);
  virtual QZMeta& RemoveString(uint32_t key, const std::string& value);
  virtual QZMeta& RemoveKey(uint32_t key);

  const std::vector<uint32_t>& GetFlags() const { return flags_; }
  bool HasFlag(uint32_t id) const;
  // The value bytes of every entry of the key, in entry order.
  std::vector<QZBytes> GetValues(uint32_t key) const;
  int32_t GetInt(uint32_t key, size_t index) const;
  double GetDouble(uint32_t key, size_t index) const;
  std::string GetString(uint32_t key, size_t index) const;
  bool HasKey(uint32_t key) const;
  // Copies of the entries of the key; key 0 gives all entries.
  std::vector<QZMetaEntry> GetEntries(uint32_t key) const;
  // Every flag and every entry of this object is also in other (one direction only).
  bool IsContainedIn(const QZMeta& other) const;
  // Installs the entries as given, unsorted (a decoder passes them in the order read).
  void SetEntries(std::vector<QZMetaEntry> entries) { entries_ = std::move(entries); }
  // Replaces both lists by copies of other's, unchanged.
  void CopyListsFrom(const QZMeta& other);
  bool IsEmpty() const { return flags_.empty() && entries_.empty(); }
  void Clear();

 private:
  // Appends the entry after the entries that sort before or with it.
  void InsertEntry(QZMetaEntry entry);
  void RemoveEntries(uint32_t key, const QZBytes* value);

  std::vector<uint32_t> flags_;
  std::vector<QZMetaEntry> entries_;
};

// Which kind of owner a metadata object belongs to; only the class differs.
enum class QZMetaOwner { Field, Record };

// The metadata of a field or of a record: every operation of QZMeta, returning this class so
// that chained calls keep it (meta.AddFlag(a).SetString(k, s) is a QZFieldMeta).
template <QZMetaOwner Owner>
class QZOwnedMeta final : public QZMeta {
 public:
  QZOwnedMeta& AddFlag(uint32_t id) override { return Chain(QZMeta::AddFlag(id)); }
  QZOwnedMeta& AddFlags(const std::vector<uint32_t>& ids) override {
    return Chain(QZMeta::AddFlags(ids));
  }
  QZOwnedMeta& RemoveFlag(uint32_t id) override { return Chain(QZMeta::RemoveFlag(id)); }
  QZOwnedMeta& SetInt(uint32_t key, int32_t value) override {
    return Chain(QZMeta::SetInt(key, value));
  }
  QZOwnedMeta& SetDouble(uint32_t key, double value) override {
    return Chain(QZMeta::SetDouble(key, value));
  }
  QZOwnedMeta& SetString(uint32_t key, const std::string& value) override {
    return Chain(QZMeta::SetString(key, value));
  }
  QZOwnedMeta& AddInt(uint32_t key, int32_t value) override {
    return Chain(QZMeta::AddInt(key, value));
  }
  QZOwnedMeta& AddDouble(uint32_t key, double value) override {
    return Chain(QZMeta::AddDouble(key, value));
  }
  QZOwnedMeta& AddString(uint32_t key, const std::string& value) override {
    return Chain(QZMeta::AddString(key, value));
  }
  QZOwnedMeta& RemoveInt(uint32_t key, int32_t value) override {
    return Chain(QZMeta::RemoveInt(key, value));
  }
  QZOwnedMeta& RemoveDouble(uint32_t key, double value) override {
    return Chain(QZMeta::RemoveDouble(key, value));
  }
  QZOwnedMeta& RemoveString(uint32_t key, const std::string& value) override {
    return Chain(QZMeta::RemoveString(key, value));
  }
  QZOwnedMeta& RemoveKey(uint32_t key) override { return Chain(QZMeta::RemoveKey(key)); }

 private:
  QZOwnedMeta& Chain(QZMeta&) { return *this; }
};

using QZFieldMeta = QZOwnedMeta<QZMetaOwner::Field>;
using QZRecordMeta = QZOwnedMeta<QZMetaOwner::Record>;

// The names of the field that holds a design unit's own data in its record, and of the string
// field with the version of its type's metadata.
inline constexpr std::string_view QZPrimaryDataFieldName = "PrimaryData";
inline constexpr std::string_view QZTypeMetaVersionFieldName = "type_meta_version";

// The byte form of one metadata object inside a record's "meta" section: the flag count and the
// flags, the entry count and each entry's key and stored value bytes (for keys of no family, none).
void QZWriteMetaBytes(QZCompactWriter& writer, const QZMeta& meta);
// Reads that form; the flags go through AddFlags (sorting and exclusivity apply again), the
// entries are installed in the order read. False when the data is damaged or ends early.
bool QZReadMetaBytes(QZCompactReader& reader, QZMeta& meta);

}  // namespace QZDataFlow

#endif
