// QZFizzGrid: a lattice whose axes may follow a crystallographic unit cell. Its values sit on a
// regular array (float and int channels over one geometry); a 3 x 3 cell matrix maps that array
// into space about its mid point. The grid files read into and write from this class.
#ifndef QZ_GRID_QZFIZZGRID_H
#define QZ_GRID_QZFIZZGRID_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText
#include "grid/qzfixedgrid.h"     // for QZSystem::QZFixedRefGrid
#include "grid/qzgridbase.h"      // for QZSystem::QZGridAbstractBase
#include "grid/qzmultigrid.h"     // for QZSystem::QZMultiGrid
#include "grid/qzscalargrid.h"    // for QZSystem::QZScalarGrid

namespace QZSystem {

// Bits of the negative-count flags: the values wrap around along that axis, the last plane
// repeating the first (periodic maps).
namespace QZGridWrap {
inline constexpr uint32_t X = 1;
inline constexpr uint32_t Y = 2;
inline constexpr uint32_t Z = 4;
inline constexpr uint32_t All = 7;
}  // namespace QZGridWrap

// The float multi-grid holds the regular frame (counts, mid, spacing, title); the int multi-grid is
// kept at the same counts, mid and spacing by the paired setters, which change the int grid first.
// The spacing is the shortest cell step; a stored point at regular position q lies at
// mid + M * (q - mid), M being the cell matrix while the grid is skewed and the identity otherwise.
class QZFizzGrid : public QZGridAbstractBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZFizzGrid");

  QZFizzGrid() = default;
  QZFizzGrid(const QZFizzGrid& other) = default;
  // The scalar grid's generic data, geometry, values, title and grid type on an identity cell.
  explicit QZFizzGrid(const QZScalarGrid& grid);
  QZFizzGrid& operator=(const QZFizzGrid& other);
  // As the constructor from a scalar grid; the int grid is cleared to one zero channel.
  QZFizzGrid& operator=(const QZScalarGrid& grid);
  ~QZFizzGrid() override;

  // Every field back to its default: generic data removed, title empty, one channel of each kind.
  void Clear() override;
  uint64_t GetDataType() const override;
  // Its own identifier, then QZBase's: a QZFizzGrid does not answer as a QZGridAbstractBase.
  bool IsDataType(uint64_t id) const override;
  QZFizzGrid* CreateCopy() const override;

  std::string GetTitle() const override { return floatGrid_.GetTitle(); }
  // The title of the float grid and of each of its channel views.
  bool SetTitle(const std::string& title) override;
  float GetSpacing() const override { return floatGrid_.GetSpacing(); }
  bool HasSpacing() const override { return floatGrid_.HasSpacing(); }
  uint32_t GetSize() const override { return floatGrid_.GetSize(); }
  bool GetDimensions(uint32_t& x, uint32_t& y, uint32_t& z) const override;
  uint32_t GetXDim() const override { return floatGrid_.GetXDim(); }
  uint32_t GetYDim() const override { return floatGrid_.GetYDim(); }
  uint32_t GetZDim() const override { return floatGrid_.GetZDim(); }
  bool GetMid(float& x, float& y, float& z) const override { return floatGrid_.GetMid(x, y, z); }
  float GetXMid() const override { return floatGrid_.GetXMid(); }
  float GetYMid() const override { return floatGrid_.GetYMid(); }
  float GetZMid() const override { return floatGrid_.GetZMid(); }

  QZMultiGrid<float>& GetFloatGrid() { return floatGrid_; }
  const QZMultiGrid<float>& GetFloatGrid() const { return floatGrid_; }
  QZMultiGrid<int>& GetIntGrid() { return intGrid_; }
  const QZMultiGrid<int>& GetIntGrid() const { return intGrid_; }

  // The int grid's setter, then the float grid's; the float grid's result.
  bool SetDimensions(uint32_t x, uint32_t y, uint32_t z);
  bool SetMid(float x, float y, float z);
  bool SetSpacing(float spacing);

