// QZFizzGrid: construction, the paired setters of its two multi-grids, the unit cell and its
// matrix, and the positions of its points.
#include "grid/qzfizzgrid.h"

#include <algorithm>  // for std::any_of, std::min, std::max, std::copy_n
#include <cmath>      // for std::cos, std::sin, std::sqrt

#include "grid/qzgridmatrix.h"  // for QZSystem::QZMultiplyMatrix3

namespace QZSystem {

namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// True when some channel view of grid has more than one point along some axis.
template <class T>
bool HasValues(const QZMultiGrid<T>& grid) {
  for (uint32_t channel = 0; channel < grid.GetNumGrids(); ++channel) {
    const QZFixedRefGrid<T>* view = grid.GetGrid(channel);
    if (view && (view->GetXDim() > 1 || view->GetYDim() > 1 || view->GetZDim() > 1)) return true;
  }
  return false;
}

}  // namespace

QZFizzGrid::QZFizzGrid(const QZScalarGrid& grid) : QZGridAbstractBase(grid) {
  TakeScalarGrid(grid);
}

QZFizzGrid& QZFizzGrid::operator=(const QZFizzGrid& other) {
  if (&other == this) return *this;
  QZBase::operator=(other);
  floatGrid_ = other.floatGrid_;
  intGrid_ = other.intGrid_;
  state_ = other.state_;
  // Runs after floatGrid_ has been replaced, because it renames the channel views the grid holds
  // at that moment.
  SetTitle(other.GetTitle());
  return *this;
}

QZFizzGrid& QZFizzGrid::operator=(const QZScalarGrid& grid) {
  QZBase::operator=(grid);
  TakeScalarGrid(grid);
  return *this;
}

void QZFizzGrid::TakeScalarGrid(const QZScalarGrid& grid) {
  state_ = CellState();
  state_.gridType = grid.GetGridType();
  QZCopyGridGeometry(floatGrid_, grid);
  floatGrid_.SetValues(0, grid.GetValues(), grid.GetSize());
  QZCopyGridGeometry(intGrid_, floatGrid_);
  intGrid_.Clear();
  SetTitle(grid.GetTitle());
  // Comes last because it reads the point counts back from floatGrid_ to work out the cell edges.
  SetIdentityCell(grid.GetSpacing());
}

QZFizzGrid::~QZFizzGrid() = default;

void QZFizzGrid::Clear() {
  *this = QZFizzGrid();
}

uint64_t QZFizzGrid::GetDataType() const {
  return QZTypeId<QZFizzGrid>;
}

bool QZFizzGrid::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZFizzGrid> || QZBase::IsDataType(id);
}

QZFizzGrid* QZFizzGrid::CreateCopy() const {
  return new QZFizzGrid(*this);
}

// The views keep the title they had when they were built; setting theirs too keeps every channel
// named like the grid without invalidating pointers to them.
bool QZFizzGrid::SetTitle(const std::string& title) {
  floatGrid_.SetTitle(title);
  for (uint32_t channel = 0; channel < floatGrid_.GetNumGrids(); ++channel) {
    if (QZFixedRefGrid<float>* view = floatGrid_.GetGrid(channel)) view->SetTitle(title);
  }
  return true;
}

bool QZFizzGrid::GetDimensions(uint32_t& x, uint32_t& y, uint32_t& z) const {
  floatGrid_.GetDimensions(x, y, z);
  return true;
}

bool QZFizzGrid::SetDimensions(uint32_t x, uint32_t y, uint32_t z) {
  intGrid_.SetDimensions(x, y, z);
  return floatGrid_.SetDimensions(x, y, z);
}

bool QZFizzGrid::SetMid(float x, float y, float z) {
  intGrid_.SetMid(x, y, z);
  return floatGrid_.SetMid(x, y, z);
}

bool QZFizzGrid::SetSpacing(float spacing) {
  intGrid_.SetSpacing(spacing);
  return floatGrid_.SetSpacing(spacing);
}

