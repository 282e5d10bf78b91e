// QZWrappingIter: the moves of an iterator kind that presents one owned inner iterator in another
// form (as const elements, or mapped through a functor).
#ifndef QZ_FOUNDATION_QZITERWRAP_H
#define QZ_FOUNDATION_QZITERWRAP_H

#include <memory>  // for std::unique_ptr

#include "foundation/qziter.h"  // for QZSystem::QZIterBase

namespace QZSystem {

// Every move goes to the inner iterator and returns the wrapper; without an inner iterator a move
// does nothing and the wrapper is invalid. A copy wraps a copy of the inner iterator.
template <class T, class InnerT>
class QZWrappingIter : public QZIterBase<T> {
 public:
  using Iter = QZIterBase<T>;
  using Inner = QZIterBase<InnerT>;
  using Iter::operator+=;
  using Iter::operator-=;

  Iter& operator++() override { return Forward([](Inner& inner) { ++inner; }); }
  Iter& operator--() override { return Forward([](Inner& inner) { --inner; }); }
  Iter& operator+=(unsigned int count) override {
    return Forward([count](Inner& inner) { inner += count; });
  }
  Iter& operator-=(unsigned int count) override {
    return Forward([count](Inner& inner) { inner -= count; });
  }
  Iter& ToFirst() override { return Forward([](Inner& inner) { inner.ToFirst(); }); }
  Iter& ToLast() override { return Forward([](Inner& inner) { inner.ToLast(); }); }
  bool IsValid() const override { return inner_ && inner_->IsValid(); }

 protected:
  explicit QZWrappingIter(Inner* inner) : inner_(inner) {}
  QZWrappingIter(const QZWrappingIter& other)
      : inner_(other.inner_ ? other.inner_->CreateCopy() : nullptr) {}
  QZWrappingIter& operator=(const QZWrappingIter&) = delete;

  const Inner& GetInner() const { return *inner_; }

 private:
  template <class Move>
  Iter& Forward(Move move) {
    if (inner_) move(*inner_);
    return *this;
  }

  std::unique_ptr<Inner> inner_;
};

}  // namespace QZSystem

#endif
