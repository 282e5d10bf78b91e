// QZCoordArray: the graph molecule's coordinates, three floats per atom index, grown lazily by the
// molecule's capacity rule, read and written in any of the four coordinate precisions.
#ifndef QZ_CHEM_MODEL_QZCOORDARRAY_H
#define QZ_CHEM_MODEL_QZCOORDARRAY_H

#include <cstdint>  // for uint32_t
#include <cstdlib>  // for std::free
#include <memory>   // for std::unique_ptr

#include "foundation/qzhalffloat.h"  // for QZPlatform::QZHalfFloat

namespace QZChem {

// Indices at or beyond the capacity read as zeros and are never written. The array is neither
// zero-filled nor copied element by element when it grows: the indices from the first never
// written on (filled_) read as zeros, and a large block grows by the allocator's reallocation,
// which moves pages rather than bytes. A reader of 10^5 atoms, setting them in index order,
// touches each page once.
class QZCoordArray {
 public:
  // The capacity grown to for atomCount atom indices: up to 160 the next multiple of 32 above
  // atomCount (one block more when atomCount is itself a multiple), above 160 twice atomCount.
  static uint32_t CapacityFor(uint32_t atomCount);

  uint32_t Capacity() const { return capacity_; }
  // When index is at or beyond the capacity, grows to CapacityFor(atomCount) keeping the values.
  void GrowToHold(uint32_t index, uint32_t atomCount);
  // Grows to a capacity of at least count indices, keeping the values.
  void Reserve(uint32_t count);
  // An array of exactly capacity indices that all read as zeros; the old values go.
  void Replace(uint32_t capacity);
  void ZeroAll() { filled_ = 0; }
  // No array, capacity 0.
  void Free();

  template <class T>
  void Store(uint32_t index, const T* xyz) {
    if (index >= capacity_) return;
    if (index >= filled_) {
      // Readers set atom after atom: the next index needs no zeros before it.
      if (index > filled_) ZeroUpTo(index);
      filled_ = index + 1;
    }
    float* target = &values_[size_t{index} * 3];
    for (int axis = 0; axis < 3; ++axis) target[axis] = ToStored(xyz[axis]);
  }
  template <class T>
  static void LoadZeros(T* xyz) {
    for (int axis = 0; axis < 3; ++axis) FromStored(0.0f, xyz[axis]);
  }
  template <class T>
  void Load(uint32_t index, T* xyz) const {
    const bool held = index < filled_;
    for (int axis = 0; axis < 3; ++axis) {
      FromStored(held ? values_[size_t{index} * 3 + axis] : 0.0f, xyz[axis]);
    }
  }

 private:
  struct FreeValues {
    void operator()(float* values) const { std::free(values); }
  };

  // Zeros the indices from filled_ up to (not including) index.
  void ZeroUpTo(uint32_t index);

  static float ToStored(float value) { return value; }
  static float ToStored(double value) { return static_cast<float>(value); }
  static float ToStored(long double value) { return static_cast<float>(value); }
  static float ToStored(QZPlatform::QZHalfFloat value) {
    return QZPlatform::QZHalfFloat::ToFloat(value);
  }
  template <class T>
  static void FromStored(float stored, T& value) {
    value = static_cast<T>(stored);
  }
  static void FromStored(float stored, QZPlatform::QZHalfFloat& value) {
    value = QZPlatform::QZHalfFloat::FromFloat(stored);
  }

  std::unique_ptr<float[], FreeValues> values_;
  uint32_t capacity_ = 0;
  uint32_t filled_ = 0;  // the indices below it hold written values (or zeros ZeroUpTo wrote)
};

}  // namespace QZChem

#endif
