// The shared text entries: a table under a lock, and in front of it a small table per thread that
// answers a file's few repeated names without taking the lock.
#include "foundation/qzsharedtexts.h"

#include <memory>         // for std::unique_ptr
#include <mutex>          // for std::mutex, std::lock_guard
#include <new>            // for placement new
#include <unordered_map>  // for std::unordered_map
#include <utility>        // for std::in_place

#include "foundation/qzshortbytes.h"  // for QZSystem::QZShortBytesWord

namespace QZSystem {

std::atomic<uintptr_t> QZSharedTexts::first_{0};

namespace {

// A text of at most kMaxSize bytes is its bytes as one word, told apart from the same bytes
// followed by zero bytes by its size.
struct Key {
  uint64_t word = 0;
  uint32_t tag = 0;
  uint32_t size = 0;
  bool operator==(const Key& other) const {
    return word == other.word && tag == other.tag && size == other.size;
  }
};
static_assert(QZSharedTexts::kMaxSize <= sizeof(uint64_t), "a text must fit one word");

struct KeyHash {
  size_t operator()(const Key& key) const {
    uint64_t hash = key.word ^ (uint64_t{key.tag} << 32 | key.size);
    hash *= 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(hash ^ (hash >> 29));
  }
};

using Entry = QZSharedTexts::Entry;

struct Table {
  std::mutex lock;
  std::unordered_map<Key, Entry*, KeyHash> entries;
  std::unique_ptr<unsigned char[]> block;  // room for kMaxEntries entries
};

// Never destroyed: stores that end after static destruction may still hold its entries.
Table& TheTable() {
  static Table* table = new Table;
  return *table;
}

struct CachedText {
  Key key;
  Entry* entry = nullptr;
};
// A protein with its hydrogens names its atoms with about a hundred texts. Each text has a home
// slot and may sit in the slot after it, where a newer text of the same home moves it, so that
// two texts of one home, read in turns, both stay.
constexpr size_t kCachedTexts = 256;

// The entry of the key, whose text is text, from the table under its lock; null when the block is
// full and holds none. The block's address is stored in first once it is made. Out of line: the
// lookups the thread's cache answers, nearly every one, then save and restore no more registers
// than they use.
__attribute__((noinline)) Entry* FindInTable(const Key& key, std::string_view text,
                                             std::atomic<uintptr_t>& first) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> hold(table.lock);
  const auto found = table.entries.find(key);
  if (found != table.entries.end()) return found->second;
  if (table.entries.size() >= QZSharedTexts::kMaxEntries) return nullptr;
  if (!table.block) {
    table.block.reset(new unsigned char[QZSharedTexts::kMaxEntries * sizeof(Entry)]);
    first.store(reinterpret_cast<uintptr_t>(table.block.get()), std::memory_order_relaxed);
  }
  void* room = table.block.get() + table.entries.size() * sizeof(Entry);
  Entry* entry = ::new (room) Entry(key.tag, std::in_place, text);
  table.entries.emplace(key, entry);
  return entry;
}

}  // namespace

QZSharedTexts::Entry* QZSharedTexts::Find(uint32_t tag, std::string_view text) {
  if (text.size() > kMaxSize) return nullptr;
  Key key;
  key.word = QZShortBytesWord(text.data(), text.size());
  key.tag = tag;
  key.size = static_cast<uint32_t>(text.size());
  thread_local CachedText cached[kCachedTexts];
  const size_t home = KeyHash()(key) % kCachedTexts;
  CachedText& slot = cached[home];
  if (slot.entry && slot.key == key) return slot.entry;
  CachedText& next = cached[(home + 1) % kCachedTexts];
  if (next.entry && next.key == key) return next.entry;
  Entry* entry = FindInTable(key, text, first_);
  if (entry) {
    next = slot;
    slot = CachedText{key, entry};
  }
  return entry;
}

}  // namespace QZSystem
