// Field entries of a record: lookups, id assignment and the record-exclusive flags.
#include "dataflow/qzrecordimpl.h"

#include <algorithm>  // for std::any_of

#include "dataflow/qzmetakeys.h"  // for QZRecordLookupIdMask

namespace QZDataFlow {

namespace {

// Decides membership of exclusiveHolders_: Track and Register both use it, so a field is listed
// there only while one of its flags has a non-zero record mask.
bool HoldsExclusiveFlag(const QZMeta& meta) {
  const std::vector<uint32_t>& flags = meta.GetFlags();
  return std::any_of(flags.begin(), flags.end(),
                     [](uint32_t flag) { return QZRecordLookupIdMask(flag) != 0; });
}

// Removes from meta every flag that flag's mask makes exclusive with it: a mask is a run of high
// bits, so those are the ids from (flag & mask) to (flag | ~mask).
void RemoveExclusive(QZMeta& meta, uint32_t flag, uint32_t mask) {
  std::vector<uint32_t> matching;
  for (const uint32_t held : meta.GetFlags()) {
    // Only the bits the mask covers are compared. With a mask of 0xFFFFFF00, flag 0x1203 matches
    // held ids 0x1200 to 0x12FF, itself included.
    if ((held & mask) == (flag & mask)) matching.push_back(held);
  }
  // Removal waits until the walk over the flags is done, so it cannot disturb the iteration.
  for (const uint32_t held : matching) meta.RemoveFlag(held);
}

}  // namespace

// Stored "A::B" matches asked "B", but stored "B" does not match asked "A::B". The size test comes
// first because the subtraction would otherwise wrap. An empty asked name matches every stored
// type.
bool QZFieldTypeMatches(const std::string& stored, const std::string& asked) {
  return stored.size() >= asked.size() &&
         stored.compare(stored.size() - asked.size(), asked.size(), asked) == 0;
}

// The pointer leads into the map and holds only until that name is erased or registered again.
const QZRecordFieldEntry* QZRecordImpl::Find(const std::string& name) const {
  const auto found = fields_.find(name);
  return found == fields_.end() ? nullptr : &found->second;
}

const QZRecordFieldEntry* QZRecordImpl::FindCompatible(const QZFieldBase& field) const {
  const QZRecordFieldEntry* entry = Find(field.name);
  return entry && QZFieldTypeMatches(entry->field.typeName, field.typeName) ? entry : nullptr;
}

int32_t QZRecordImpl::IdOrNext(const QZFieldBase& field) const {
  const QZRecordFieldEntry* entry = FindCompatible(field);
  return entry && entry->id >= 1 ? entry->id : NextId();
}

// Keys compare as unsigned, so an id of -1 counts as 0xFFFFFFFF, the largest. Gaps are normally
// left alone: ids 1, 2 and 5 give 6.
int32_t QZRecordImpl::NextId() const {
  if (idCounts_.empty()) return 1;
  const uint32_t largest = idCounts_.rbegin()->first;
  if (largest != 0xFFFFFFFF) return static_cast<int32_t>(largest + 1);
  // Only decoded ids reach the top; counting on would wrap to 0, the record's own id.
  uint32_t id = 1;
  // Keys ascend, so the first mismatch is the gap: 1, 2, 4 and 0xFFFFFFFF give 3.
  for (auto held = idCounts_.lower_bound(1); held != idCounts_.end() && held->first == id; ++held) {
    ++id;
  }
  return static_cast<int32_t>(id);
}

bool QZRecordImpl::IdHeldByOther(int32_t id, const std::string& name) const {
  const auto held = idCounts_.find(QZIdKey(id));
  if (held == idCounts_.end()) return false;
  const QZRecordFieldEntry* own = Find(name);
  // Several fields may share an id, so the named field's own hold is discounted: a count of 1 that
  // is its own gives false, a count of 2 gives true.
  return held->second > (own && own->id == id ? 1u : 0u);
}

void QZRecordImpl::Track(const QZRecordFieldEntry& entry, int change) {
  const uint32_t key = QZIdKey(entry.id);
  if (change > 0) {
    ++idCounts_[key];
    if (HoldsExclusiveFlag(entry.field.meta)) exclusiveHolders_.insert(entry.field.name);
    return;
  }
  // A count of zero must leave the map, because NextId takes the last key as the largest id in
  // use.
  if (--idCounts_[key] == 0) idCounts_.erase(key);
  exclusiveHolders_.erase(entry.field.name);
}

void QZRecordImpl::Register(const QZFieldBase& field, int32_t id, bool null) {
  for (const uint32_t flag : field.meta.GetFlags()) {
    const uint32_t mask = QZRecordLookupIdMask(flag);
    if (mask == 0) continue;
    // Names are collected first, since erasing from the set inside the loop would invalidate its
    // iterator.
    std::vector<std::string> released;
    for (const std::string& holder : exclusiveHolders_) {
      QZFieldMeta& held = fields_.at(holder).field.meta;
      RemoveExclusive(held, flag, mask);
      if (!HoldsExclusiveFlag(held)) released.push_back(holder);
    }
    for (const std::string& holder : released) exclusiveHolders_.erase(holder);
  }
  // The old entry is untracked before it is replaced; otherwise its id would stay counted.
  Erase(field.name);
  QZRecordFieldEntry& entry = fields_[field.name];
  entry = {id, field, null};
  Track(entry, +1);
}

void QZRecordImpl::Erase(const std::string& name) {
  const auto found = fields_.find(name);
  if (found == fields_.end()) return;
  Track(found->second, -1);
  fields_.erase(found);
}

void QZRecordImpl::SetNull(const std::string& name) {
  const auto found = fields_.find(name);
  if (found != fields_.end()) found->second.null = true;
}

void QZRecordImpl::SetFieldMeta(const std::string& name, const QZMeta& meta) {
  const auto found = fields_.find(name);
  if (found == fields_.end()) return;
  // Membership in exclusiveHolders_ depends on the metadata, so the entry is untracked with the
  // old flags and tracked again with the new ones.
  Track(found->second, -1);
  found->second.field.SetMeta(meta);
  Track(found->second, +1);
}

void QZRecordImpl::Clear() { *this = QZRecordImpl(); }

}  // namespace QZDataFlow
