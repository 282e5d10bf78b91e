// QZPartPredT<T>: the atom or bond predicate over a part numbering (components, ring systems):
// true for the objects whose entry equals one part number.
#ifndef QZ_CHEM_PERCEPTION_QZPARTPRED_H
#define QZ_CHEM_PERCEPTION_QZPARTPRED_H

#include <cstdint>  // for int32_t, int64_t, uint32_t
#include <vector>   // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZChem {

// T is QZAtomBase or QZBondBase; the numbering is indexed by T's index. The predicate keeps its own
// copy of the numbering, so the caller's array may go; an index at or beyond the copied length is
// in no part and never accepted. Part 0 is an ordinary number: with ring-system labels it picks
// the atoms outside every ring system.
template <class T>
class QZPartPredT final : public QZSystem::QZUnaryPredicate<T> {
 public:
  // Copies length entries of parts (none when parts is null).
  QZPartPredT(const uint32_t* parts, uint32_t length, int32_t part = 0)
      : parts_(parts, parts ? parts + length : parts), part_(part) {}

  // The owner may move one predicate through the parts, one per filtered walk.
  void SetPart(int32_t part) { part_ = part; }
  int32_t GetPart() const { return part_; }
  uint32_t GetLength() const { return static_cast<uint32_t>(parts_.size()); }

  bool operator()(const T& element) const override {
    const uint32_t index = element.GetIdx();
    return index < parts_.size() && static_cast<int64_t>(parts_[index]) == part_;
  }
  QZPartPredT* CreateCopy() const override { return new QZPartPredT(*this); }

 private:
  std::vector<uint32_t> parts_;
  int32_t part_;
};

}  // namespace QZChem

#endif
