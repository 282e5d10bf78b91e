// QZBaseImpl: the generic data store behind a QZBase, the owned entries in insertion order with the
// typed lookups and updates that check each entry's type identifier.
#ifndef QZ_FOUNDATION_QZBASEIMPL_H
#define QZ_FOUNDATION_QZBASEIMPL_H

#include <cstddef>        // for size_t
#include <cstdint>        // for uint32_t, uint64_t
#include <memory>         // for std::unique_ptr
#include <string_view>    // for std::string_view
#include <type_traits>    // for std::is_move_assignable_v, std::remove_reference_t
#include <typeinfo>       // for typeid
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::move, std::forward
#include <vector>         // for std::vector

#include "foundation/qzbasedata.h"  // for QZSystem::QZBaseData, QZBaseDataT, QZBaseDataTPtr
#include "foundation/qzpooled.h"    // for QZSystem::QZPooled
#include "foundation/qzsharedtexts.h"  // for QZSystem::QZSharedTexts
#include "foundation/qzsmallvector.h"  // for QZSystem::QZSmallVector

namespace QZSystem {

// Several entries may carry the same tag: lookups and updates take the first. A typed access to an
// entry of another type is reported as the warning "data type mismatch found when using generic
// data" and changes nothing. The store has no lock; one thread at a time uses it.
//
// A store that grows past kIndexedEntries entries keeps an index from each tag to its first
// entry, so that an object with tens of thousands of data (an entry's properties) is looked up in
// constant time; smaller stores, the atoms' among them, search their few entries and carry no
// index.
//
// A small store that is retired (Retire) rather than cleared keeps its entries aside, unseen:
// filled again with the same tags in much the same order, as the atoms of one file's entries
// are, it overwrites them instead of allocating new ones.
//
// Every atom with data has a store, so stores are pooled objects (freed on any thread) like
// their entries, and the first entries live inside the store: an atom's name, residue and a few
// data take no block of their own. The index and the retired entries, which only a large or a
// reused store has, share a block of their own, so that the store fits a 48-byte cell. Nothing
// derives from the store: it has no virtual functions, and deleting one, as every atom's end
// does, is a direct call.
class QZBaseImpl final : public QZPooled<QZBaseImpl, 48> {
 public:
  static constexpr size_t kInlineEntries = 4;
  using Entries = QZSmallVector<QZBaseData*, kInlineEntries>;

  QZBaseImpl() = default;
  // Copies every entry of other, in order.
  QZBaseImpl(const QZBaseImpl& other);
  QZBaseImpl& operator=(const QZBaseImpl&) = delete;
  ~QZBaseImpl();
  // Destroys every entry.
  void Clear();
  // Empties the store as Clear does, but a store of at most kIndexedEntries entries keeps them
  // aside for the values added next; the entries kept by the retirement before and not taken
  // since are destroyed.
  void Retire();

  // Makes the entries copies of other's; nothing when other is this store.
  void Assign(const QZBaseImpl& other);
  // Appends copies of other's entries in order; with this store itself, the entries it had when the
  // call began.
  void AddCopies(const QZBaseImpl& other);
  // Appends a copy of entry; always true.
  bool AddCopy(const QZBaseData& entry);
  // Destroys every entry of the tag, keeping the order of the rest; true when one was removed.
  bool DeleteData(uint32_t tag);
  // The first entry of the tag, or null. In line: every typed read and write of an atom's few
  // entries searches them here.
  QZBaseData* FindData(uint32_t tag) const {
    if (Index()) return FindIndexed(tag);
    for (QZBaseData* entry : entries_) {
      if (entry->GetTag() == tag) return entry;
    }
    return nullptr;
  }
  // Takes entry out of the store, keeping the order of the rest, and hands it to the caller; null
  // when entry is not one of this store's. For values whose copies are not equivalent (a copy of a
  // group list is empty), moving the entry is the only way to keep the value while the store is
  // rebuilt.
  std::unique_ptr<QZBaseData> Release(const QZBaseData* entry);
  // Appends entry, which the store owns from now on; nothing for null.
  void Adopt(std::unique_ptr<QZBaseData> entry);
  bool SetIntArrayData(uint32_t tag, const int* values, uint32_t count);
  // As SetValueFrom<std::string>, for a text that many objects hold alike, as atoms their names:
  // when the tag has no entry yet and the text is short, the store holds the process's shared
  // entry of that tag and text, which costs an atom nothing of its own. To every reader, copy
  // and iteration it is an entry like any other; a later change of it gives the store its own.
  bool SetSharedText(uint32_t tag, std::string_view text);

