// QZGrid<T> for float and int values.
#include "grid/qzgrid.h"

#include <algorithm>  // for std::copy_n

namespace QZSystem {

template <class T>
QZGrid<T>::QZGrid() {
  // During construction a virtual call resolves to this class's own version, so the array for the
  // base's default counts is made here; no base constructor can do it.
  ReallocateValues();
}

template <class T>
QZGrid<T>::QZGrid(const QZGrid& other) : QZFixedGrid<T>(other) {
  ReallocateValues();
  // The new array is sized from the counts the base copied, so both arrays hold GetSize values.
  // ReallocateValues has to come first, since it points values_ at memory this grid owns.
  std::copy_n(other.GetValues(), this->GetSize(), this->GetValues());
}

template <class T>
QZGrid<T>::QZGrid(uint32_t x, uint32_t y, uint32_t z, float xmid, float ymid, float zmid,
                  float spacing, const std::string& title)
    : QZFixedGrid<T>(x, y, z, xmid, ymid, zmid, spacing, title, nullptr) {
  ReallocateValues();
}

template <class T>
QZGrid<T>& QZGrid<T>::operator=(const QZGrid& other) {
  AssignFrom(other);
  return *this;
}

template <class T>
void QZGrid<T>::AssignFrom(const QZFixedGrid<T>& other) {
  if (&other == this) return;
  QZBase::operator=(other);
  this->SetTitle(other.GetTitle());
  // Geometry goes before values: changed counts replace the array with a zeroed one, which would
  // wipe values copied earlier.
  QZCopyGridGeometry(*this, other);
  QZCopyGridValues<T>(*this, other);
}

template <class T>
QZGrid<T>::~QZGrid() = default;

template <class T>
uint64_t QZGrid<T>::GetDataType() const {
  return QZTypeId<QZGrid<T>>;
}

template <class T>
bool QZGrid<T>::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZGrid<T>> || QZFixedGrid<T>::IsDataType(id);
}

template <class T>
QZGrid<T>* QZGrid<T>::CreateCopy() const {
  return new QZGrid<T>(*this);
}

// The new array is made before the old one goes, so a throwing allocation leaves the grid whole.
template <class T>
void QZGrid<T>::ReallocateValues() {
  // The trailing () zero-initialises every element; without it new counts would expose
  // indeterminate values.
  owned_.reset(new T[this->GetSize()]());
  this->values_ = owned_.get();
}

template class QZGrid<float>;
template class QZGrid<int>;

}  // namespace QZSystem
