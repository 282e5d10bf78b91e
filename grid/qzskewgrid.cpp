// QZSkewGrid: construction, assignment and the regularity test.
#include "grid/qzskewgrid.h"

namespace QZSystem {

// The generic data goes to the base and the values to fizz_, the two parts that make up a skew
// grid.
QZSkewGrid::QZSkewGrid(const QZScalarGrid& grid) : QZGridAbstractBase(grid), fizz_(grid) {}

QZSkewGrid& QZSkewGrid::operator=(const QZSkewGrid& other) {
  if (&other == this) return *this;
  // Copies the generic data only; geometry, values and grid type all live in fizz_.
  QZBase::operator=(other);
  fizz_ = other.fizz_;
  return *this;
}

QZSkewGrid& QZSkewGrid::operator=(const QZScalarGrid& grid) {
  fizz_ = grid;
  return *this;
}

QZSkewGrid::~QZSkewGrid() = default;

void QZSkewGrid::Clear() {
  QZBase::Clear();
  fizz_.Clear();
}

uint64_t QZSkewGrid::GetDataType() const {
  return QZTypeId<QZSkewGrid>;
}

bool QZSkewGrid::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZSkewGrid> || QZGridAbstractBase::IsDataType(id);
}

QZSkewGrid* QZSkewGrid::CreateCopy() const {
  return new QZSkewGrid(*this);
}

bool QZSkewGrid::IsRegular() const {
  if (!fizz_.IsSkewed()) return true;
  const float* m = fizz_.GetCellMatrix();
  // The comparison is exact, so a diagonal of 1, 1, 0.5 or even 0.9999 counts as not regular,
  // which makes QZScalarGridFromSkewGrid regularise instead of copying.
  return m[0] == 1.0f && m[4] == 1.0f && m[8] == 1.0f;
}

}  // namespace QZSystem
