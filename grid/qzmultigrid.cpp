// QZFixedMultiGrid<T> and QZMultiGrid<T> for float and int values.
#include "grid/qzmultigrid.h"

#include <algorithm>  // for std::copy_n, std::min
#include <cstddef>    // for size_t
#include <cstdlib>    // for std::calloc, std::malloc, std::free
#include <new>        // for std::bad_alloc

#include "foundation/platform/qzzeropages.h"  // for QZPlatform::QZMapZeroPages, ...
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler

namespace QZSystem {

namespace {

// Whether count channels of size values each stay within the 32-bit value count.
bool FitsChannels(uint32_t count, uint32_t size) {
  // Dividing instead of multiplying keeps the test itself from overflowing: 3 channels allow up to
  // 4294967295 / 3 = 1431655765 values each. Testing for 0 first keeps the division defined.
  return count == 0 || size == 0 || 4294967295u / count >= size;
}

// Zero arrays of this size or more are pages of their own (see FreeValues).
constexpr size_t kMappedZeroBytes = size_t{1} << 20;

}  // namespace

template <class T>
void QZFixedMultiGrid<T>::FreeValues::operator()(T* values) const {
  // The deleter carries the byte count because the array's origin cannot be told from its pointer,
  // and unmapping needs the length again. A count of 0 marks an array from malloc or calloc, which
  // must go back through free.
  if (mappedBytes > 0) {
    QZPlatform::QZUnmapZeroPages(values, mappedBytes);
  } else {
    std::free(values);
  }
}

template <class T>
typename QZFixedMultiGrid<T>::Values QZFixedMultiGrid<T>::ZeroValues(size_t count) {
  const size_t bytes = count * sizeof(T);
  // With 4-byte values the limit falls at 262144 values: 262144 * 4 = 1048576 bytes are mapped,
  // while 262143 values still come from calloc.
  if (bytes >= kMappedZeroBytes) {
    // The size passed to the deleter must be the one mapped here, since it decides both how and
    // how much is released.
    Values values(static_cast<T*>(QZPlatform::QZMapZeroPages(bytes)), FreeValues{bytes});
    if (!values) throw std::bad_alloc();
    return values;
  }
  // calloc(0) may answer null, which is no failure: one element keeps the array a real one.
  Values values(static_cast<T*>(std::calloc(count > 0 ? count : 1, sizeof(T))));
  if (!values) throw std::bad_alloc();
  return values;
}

template <class T>
typename QZFixedMultiGrid<T>::Values QZFixedMultiGrid<T>::UnsetValues(size_t count) {
  const size_t bytes = (count > 0 ? count : 1) * sizeof(T);
  // The deleter keeps its default of 0 mapped bytes, so an array of any size made here is released
  // with free, even one above the mapping limit.
  Values values(static_cast<T*>(std::malloc(bytes)));
  if (!values) throw std::bad_alloc();
  // Every value is written next.
  if (bytes >= kMappedZeroBytes) QZPlatform::QZPrefaultFreshPages(values.get(), bytes);
  return values;
}

template <class T>
QZFixedMultiGrid<T>::QZFixedMultiGrid() {
  // A virtual call made while the base is being constructed cannot reach this class's override, so
  // the first array and view are made here.
  ReallocateValues();
}

template <class T>
QZFixedMultiGrid<T>::QZFixedMultiGrid(const QZFixedMultiGrid& other)
    : QZGridBase(other), numGrids_(other.numGrids_) {
  // The channel count is already taken over in the initialiser list, as the new array is sized
  // from it. The views are built over this grid's own array and refer to nothing in the other
  // grid.
  ReallocateValues();
  std::copy_n(other.values_.get(), static_cast<size_t>(numGrids_) * GetSize(), values_.get());
}

template <class T>
QZFixedMultiGrid<T>::~QZFixedMultiGrid() = default;

template <class T>
uint64_t QZFixedMultiGrid<T>::GetDataType() const {
  return QZTypeId<QZFixedMultiGrid<T>>;
}

template <class T>
bool QZFixedMultiGrid<T>::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZFixedMultiGrid<T>> || QZGridBase::IsDataType(id);
}

template <class T>
QZFixedMultiGrid<T>* QZFixedMultiGrid<T>::CreateCopy() const {
  return new QZFixedMultiGrid<T>(*this);
}

