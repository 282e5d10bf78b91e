// QZGridBase: the setters that keep extents and size in step with counts, mids and spacing.
#include "grid/qzgridbase.h"

#include <cmath>   // for std::isfinite
#include <new>     // for std::bad_alloc

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensions

namespace QZSystem {

QZGridAbstractBase::~QZGridAbstractBase() = default;

bool QZGridAbstractBase::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGridAbstractBase> || QZBase::IsDataType(id);
}

QZGridBase::QZGridBase(const QZGridBase& other)
    : QZGridAbstractBase(other),
      title_(other.title_),
      xdim_(other.xdim_),
      ydim_(other.ydim_),
      zdim_(other.zdim_),
      xmid_(other.xmid_),
      ymid_(other.ymid_),
      zmid_(other.zmid_),
      spacing_(other.spacing_),
      inverseSpacing_(other.inverseSpacing_),
      xmidSet_(other.xmidSet_),
      ymidSet_(other.ymidSet_),
      zmidSet_(other.zmidSet_),
      spacingSet_(other.spacingSet_),
      size_(other.size_) {
  // The extents are derived from the counts, mids and spacing, so they are recomputed rather than
  // listed among the copied members.
  UpdateExtents();
}

QZGridBase::QZGridBase(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid,
                       float spacing, const std::string& title)
    : title_(title),
      xdim_(x),
      ydim_(y),
      zdim_(z),
      xmid_(xmid),
      ymid_(ymid),
      zmid_(zmid),
      spacing_(spacing),
      inverseSpacing_(1.0f / spacing),
      xmidSet_(true),
      ymidSet_(true),
      zmidSet_(true),
      spacingSet_(true) {
  size_ = QZGridCheckDimensions(x, y, z);
  // The check gives 0 both for a zero count and for a product past 32 bits; testing the counts
  // tells the two apart. 65536 x 65536 x 1 makes 2^32 points and throws, while 0 x 5 x 5 goes on
  // as a grid of size 0.
  if (size_ == 0 && x != 0 && y != 0 && z != 0) throw std::bad_alloc();
  UpdateExtents();
}

QZGridBase::~QZGridBase() = default;

void QZGridBase::Clear() {
  title_.clear();
  QZBase::Clear();
  // The counts have not changed, but the call is virtual: a value grid such as QZGrid swaps in a
  // fresh array of the same size, which is how its values become zero.
  ReallocateValues();
}

uint64_t QZGridBase::GetDataType() const {
  return QZTypeId<QZGridBase>;
}

bool QZGridBase::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGridBase> || QZGridAbstractBase::IsDataType(id);
}

QZGridBase* QZGridBase::CreateCopy() const {
  return new QZGridBase(*this);
}

bool QZGridBase::SetTitle(const std::string& title) {
  title_ = title;
  return true;
}

bool QZGridBase::GetDimensions(uint32_t& x, uint32_t& y, uint32_t& z) const {
  x = xdim_;
  y = ydim_;
  z = zdim_;
  return true;
}

bool QZGridBase::GetMid(float& x, float& y, float& z) const {
  x = xmid_;
  y = ymid_;
  z = zmid_;
  return xmidSet_ && ymidSet_ && zmidSet_;
}

bool QZGridBase::SetSpacing(float spacing) {
  if (!std::isfinite(spacing)) {
    QZErrorHandler::Warning("SetSpacing unable to handle NaN: %f", spacing);
    return false;
  }
  // NaN compares false with everything, so this test alone would let it through; the finite check
  // above has to stay first.
  if (spacing <= 0.0f) return false;
  spacingSet_ = true;
  inverseSpacing_ = 1.0f / spacing;
  spacing_ = spacing;
  UpdateExtents();
  return true;
}

bool QZGridBase::SetMid(float x, float y, float z) {
  // Each result is stored before they are combined, because && on the calls themselves would skip
  // the later axes once one refused.
  const bool xAccepted = SetXMid(x);
  const bool yAccepted = SetYMid(y);
  const bool zAccepted = SetZMid(z);
  return xAccepted && yAccepted && zAccepted;
}

bool QZGridBase::SetXMid(float x) {
  if (!std::isfinite(x)) {
    QZErrorHandler::Warning("SetXMid unable to handle NaN: %f", x);
    return false;
  }
  xmid_ = x;
  xmidSet_ = true;
  UpdateExtents();
  return true;
}

bool QZGridBase::SetYMid(float y) {
  if (!std::isfinite(y)) {
    QZErrorHandler::Warning("SetYMid unable to handle NaN: %f", y);
    return false;
  }
  ymid_ = y;
  ymidSet_ = true;
  UpdateExtents();
  return true;
}

bool QZGridBase::SetZMid(float z) {
  if (!std::isfinite(z)) {
    QZErrorHandler::Warning("SetZMid unable to handle NaN: %f", z);
    return false;
  }
  zmid_ = z;
  zmidSet_ = true;
  UpdateExtents();
  return true;
}

bool QZGridBase::SetDimensions(uint32_t x, uint32_t y, uint32_t z) {
  if (x == 0 || y == 0 || z == 0) return false;
  // Returning here keeps the values of a grid whose counts are already right; going on to Resize
  // would zero them.
  if (x == xdim_ && y == ydim_ && z == zdim_) return true;
  if (QZGridCheckDimensions(x, y, z) == 0) return false;
  Resize(x, y, z);
  return true;
}

