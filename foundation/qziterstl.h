// The iterator kinds over a standard vector or deque through the container's own const iterator:
// QZSTLIter borrows the container, QZSTLCacheIter walks its own copy.
#ifndef QZ_FOUNDATION_QZITERSTL_H
#define QZ_FOUNDATION_QZITERSTL_H

#include <cstdint>      // for uint32_t
#include <iterator>     // for std::next
#include <type_traits>  // for std::remove_pointer_t
#include <utility>      // for std::move

#include "foundation/qziter.h"  // for QZSystem::QZIterBase, QZSystem::QZIterElement

namespace QZSystem {

// The element is each value of C: a copy for plain values, otherwise its address.
template <class C>
struct ConstIterGuts {
  using Container = C;
  using Element = const typename C::value_type;

  static QZIterElement<Element> Yield(typename C::const_iterator position) {
    if constexpr (QZIterYieldsValues<Element>) {
      return *position;
    } else {
      return &*position;
    }
  }
};

// C holds pointers; the element is the stored pointer.
template <class C>
struct ConstDerefIterGuts {
  using Container = C;
  using Element = std::remove_pointer_t<typename C::value_type>;

  static Element* Yield(typename C::const_iterator position) { return *position; }
};

// The walk shared by both kinds. The position counts elements up to the count taken when the
// iterator was made; the container iterator moves only while both the old and the new position
// are below that count, so it never runs past the last element, and a position before the first
// element or past the last one leaves it on the first or the last element.
template <class Guts>
class QZSTLWalk : public QZIterBase<typename Guts::Element> {
 public:
  using C = typename Guts::Container;
  using Iter = QZIterBase<typename Guts::Element>;

  Iter& operator++() override {
    const uint32_t old = position_++;
    if (old < count_ && position_ < count_) ++current_;
    return *this;
  }
  Iter& operator--() override {
    const uint32_t old = position_--;
    if (old < count_ && position_ < count_) --current_;
    return *this;
  }
  Iter& ToFirst() override {
    if (container_) current_ = container_->begin();
    position_ = 0;
    return *this;
  }
  Iter& ToLast() override {
    if (!container_ || container_->empty() || count_ == 0) return ToFirst();
    position_ = count_ - 1;
    current_ = std::next(container_->begin(), position_);
    return *this;
  }
  QZIterElement<typename Guts::Element> operator*() const override { return Guts::Yield(current_); }
  bool IsValid() const override { return container_ && position_ < count_; }

 protected:
  explicit QZSTLWalk(const C* container) { Reset(container); }
  QZSTLWalk(const QZSTLWalk&) = default;
  QZSTLWalk& operator=(const QZSTLWalk&) = delete;

  void Reset(const C* container) {
    container_ = container;
    count_ = container ? static_cast<uint32_t>(container->size()) : 0;
    ToFirst();
  }
  // Puts this walk on the same place in container (a copy of the other walk's container).
  void Follow(const QZSTLWalk& other, const C* container) {
    container_ = container;
    count_ = other.count_;
    position_ = other.position_;
    current_ = std::next(container->begin(), other.current_ - other.container_->begin());
  }

 private:
  const C* container_ = nullptr;
  uint32_t position_ = 0;
  typename C::const_iterator current_{};
  uint32_t count_ = 0;
};

// The container must outlive the iterator and stay unchanged.
template <class Guts>
class QZSTLIter final : public QZSTLWalk<Guts> {
 public:
  explicit QZSTLIter(const typename Guts::Container* container) : QZSTLWalk<Guts>(container) {}

  typename QZSTLWalk<Guts>::Iter* CreateCopy() const override { return new QZSTLIter(*this); }
};

// Holds its copy in a base that is built before the walk, so the walk can point into it.
template <class C>
struct QZSTLCopyHolder {
  C copy;
};

template <class Guts>
class QZSTLCacheIter final : private QZSTLCopyHolder<typename Guts::Container>,
                             public QZSTLWalk<Guts> {
 public:
  using C = typename Guts::Container;

  explicit QZSTLCacheIter(C container)
      : QZSTLCopyHolder<C>{std::move(container)}, QZSTLWalk<Guts>(&this->copy) {}
  QZSTLCacheIter(const QZSTLCacheIter& other)
      : QZSTLCopyHolder<C>{other.copy}, QZSTLWalk<Guts>(&this->copy) {
    this->Follow(other, &this->copy);
  }
  QZSTLCacheIter& operator=(const QZSTLCacheIter&) = delete;

  typename QZSTLWalk<Guts>::Iter* CreateCopy() const override { return new QZSTLCacheIter(*this); }
};

}  // namespace QZSystem

#endif
