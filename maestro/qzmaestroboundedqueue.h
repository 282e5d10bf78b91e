// BoundedQueue: the first-in first-out hand-over between the threads of the pipelined Maestro
// reader, holding at most a fixed number of items; closing it ends every wait on it.
#ifndef QZ_MAESTRO_QZMAESTROBOUNDEDQUEUE_H
#define QZ_MAESTRO_QZMAESTROBOUNDEDQUEUE_H

#include <condition_variable>  // for std::condition_variable
#include <cstddef>             // for size_t
#include <deque>               // for std::deque
#include <mutex>               // for std::mutex, std::unique_lock
#include <optional>            // for std::optional
#include <utility>             // for std::move

namespace QZMaestro {

// Any number of threads may push and pop. The mutex is held only while the sequence is touched,
// never while an item is being produced or used.
template <typename Item>
class BoundedQueue {
 public:
  // capacity is at least 1.
  explicit BoundedQueue(size_t capacity) : capacity_(capacity) {}
  BoundedQueue(const BoundedQueue&) = delete;
  BoundedQueue& operator=(const BoundedQueue&) = delete;

  // Waits for room; false, with the item left to the caller, once the queue is closed.
  bool Push(Item&& item) {
    std::unique_lock<std::mutex> lock(mutex_);
    notFull_.wait(lock, [this] { return closed_ || items_.size() < capacity_; });
    return Append(lock, std::move(item));
  }

  // Waits for an item; none once the queue is closed and every item pushed before has been taken.
  std::optional<Item> Pop() {
    std::unique_lock<std::mutex> lock(mutex_);
    notEmpty_.wait(lock, [this] { return closed_ || !items_.empty(); });
    return TakeFront(lock);
  }

  // Without waiting: false, with the item left to the caller, when the queue is full or closed.
  bool TryPush(Item&& item) {
    std::unique_lock<std::mutex> lock(mutex_);
    return items_.size() < capacity_ && Append(lock, std::move(item));
  }

  // Without waiting: none when the queue holds no item.
  std::optional<Item> TryPop() {
    std::unique_lock<std::mutex> lock(mutex_);
    return TakeFront(lock);
  }

  // Wakes every waiter: blocked pushes fail, blocked pops take what is left or end.
  void Close() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      closed_ = true;
    }
    notFull_.notify_all();
    notEmpty_.notify_all();
  }

 private:
  // Under lock, with room for the item; the lock is released before the waiter is woken.
  bool Append(std::unique_lock<std::mutex>& lock, Item&& item) {
    if (closed_) return false;
    items_.push_back(std::move(item));
    lock.unlock();
    notEmpty_.notify_one();
    return true;
  }

  std::optional<Item> TakeFront(std::unique_lock<std::mutex>& lock) {
    if (items_.empty()) return std::nullopt;
    std::optional<Item> item(std::move(items_.front()));
    items_.pop_front();
    lock.unlock();
    notFull_.notify_one();
    return item;
  }

  std::deque<Item> items_;
  const size_t capacity_;
  bool closed_ = false;
  std::mutex mutex_;
  std::condition_variable notFull_;
  std::condition_variable notEmpty_;
};

}  // namespace QZMaestro

#endif
