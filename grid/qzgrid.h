// QZGrid<T>: a regular grid that owns its value array, one value per point, zero after every change
// of the point counts. T is float or int.
#ifndef QZ_GRID_QZGRID_H
#define QZ_GRID_QZGRID_H

#include <cstdint>  // for uint32_t, uint64_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText, QZSystem::QZCloseTemplate
#include "grid/qzfixedgrid.h"     // for QZSystem::QZFixedGrid

namespace QZSystem {

// Allocation failure (a size that memory cannot hold) throws std::bad_alloc and leaves the grid as
// it was.
template <class T>
class QZGrid : public QZFixedGrid<T> {
 public:
  static constexpr auto QZTypeNameText =
      QZCloseTemplate(QZNameText("class QZSystem::QZGrid<") + QZTypeName<T>::text);

  // The default geometry of QZGridBase with one zero value.
  QZGrid();
  // Geometry, title, generic data and a copy of the values.
  QZGrid(const QZGrid& other);
  // Generic data and title, then QZCopyGridGeometry and QZCopyGridValues from other; neither result
  // is reported. A changed geometry marks the spacing and mids as set on this grid; when other's
  // geometry cannot be taken (a zero count), this grid keeps values that are not other's.
  QZGrid& operator=(const QZGrid& other);
  // The same from any single-array grid, a channel view of a multi-grid for example.
  void AssignFrom(const QZFixedGrid<T>& other);
  ~QZGrid() override;

  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZGrid* CreateCopy() const override;

 protected:
  // The geometry constructor of QZGridBase with GetSize zero values.
  QZGrid(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid, float spacing,
         const std::string& title);

  void ReallocateValues() override;

 private:
  std::unique_ptr<T[]> owned_;
};

extern template class QZGrid<float>;
extern template class QZGrid<int>;

}  // namespace QZSystem

#endif