// The matrix columns are the steps along a, b and c, with a on the x axis and b in the x-y plane.
// They are divided by the shortest step because the regular frame already carries that length as
// its spacing. With edges 10, 12 and 15, right angles and 20 intervals each, the steps are 0.5,
// 0.6 and 0.75, the spacing is 0.5 and the diagonal is about 1, 1.2 and 1.5.
bool QZFizzGrid::SetUnitCell(float a, float b, float c, float alpha, float beta, float gamma,
                             uint32_t nx, uint32_t ny, uint32_t nz) {
  const float cell[6] = {a, b, c, alpha, beta, gamma};
  std::copy_n(cell, 6, state_.cell);
  const uint32_t intervals[3] = {nx, ny, nz};
  std::copy_n(intervals, 3, state_.intervals);
  const double stepA = static_cast<double>(a) / nx;
  const double stepB = static_cast<double>(b) / ny;
  const double stepC = static_cast<double>(c) / nz;
  const double shortest = std::min({stepB, stepA, stepC});
  const double cosAlpha = std::cos(alpha * kRadiansPerDegree);
  const double cosBeta = std::cos(beta * kRadiansPerDegree);
  const double cosGamma = std::cos(gamma * kRadiansPerDegree);
  const double sinGamma = std::sin(gamma * kRadiansPerDegree);
  // h is the y part of the unit vector along c. It follows from the dot product of the unit
  // vectors along b and c, which must equal cosAlpha: cosGamma * cosBeta + sinGamma * h. The
  // square root in the last row then brings that vector to length 1.
  const double h = (cosAlpha - cosBeta * cosGamma) / sinGamma;
  const double rows[9] = {stepA,
                          stepB * cosGamma,
                          stepC * cosBeta,
                          0.0,
                          stepB * sinGamma,
                          stepC * h,
                          0.0,
                          0.0,
                          stepC * std::sqrt(1.0 - cosBeta * cosBeta - h * h)};
  for (int i = 0; i < 9; ++i) state_.matrix[i] = static_cast<float>(rows[i] / shortest);
  state_.skewed = true;
  // Matrix and spacing belong together: the matrix was divided by this length, so an older spacing
  // left in place would scale the whole lattice.
  SetSpacing(static_cast<float>(shortest));
  return true;
}

bool QZFizzGrid::SetUnitCellWhenGiven(const float* cell, const uint32_t* intervals) {
  if (std::any_of(cell, cell + 6, [](float v) { return v == 0.0f; }) ||
      std::any_of(intervals, intervals + 3, [](uint32_t n) { return n == 0; })) {
    return false;
  }
  return SetUnitCell(cell[0], cell[1], cell[2], cell[3], cell[4], cell[5], intervals[0],
                     intervals[1], intervals[2]);
}

bool QZFizzGrid::GetUnitCell(float& a, float& b, float& c, float& alpha, float& beta,
                             float& gamma) const {
  float* out[6] = {&a, &b, &c, &alpha, &beta, &gamma};
  for (int i = 0; i < 6; ++i) *out[i] = state_.cell[i];
  return true;
}

bool QZFizzGrid::GetCellCounts(uint32_t& nx, uint32_t& ny, uint32_t& nz) const {
  nx = state_.intervals[0];
  ny = state_.intervals[1];
  nz = state_.intervals[2];
  return nx != 0 || ny != 0 || nz != 0;
}

bool QZFizzGrid::SetMatrix(const float* matrix) {
  if (!matrix) return false;
  // Cell edges, intervals and spacing stay as they are, so a matrix given here must be relative to
  // the present spacing.
  std::copy_n(matrix, 9, state_.matrix);
  state_.skewed = true;
  return true;
}

bool QZFizzGrid::GetMatrix(float* matrix) const {
  if (!state_.skewed) return false;
  std::copy_n(state_.matrix, 9, matrix);
  return true;
}

// The matrix is kept, so switching on again restores the same mapping. A default-constructed grid
// has a matrix of zeros, which would put each point on the mid point, so set a matrix there first.
bool QZFizzGrid::SetSkewed(bool skewed) {
  state_.skewed = skewed;
  return true;
}

// The dimensions must be set first, since the edges come from the counts of that moment. With 40
// points at spacing 0.5 an edge is 20, and 20 / 40 gives the spacing back.
bool QZFizzGrid::SetIdentityCell(float spacing) {
  std::copy_n(kIdentity, 9, state_.matrix);
  state_.skewed = true;
  SetSpacing(spacing);
  const uint32_t counts[3] = {GetXDim(), GetYDim(), GetZDim()};
  for (int axis = 0; axis < 3; ++axis) {
    state_.intervals[axis] = counts[axis];
    state_.cell[axis] = static_cast<float>(counts[axis]) * spacing;
    state_.cell[axis + 3] = 90.0f;
  }
  return true;
}

// Never shrinks the multi-grid: with three channels and n = 1 it keeps all three and only the
// count in use drops. When growing fails, that count stays as it was.
bool QZFizzGrid::SetNumFloatGrids(uint32_t n) {
  if (floatGrid_.GetNumGrids() < n && !floatGrid_.SetNumGrids(n)) return false;
  state_.floatGridsInUse = n;
  return true;
}

bool QZFizzGrid::SetNumIntGrids(uint32_t n) {
  if (intGrid_.GetNumGrids() < n && !intGrid_.SetNumGrids(n)) return false;
  state_.intGridsInUse = n;
  return true;
}