  // Overwrites the value of the first entry of the tag, or appends an entry when there is none;
  // false on a type mismatch.
  template <class T>
  bool SetValue(uint32_t tag, const T& value) {
    return SetValueFrom<T>(tag, value);
  }
  // SetValue for a value of type T that source is assigned to, or that is made from it in place:
  // a text entry set from a std::string_view takes the characters with no std::string between.
  template <class T, class Source>
  bool SetValueFrom(uint32_t tag, const Source& source);
  // The value of the first entry of the tag; null when there is none or it holds another type.
  template <class T>
  const T* FindValue(uint32_t tag) const;
  // Appends an entry even when the tag is present; an rvalue is moved in, an lvalue copied.
  template <class T>
  void AddValue(uint32_t tag, T&& value);
  // As SetValue for an array of count values, copied (none when values is null or count is 0).
  template <class T>
  bool SetArray(uint32_t tag, const T* values, uint32_t count);

  // The first entry of the tag as an Entry reporting id, for a typed store that keeps its values
  // in an entry class of its own. Without one, a retired Entry of the tag is taken back, or one
  // made from args, and appended. Null (reported) when the tag holds another type.
  template <class Entry, class... Args>
  Entry* FindOrAddEntry(uint32_t tag, uint64_t id, Args&&... args);

  const Entries& GetEntries() const { return entries_; }

  static constexpr size_t kIndexedEntries = 16;

  // QZEntryAs, with a null answer reported as a type mismatch. Public for the typed stores that
  // update an entry they found themselves.
  template <class Entry>
  static Entry* Typed(QZBaseData& entry, uint64_t id);
  template <class Entry>
  static const Entry* Typed(const QZBaseData& entry, uint64_t id) {
    return Typed<Entry>(const_cast<QZBaseData&>(entry), id);
  }

 private:
  using FirstEntries = std::unordered_map<uint32_t, QZBaseData*>;

  static void ReportTypeMismatch();
  // A retired entry of the tag, of class Entry and reporting id, taken back for reuse; null when
  // none is left or the next retired entry of the tag holds another type.
  template <class Entry>
  Entry* TakeRetired(uint32_t tag, uint64_t id);
  void DestroyRetired();
  // Deletes entry unless it is null or shared.
  static void Destroy(QZBaseData* entry) {
    if (entry && !QZSharedTexts::Holds(entry)) delete entry;
  }
  // Puts an owned copy of the shared entry in its place and returns the copy.
  QZBaseData* Owned(QZBaseData* entry);
  // entry, of the same tag, takes the place of the shared entry, in the order and the index.
  void PutInPlaceOf(QZBaseData* shared, QZBaseData* entry);
  // Takes entry over at the end; the index learns it when it is the first of its tag. Inline,
  // as every datum of every atom passes here and a small store has no index to update.
  void Append(std::unique_ptr<QZBaseData> entry) {
    entries_.push_back(entry.get());
    entry.release();
    if (entries_.size() > kIndexedEntries) IndexLast();
  }
  // Append for a shared entry, which the store holds but never owns.
  void AppendShared(const QZBaseData* shared) {
    entries_.push_back(const_cast<QZBaseData*>(shared));
    if (entries_.size() > kIndexedEntries) IndexLast();
  }
  // Indexes the store once it has grown past kIndexedEntries, or the last entry into the index.
  void IndexLast();
  // The index of the current entries once there are enough of them, else none.
  void RebuildIndex();
  // FindData of a store with an index.
  QZBaseData* FindIndexed(uint32_t tag) const;

  // What only some stores need, made when one of them is first needed and then kept.
  struct Side : QZPooled<Side, 40> {
    std::unique_ptr<FirstEntries> firstOfTag;  // see kIndexedEntries
    // Owned, in their old order; null where one was taken back. Those before next are taken or
    // passed over.
    std::vector<QZBaseData*> retired;
    size_t next = 0;
  };
  FirstEntries* Index() const { return side_ ? side_->firstOfTag.get() : nullptr; }
  void SetIndex(std::unique_ptr<FirstEntries> index);
  Side& MakeSide();
  bool HasRetired() const { return side_ && side_->next < side_->retired.size(); }

