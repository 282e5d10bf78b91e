// Single-array grids over a borrowed value array: QZFixedGrid<T> and QZFixedRefGrid<T> (the channel
// views of the multi-grids), and the value copy between grids of equal geometry. T is float or int.
#ifndef QZ_GRID_QZFIXEDGRID_H
#define QZ_GRID_QZFIXEDGRID_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText, QZSystem::QZCloseTemplate
#include "grid/qzgridbase.h"      // for QZSystem::QZGridBase

namespace QZSystem {

// The grid never frees or resizes the array: its creator keeps it alive at least as long as the
// grid, with at least GetSize values, also after the counts change.
template <class T>
class QZFixedGrid : public QZGridBase {
 public:
  static constexpr auto QZTypeNameText =
      QZCloseTemplate(QZNameText("class QZSystem::QZFixedGrid<") + QZTypeName<T>::text);

  // The geometry constructor of QZGridBase over the caller's array.
  QZFixedGrid(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid, float spacing,
              const std::string& title, T* values);
  // A grid with a copy of geometry's geometry, title and generic data over values.
  QZFixedGrid(const QZGridBase& geometry, T* values);
  // Shares the array.
  QZFixedGrid(const QZFixedGrid& other) = default;
  QZFixedGrid& operator=(const QZFixedGrid&) = delete;
  ~QZFixedGrid() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  // A QZFixedGrid<T> over the same array.
  QZFixedGrid* CreateCopy() const override;

  // Copies GetSize values from values into the array. A count other than GetSize warns "Attempting
  // to set grid data with wrong size array", a null pointer (or a grid without an array) "Attempting
  // to set grid data with zero pointer"; nothing is copied then.
  virtual bool SetValues(const T* values, uint32_t count);
  T* GetValues() { return values_; }
  const T* GetValues() const { return values_; }

  // QZCopyGridValues from other into this grid.
  bool CopyValues(const QZFixedGrid& other);

 protected:
  QZFixedGrid() = default;

  T* values_ = nullptr;
};

// The channel view of a multi-grid. It reports itself as a QZFixedGrid<T>, and its copies are
// QZFixedGrid<T> objects over the same channel.
template <class T>
class QZFixedRefGrid : public QZFixedGrid<T> {
 public:
  QZFixedRefGrid(const QZGridBase& geometry, T* values) : QZFixedGrid<T>(geometry, values) {}
  ~QZFixedRefGrid() override;
};

// When both grids have the same counts, mids and spacing, copies GetSize values from source's array
// into target's and returns true (also for size 0); otherwise, or when an array is missing, false.
template <class T>
bool QZCopyGridValues(QZFixedGrid<T>& target, const QZFixedGrid<T>& source);

extern template class QZFixedGrid<float>;
extern template class QZFixedGrid<int>;
extern template class QZFixedRefGrid<float>;
extern template class QZFixedRefGrid<int>;
extern template bool QZCopyGridValues(QZFixedGrid<float>&, const QZFixedGrid<float>&);
extern template bool QZCopyGridValues(QZFixedGrid<int>&, const QZFixedGrid<int>&);

}  // namespace QZSystem

#endif
