// QZScalarGrid: construction, assignment and the grid type.
#include "grid/qzscalargrid.h"

#include <algorithm>  // for std::copy_n

namespace QZSystem {

// The base copies the grid, and gridType_ falls back to its default initialiser, even if the
// reference is to a scalar grid with another type.
QZScalarGrid::QZScalarGrid(const QZGrid<float>& grid) : QZGrid<float>(grid) {}

QZScalarGrid::QZScalarGrid(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid,
                           float spacing, const std::string& title, const float* values)
    : QZGrid<float>(x, y, z, xmid, ymid, zmid, spacing, title) {
  // The base constructor has already sized the array from x, y and z, so the copy has room for
  // GetSize values.
  if (values) std::copy_n(values, GetSize(), GetValues());
}

QZScalarGrid& QZScalarGrid::operator=(const QZScalarGrid& other) {
  if (&other == this) return *this;
  QZGrid<float>::operator=(other);
  gridType_ = other.gridType_;
  return *this;
}

QZScalarGrid& QZScalarGrid::operator=(const QZGrid<float>& grid) {
  QZGrid<float>::operator=(grid);
  // The source is seen only as a QZGrid<float>, which carries no type to take over.
  gridType_ = QZGridType::Generic;
  return *this;
}

QZScalarGrid::~QZScalarGrid() = default;

// Assigning a whole default object picks the QZScalarGrid overload, so the grid type is reset
// along with the rest.
void QZScalarGrid::Clear() {
  *this = QZScalarGrid();
}

uint64_t QZScalarGrid::GetDataType() const {
  return QZTypeId<QZScalarGrid>;
}

bool QZScalarGrid::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZScalarGrid> || QZGrid<float>::IsDataType(id);
}

QZScalarGrid* QZScalarGrid::CreateCopy() const {
  return new QZScalarGrid(*this);
}

bool QZScalarGrid::SetGridType(int gridType) {
  gridType_ = gridType;
  return true;
}

}  // namespace QZSystem
