// QZScalarGrid: the float grid that the rest of the system passes around, a QZGrid<float> with a
// grid type.
#ifndef QZ_GRID_QZSCALARGRID_H
#define QZ_GRID_QZSCALARGRID_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText
#include "grid/qzgrid.h"          // for QZSystem::QZGrid

namespace QZSystem {

// What a grid's values are; grids keep any int without checking it against these.
namespace QZGridType {
inline constexpr int Generic = 0;
inline constexpr int Electrostatic = 1;
inline constexpr int Vorn = 2;
inline constexpr int RegularMap = 3;
inline constexpr int DifferenceMap = 4;
inline constexpr int XJ = 5;
}  // namespace QZGridType

class QZScalarGrid : public QZGrid<float> {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZScalarGrid");

  QZScalarGrid() = default;
  QZScalarGrid(const QZScalarGrid& other) = default;
  // Geometry, generic data and values of grid, grid type Generic.
  explicit QZScalarGrid(const QZGrid<float>& grid);
  // The geometry constructor of QZGridBase with GetSize values, copied from values when it is not
  // null (it must then hold GetSize values), else zero.
  QZScalarGrid(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid,
               float spacing, const std::string& title, const float* values);
  // As QZGrid<float>'s assignment, then the grid type.
  QZScalarGrid& operator=(const QZScalarGrid& other);
  // As QZGrid<float>'s assignment; the grid type becomes Generic, also when grid is this grid.
  QZScalarGrid& operator=(const QZGrid<float>& grid);
  ~QZScalarGrid() override;

  // Assigns a default grid to this one: no generic data, empty title, 1 x 1 x 1 points, spacing
  // 0.5, mid at the origin, value 0, grid type Generic. The setters run when the geometry differed,
  // so the spacing and mids are then marked as set.
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZScalarGrid* CreateCopy() const override;

  int GetGridType() const { return gridType_; }
  bool SetGridType(int gridType);

 private:
  int gridType_ = QZGridType::Generic;
};

}  // namespace QZSystem

#endif
