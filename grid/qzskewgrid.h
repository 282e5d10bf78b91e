// QZSkewGrid: the value-like handle of a skewed grid that the rest of the system stores and passes
// (record fields, JSON, binary records). It owns one QZFizzGrid and has generic data of its own.
#ifndef QZ_GRID_QZSKEWGRID_H
#define QZ_GRID_QZSKEWGRID_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qztypeid.h"  // for QZSystem::QZNameText
#include "grid/qzfixedgrid.h"     // for QZSystem::QZFixedRefGrid
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid
#include "grid/qzgridbase.h"      // for QZSystem::QZGridAbstractBase
#include "grid/qzscalargrid.h"    // for QZSystem::QZScalarGrid

namespace QZSystem {

// Copies are deep. Channel views and value pointers taken from it become invalid on any change of
// the point counts or channel numbers.
class QZSkewGrid : public QZGridAbstractBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZSkewGrid");

  QZSkewGrid() = default;
  QZSkewGrid(const QZSkewGrid& other) = default;
  // The scalar grid's generic data, and its values on an identity cell (QZFizzGrid's constructor).
  explicit QZSkewGrid(const QZScalarGrid& grid);
  // Generic data and the owned grid.
  QZSkewGrid& operator=(const QZSkewGrid& other);
  // The owned grid from the scalar grid; this grid's own generic data is left as it is.
  QZSkewGrid& operator=(const QZScalarGrid& grid);
  ~QZSkewGrid() override;

  // Removes its own generic data, then clears the owned grid.
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZSkewGrid* CreateCopy() const override;

  std::string GetTitle() const override { return fizz_.GetTitle(); }
  bool SetTitle(const std::string& title) override { return fizz_.SetTitle(title); }
  float GetSpacing() const override { return fizz_.GetSpacing(); }
  bool HasSpacing() const override { return fizz_.HasSpacing(); }
  uint32_t GetSize() const override { return fizz_.GetSize(); }
  bool GetDimensions(uint32_t& x, uint32_t& y, uint32_t& z) const override {
    return fizz_.GetDimensions(x, y, z);
  }
  uint32_t GetXDim() const override { return fizz_.GetXDim(); }
  uint32_t GetYDim() const override { return fizz_.GetYDim(); }
  uint32_t GetZDim() const override { return fizz_.GetZDim(); }
  bool GetMid(float& x, float& y, float& z) const override { return fizz_.GetMid(x, y, z); }
  float GetXMid() const override { return fizz_.GetXMid(); }
  float GetYMid() const override { return fizz_.GetYMid(); }
  float GetZMid() const override { return fizz_.GetZMid(); }
  bool HasTitle() const { return fizz_.GetFloatGrid().HasTitle(); }

  // The owned grid, for the file and record code.
  QZFizzGrid& GetFizzGrid() { return fizz_; }
  const QZFizzGrid& GetFizzGrid() const { return fizz_; }
  // The view of float channel 0.
  QZFixedRefGrid<float>* GetFloatGrid() { return fizz_.GetFloatGrid().GetGrid(0); }
  const QZFixedRefGrid<float>* GetFloatGrid() const { return fizz_.GetFloatGrid().GetGrid(0); }
  int GetGridType() const { return fizz_.GetGridType(); }
  bool SetGridType(int gridType) { return fizz_.SetGridType(gridType); }
  bool GetUnitCell(float& a, float& b, float& c, float& alpha, float& beta, float& gamma) const {
    return fizz_.GetUnitCell(a, b, c, alpha, beta, gamma);
  }
  bool SetUnitCell(float a, float b, float c, float alpha, float beta, float gamma, uint32_t nx,
                   uint32_t ny, uint32_t nz) {
    return fizz_.SetUnitCell(a, b, c, alpha, beta, gamma, nx, ny, nz);
  }
  // Float channel 0, or null when the grid holds no float values (QZFizzGrid::GetFloatValues).
  float* GetValues() { return fizz_.GetFloatValues(); }
  const float* GetValues() const { return fizz_.GetFloatValues(); }
  // Copies count values into float channel 0, with the checks and warnings of QZMultiGrid.
  bool SetValues(const float* values, uint32_t count) {
    return fizz_.GetFloatGrid().SetValues(0, values, count);
  }
  bool SetDimensions(uint32_t x, uint32_t y, uint32_t z) { return fizz_.SetDimensions(x, y, z); }
  bool SetMid(float x, float y, float z) { return fizz_.SetMid(x, y, z); }
  bool SetSpacing(float spacing) { return fizz_.SetSpacing(spacing); }

  // Not skewed, or a cell matrix whose diagonal is exactly 1, 1, 1 (the other entries are not
  // looked at).
  bool IsRegular() const;

 private:
  QZFizzGrid fizz_;
};

}  // namespace QZSystem

#endif
