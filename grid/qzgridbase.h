// The grid interface every grid class answers, and QZGridBase: the geometry of a regular grid
// (point counts, mid point, one spacing on all axes, a title) with the rules that tie point indices
// to coordinates.
#ifndef QZ_GRID_QZGRIDBASE_H
#define QZ_GRID_QZGRIDBASE_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qztypeid.h"  // for QZSystem::QZNameText

namespace QZSystem {

// Point (i, j, k) of every grid has the linear index i + xdim * (j + ydim * k): x varies fastest.
class QZGridAbstractBase : public QZBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZGridAbstractBase");

  ~QZGridAbstractBase() override;
  bool IsDataType(uint64_t id) const override;
  QZGridAbstractBase* CreateCopy() const override = 0;

  virtual std::string GetTitle() const = 0;
  virtual bool SetTitle(const std::string& title) = 0;
  virtual float GetSpacing() const = 0;
  virtual bool HasSpacing() const = 0;
  // The number of points, xdim * ydim * zdim.
  virtual uint32_t GetSize() const = 0;
  virtual bool GetDimensions(uint32_t& x, uint32_t& y, uint32_t& z) const = 0;
  virtual uint32_t GetXDim() const = 0;
  virtual uint32_t GetYDim() const = 0;
  virtual uint32_t GetZDim() const = 0;
  // Writes the mid point always; true only when all three coordinates were given.
  virtual bool GetMid(float& x, float& y, float& z) const = 0;
  virtual float GetXMid() const = 0;
  virtual float GetYMid() const = 0;
  virtual float GetZMid() const = 0;

 protected:
  QZGridAbstractBase() = default;
  QZGridAbstractBase(const QZGridAbstractBase&) = default;
  QZGridAbstractBase& operator=(const QZGridAbstractBase&) = default;
};

// Axis-aligned geometry. The mid point is the centre of the outermost points: point i on x lies at
// (i - (xdim - 1) / 2) * spacing + xmid. The extents enclose one spacing-wide cell around every
// point: xmin, xmax = xmid -/+ xdim * spacing / 2, in single precision. The set-flags record whether
// a mid coordinate or the spacing was ever given and are never cleared.
//
// A refused setter returns false and changes nothing. NaN and infinite inputs are refused with the
// warning "<setter> unable to handle NaN: %f"; counts whose product passes 32 bits with the warning
// of QZGridCheckDimensions. Setters call each other and ReallocateValues virtually, so a value grid's
// overrides take part in SetMid, Clear and the dimension setters.
class QZGridBase : public QZGridAbstractBase {
 public:
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::QZGridBase");

  // 1 x 1 x 1 points at the origin, spacing 0.5, no set-flag.
  QZGridBase() = default;
  // Copies generic data, title, counts, mids, spacing and flags.
  QZGridBase(const QZGridBase& other);
  // Takes the values as given with all four set-flags true and checks neither zero counts nor the
  // spacing. Counts whose product passes 32 bits throw std::bad_alloc after the size warning, so
  // that no grid ever holds fewer values than points.
  QZGridBase(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid, float spacing,
             const std::string& title);
  QZGridBase& operator=(const QZGridBase&) = delete;
  ~QZGridBase() override;

  // Empties the title and the generic data, then ReallocateValues; the geometry and flags stay.
  void Clear() override;
  uint64_t GetDataType() const override;
  bool IsDataType(uint64_t id) const override;
  QZGridBase* CreateCopy() const override;

