// QZThreadLocal<T>: an ordinary object that gives each thread its own T, for as long as both the
// object and the thread live. Any number of them may exist and come and go at any time.
#ifndef QZ_FOUNDATION_QZTHREADLOCAL_H
#define QZ_FOUNDATION_QZTHREADLOCAL_H

#include "foundation/platform/qzsystem.h"      // for QZPlatform::QZCurrentThreadId
#include "foundation/platform/qzthreadexit.h"  // for QZPlatform::QZPerThreadInstance

#include <cstdint>  // for uint32_t
#include <map>      // for std::map
#include <memory>   // for std::shared_ptr, std::weak_ptr, std::owner_less
#include <mutex>    // for std::mutex, std::lock_guard

namespace QZPlatform {

// Ownership: each thread's T is held by a value pointer inside a shared holder, and the holder sits
// in two places, the object's inter-thread map (by thread id) and the thread's cache (by the map's
// identity). Destroying the object empties every thread's holder; a thread's end removes its
// entries from the maps that still exist. The cache keys are weak, so whichever of the two comes
// second finds nothing left to remove, and T dies with whichever side lets go of it last.
template <class T>
class QZThreadLocal {
 public:
  QZThreadLocal() : map_(std::make_shared<InterThreadMap>()) {}
  QZThreadLocal(const QZThreadLocal&) = delete;
  QZThreadLocal& operator=(const QZThreadLocal&) = delete;

  // The calling thread's value, default-constructed on the thread's first call on this object. It
  // stays valid until the thread ends or the object is destroyed, whichever comes first, and is
  // meant for the calling thread only. Lock-free once the value exists.
  T* Get();

 private:
  using ValuePtr = std::shared_ptr<T>;
  using Holder = std::shared_ptr<ValuePtr>;

  struct InterThreadMap {
    std::mutex mutex;
    std::map<uint32_t, Holder> holders;  // by thread id; read by clean-up and during thread exit

    // Runs when the last owner lets go: normally the object's destructor, sometimes a thread that
    // was removing its own entry when the object went.
    ~InterThreadMap();
    // Removes the thread's entry. The holder is released after the mutex, so that a T destructor
    // that asks this object for a value again cannot deadlock.
    void Forget(uint32_t thread);
  };

  // One per thread and value type. owner_less<> orders by the identity of the shared map and lets a
  // lookup pass the object's shared pointer itself, with no weak pointer made per call.
  struct ThreadCache {
    std::map<std::weak_ptr<InterThreadMap>, Holder, std::owner_less<>> holders;

    // The thread-exit clean-up.
    ~ThreadCache();
    // Drops the entries of objects destroyed since; their destruction releases the values.
    void PurgeDestroyed();
  };

  T* GetAfterCacheIsGone();

  std::shared_ptr<InterThreadMap> map_;
};

template <class T>
T* QZThreadLocal<T>::Get() {
  ThreadCache* cache = QZPerThreadInstance<ThreadCache>();
  if (!cache) return GetAfterCacheIsGone();

  const auto found = cache->holders.find(map_);
  // Entries are added only with a value, and only destruction of the object empties one.
  if (found != cache->holders.end()) return found->second->get();

  // T is made before the cache or the map changes, so its constructor may use other objects.
  const Holder holder = std::make_shared<ValuePtr>(std::make_shared<T>());
  cache->PurgeDestroyed();
  cache->holders.emplace(map_, holder);

  // A thread id can come back after its thread ended; a value left under it by that earlier
  // thread is replaced, and released after the mutex.
  Holder replaced;
  {
    std::lock_guard<std::mutex> lock(map_->mutex);
    Holder& entry = map_->holders[QZCurrentThreadId()];
    replaced = std::move(entry);
    entry = holder;
  }
  return holder->get();
}

// A destructor of another thread_local object may ask for a value after this thread's cache has
// been destroyed. The value then lives in the object's map alone and goes when the object does, or
// when a later thread with the same id takes a value normally; a later call during the same exit
// finds it there.
template <class T>
T* QZThreadLocal<T>::GetAfterCacheIsGone() {
  const uint32_t thread = QZCurrentThreadId();
  {
    std::lock_guard<std::mutex> lock(map_->mutex);
    const auto found = map_->holders.find(thread);
    if (found != map_->holders.end()) return found->second->get();
  }
  const Holder holder = std::make_shared<ValuePtr>(std::make_shared<T>());
  std::lock_guard<std::mutex> lock(map_->mutex);
  map_->holders.emplace(thread, holder);
  return holder->get();
}

template <class T>
QZThreadLocal<T>::InterThreadMap::~InterThreadMap() {
  for (auto& entry : holders) entry.second->reset();
}

template <class T>
void QZThreadLocal<T>::InterThreadMap::Forget(uint32_t thread) {
  Holder released;
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = holders.find(thread);
  if (found == holders.end()) return;
  released = std::move(found->second);
  holders.erase(found);
}

template <class T>
void QZThreadLocal<T>::ThreadCache::PurgeDestroyed() {
  for (auto entry = holders.begin(); entry != holders.end();) {
    entry = entry->first.expired() ? holders.erase(entry) : std::next(entry);
  }
}

// The maps let go of this thread's holders first; the values themselves go when the cache's own
// holders are released after this body, so T destructors run on their own thread.
template <class T>
QZThreadLocal<T>::ThreadCache::~ThreadCache() {
  const uint32_t thread = QZCurrentThreadId();
  for (const auto& entry : holders) {
    if (const std::shared_ptr<InterThreadMap> map = entry.first.lock()) map->Forget(thread);
  }
}

}  // namespace QZPlatform

#endif
