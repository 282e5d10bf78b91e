// QZSharedTexts: the process's read-only text entries that any number of generic data stores hold
// at once, so that a text most atoms repeat (" CA ", " N  ") is kept once, not once per atom.
#ifndef QZ_FOUNDATION_QZSHAREDTEXTS_H
#define QZ_FOUNDATION_QZSHAREDTEXTS_H

#include <atomic>       // for std::atomic
#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t, uintptr_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "foundation/qzbasedata.h"  // for QZSystem::QZBaseData, QZBaseDataT

namespace QZSystem {

// The entries live in one block made on first use, as long as the process: a store tells a shared
// entry, which it must neither delete nor change, by its address, so entries need no mark.
class QZSharedTexts {
 public:
  using Entry = QZBaseDataT<std::string>;
  // Longer texts are rarely repeated; each object keeps its own.
  static constexpr size_t kMaxSize = 8;
  // Bounds the block, which is never emptied, when a program reads distinct texts without end. Its
  // pages are reserved, not touched, until entries fill them.
  static constexpr size_t kMaxEntries = size_t{1} << 14;

  // The shared entry of the tag and text, made on first use; null for a text longer than kMaxSize
  // or, once the block is full, one it does not hold. Safe on any thread.
  static Entry* Find(uint32_t tag, std::string_view text);
  // Whether entry is one of the shared entries. In line: every entry a store deletes asks.
  static bool Holds(const QZBaseData* entry) {
    const uintptr_t first = first_.load(std::memory_order_relaxed);
    return first != 0 && reinterpret_cast<uintptr_t>(entry) - first < kMaxEntries * sizeof(Entry);
  }

 private:
  // The block's address once made. A store holds a shared entry only after Find returned it, so the
  // relaxed load in Holds sees the block whenever the entry is one of its.
  static std::atomic<uintptr_t> first_;
};

}  // namespace QZSystem

#endif
