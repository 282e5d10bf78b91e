// QZSpinlock: a lock that waits by spinning on one 32-bit word, for critical sections of a few
// instructions such as a free-list push.
#ifndef QZ_FOUNDATION_QZSPINLOCK_H
#define QZ_FOUNDATION_QZSPINLOCK_H

#include <atomic>   // for std::atomic
#include <cstdint>  // for uint32_t

namespace QZSystem {

// Meets the standard BasicLockable requirements, so std::lock_guard takes it. The word is 0 when
// free and 1 when held; a waiter keeps exchanging 1 in until it gets 0 back, without yielding.
class QZSpinlock {
 public:
  void lock() {
    while (word_.exchange(1, std::memory_order_acquire) != 0) {
    }
  }
  void unlock() { word_.store(0, std::memory_order_release); }

 private:
  std::atomic<uint32_t> word_{0};
};

}  // namespace QZSystem

#endif
