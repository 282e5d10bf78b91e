// QZIterBase<T>: the polymorphic iterator through which every sequence of the toolkit is handed
// out, and QZConcatIter<T>, the kind that its concatenation makes.
#ifndef QZ_FOUNDATION_QZITER_H
#define QZ_FOUNDATION_QZITER_H

#include <cstdint>      // for uint32_t
#include <memory>       // for std::unique_ptr
#include <type_traits>  // for std::conditional_t, std::is_arithmetic_v, std::remove_const_t
#include <vector>       // for std::vector

namespace QZSystem {

// Iterators over plain values (unsigned int, bool) yield the values; over any other element type
// they yield pointers to the elements.
template <class T>
inline constexpr bool QZIterYieldsValues = std::is_arithmetic_v<std::remove_const_t<T>>;

template <class T>
using QZIterElement = std::conditional_t<QZIterYieldsValues<T>, std::remove_const_t<T>, T*>;

template <class T, bool YieldsValues = QZIterYieldsValues<T>>
class QZIterBase;

template <class T>
class QZConcatIter;

// The operations both forms of QZIterBase share, in their virtual order. The caller owns every
// iterator it receives and destroys it through the virtual destructor, which gives the storage back
// to where it came from. Moving past either end never fails: the iterator becomes invalid.
template <class T>
class QZIterMoves {
 public:
  using Iter = QZIterBase<T>;

  virtual ~QZIterMoves() = default;
  // An independent iterator of the same kind at the same position; the caller owns it.
  virtual Iter* CreateCopy() const = 0;
  // Takes ownership of this iterator and of other and returns one that walks this one's remaining
  // elements, then all of other's from its first. A null other is dropped.
  virtual Iter* operator+(Iter* other);
  virtual Iter& operator++() = 0;
  virtual Iter& operator--() = 0;
  // The signed forms pass the magnitude of a negative count to the opposite move.
  virtual Iter& operator+=(int count);
  virtual Iter& operator+=(unsigned int count);
  virtual Iter& operator-=(int count);
  virtual Iter& operator-=(unsigned int count);
  // On the first (last) element; for filtering kinds the first (last) accepted one.
  virtual Iter& ToFirst() = 0;
  virtual Iter& ToLast() = 0;
  // Only allowed while IsValid, except on an empty iterator, which reports it.
  virtual QZIterElement<T> operator*() const = 0;

 protected:
  QZIterMoves() = default;
  QZIterMoves(const QZIterMoves&) = default;
  QZIterMoves& operator=(const QZIterMoves&) = default;

  Iter& Self() { return static_cast<Iter&>(*this); }
};

// Iterators over class elements yield T*.
template <class T>
class QZIterBase<T, false> : public QZIterMoves<T> {
 public:
  virtual T* operator->() const { return **this; }
  virtual bool IsValid() const { return false; }
  virtual T* Current() const final { return operator->(); }
};

// Iterators over plain values yield copies of the values and have no operator-> or Current.
template <class T>
class QZIterBase<T, true> : public QZIterMoves<T> {
 public:
  virtual bool IsValid() const { return false; }
};

// Walks its sub-iterators one after the other and owns them.
template <class T>
class QZConcatIter final : public QZIterBase<T> {
 public:
  // Position 0, on the first sub-iterator as it stands.
  QZConcatIter(QZIterBase<T>* first, QZIterBase<T>* second) {
    Append(first);
    Append(second);
  }

  QZConcatIter(const QZConcatIter& other) : position_(other.position_) {
    parts_.reserve(other.parts_.size());
    for (const auto& part : other.parts_) parts_.emplace_back(part->CreateCopy());
  }
  QZConcatIter& operator=(const QZConcatIter&) = delete;

  QZIterBase<T>* CreateCopy() const override { return new QZConcatIter(*this); }

  // Appends other to the list instead of nesting another concatenation.
  QZIterBase<T>* operator+(QZIterBase<T>* other) override {
    Append(other);
    if (!IsValid()) ++*this;
    return this;
  }

  // At the end of the list the position stays on the last sub-iterator.
  QZIterBase<T>& operator++() override {
    if (parts_.empty()) return *this;
    if ((++*parts_[position_]).IsValid()) return *this;
    while (position_ + 1 < parts_.size()) {
      ++position_;
      if (parts_[position_]->ToFirst().IsValid()) break;
    }
    return *this;
  }

  QZIterBase<T>& operator--() override {
    if (parts_.empty()) return *this;
    if ((--*parts_[position_]).IsValid()) return *this;
    while (position_ > 0) {
      --position_;
      if (parts_[position_]->ToLast().IsValid()) break;
    }
    return *this;
  }

  QZIterBase<T>& ToFirst() override {
    for (position_ = 0; position_ < parts_.size(); ++position_) {
      if (parts_[position_]->ToFirst().IsValid()) return *this;
    }
    position_ = 0;
    return *this;
  }

  QZIterBase<T>& ToLast() override {
    for (position_ = static_cast<uint32_t>(parts_.size()); position_ > 0;) {
      if (parts_[--position_]->ToLast().IsValid()) return *this;
    }
    position_ = static_cast<uint32_t>(parts_.size() - 1);
    return *this;
  }

  QZIterElement<T> operator*() const override { return **parts_[position_]; }

  bool IsValid() const override {
    return position_ < parts_.size() && parts_[position_]->IsValid();
  }

 private:
  void Append(QZIterBase<T>* part) {
    if (part) parts_.emplace_back(part);
  }

  std::vector<std::unique_ptr<QZIterBase<T>>> parts_;  // never holds null
  uint32_t position_ = 0;
};

template <class T>
QZIterBase<T>* QZIterMoves<T>::operator+(QZIterBase<T>* other) {
  auto* joined = new QZConcatIter<T>(&Self(), other);
  if (!joined->IsValid()) ++*joined;
  return joined;
}

template <class T>
QZIterBase<T>& QZIterMoves<T>::operator+=(int count) {
  const unsigned int magnitude = count < 0 ? 0u - static_cast<unsigned int>(count) : count;
  return count < 0 ? *this -= magnitude : *this += magnitude;
}

template <class T>
QZIterBase<T>& QZIterMoves<T>::operator-=(int count) {
  const unsigned int magnitude = count < 0 ? 0u - static_cast<unsigned int>(count) : count;
  return count < 0 ? *this += magnitude : *this -= magnitude;
}

template <class T>
QZIterBase<T>& QZIterMoves<T>::operator+=(unsigned int count) {
  for (; count > 0; --count) ++*this;
  return Self();
}

template <class T>
QZIterBase<T>& QZIterMoves<T>::operator-=(unsigned int count) {
  for (; count > 0; --count) --*this;
  return Self();
}

}  // namespace QZSystem

#endif