template <class T>
bool QZFixedMultiGrid<T>::SetNumGrids(uint32_t n) {
  if (n == 0) return false;
  if (n == numGrids_) return true;
  const uint32_t size = GetSize();
  // GetSize is the size of one channel, so both the present and the wanted count are tested
  // against it before any product is formed.
  if (size == 0 || !FitsChannels(numGrids_, size) || !FitsChannels(n, size)) return false;
  // Going from 2 to 3 channels of 1000 points makes 3000 zeros and copies the first 2000 values
  // over; going from 3 to 2 copies 2000 and drops the rest. The old array stays in use until
  // Install, so a failed allocation changes nothing.
  Values values = ZeroValues(static_cast<size_t>(n) * size);
  const size_t kept = static_cast<size_t>(std::min(n, numGrids_)) * size;
  std::copy_n(values_.get(), kept, values.get());
  Install(std::move(values), n);
  return true;
}

template <class T>
bool QZFixedMultiGrid<T>::SetDimensionsToOverwrite(uint32_t x, uint32_t y, uint32_t z) {
  // SetDimensions reaches ReallocateValues through the virtual call, which has no parameter for
  // this wish, so a member carries it. It is reset on the throwing path too, or a later plain
  // SetDimensions would give unset values instead of zeros.
  overwriteNext_ = true;
  try {
    const bool done = SetDimensions(x, y, z);
    overwriteNext_ = false;
    return done;
  } catch (...) {
    overwriteNext_ = false;
    throw;
  }
}

template <class T>
void QZFixedMultiGrid<T>::RebuildViews() {
  // The new views are complete before the assignment deletes the old ones. The values stay where
  // they are, but pointers obtained earlier from GetGrid become invalid.
  views_ = MakeViews(values_.get(), numGrids_);
}

template <class T>
QZFixedRefGrid<T>* QZFixedMultiGrid<T>::GetGrid(uint32_t channel) {
  return channel < views_.size() ? views_[channel].get() : nullptr;
}

template <class T>
const QZFixedRefGrid<T>* QZFixedMultiGrid<T>::GetGrid(uint32_t channel) const {
  return channel < views_.size() ? views_[channel].get() : nullptr;
}

template <class T>
void QZFixedMultiGrid<T>::ReallocateValues() {
  // Here GetSize must already give the new point counts. For 2 channels the limit is 2147483647
  // values each; beyond it the call fails in the same way as when memory runs out.
  if (!FitsChannels(numGrids_, GetSize())) throw std::bad_alloc();
  // Widening before the multiplication keeps the product from being formed in 32 bits. Old values
  // are not carried over, unlike in SetNumGrids.
  const size_t count = static_cast<size_t>(numGrids_) * GetSize();
  Install(overwriteNext_ ? UnsetValues(count) : ZeroValues(count), numGrids_);
}

// Everything that can throw happens before the first member changes.
template <class T>
void QZFixedMultiGrid<T>::Install(Values values, uint32_t count) {
  // The views are made from the pointer while values still owns the array; moving the owner later
  // does not move the elements, so they stay valid.
  std::vector<std::unique_ptr<QZFixedRefGrid<T>>> views = MakeViews(values.get(), count);
  // The old views point into the old array, so they go before the next line frees it.
  views_.clear();
  values_ = std::move(values);
  views_ = std::move(views);
  numGrids_ = count;
}

template <class T>
std::vector<std::unique_ptr<QZFixedRefGrid<T>>> QZFixedMultiGrid<T>::MakeViews(
    T* values, uint32_t count) const {
  std::vector<std::unique_ptr<QZFixedRefGrid<T>>> views;
  views.reserve(count);
  for (uint32_t channel = 0; channel < count; ++channel) {
    // With 1000 points per channel, channel 2 starts at element 2000. Each view copies its
    // geometry from this grid, which must therefore be final by now, and borrows its values
    // without owning them.
    views.push_back(std::make_unique<QZFixedRefGrid<T>>(
        *this, values + static_cast<size_t>(channel) * GetSize()));
  }
  return views;
}

