// QZConfCartImpl<T,3>: the record of a conformer: its parent, index, deleted mark, energy,
// dimension and the Cartesian coordinates in precision T, kept per atom index with slack to grow.
#ifndef QZ_CHEM_MODEL_QZCONFCARTIMPL_H
#define QZ_CHEM_MODEL_QZCONFCARTIMPL_H

#include <algorithm>  // for std::copy_n, std::fill_n, std::min
#include <cstddef>    // for size_t
#include <cstdint>    // for uint32_t
#include <memory>     // for std::unique_ptr
#include <utility>    // for std::move

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzcoordconvert.h"  // for QZChem::QZConvertCoords
#include "chem/model/qzmcmolbase.h"     // for QZChem::QZMCMolBase
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle
#include "foundation/qztypeid.h"        // for QZSystem::QZNameText, QZSystem::QZCloseTemplate

namespace QZChem {

// The bound M is the parent's GetMaxAtomIdx. Whole-array operations move exactly 3 * M values.
// The array holds 3 * Capacity() values, zero where nothing was stored; a write first grows it to
// hold M atom slots. A read of a slot beyond the capacity (only a conformer copy that is not in
// its parent's store can fall behind the parent's growth) gives zeros.
template <class T, unsigned Axes>
class QZConfCartImpl {
  static_assert(Axes == 3, "conformers hold Cartesian x, y, z triples");

 public:
  static constexpr auto QZTypeNameText =
      QZSystem::QZCloseTemplate(QZSystem::QZNameText("class QZChem::QZConfCartImpl<") +
                                QZSystem::QZTypeName<T>::text + QZSystem::QZNameText(",3"));

  // M + 32 below 64 atoms, else half again: M = 0 gives 32, 63 gives 95, 64 gives 96.
  static uint32_t CapacityFor(uint32_t bound) {
    return bound < 64 ? bound + 32 : bound + bound / 2;
  }

  explicit QZConfCartImpl(QZMCMolBase* parent) : parent_(parent) { Allocate(CapacityFor(Bound())); }
  QZConfCartImpl(const QZConfCartImpl&) = delete;
  QZConfCartImpl& operator=(const QZConfCartImpl&) = delete;

  QZMCMolBase* Parent() const { return parent_; }
  void SetParent(QZMCMolBase* parent) { parent_ = parent; }
  uint32_t Index() const { return index_; }
  void SetIndex(uint32_t index) { index_ = index; }
  bool Deleted() const { return deleted_; }
  void MarkDeleted() { deleted_ = true; }
  float Energy() const { return energy_; }
  void SetEnergy(float energy) { energy_ = energy; }
  uint32_t GetDimension() const { return dimension_; }
  void SetDimension(uint32_t dimension) { dimension_ = dimension; }
  uint32_t Capacity() const { return capacity_; }
  T* Values() { return values_.get(); }
  const T* Values() const { return values_.get(); }

  uint32_t Bound() const { return parent_ ? parent_->GetMaxAtomIdx() : 0; }

  // Room for M atom slots, the old values kept at the front.
  void Grow() {
    const uint32_t bound = Bound();
    if (capacity_ >= bound) return;
    std::unique_ptr<T[]> old = std::move(values_);
    const uint32_t oldCapacity = capacity_;
    Allocate(CapacityFor(bound));
    std::copy_n(old.get(), size_t{oldCapacity} * 3, values_.get());
  }

  template <class U>
  void SetAll(const U* coords) {
    Grow();
    QZConvertCoords(values_.get(), coords, size_t{Bound()} * 3);
  }
  template <class U>
  void GetAll(U* coords) const {
    const size_t wanted = size_t{Bound()} * 3;
    const size_t held = std::min(wanted, size_t{capacity_} * 3);
    QZConvertCoords(coords, values_.get(), held);
    for (size_t i = held; i < wanted; ++i) coords[i] = QZConvertCoord<U>(T{});
  }
  // One atom's triple; false for an index at or beyond M.
  template <class U>
  bool SetAt(uint32_t index, const U* xyz) {
    if (index >= Bound()) return false;
    Grow();
    QZConvertCoords(values_.get() + size_t{index} * 3, xyz, 3);
    return true;
  }
  template <class U>
  bool GetAt(uint32_t index, U* xyz) const {
    if (index >= Bound()) return false;
    if (index >= capacity_) {
      for (int axis = 0; axis < 3; ++axis) xyz[axis] = QZConvertCoord<U>(T{});
    } else {
      QZConvertCoords(xyz, values_.get() + size_t{index} * 3, 3);
    }
    return true;
  }
  void ZeroAll() {
    Grow();
    std::fill_n(values_.get(), size_t{Bound()} * 3, T{});
  }

  // Exactly M slots; the triple at each atom's new index comes from the old index that position j
  // of oldIndices gives for the parent's j-th atom (old indices beyond the old capacity give
  // zeros).
  void Remap(const uint32_t* oldIndices) {
    std::unique_ptr<T[]> old = std::move(values_);
    const uint32_t oldCapacity = capacity_;
    Allocate(Bound());
    if (!parent_) return;
    size_t position = 0;
    for (QZSystem::QZIterHandle<QZAtomBase> atom(parent_->GetAtoms()); atom; ++atom) {
      const uint32_t oldIndex = oldIndices[position++];
      const uint32_t newIndex = atom->GetIdx();
      if (oldIndex >= oldCapacity || newIndex >= capacity_) continue;
      std::copy_n(old.get() + size_t{oldIndex} * 3, 3, values_.get() + size_t{newIndex} * 3);
    }
  }

 private:
  void Allocate(uint32_t capacity) {
    values_.reset(new T[size_t{capacity} * 3]());
    capacity_ = capacity;
  }

  QZMCMolBase* parent_;
  uint32_t index_ = 0;
  std::unique_ptr<T[]> values_;
  uint32_t capacity_ = 0;
  bool deleted_ = false;
  float energy_ = 0;
  uint32_t dimension_ = 0;
};

}  // namespace QZChem

#endif
