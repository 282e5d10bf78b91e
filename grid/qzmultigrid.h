// Grids with several value arrays (channels) over one geometry: QZFixedMultiGrid<T> and
// QZMultiGrid<T>, the storage of the skewed grid. T is float or int.
#ifndef QZ_GRID_QZMULTIGRID_H
#define QZ_GRID_QZMULTIGRID_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr
#include <vector>   // for std::vector

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText, QZSystem::QZCloseTemplate
#include "grid/qzfixedgrid.h"     // for QZSystem::QZFixedRefGrid
#include "grid/qzgridbase.h"      // for QZSystem::QZGridBase

namespace QZSystem {

// The array holds channel count * GetSize values, channel c from c * GetSize. Each channel has a
// view, a QZFixedRefGrid<T> over its part of the array whose geometry, title and generic data are
// copies of the multi-grid's when the views were last built. Views are rebuilt by every change of
// the point counts or of the channel count (here also spacing and mid changes leave the views'
// geometry as it was); a rebuild deletes the old views. A size that memory cannot hold throws
// std::bad_alloc and leaves the grid as it was.
template <class T>
class QZFixedMultiGrid : public QZGridBase {
 public:
  static constexpr auto QZTypeNameText =
      QZCloseTemplate(QZNameText("class QZSystem::QZFixedMultiGrid<") + QZTypeName<T>::text);

  // The default geometry of QZGridBase, one channel holding one zero value.
  QZFixedMultiGrid();
  // Geometry, title, generic data, channel count and values.
  QZFixedMultiGrid(const QZFixedMultiGrid& other);
  QZFixedMultiGrid& operator=(const QZFixedMultiGrid&) = delete;
  ~QZFixedMultiGrid() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZFixedMultiGrid* CreateCopy() const override;

  uint32_t GetNumGrids() const { return numGrids_; }
  // Changes the channel count to n, keeping the values of the channels that remain and adding zero
  // channels. Refuses, silently, 0 and counts whose values would pass 32 bits; the current count is
  // accepted without change.
  bool SetNumGrids(uint32_t n);
  // As SetDimensions, for a caller that writes every value of every channel before any is read:
  // new counts give an array whose values are left as the allocator hands them over. Memory that
  // the allocator has had before is then not zeroed first, a pass over the whole array that a
  // reader filling it from a file does not need.
  bool SetDimensionsToOverwrite(uint32_t x, uint32_t y, uint32_t z);
  // Deletes the views and makes one per channel from the current geometry.
  void RebuildViews();
  // The view of a channel, or null when there is no such channel.
  QZFixedRefGrid<T>* GetGrid(uint32_t channel);
  const QZFixedRefGrid<T>* GetGrid(uint32_t channel) const;
  T* GetValues() { return values_.get(); }
  const T* GetValues() const { return values_.get(); }

 protected:
  // A new zero array for every channel, then new views.
  void ReallocateValues() override;

 private:
  // Zero arrays come from calloc, or when large as pages of their own from the system: zero
  // without a pass over them, even where the allocator would hand back memory it has had before,
  // and the pages of a channel that is never written (the int channel of a map read) cost neither
  // time nor memory.
  struct FreeValues {
    size_t mappedBytes = 0;  // 0: from the allocator
    void operator()(T* values) const;
  };
  using Values = std::unique_ptr<T[], FreeValues>;
  // count * size zero values; throws std::bad_alloc when memory cannot hold them.
  static Values ZeroValues(size_t count);
  // As ZeroValues, with the values not set.
  static Values UnsetValues(size_t count);

  // Makes values (count * GetSize elements) and new views over them the grid's own.
  void Install(Values values, uint32_t count);
  std::vector<std::unique_ptr<QZFixedRefGrid<T>>> MakeViews(T* values, uint32_t count) const;

  uint32_t numGrids_ = 1;
  // Set only while SetDimensionsToOverwrite runs, for the reallocation that it causes.
  bool overwriteNext_ = false;
  Values values_;
  std::vector<std::unique_ptr<QZFixedRefGrid<T>>> views_;
};

// A multi-grid whose views follow every successful spacing and mid change too.
template <class T>
class QZMultiGrid : public QZFixedMultiGrid<T> {
 public:
  static constexpr auto QZTypeNameText =
      QZCloseTemplate(QZNameText("class QZSystem::QZMultiGrid<") + QZTypeName<T>::text);

  QZMultiGrid() = default;
  QZMultiGrid(const QZMultiGrid& other) = default;
  // Title, geometry, channel count and every channel's title and values; generic data is not
  // copied. A geometry or channel that cannot be taken is reported as an error and ends the
  // assignment there.
  QZMultiGrid& operator=(const QZMultiGrid& other);
  ~QZMultiGrid() override;

  // One channel, then QZGridBase::Clear (title and generic data removed, values zero).
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZMultiGrid* CreateCopy() const override;

  bool SetSpacing(float spacing) override;
  bool SetXMid(float x) override;
  bool SetYMid(float y) override;
  bool SetZMid(float z) override;

  // Copies GetSize values into the channel. The count is checked first ("Attempting to set grid
  // data with wrong size array"), then the pointer ("Attempting to set grid data with zero
  // pointer"), then the channel ("Attempting to set grid data of non-existent grid").
  virtual bool SetValues(uint32_t channel, const T* values, uint32_t count);
};

extern template class QZFixedMultiGrid<float>;
extern template class QZFixedMultiGrid<int>;
extern template class QZMultiGrid<float>;
extern template class QZMultiGrid<int>;

}  // namespace QZSystem

#endif
