// The filtering iterator kinds: over a borrowed vector of pointers, or over another iterator,
// skipping the elements that a predicate rejects.
#ifndef QZ_FOUNDATION_QZITERFILTER_H
#define QZ_FOUNDATION_QZITERFILTER_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "foundation/qziter.h"  // for QZSystem::QZIterBase

namespace QZSystem {

// P is a predicate class over the element type (QZUnaryPredicate<T> or a class derived from it).
// The iterators keep their own copy of it, made with its CreateCopy.
template <class P>
using QZFilteredElement = typename P::Argument;

template <class P>
std::unique_ptr<P> QZCopyPredicate(const P& predicate) {
  return std::unique_ptr<P>(static_cast<P*>(predicate.CreateCopy()));
}

// A null entry of the vector ends the walk in either direction: the iterator stops on it and is
// invalid there. Made on the first accepted element; when there is none it rests, invalid, on the
// last entry, so a step back finds the last accepted one. Vector is any container of pointers
// with size() and operator[], a std::vector unless named.
template <class P, class Vector = std::vector<QZFilteredElement<P>*>>
class QZPredVectorPtrIter final : public QZIterBase<QZFilteredElement<P>> {
 public:
  using T = QZFilteredElement<P>;

  QZPredVectorPtrIter(const Vector* vector, const P& predicate)
      : vector_(vector), predicate_(QZCopyPredicate(predicate)) {
    SkipRejectedForwards();
    if (index_ >= Size()) index_ = static_cast<uint32_t>(Size() - 1);
  }
  QZPredVectorPtrIter(const QZPredVectorPtrIter& other)
      : vector_(other.vector_), index_(other.index_), predicate_(QZCopyPredicate(*other.predicate_)) {}
  QZPredVectorPtrIter& operator=(const QZPredVectorPtrIter&) = delete;

  QZIterBase<T>* CreateCopy() const override { return new QZPredVectorPtrIter(*this); }

  QZIterBase<T>& operator++() override {
    do {
      ++index_;
    } while (index_ < Size() && At(index_) && !Accepts(index_));
    return *this;
  }
  // Below the first entry the index wraps to 0xFFFFFFFF; the next step forwards is on entry 0.
  QZIterBase<T>& operator--() override {
    do {
      --index_;
    } while (index_ < Size() && At(index_) && !Accepts(index_));
    return *this;
  }
  QZIterBase<T>& ToFirst() override {
    index_ = 0;
    SkipRejectedForwards();
    return *this;
  }
  QZIterBase<T>& ToLast() override {
    index_ = static_cast<uint32_t>(Size() - 1);
    while (index_ < Size() && At(index_) && !Accepts(index_)) --index_;
    return *this;
  }
  T* operator*() const override { return At(index_); }
  bool IsValid() const override { return index_ < Size() && At(index_) && Accepts(index_); }

 private:
  size_t Size() const { return vector_ ? vector_->size() : 0; }
  T* At(uint32_t index) const { return (*vector_)[index]; }
  bool Accepts(uint32_t index) const { return (*predicate_)(*At(index)); }
  void SkipRejectedForwards() {
    while (index_ < Size() && At(index_) && !Accepts(index_)) ++index_;
  }

  const Vector* vector_;
  uint32_t index_ = 0;
  std::unique_ptr<P> predicate_;
};

// Owns its inner iterator. A null element of the inner iterator counts as rejected. Without an
// inner iterator every move does nothing.
template <class P>
class QZPredIter final : public QZIterBase<QZFilteredElement<P>> {
 public:
  using T = QZFilteredElement<P>;
  using QZIterBase<T>::operator+=;
  using QZIterBase<T>::operator-=;

  // Takes inner over and moves it on to its first accepted element from where it stands.
  QZPredIter(QZIterBase<T>* inner, const P& predicate)
      : inner_(inner), predicate_(QZCopyPredicate(predicate)) {
    if (inner_) SkipRejected(&QZIterBase<T>::operator++);
  }
  QZPredIter(const QZPredIter& other)
      : inner_(other.inner_ ? other.inner_->CreateCopy() : nullptr),
        predicate_(QZCopyPredicate(*other.predicate_)) {}
  QZPredIter& operator=(const QZPredIter&) = delete;

  QZIterBase<T>* CreateCopy() const override { return new QZPredIter(*this); }

  QZIterBase<T>& operator++() override { return Step(&QZIterBase<T>::operator++); }
  QZIterBase<T>& operator--() override { return Step(&QZIterBase<T>::operator--); }
  // Stops early when the inner iterator runs out.
  QZIterBase<T>& operator+=(unsigned int count) override {
    return Steps(count, &QZIterBase<T>::operator++);
  }
  QZIterBase<T>& operator-=(unsigned int count) override {
    return Steps(count, &QZIterBase<T>::operator--);
  }
  QZIterBase<T>& ToFirst() override {
    if (inner_) {
      inner_->ToFirst();
      SkipRejected(&QZIterBase<T>::operator++);
    }
    return *this;
  }
  QZIterBase<T>& ToLast() override {
    if (inner_) {
      inner_->ToLast();
      SkipRejected(&QZIterBase<T>::operator--);
    }
    return *this;
  }
  T* operator*() const override { return **inner_; }
  bool IsValid() const override { return inner_ && inner_->IsValid() && CurrentAccepted(); }

 private:
  using Move = QZIterBase<T>& (QZIterBase<T>::*)();

  bool CurrentAccepted() const {
    const T* element = inner_->Current();
    return element && (*predicate_)(*element);
  }
  void SkipRejected(Move move) {
    while (inner_->IsValid() && !CurrentAccepted()) (inner_.get()->*move)();
  }
  QZIterBase<T>& Step(Move move) {
    if (inner_) {
      (inner_.get()->*move)();
      SkipRejected(move);
    }
    return *this;
  }
  QZIterBase<T>& Steps(unsigned int count, Move move) {
    for (; count > 0 && inner_; --count) {
      Step(move);
      if (!inner_->IsValid()) break;
    }
    return *this;
  }

  std::unique_ptr<QZIterBase<T>> inner_;
  std::unique_ptr<P> predicate_;
};

}  // namespace QZSystem

#endif