  Entries entries_;  // owned; never null
  std::unique_ptr<Side> side_;
};

// Entries come back in the order in which they were retired: the search starts after the entry
// taken last, so a store filled again in its old order finds each at once.
template <class Entry>
Entry* QZBaseImpl::TakeRetired(uint32_t tag, uint64_t id) {
  std::vector<QZBaseData*>& retired = side_->retired;
  for (size_t i = side_->next; i < retired.size(); ++i) {
    QZBaseData* entry = retired[i];
    if (!entry || entry->GetTag() != tag) continue;
    // Only an entry of exactly the class is taken; that test is cheaper than a dynamic_cast, and
    // once it holds, the class's own GetDataType is called without a virtual dispatch.
    if (typeid(*entry) != typeid(Entry) || static_cast<Entry*>(entry)->Entry::GetDataType() != id)
      return nullptr;
    retired[i] = nullptr;
    side_->next = i + 1;
    return static_cast<Entry*>(entry);
  }
  return nullptr;
}

template <class Entry>
Entry* QZBaseImpl::Typed(QZBaseData& entry, uint64_t id) {
  Entry* typed = QZEntryAs<Entry>(entry, id);
  if (!typed) ReportTypeMismatch();
  return typed;
}

// The value is assigned, never first converted to a Stored of its own: a record of several texts
// is then copied once, into storage the entry already has.
template <class T, class Source>
bool QZBaseImpl::SetValueFrom(uint32_t tag, const Source& source) {
  using Stored = QZStoredType<T>;
  QZBaseData* entry = FindData(tag);
  if (!entry) {
    if constexpr (std::is_same_v<T, Stored> && std::is_copy_assignable_v<Stored>) {
      if (HasRetired()) {
        if (auto* reused = TakeRetired<QZBaseDataT<Stored>>(tag, QZDataTypeId<T>)) {
          reused->GetValue() = source;
          Append(std::unique_ptr<QZBaseData>(reused));
          return true;
        }
      }
    }
    Append(std::make_unique<QZBaseDataT<Stored>>(tag, std::in_place, source));
    return true;
  }
  auto* typed = Typed<QZBaseDataT<Stored>>(*entry, QZDataTypeId<T>);
  if (!typed) return false;
  if (QZSharedTexts::Holds(typed)) typed = static_cast<QZBaseDataT<Stored>*>(Owned(typed));
  typed->GetValue() = source;
  return true;
}

template <class Entry, class... Args>
Entry* QZBaseImpl::FindOrAddEntry(uint32_t tag, uint64_t id, Args&&... args) {
  if (QZBaseData* entry = FindData(tag)) {
    Entry* typed = Typed<Entry>(*entry, id);
    return typed && QZSharedTexts::Holds(typed) ? static_cast<Entry*>(Owned(typed)) : typed;
  }
  Entry* added = HasRetired() ? TakeRetired<Entry>(tag, id) : nullptr;
  if (!added) added = new Entry(tag, std::forward<Args>(args)...);
  Append(std::unique_ptr<QZBaseData>(added));
  return added;
}

template <class T>
const T* QZBaseImpl::FindValue(uint32_t tag) const {
  QZBaseData* entry = FindData(tag);
  if (!entry) return nullptr;
  auto* typed = Typed<QZBaseDataT<QZStoredType<T>>>(*entry, QZDataTypeId<T>);
  // An unsigned int is read from its int entry: the language allows access through the unsigned
  // counterpart of an object's type.
  return typed ? reinterpret_cast<const T*>(&typed->GetValue()) : nullptr;
}

template <class T>
void QZBaseImpl::AddValue(uint32_t tag, T&& value) {
  using Value = std::remove_cv_t<std::remove_reference_t<T>>;
  using Stored = QZStoredType<Value>;
  if constexpr (std::is_move_assignable_v<Stored>) {
    if (HasRetired()) {
      if (auto* reused = TakeRetired<QZBaseDataT<Stored>>(tag, QZDataTypeId<Value>)) {
        reused->GetValue() = std::forward<T>(value);
        Append(std::unique_ptr<QZBaseData>(reused));
        return;
      }
    }
  }
  Append(std::make_unique<QZBaseDataT<Stored>>(tag, std::forward<T>(value)));
}

template <class T>
bool QZBaseImpl::SetArray(uint32_t tag, const T* values, uint32_t count) {
  QZBaseData* entry = FindData(tag);
  if (!entry) {
    Append(std::make_unique<QZBaseDataTPtr<T*>>(tag, values, count));
    return true;
  }
  auto* typed = Typed<QZBaseDataTPtr<T*>>(*entry, QZTypeId<T*>);
  if (!typed) return false;
  typed->Assign(values, count);
  return true;
}

}  // namespace QZSystem

#endif
