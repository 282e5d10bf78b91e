// QZFixedGrid<T> and QZFixedRefGrid<T> for float and int values, and the value copy between grids.
#include "grid/qzfixedgrid.h"

#include <cstring>  // for std::memmove

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZSystem {

// The pointer is stored as given, even when null; SetValues and QZCopyGridValues test it before
// they copy.
template <class T>
QZFixedGrid<T>::QZFixedGrid(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid,
                            float spacing, const std::string& title, T* values)
    : QZGridBase(x, y, z, xmid, ymid, zmid, spacing, title), values_(values) {}

template <class T>
QZFixedGrid<T>::QZFixedGrid(const QZGridBase& geometry, T* values)
    : QZGridBase(geometry), values_(values) {}

template <class T>
QZFixedGrid<T>::~QZFixedGrid() = default;

template <class T>
uint64_t QZFixedGrid<T>::GetDataType() const {
  return QZTypeId<QZFixedGrid<T>>;
}

template <class T>
bool QZFixedGrid<T>::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZFixedGrid<T>> || QZGridBase::IsDataType(id);
}

// The copy constructor takes over the pointer, so a write through either grid shows in both.
// Called on a QZFixedRefGrid, this yields a plain QZFixedGrid.
template <class T>
QZFixedGrid<T>* QZFixedGrid<T>::CreateCopy() const {
  return new QZFixedGrid<T>(*this);
}

template <class T>
bool QZFixedGrid<T>::SetValues(const T* values, uint32_t count) {
  // Counts values, not bytes: a grid of 24 floats needs 24 here and moves 96 bytes below.
  if (count != GetSize()) {
    QZErrorHandler::Warning("Attempting to set grid data with wrong size array");
    return false;
  }
  // Unlike QZCopyGridValues, this refuses null pointers even when the count is 0.
  if (!values || !values_) {
    QZErrorHandler::Warning("Attempting to set grid data with zero pointer");
    return false;
  }
  // The source may overlap the array, as when GetValues() is passed back in, which memcpy would
  // not allow.
  std::memmove(values_, values, sizeof(T) * count);
  return true;
}

template <class T>
bool QZFixedGrid<T>::CopyValues(const QZFixedGrid& other) {
  return QZCopyGridValues(*this, other);
}

template <class T>
QZFixedRefGrid<T>::~QZFixedRefGrid() = default;

template <class T>
bool QZCopyGridValues(QZFixedGrid<T>& target, const QZFixedGrid<T>& source) {
  // Equal geometry lets target's size bound both arrays.
  if (!QZHasSameGridGeometry(target, source)) return false;
  const uint32_t size = target.GetSize();
  // Tested before the pointers, so two empty grids without arrays succeed.
  if (size == 0) return true;
  if (!target.GetValues() || !source.GetValues()) return false;
  // Fixed grids may share one array, so the two ranges can be the same.
  std::memmove(target.GetValues(), source.GetValues(), sizeof(T) * size);
  return true;
}

// The member definitions are visible only in this file, so another T needs its instantiations
// here, matching the extern declarations in the header, or linking fails.
template class QZFixedGrid<float>;
template class QZFixedGrid<int>;
template class QZFixedRefGrid<float>;
template class QZFixedRefGrid<int>;
template bool QZCopyGridValues(QZFixedGrid<float>&, const QZFixedGrid<float>&);
template bool QZCopyGridValues(QZFixedGrid<int>&, const QZFixedGrid<int>&);

}  // namespace QZSystem