  std::string GetTitle() const override { return title_; }
  bool SetTitle(const std::string& title) override;
  float GetSpacing() const override { return spacing_; }
  float GetInverseSpacing() const { return inverseSpacing_; }
  bool HasSpacing() const override { return spacingSet_; }
  uint32_t GetSize() const override { return size_; }
  bool GetDimensions(uint32_t& x, uint32_t& y, uint32_t& z) const override;
  uint32_t GetXDim() const override { return xdim_; }
  uint32_t GetYDim() const override { return ydim_; }
  uint32_t GetZDim() const override { return zdim_; }
  bool GetMid(float& x, float& y, float& z) const override;
  float GetXMid() const override { return xmid_; }
  float GetYMid() const override { return ymid_; }
  float GetZMid() const override { return zmid_; }
  virtual bool HasTitle() const { return !title_.empty(); }
  virtual bool HasXMid() const { return xmidSet_; }
  virtual bool HasYMid() const { return ymidSet_; }
  virtual bool HasZMid() const { return zmidSet_; }

  float GetXMin() const { return xmin_; }
  float GetXMax() const { return xmax_; }
  float GetYMin() const { return ymin_; }
  float GetYMax() const { return ymax_; }
  float GetZMin() const { return zmin_; }
  float GetZMax() const { return zmax_; }

  // Refuses NaN and infinities (warning) and values <= 0 (silently). Values are kept.
  virtual bool SetSpacing(float spacing);
  // SetXMid, SetYMid and SetZMid, each called even when an earlier one refused; true when all three
  // accepted.
  virtual bool SetMid(float x, float y, float z);
  // Any finite value; NaN and infinities are refused with a warning.
  virtual bool SetXMid(float x);
  virtual bool SetYMid(float y);
  virtual bool SetZMid(float z);
  // Refuses a zero count and products past 32 bits. The current counts give true without
  // reallocation; new counts reallocate the values (a value grid's are then all zero). When the
  // reallocation throws, the old counts are back in place before the exception leaves.
  virtual bool SetDimensions(uint32_t x, uint32_t y, uint32_t z);
  virtual bool SetXDim(uint32_t x);
  virtual bool SetYDim(uint32_t y);
  virtual bool SetZDim(uint32_t z);

  // The coordinates of point (i, j, k), written for any indices; true when the point is inside the
  // counts.
  bool GetPointCoords(uint32_t i, uint32_t j, uint32_t k, float& x, float& y, float& z) const;

  // QZCopyGridGeometry from other into this grid.
  bool AdoptGeometry(const QZGridAbstractBase& other);

 protected:
  // Called whenever the point counts change (and by Clear); value grids size their arrays to the new
  // counts here, and must leave their old array in place when they throw.
  virtual void ReallocateValues() {}

 private:
  void Resize(uint32_t x, uint32_t y, uint32_t z);
  void StoreCounts(uint32_t x, uint32_t y, uint32_t z);
  void UpdateExtents();

  std::string title_;
  uint32_t xdim_ = 1;
  uint32_t ydim_ = 1;
  uint32_t zdim_ = 1;
  float xmid_ = 0.0f;
  float ymid_ = 0.0f;
  float zmid_ = 0.0f;
  float spacing_ = 0.5f;
  float inverseSpacing_ = 2.0f;
  bool xmidSet_ = false;
  bool ymidSet_ = false;
  bool zmidSet_ = false;
  bool spacingSet_ = false;
  float xmax_ = 0.25f;
  float ymax_ = 0.25f;
  float zmax_ = 0.25f;
  float xmin_ = -0.25f;
  float ymin_ = -0.25f;
  float zmin_ = -0.25f;
  uint32_t size_ = 1;
};

// True when the counts, the mids and the spacing of both grids are equal (NaN is never equal).
bool QZHasSameGridGeometry(const QZGridAbstractBase& a, const QZGridAbstractBase& b);

// Gives target the spacing, then the counts, then the mid point of source, stopping with false at
// the first setter that refuses (earlier ones keep their effect). Nothing is called, not even to
// mark the flags, when the geometry is already the same.
bool QZCopyGridGeometry(QZGridBase& target, const QZGridAbstractBase& source);

// lengths = the counts times the spacing when the spacing was given; centre = the mid point when
// all three coordinates were given. An output whose condition fails is left as it was; nothing is
// written when either pointer is null.
void QZGetGridBox(const QZGridBase& grid, float* centre, float* lengths);

}  // namespace QZSystem

#endif
