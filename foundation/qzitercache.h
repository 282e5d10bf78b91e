// The index-walking iterator kinds that hold their own container (a snapshot, unaffected by later
// changes of the source) and the kind that owns the elements it walks.
#ifndef QZ_FOUNDATION_QZITERCACHE_H
#define QZ_FOUNDATION_QZITERCACHE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <deque>    // for std::deque
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "foundation/qziterindexed.h"  // for QZSystem::QZIndexedIter
#include "foundation/qzpooled.h"       // for QZSystem::QZPooled

namespace QZSystem {

// A heap container that the iterator deletes only when it owns it; a copy always owns a copy.
template <class Container>
class QZMaybeOwned {
 public:
  QZMaybeOwned(Container* container, bool owns) : container_(container), owns_(owns) {}
  QZMaybeOwned(const QZMaybeOwned& other)
      : container_(other.container_ ? new Container(*other.container_) : nullptr),
        owns_(container_ != nullptr) {}
  QZMaybeOwned& operator=(const QZMaybeOwned&) = delete;
  ~QZMaybeOwned() {
    if (owns_) delete container_;
  }

  Container* Get() const { return container_; }
  size_t Size() const { return container_ ? container_->size() : 0; }

 private:
  Container* container_;
  bool owns_;
};

// Yields the address of each value in the vector. Made over a vector it owns (owns true, a
// snapshot) or borrows (owns false, then it must outlive the iterator); copies own a copy.
template <class T>
class QZVectorCacheIter final : public QZIndexedIter<T, QZVectorCacheIter<T>> {
 public:
  QZVectorCacheIter(std::vector<T>* vector, bool owns) : vector_(vector, owns) {}

 private:
  friend class QZIndexedIter<T, QZVectorCacheIter>;
  size_t Size() const { return vector_.Size(); }
  T* At(uint32_t index) const { return &(*vector_.Get())[index]; }

  QZMaybeOwned<std::vector<T>> vector_;
};

// A deque of pointers on the heap, owned or borrowed as with QZVectorCacheIter.
template <class T>
class QZDequePtrCacheIter final : public QZIndexedIter<T, QZDequePtrCacheIter<T>>,
                                  public QZPooled<QZDequePtrCacheIter<T>, 32> {
 public:
  QZDequePtrCacheIter(std::deque<T*>* deque, bool owns) : deque_(deque, owns) {}

 private:
  friend class QZIndexedIter<T, QZDequePtrCacheIter>;
  size_t Size() const { return deque_.Size(); }
  T* At(uint32_t index) const { return (*deque_.Get())[index]; }

  QZMaybeOwned<std::deque<T*>> deque_;
};

// Keeps its own vector of the pointers; the elements themselves are borrowed.
template <class T>
class QZVectorPtrCacheIter final : public QZIndexedIter<T, QZVectorPtrCacheIter<T>>,
                                   public QZPooled<QZVectorPtrCacheIter<T>, 40> {
 public:
  explicit QZVectorPtrCacheIter(std::vector<T*> elements) : elements_(std::move(elements)) {}

 private:
  friend class QZIndexedIter<T, QZVectorPtrCacheIter>;
  size_t Size() const { return elements_.size(); }
  T* At(uint32_t index) const { return elements_[index]; }

  std::vector<T*> elements_;
};

// Owns its elements and deletes them with itself; a copy holds copies made by each element's
// CreateCopy (null entries stay null).
template <class T>
class QZVectorOwnedPtrIter final : public QZIndexedIter<T, QZVectorOwnedPtrIter<T>> {
 public:
  explicit QZVectorOwnedPtrIter(std::vector<T*> elements) : elements_(std::move(elements)) {}
  QZVectorOwnedPtrIter(const QZVectorOwnedPtrIter& other) : QZIndexedIter<T, QZVectorOwnedPtrIter>(other) {
    elements_.reserve(other.elements_.size());
    for (T* element : other.elements_) {
      elements_.push_back(element ? static_cast<T*>(element->CreateCopy()) : nullptr);
    }
  }
  QZVectorOwnedPtrIter& operator=(const QZVectorOwnedPtrIter&) = delete;
  ~QZVectorOwnedPtrIter() override {
    for (T* element : elements_) delete element;
  }

 private:
  friend class QZIndexedIter<T, QZVectorOwnedPtrIter>;
  size_t Size() const { return elements_.size(); }
  T* At(uint32_t index) const { return elements_[index]; }

  std::vector<T*> elements_;
};

}  // namespace QZSystem

#endif
