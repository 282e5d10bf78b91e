// Selection of the small-object allocators by pool mode: the process-wide allocators, the
// per-thread caches that are parked rather than destroyed when their thread ends, and the bounded
// caches that recognise each other's embedded cells.
#include "foundation/qzmempool.h"

#include <array>     // for std::array
#include <atomic>    // for std::atomic
#include <iterator>  // for std::size
#include <mutex>     // for std::mutex, std::lock_guard
#include <new>       // for std::bad_alloc, operator new, operator delete
#include <utility>   // for std::index_sequence, std::make_index_sequence

#include "foundation/platform/qzsystem.h"          // for QZPlatform::QZCurrentThreadId
#include "foundation/platform/qzthreadspecific.h"  // for QZPlatform::QZThreadSpecific
#include "foundation/qzerrorhandler.h"             // for QZErrorHandler

namespace QZSystem {

namespace {

std::atomic<uint32_t> memPoolMode{QZMemPoolModes::PerThreadUnbounded};

// Recorded while the static initialisers run, in case no pooled object is made during them.
[[maybe_unused]] const uint32_t staticInitThreadAtLoad = QZStaticInitThreadId();

bool OnStaticInitThread() {
  return QZPlatform::QZCurrentThreadId() == QZStaticInitThreadId();
}

// Made on first use, never destroyed: pooled objects may outlive every static destructor.
template <class Allocator>
Allocator* ProcessWide() {
  static Allocator* const allocator = new Allocator();
  return allocator;
}

// The bounded caches of the Bounded and PerThreadBounded modes. Each is never destroyed and is put
// on a process-wide list when made, so that any of them can tell an embedded cell of another (which
// must never reach the heap's free) from a cell that came from the heap. Such a foreign cell stays
// on the freeing cache's list; it remains valid because its own cache is never destroyed.
template <size_t CellSize>
class ListedBoundedCache final : public QZBoundedCache<CellSize> {
 public:
  ListedBoundedCache() : nextListed_(listHead_.load(std::memory_order_relaxed)) {
    while (!listHead_.compare_exchange_weak(nextListed_, this, std::memory_order_release,
                                            std::memory_order_relaxed)) {
    }
  }

  void Free(void* cell) override {
    if (IsEmbeddedInAny(cell)) {
      this->Keep(cell);
    } else {
      ::operator delete(cell);
    }
  }

 private:
  bool IsEmbeddedInAny(const void* cell) const {
    if (this->IsEmbedded(cell)) return true;
    for (const ListedBoundedCache* cache = listHead_.load(std::memory_order_acquire); cache;
         cache = cache->nextListed_) {
      if (cache->IsEmbedded(cell)) return true;
    }
    return false;
  }

  // Only ever pushed to; the links never change after publication.
  inline static std::atomic<ListedBoundedCache*> listHead_{nullptr};
  ListedBoundedCache* nextListed_;
};

// The allocator that QZPoolAlloc<CellSize>::Instance chose last on this thread, and the mode it
// chose it for. Choosing looks at the thread's identity and its cache slot; while the mode stays,
// the choice does too, so later calls only compare the mode. A per-thread cache that its thread
// parks is forgotten there (ThreadCaches::Park): a release later in the thread's end chooses anew
// instead of using a cache that another thread may have taken over.
template <size_t CellSize>
struct ChosenAllocator {
  uint32_t mode = 0;
  QZVirtualCache* allocator = nullptr;  // null: nothing chosen
};

template <size_t CellSize>
thread_local ChosenAllocator<CellSize> chosenAllocator;

// Each thread's own cache of one kind and size. When the thread ends (after its thread_local
// destructors, which may still free pooled objects) the cache is parked, not destroyed: other
// threads may hold its cells or have them on their free lists. The next thread that needs such a
// cache takes over a parked one, free list and all.
template <class Cache, size_t CellSize>
class ThreadCaches {
 public:
  static Cache& Mine() {
    ThreadCaches& caches = Instance();
    if (void* mine = caches.slot_.Get()) return static_cast<Parkable*>(mine)->cache;
    Parkable* adopted = caches.Adopt();
    caches.slot_.Set(adopted);
    return adopted->cache;
  }

 private:
  struct Parkable {
    Cache cache;
    Parkable* nextParked = nullptr;
  };

  ThreadCaches() : slot_(&Park) {}

  static ThreadCaches& Instance() {
    static ThreadCaches* const caches = new ThreadCaches();
    return *caches;
  }

  Parkable* Adopt() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (Parkable* parked = parked_) {
        parked_ = parked->nextParked;
        return parked;
      }
    }
    return new Parkable();
  }

  static void Park(void* mine) {
    chosenAllocator<CellSize> = ChosenAllocator<CellSize>();
    Parkable* leaving = static_cast<Parkable*>(mine);
    ThreadCaches& caches = Instance();
    std::lock_guard<std::mutex> lock(caches.mutex_);
    leaving->nextParked = caches.parked_;
    caches.parked_ = leaving;
  }

  QZPlatform::QZThreadSpecific slot_;
  std::mutex mutex_;
  Parkable* parked_ = nullptr;
};