template <class T>
QZMultiGrid<T>& QZMultiGrid<T>::operator=(const QZMultiGrid& other) {
  if (&other == this) return *this;
  this->SetTitle(other.GetTitle());
  // Geometry comes first because SetNumGrids sizes the array by GetSize, and the channel copies
  // below need matching point counts.
  if (!QZCopyGridGeometry(*this, other)) {
    QZErrorHandler::Error(
        "QZMultiGrid<GridType>::operator=(const QZMultiGrid<GridType> &rhs), can't copy geometry");
    return *this;
  }
  // This rebuilds the views when the count changes, so channel titles can only be set afterwards.
  // A channel that is still absent shows up as a null view in the loop.
  this->SetNumGrids(other.GetNumGrids());
  for (uint32_t channel = 0; channel < other.GetNumGrids(); ++channel) {
    QZFixedRefGrid<T>* view = this->GetGrid(channel);
    const QZFixedRefGrid<T>* source = other.GetGrid(channel);
    if (view) view->SetTitle(source->GetTitle());
    if (!view || !QZCopyGridValues<T>(*view, *source)) {
      // Channels copied before the failing one keep their new values and titles.
      QZErrorHandler::Error(
          "QZMultiGrid<GridType>::operator=const QZMultiGrid<GridType> &rhs), can't copy contents");
      return *this;
    }
  }
  return *this;
}

template <class T>
QZMultiGrid<T>::~QZMultiGrid() = default;

template <class T>
void QZMultiGrid<T>::Clear() {
  // Dropping to one channel first leaves the base class a single channel to clear.
  this->SetNumGrids(1);
  QZGridBase::Clear();
}

template <class T>
uint64_t QZMultiGrid<T>::GetDataType() const {
  return QZTypeId<QZMultiGrid<T>>;
}

template <class T>
bool QZMultiGrid<T>::IsDataType(uint64_t id) const {
  return id == QZTypeId<QZMultiGrid<T>> || QZFixedMultiGrid<T>::IsDataType(id);
}

template <class T>
QZMultiGrid<T>* QZMultiGrid<T>::CreateCopy() const {
  return new QZMultiGrid<T>(*this);
}

template <class T>
bool QZMultiGrid<T>::SetSpacing(float spacing) {
  const bool accepted = QZGridBase::SetSpacing(spacing);
  // Views hold copies of the geometry, so they are remade to show the new spacing. A refused value
  // skips this, and view pointers held by callers stay valid.
  if (accepted) this->RebuildViews();
  return accepted;
}

template <class T>
bool QZMultiGrid<T>::SetXMid(float x) {
  const bool accepted = QZGridBase::SetXMid(x);
  // As with the spacing, an accepted mid replaces every view, so callers must fetch them again
  // through GetGrid.
  if (accepted) this->RebuildViews();
  return accepted;
}

template <class T>
bool QZMultiGrid<T>::SetYMid(float y) {
  const bool accepted = QZGridBase::SetYMid(y);
  if (accepted) this->RebuildViews();
  return accepted;
}

template <class T>
bool QZMultiGrid<T>::SetZMid(float z) {
  const bool accepted = QZGridBase::SetZMid(z);
  if (accepted) this->RebuildViews();
  return accepted;
}

template <class T>
bool QZMultiGrid<T>::SetValues(uint32_t channel, const T* values, uint32_t count) {
  if (count != this->GetSize()) {
    QZErrorHandler::Warning("Attempting to set grid data with wrong size array");
    return false;
  }
  if (!values) {
    QZErrorHandler::Warning("Attempting to set grid data with zero pointer");
    return false;
  }
  if (channel >= this->GetNumGrids()) {
    QZErrorHandler::Warning("Attempting to set grid data of non-existent grid");
    return false;
  }
  // count equals GetSize after the first check, so it also serves as the channel stride: with 1000
  // points, channel 1 fills elements 1000 to 1999. The channel's view reads the same array and
  // needs no rebuild.
  std::copy_n(values, count, this->GetValues() + static_cast<size_t>(channel) * count);
  return true;
}

// The member definitions are visible only in this source file, so another value type needs an
// instantiation here and its extern declaration in the header.
template class QZFixedMultiGrid<float>;
template class QZFixedMultiGrid<int>;
template class QZMultiGrid<float>;
template class QZMultiGrid<int>;

}  // namespace QZSystem