bool QZGridBase::SetXDim(uint32_t x) {
  // The qualified name turns off virtual dispatch, so an override of SetDimensions in a derived
  // class does not run from the single-axis setters. ReallocateValues is still reached virtually
  // through Resize.
  return QZGridBase::SetDimensions(x, ydim_, zdim_);
}

bool QZGridBase::SetYDim(uint32_t y) {
  return QZGridBase::SetDimensions(xdim_, y, zdim_);
}

bool QZGridBase::SetZDim(uint32_t z) {
  return QZGridBase::SetDimensions(xdim_, ydim_, z);
}

bool QZGridBase::GetPointCoords(uint32_t i, uint32_t j, uint32_t k, float& x, float& y,
                                float& z) const {
  const auto coordinate = [this](uint32_t index, uint32_t count, float mid) {
    // The index and count become floats before the subtraction, so points left of the middle get
    // negative offsets instead of wrapping as unsigned numbers. With 3 points, spacing 0.5 and mid
    // 0, the indices 0, 1 and 2 give -0.5, 0 and 0.5.
    return (static_cast<float>(index) - (static_cast<float>(count) - 1.0f) * 0.5f) * spacing_ + mid;
  };
  x = coordinate(i, xdim_, xmid_);
  y = coordinate(j, ydim_, ymid_);
  z = coordinate(k, zdim_, zmid_);
  return i < xdim_ && j < ydim_ && k < zdim_;
}

bool QZGridBase::AdoptGeometry(const QZGridAbstractBase& other) {
  return QZCopyGridGeometry(*this, other);
}

void QZGridBase::Resize(uint32_t x, uint32_t y, uint32_t z) {
  const uint32_t oldX = xdim_;
  const uint32_t oldY = ydim_;
  const uint32_t oldZ = zdim_;
  // The counts are stored before reallocating because a value grid sizes its array from GetSize.
  // That is why a throwing allocation needs the rollback below: otherwise the counts would
  // describe more points than the old array holds.
  StoreCounts(x, y, z);
  try {
    ReallocateValues();
  } catch (...) {
    StoreCounts(oldX, oldY, oldZ);
    throw;
  }
}

// Callers have checked that the product fits.
void QZGridBase::StoreCounts(uint32_t x, uint32_t y, uint32_t z) {
  xdim_ = x;
  ydim_ = y;
  zdim_ = z;
  size_ = x * y * z;
  UpdateExtents();
}

// Must run after every change to a count, a mid or the spacing. With 3 points, spacing 0.5 and mid
// 0 the half width is 0.75, half a spacing beyond the outermost points at -0.5 and 0.5.
void QZGridBase::UpdateExtents() {
  const auto half = [this](uint32_t count) { return static_cast<float>(count) * 0.5f * spacing_; };
  xmax_ = xmid_ + half(xdim_);
  xmin_ = xmid_ - half(xdim_);
  ymax_ = ymid_ + half(ydim_);
  ymin_ = ymid_ - half(ydim_);
  zmax_ = zmid_ + half(zdim_);
  zmin_ = zmid_ - half(zdim_);
}

// Compares floats exactly, with no tolerance, and ignores the title and the set-flags: a grid
// whose mid was never given can equal one where the same numbers were set.
bool QZHasSameGridGeometry(const QZGridAbstractBase& a, const QZGridAbstractBase& b) {
  return a.GetXDim() == b.GetXDim() && a.GetYDim() == b.GetYDim() && a.GetZDim() == b.GetZDim() &&
         a.GetXMid() == b.GetXMid() && a.GetYMid() == b.GetYMid() && a.GetZMid() == b.GetZMid() &&
         a.GetSpacing() == b.GetSpacing();
}

bool QZCopyGridGeometry(QZGridBase& target, const QZGridAbstractBase& source) {
  if (QZHasSameGridGeometry(target, source)) return true;
  if (!target.SetSpacing(source.GetSpacing())) return false;
  // An allocation failure in here passes to the caller as an exception, with the new spacing
  // already in place but the old counts and mids kept.
  if (!target.SetDimensions(source.GetXDim(), source.GetYDim(), source.GetZDim())) return false;
  return target.SetMid(source.GetXMid(), source.GetYMid(), source.GetZMid());
}

void QZGetGridBox(const QZGridBase& grid, float* centre, float* lengths) {
  if (!centre || !lengths) return;
  if (grid.HasSpacing()) {
    // The full box including the half cell at either end, so count times spacing and not count -
    // 1: 4 points at spacing 0.5 give 2, the same as xmax - xmin.
    lengths[0] = static_cast<float>(grid.GetXDim()) * grid.GetSpacing();
    lengths[1] = static_cast<float>(grid.GetYDim()) * grid.GetSpacing();
    lengths[2] = static_cast<float>(grid.GetZDim()) * grid.GetSpacing();
  }
  if (grid.HasXMid() && grid.HasYMid() && grid.HasZMid()) {
    centre[0] = grid.GetXMid();
    centre[1] = grid.GetYMid();
    centre[2] = grid.GetZMid();
  }
}

}  // namespace QZSystem
