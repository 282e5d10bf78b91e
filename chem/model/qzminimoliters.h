// The lean molecule's atom and bond iterators: over the compressed value array, and over the
// uncompressed pointer vector skipping deleted entries.
#ifndef QZ_CHEM_MODEL_QZMINIMOLITERS_H
#define QZ_CHEM_MODEL_QZMINIMOLITERS_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qziterindexed.h"  // for QZSystem::QZIndexedIter
#include "foundation/qzpooled.h"       // for QZSystem::QZPooled

namespace QZChem {

// Yields the address of each value; the array must outlive the iterator and keep its length.
template <class Base, class Mini>
class QZCompressedIter final : public QZSystem::QZIndexedIter<Base, QZCompressedIter<Base, Mini>>,
                               public QZSystem::QZPooled<QZCompressedIter<Base, Mini>, 24> {
 public:
  explicit QZCompressedIter(std::vector<Mini>* values) : values_(values) {}

 private:
  friend class QZSystem::QZIndexedIter<Base, QZCompressedIter>;
  size_t Size() const { return values_ ? values_->size() : 0; }
  Base* At(uint32_t index) const { return &(*values_)[index]; }

  std::vector<Mini>* values_;
};

// Skips deleted entries and stops on a null entry, as the filtering vector iterator does with the
// not-deleted test. Made on the first live entry; when there is none it rests, invalid, on the
// last entry. Below the first entry the index wraps to 0xFFFFFFFF (invalid).
template <class Base, class Mini>
class QZUnCompressedIter final : public QZSystem::QZIterBase<Base>,
                                 public QZSystem::QZPooled<QZUnCompressedIter<Base, Mini>, 32> {
 public:
  explicit QZUnCompressedIter(const std::vector<Mini*>* entries) : entries_(entries) {
    SkipDeleted(+1);
    if (index_ >= Size()) index_ = static_cast<uint32_t>(Size() - 1);
  }

  QZSystem::QZIterBase<Base>* CreateCopy() const override { return new QZUnCompressedIter(*this); }
  QZSystem::QZIterBase<Base>& operator++() override {
    ++index_;
    SkipDeleted(+1);
    return *this;
  }
  QZSystem::QZIterBase<Base>& operator--() override {
    --index_;
    SkipDeleted(-1);
    return *this;
  }
  QZSystem::QZIterBase<Base>& ToFirst() override {
    index_ = 0;
    SkipDeleted(+1);
    return *this;
  }
  QZSystem::QZIterBase<Base>& ToLast() override {
    index_ = static_cast<uint32_t>(Size() - 1);
    SkipDeleted(-1);
    return *this;
  }
  Base* operator*() const override { return (*entries_)[index_]; }
  bool IsValid() const override {
    return index_ < Size() && (*entries_)[index_] && !(*entries_)[index_]->IsDeleted();
  }

 private:
  size_t Size() const { return entries_ ? entries_->size() : 0; }
  void SkipDeleted(int step) {
    while (index_ < Size() && (*entries_)[index_] && (*entries_)[index_]->IsDeleted()) {
      index_ += static_cast<uint32_t>(step);
    }
  }

  const std::vector<Mini*>* entries_;
  uint32_t index_ = 0;
};

}  // namespace QZChem

#endif