// Three channels in use give index 2. Zero is tested first because the unsigned 0 - 1 would wrap
// to 4294967295.
QZFixedRefGrid<float>* QZFizzGrid::GetLastFloatGridInUse() {
  return state_.floatGridsInUse == 0 ? nullptr : floatGrid_.GetGrid(state_.floatGridsInUse - 1);
}

const QZFixedRefGrid<float>* QZFizzGrid::GetLastFloatGridInUse() const {
  return state_.floatGridsInUse == 0 ? nullptr : floatGrid_.GetGrid(state_.floatGridsInUse - 1);
}

bool QZFizzGrid::SetSpaceGroup(uint32_t spaceGroup) {
  state_.spaceGroup = spaceGroup;
  return true;
}

bool QZFizzGrid::SetGridType(int gridType) {
  state_.gridType = gridType;
  return true;
}

bool QZFizzGrid::HasFloatValues() const {
  return HasValues(floatGrid_);
}

bool QZFizzGrid::HasIntValues() const {
  return HasValues(intGrid_);
}

float* QZFizzGrid::GetFloatValues() {
  return HasFloatValues() ? floatGrid_.GetValues() : nullptr;
}

const float* QZFizzGrid::GetFloatValues() const {
  return HasFloatValues() ? floatGrid_.GetValues() : nullptr;
}

// The x index runs fastest: with xdim = 4 and ydim = 3, n = 17 gives i = 1, j = 1 and k = 1. Both
// counts must be non-zero, as they are divisors. k is not reduced, so an n past the last point
// shows up as a k beyond the z count.
bool QZFizzGrid::GetPointCoords(uint32_t n, float& x, float& y, float& z) const {
  const uint32_t xdim = GetXDim();
  const uint32_t ydim = GetYDim();
  const uint32_t i = n % xdim;
  const uint32_t j = (n / xdim) % ydim;
  const uint32_t k = n / (xdim * ydim);
  float p[3];
  const bool inside = floatGrid_.GetPointCoords(i, j, k, p[0], p[1], p[2]);
  if (state_.skewed) {
    const float c[3] = {GetXMid(), GetYMid(), GetZMid()};
    // The matrix acts about the mid point, so the mid is taken off before it and added back after.
    // With mid x 10, a point at x 11 and a matrix that only stretches x by 1.2, the result is
    // 11.2.
    const float offset[3] = {p[0] - c[0], p[1] - c[1], p[2] - c[2]};
    QZMultiplyMatrix3(state_.matrix, offset, p);
    for (int axis = 0; axis < 3; ++axis) p[axis] += c[axis];
  }
  x = p[0];
  y = p[1];
  z = p[2];
  return inside;
}

void QZFizzGrid::GetBoundingBox(float* centre, float* lengths) const {
  if (!state_.skewed) {
    QZGetGridBox(floatGrid_, centre, lengths);
    if (centre) GetMid(centre[0], centre[1], centre[2]);
    return;
  }
  const uint32_t xdim = GetXDim();
  const uint32_t ydim = GetYDim();
  const uint32_t zdim = GetZDim();
  // Zero counts must leave here, before xdim - 1 and its like wrap around to 4294967295; the
  // outputs stay untouched.
  if (xdim == 0 || ydim == 0 || zdim == 0 || !centre || !lengths) return;
  const uint32_t xs[2] = {0, xdim - 1};
  const uint32_t ys[2] = {0, ydim - 1};
  const uint32_t zs[2] = {0, zdim - 1};
  float low[3], high[3];
  bool first = true;
  // The mapping is affine, so the extremes on each axis fall on corner points. Where a count is 1,
  // the same corner is simply seen twice.
  for (uint32_t i : xs) {
    for (uint32_t j : ys) {
      for (uint32_t k : zs) {
        float corner[3];
        GetPointCoords(i + xdim * (j + ydim * k), corner[0], corner[1], corner[2]);
        for (int axis = 0; axis < 3; ++axis) {
          low[axis] = first ? corner[axis] : std::min(low[axis], corner[axis]);
          high[axis] = first ? corner[axis] : std::max(high[axis], corner[axis]);
        }
        first = false;
      }
    }
  }
  // Lengths run from the first to the last plane: 40 points at spacing 0.5 on an identity cell
  // give 19.5, not 20. The centre is the middle of this box, not the stored mid point.
  for (int axis = 0; axis < 3; ++axis) {
    lengths[axis] = high[axis] - low[axis];
    centre[axis] = high[axis] - lengths[axis] * 0.5f;
  }
}

}  // namespace QZSystem
