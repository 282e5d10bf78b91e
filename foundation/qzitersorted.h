// QZSortedIter<T>: walks a sorted snapshot of another iterator's elements, and its ordering
// criterion SortedIterCriterion<T>.
#ifndef QZ_FOUNDATION_QZITERSORTED_H
#define QZ_FOUNDATION_QZITERSORTED_H

#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for uint32_t
#include <memory>     // for std::unique_ptr
#include <utility>    // for std::move
#include <vector>     // for std::vector

#include "foundation/qzfunctors.h"     // for QZSystem::QZBinaryFunction
#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qziterindexed.h"  // for QZSystem::QZOffsetIterBase (the position and its moves)

namespace QZSystem {

// The "less than" test on two elements.
template <class T>
using QZElementLess = QZBinaryFunction<T, T, bool, 1, 1>;

// Holds its own copy of a less-than predicate, or none (then nothing is sorted). Null elements
// order before all others.
template <class T>
class SortedIterCriterion {
 public:
  SortedIterCriterion() = default;
  explicit SortedIterCriterion(const QZElementLess<T>& less) : less_(less.CreateCopy()) {}
  SortedIterCriterion(const SortedIterCriterion& other)
      : less_(other.less_ ? other.less_->CreateCopy() : nullptr) {}
  SortedIterCriterion& operator=(const SortedIterCriterion&) = delete;

  bool IsPresent() const { return less_ != nullptr; }
  bool operator()(const T* first, const T* second) const {
    return first && second ? (*less_)(*first, *second) : !first && second;
  }

 private:
  std::unique_ptr<QZElementLess<T>> less_;
};

// Owns its source iterator (null allowed). The snapshot is taken when the iterator is made, and
// sorted stably, so elements the criterion finds equal keep the source's order; the source is left
// at its end. Later changes of what the source walks do not show.
template <class T>
class QZSortedIter final : public QZOffsetIterBase<T> {
 public:

  explicit QZSortedIter(QZIterBase<T>* source, SortedIterCriterion<T> criterion = {})
      : source_(source), criterion_(std::move(criterion)) {
    Rebuild();
  }
  // Copies the snapshot and the position, so the copy goes on from where this one stands.
  QZSortedIter(const QZSortedIter& other)
      : QZOffsetIterBase<T>(other),
        source_(other.source_ ? other.source_->CreateCopy() : nullptr),
        snapshot_(other.snapshot_),
        criterion_(other.criterion_) {}
  QZSortedIter& operator=(const QZSortedIter&) = delete;

  QZIterBase<T>* CreateCopy() const override { return new QZSortedIter(*this); }

  // Joins other to the source (the source becomes the concatenation of the two) and takes a new
  // snapshot of both, sorted together; the position goes back to the first element.
  QZIterBase<T>* operator+(QZIterBase<T>* other) override {
    if (other) {
      source_.reset(source_ ? *source_.release() + other : other);
      Rebuild();
    }
    return this;
  }

  QZIterBase<T>& ToLast() override {
    this->index_ = snapshot_.empty() ? 0 : static_cast<uint32_t>(snapshot_.size() - 1);
    return *this;
  }
  T* operator*() const override { return snapshot_[this->index_]; }
  bool IsValid() const override { return this->index_ < snapshot_.size(); }

 private:
  void Rebuild() {
    snapshot_.clear();
    if (source_) {
      for (source_->ToFirst(); source_->IsValid(); ++*source_) snapshot_.push_back(source_->Current());
    }
    if (criterion_.IsPresent() && snapshot_.size() >= 2) {
      // The lambda keeps the sort from copying the criterion (a deep copy each time).
      std::stable_sort(snapshot_.begin(), snapshot_.end(),
                       [this](const T* first, const T* second) { return criterion_(first, second); });
    }
    this->index_ = 0;
  }

  std::unique_ptr<QZIterBase<T>> source_;
  std::vector<T*> snapshot_;
  SortedIterCriterion<T> criterion_;
};

}  // namespace QZSystem

#endif