  // Stores the cell and derives the cell matrix and the spacing (the shortest of a/nx, b/ny, c/nz)
  // of both multi-grids; marks the grid skewed. Checks nothing, so a degenerate cell gives a matrix
  // of infinities or NaNs and a spacing the grids refuse.
  bool SetUnitCell(float a, float b, float c, float alpha, float beta, float gamma, uint32_t nx,
                   uint32_t ny, uint32_t nz);
  // SetUnitCell with a, b, c, alpha, beta, gamma and the three interval counts when none of the
  // nine is 0: the grid files and records store zeros for a grid without a cell, and applying
  // those would give a matrix of NaN. False, changing nothing, for such zeros.
  bool SetUnitCellWhenGiven(const float* cell, const uint32_t* intervals);
  bool GetUnitCell(float& a, float& b, float& c, float& alpha, float& beta, float& gamma) const;
  // True when any of the three is non-zero.
  bool GetCellCounts(uint32_t& nx, uint32_t& ny, uint32_t& nz) const;
  // Copies nine values, row-major, and marks the grid skewed; false for null.
  bool SetMatrix(const float* matrix);
  // Copies the matrix out while the grid is skewed; false, leaving matrix untouched, otherwise.
  bool GetMatrix(float* matrix) const;
  // The cell matrix whether or not it is in force.
  const float* GetCellMatrix() const { return state_.matrix; }
  bool IsSkewed() const { return state_.skewed; }
  bool SetSkewed(bool skewed);
  // Identity matrix, marked skewed; spacing s on both grids; a cell of 90-degree angles whose edges
  // are the point counts times s, with the point counts as cell counts.
  bool SetIdentityCell(float spacing);

  uint32_t GetNumFloatGrids() const { return state_.floatGridsInUse; }
  uint32_t GetNumIntGrids() const { return state_.intGridsInUse; }
  // Grows the multi-grid when it has fewer channels (false when it cannot), then records n as the
  // number of channels in use.
  bool SetNumFloatGrids(uint32_t n);
  bool SetNumIntGrids(uint32_t n);
  // The view of float channel GetNumFloatGrids() - 1, or null when no channel is in use or the
  // multi-grid lacks it.
  QZFixedRefGrid<float>* GetLastFloatGridInUse();
  const QZFixedRefGrid<float>* GetLastFloatGridInUse() const;

  uint32_t GetNegativeFlags() const { return state_.negativeFlags; }
  // All three QZGridWrap bits, or none.
  void SetNegativeFlags(bool negative) { state_.negativeFlags = negative ? QZGridWrap::All : 0; }
  void SetXNegative() { state_.negativeFlags |= QZGridWrap::X; }
  void SetYNegative() { state_.negativeFlags |= QZGridWrap::Y; }
  void SetZNegative() { state_.negativeFlags |= QZGridWrap::Z; }

  uint32_t GetSpaceGroup() const { return state_.spaceGroup; }
  bool SetSpaceGroup(uint32_t spaceGroup);
  int GetGridType() const { return state_.gridType; }
  bool SetGridType(int gridType);

  // True when some channel has more than one point along some axis.
  bool HasFloatValues() const;
  bool HasIntValues() const;
  // The float array (channel 0 first), or null when HasFloatValues is false.
  float* GetFloatValues();
  const float* GetFloatValues() const;

  // The Cartesian position of the point of linear index n; true when n lies inside the counts.
  bool GetPointCoords(uint32_t n, float& x, float& y, float& z) const;
  // Not skewed: the counts times the spacing (when it was given) and the mid point. Skewed: the box
  // of the eight corner points, so that a regular grid over it at the same spacing has points where
  // the skewed grid's first and last planes lie; nothing when a count is 0.
  void GetBoundingBox(float* centre, float* lengths) const;

  // This grid becomes a regular grid covering source. A skewed source, or a non-zero spacing other
  // than source's, is resampled (RegularizeInto over source's bounding box, wrapping along the axes
  // of its negative-count flags); any other source is assigned.
  bool Regularize(const QZFizzGrid& source, float spacing);
  // Clears this grid, gives it spacing (0: source's), the mid centre and the point counts that
  // cover lengths, and fills it from source's last float channel in use, which repeats along the
  // axes of the QZGridWrap bits in wrapFlags (QZRegularizeGrid). False when a step fails; the grid
  // is then partly set up.
  bool RegularizeInto(const QZFizzGrid& source, const float* centre, const float* lengths,
                      float spacing, uint32_t wrapFlags);
  // Trilinear resampling of source's float channel 0 onto this grid's, then source's generic data.
  // False when either grid holds no float values.
  bool ResampleFrom(const QZFizzGrid& source);

 private:
  // Everything beyond the two multi-grids.
  struct CellState {
    float matrix[9] = {};
    bool skewed = false;
    uint32_t floatGridsInUse = 1;
    uint32_t intGridsInUse = 1;
    uint32_t negativeFlags = 0;
    float cell[6] = {};  // a, b, c, alpha, beta, gamma
    uint32_t intervals[3] = {};
    uint32_t spaceGroup = 0;
    int gridType = QZGridType::Generic;
  };

  // Geometry, values, title and grid type of grid on an identity cell; the int grid cleared.
  void TakeScalarGrid(const QZScalarGrid& grid);

  CellState state_;
  QZMultiGrid<float> floatGrid_;
  QZMultiGrid<int> intGrid_;
};

}  // namespace QZSystem

#endif