// The allocator of mode for this size class; reported and null for a mode outside QZMemPoolModes.
template <size_t CellSize>
QZVirtualCache* ChooseAllocator(uint32_t mode) {
  using Bounded = ListedBoundedCache<CellSize>;
  using Unbounded = QZUnboundedCache<CellSize>;
  switch (mode) {
    case QZMemPoolModes::Bounded:
      return ProcessWide<Bounded>();
    case QZMemPoolModes::MutexedBounded:
      return ProcessWide<QZMutexedBoundedCache<CellSize>>();
    case QZMemPoolModes::PerThreadBounded:
      return OnStaticInitThread() ? ProcessWide<Bounded>()
                                  : &ThreadCaches<Bounded, CellSize>::Mine();
    case QZMemPoolModes::Unbounded:
      return ProcessWide<Unbounded>();
    case QZMemPoolModes::Mutexed:
      return ProcessWide<QZMutexedCache<CellSize>>();
    case QZMemPoolModes::PerThreadUnbounded:
      return OnStaticInitThread() ? ProcessWide<Unbounded>()
                                  : &ThreadCaches<Unbounded, CellSize>::Mine();
    case QZMemPoolModes::System:
      return ProcessWide<QZSystemAlloc<CellSize>>();
    case QZMemPoolModes::SpinlockedBounded:
      return ProcessWide<QZSpinlockedBoundedCache<CellSize>>();
    case QZMemPoolModes::Spinlocked:
      return ProcessWide<QZSpinlockedCache<CellSize>>();
    default:
      QZErrorHandler::Error("Unrecognized QZMemPoolMode (%u)", mode);
      return nullptr;
  }
}

// Kept apart from Instance, whose every call would otherwise save the registers that choosing
// needs.
template <size_t CellSize>
[[gnu::noinline]] QZVirtualCache* ChooseAndRemember(uint32_t mode) {
  // A null choice counts as none, so that every call with an unknown mode reports it.
  chosenAllocator<CellSize> = ChosenAllocator<CellSize>{mode, ChooseAllocator<CellSize>(mode)};
  return chosenAllocator<CellSize>.allocator;
}

// The allocation and release of each size class, in the order of QZPoolSizeClasses. Every class is
// a multiple of 8 bytes, so its cells suit any value of that alignment or less.
struct SizeClassCalls {
  void* (*allocate)();
  void (*free)(void* cell);
};

template <size_t... Index>
constexpr std::array<SizeClassCalls, sizeof...(Index)> MakeSizeClassCalls(
    std::index_sequence<Index...>) {
  return {{{&QZPoolAlloc<QZPoolSizeClasses[Index]>::Allocate,
            &QZPoolAlloc<QZPoolSizeClasses[Index]>::Free}...}};
}

constexpr size_t kNumSizeClasses = std::size(QZPoolSizeClasses);

constexpr bool EverySizeClassAligns8() {
  for (const size_t cell : QZPoolSizeClasses) {
    if (cell % 8 != 0) return false;
  }
  return true;
}
static_assert(EverySizeClassAligns8(), "a size class whose cells do not all align 8 bytes");
constexpr std::array<SizeClassCalls, kNumSizeClasses> sizeClassCalls =
    MakeSizeClassCalls(std::make_index_sequence<kNumSizeClasses>());

// The calls of the smallest class that holds bytes; null past the largest.
const SizeClassCalls* CallsFor(size_t bytes) {
  for (size_t i = 0; i < kNumSizeClasses; ++i) {
    if (bytes <= QZPoolSizeClasses[i]) return &sizeClassCalls[i];
  }
  return nullptr;
}

}  // namespace

uint32_t QZGetMemPoolMode() {
  return memPoolMode.load(std::memory_order_relaxed);
}

uint32_t QZSetMemPoolMode(uint32_t mode) {
  return memPoolMode.exchange(mode, std::memory_order_relaxed);
}

uint32_t QZStaticInitThreadId() {
  static const uint32_t id = QZPlatform::QZCurrentThreadId();
  return id;
}

template <size_t CellSize>
QZVirtualCache* QZPoolAlloc<CellSize>::Instance() {
  const uint32_t mode = memPoolMode.load(std::memory_order_relaxed);
  const ChosenAllocator<CellSize>& chosen = chosenAllocator<CellSize>;
  if (chosen.allocator && chosen.mode == mode) return chosen.allocator;
  return ChooseAndRemember<CellSize>(mode);
}

template <size_t CellSize>
void* QZPoolAlloc<CellSize>::Allocate() {
  QZVirtualCache* allocator = Instance();
  if (!allocator) throw std::bad_alloc();
  return allocator->Allocate();
}

template <size_t CellSize>
void QZPoolAlloc<CellSize>::Free(void* cell) {
  if (!cell) return;
  if (QZVirtualCache* allocator = Instance()) allocator->Free(cell);
}

template class QZPoolAlloc<8>;
template class QZPoolAlloc<16>;
template class QZPoolAlloc<24>;
template class QZPoolAlloc<32>;
template class QZPoolAlloc<40>;
template class QZPoolAlloc<48>;
template class QZPoolAlloc<56>;
template class QZPoolAlloc<72>;
template class QZPoolAlloc<80>;
template class QZPoolAlloc<192>;

void* QZMemPoolAllocate() {
  return QZPoolAlloc<8>::Allocate();
}

void* QZPoolAllocateBytes(size_t bytes) {
  const SizeClassCalls* calls = CallsFor(bytes);
  return calls ? calls->allocate() : ::operator new(bytes);
}

void QZPoolFreeBytes(void* block, size_t bytes) {
  if (const SizeClassCalls* calls = CallsFor(bytes)) {
    calls->free(block);
  } else {
    ::operator delete(block);
  }
}

}  // namespace QZSystem
