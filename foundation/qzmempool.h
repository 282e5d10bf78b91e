// The small-object pools: the process-wide pool mode, and per size class the allocator that the
// mode selects (QZPoolAlloc), from which the pooled classes take their objects.
#ifndef QZ_FOUNDATION_QZMEMPOOL_H
#define QZ_FOUNDATION_QZMEMPOOL_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t

#include "foundation/qzcaches.h"  // for QZSystem::QZVirtualCache

namespace QZSystem {

// The values of the pool mode and the allocator each selects for a size class. The per-thread modes
// give the thread that ran the static initialisers the process-wide cache of Bounded or Unbounded.
namespace QZMemPoolModes {
inline constexpr uint32_t Bounded = 4;              // one QZBoundedCache, no lock
inline constexpr uint32_t MutexedBounded = 5;       // one QZMutexedBoundedCache
inline constexpr uint32_t PerThreadBounded = 6;     // a QZBoundedCache per thread
inline constexpr uint32_t Unbounded = 8;            // one QZUnboundedCache, no lock
inline constexpr uint32_t Mutexed = 9;              // one QZMutexedCache
inline constexpr uint32_t PerThreadUnbounded = 10;  // a QZUnboundedCache per thread; the default
inline constexpr uint32_t System = 16;              // QZSystemAlloc, no caching
inline constexpr uint32_t SpinlockedBounded = 36;   // one QZSpinlockedBoundedCache
inline constexpr uint32_t Spinlocked = 40;          // one QZSpinlockedCache
}  // namespace QZMemPoolModes

// The current pool mode, QZMemPoolModes::PerThreadUnbounded unless changed.
uint32_t QZGetMemPoolMode();

// Changes the pool mode and returns the previous one. Call it only while no pooled object exists,
// before the first one is made: an object is given back to the allocator selected when it is freed,
// which must be the one it came from. Any value is taken; one outside QZMemPoolModes is reported
// by the next pooled allocation or release.
uint32_t QZSetMemPoolMode(uint32_t mode);

// The id of the thread that ran the library's static initialisers, recorded while they ran.
uint32_t QZStaticInitThreadId();

// The size classes, in bytes, from the smallest. Every atom of a PDB or mmCIF file carries a
// generic-data store (48 bytes), a name (a text entry of 48) and a residue entry (40) with a
// share of its residue's record.
inline constexpr size_t QZPoolSizeClasses[] = {8, 16, 24, 32, 40, 48, 56, 72, 80, 192};

constexpr bool QZIsPoolSizeClass(size_t size) {
  for (const size_t cell : QZPoolSizeClasses) {
    if (cell == size) return true;
  }
  return false;
}

// The smallest size class whose cells hold size bytes with the given alignment, 0 when none does.
// A cell sits at a multiple of its size from the start of a block aligned for any object, so it
// keeps an alignment that divides its size.
constexpr size_t QZPoolSizeClassFor(size_t size, size_t alignment) {
  for (const size_t cell : QZPoolSizeClasses) {
    if (size <= cell && cell % alignment == 0) return cell;
  }
  return 0;
}

// The unguarded modes (Bounded, Unbounded) are for one thread at a time. In the per-thread modes a
// thread takes and frees cells without a lock, and a cell may be freed on any thread, also after
// the thread that took it has ended: a freed cell joins the freeing thread's cache, and a thread's
// cache is never destroyed but passed on to a later thread when its own thread ends, so that every
// cell stays valid for the life of the process. In PerThreadBounded a cell embedded in any thread's
// cache (or in the process-wide Bounded cache) is kept by the freeing thread's cache; only cells
// that came from the heap go back to it.
template <size_t CellSize>
class QZPoolAlloc {
  static_assert(QZIsPoolSizeClass(CellSize), "not a pool size class");

 public:
  // The allocator of the current mode for this size class, made on first use; the process-wide
  // ones last until the process ends. For a mode outside QZMemPoolModes: the error "Unrecognized
  // QZMemPoolMode (<mode>)", which ends the process while errors are fatal, and otherwise null.
  static QZVirtualCache* Instance();
  // A cell from Instance(); std::bad_alloc when there is no allocator or no memory.
  static void* Allocate();
  // Gives a cell back to Instance(); null is ignored.
  static void Free(void* cell);
};

extern template class QZPoolAlloc<8>;
extern template class QZPoolAlloc<16>;
extern template class QZPoolAlloc<24>;
extern template class QZPoolAlloc<32>;
extern template class QZPoolAlloc<40>;
extern template class QZPoolAlloc<48>;
extern template class QZPoolAlloc<56>;
extern template class QZPoolAlloc<72>;
extern template class QZPoolAlloc<80>;
extern template class QZPoolAlloc<192>;

// A cell of the 8-byte class, as QZPoolAlloc<8>::Allocate.
void* QZMemPoolAllocate();

// A block of at least bytes bytes for values aligned to 8 bytes or less: a cell of the smallest
// size class that holds it, or a block of the general heap past the largest. It is given back with
// QZPoolFreeBytes and the same bytes, on any thread. std::bad_alloc when there is no memory.
void* QZPoolAllocateBytes(size_t bytes);
void QZPoolFreeBytes(void* block, size_t bytes);

}  // namespace QZSystem

#endif
