// QZScreenIndexMarks: marks by atom or bond index for a run of graph walks over one molecule. Each
// walk marks with its own number, so that the next walk finds every mark clear without a pass over
// them.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENINDEXMARKS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENINDEXMARKS_H

#include <algorithm>  // for std::fill
#include <cstdint>    // for uint32_t
#include <vector>     // for std::vector

namespace QZChem {

class QZScreenIndexMarks {
 public:
  // Room for indices below size; a larger index widens the marks when it is marked.
  explicit QZScreenIndexMarks(uint32_t size) : walkOf_(size, 0) {}

  // Clears every mark. Should the walk numbers run out, they start again over cleared marks.
  void NewWalk() {
    if (++walk_ != 0) return;
    std::fill(walkOf_.begin(), walkOf_.end(), 0);
    walk_ = 1;
  }
  // Marks the index; false when this walk had marked it already.
  bool Mark(uint32_t index) {
    if (index >= walkOf_.size()) walkOf_.resize(static_cast<size_t>(index) + 1, 0);
    if (walkOf_[index] == walk_) return false;
    walkOf_[index] = walk_;
    return true;
  }
  bool IsMarked(uint32_t index) const { return index < walkOf_.size() && walkOf_[index] == walk_; }

 private:
  std::vector<uint32_t> walkOf_;  // by index: the number of the last walk that marked it
  uint32_t walk_ = 1;             // marks of 0, which no walk makes, are clear
};

}  // namespace QZChem

#endif
