// The group records of regular grids in the QZB format: one record per grid ("QZFloatGrid",
// "QZIntMultiGrid", ...) whose payload holds the grid's generic data, its "QZGridBase" geometry and
// a value record of 4-byte values in memory order. Their readers, writers, dispatchers and the
// registration that the default registration of every handler runs for grids.
#ifndef QZ_GRID_QZGRIDRECORDS_H
#define QZ_GRID_QZGRIDRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbgroupfxn.h"        // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzbitvector.h"                 // for QZSystem::QZBitVector
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream
#include "grid/qzgrid.h"                            // for QZSystem::QZGrid
#include "grid/qzgridrecordbounds.h"                // for QZSystem::QZBGridRecordFits
#include "grid/qzmultigrid.h"                       // for QZSystem::QZMultiGrid, QZFixedMultiGrid

namespace QZSystem {

// The dispatchers of the children of a grid record: records that no reader takes for the grid's
// class are kept as unknown data of the grid.
inline QZBReturn QZBReadIntGridRecord(QZPlatform::qzistream& stream, QZGrid<int>& grid,
                                      QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZGrid<int>>(stream, grid, handler);
}
inline QZBReturn QZBReadFloatGridRecord(QZPlatform::qzistream& stream, QZGrid<float>& grid,
                                        QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZGrid<float>>(stream, grid, handler);
}
inline QZBReturn QZBReadIntMultiGridRecord(QZPlatform::qzistream& stream, QZMultiGrid<int>& grid,
                                           QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZMultiGrid<int>>(stream, grid, handler);
}
inline QZBReturn QZBReadFloatMultiGridRecord(QZPlatform::qzistream& stream,
                                             QZMultiGrid<float>& grid,
                                             QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZMultiGrid<float>>(stream, grid, handler);
}

// Reads a grid record of class G: its children in file order, each dispatched as a record of G,
// until one fails (its result) or the payload ends. IncorrectSize for a short payload, with a
// warning when the record declares more bytes than its input has left.
template <class G>
class QZGridReadFxn : public QZGroupReadFxn<G, G> {
 public:
  explicit QZGridReadFxn(const char* name) : QZGroupReadFxn<G, G>(name) {}
  QZGridReadFxn* Clone() const override { return new QZGridReadFxn(*this); }
  QZBReturn Read(QZPlatform::qzistream& stream, G& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override {
    if (!QZBGridRecordFits(stream, this->TagName(), length)) return QZBReturn::IncorrectSize;
    return QZGroupReadFxn<G, G>::Read(stream, grid, length, handler);
  }
};

// The value record of a single-array grid: the bytes go straight into the value array, unswapped.
// A record longer than the array or than its input has left is refused (IncorrectSize, with a
// warning) before anything is read; a shorter one fills the first values.
template <class T>
class QZGridDataReadFxn : public QZReadFxn<QZGrid<T>> {
 public:
  explicit QZGridDataReadFxn(const char* name) : name_(name) {}
  const char* TagName() const override { return name_; }
  QZGridDataReadFxn* Clone() const override { return new QZGridDataReadFxn(*this); }
  QZBReturn Read(QZPlatform::qzistream& stream, QZGrid<T>& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;

 private:
  const char* name_;
};

// The value record of a multi-grid: its length, a whole multiple of the bytes of one channel, sets
// the channel count; any other length, or one past what its input has left, is refused
// (IncorrectSize, with a warning) before the grid changes.
template <class T>
class QZMultiGridDataReadFxn : public QZReadFxn<QZMultiGrid<T>> {
 public:
  explicit QZMultiGridDataReadFxn(const char* name) : name_(name) {}
  const char* TagName() const override { return name_; }
  QZMultiGridDataReadFxn* Clone() const override { return new QZMultiGridDataReadFxn(*this); }
  QZBReturn Read(QZPlatform::qzistream& stream, QZMultiGrid<T>& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;

 private:
  const char* name_;
};

// Writes a grid record of class G (a QZGrid or a multi-grid): the grid's generic data through the
// first writer of QZBase, the geometry, then the value record named valueName.
template <class G>
class QZGridWriteFxn : public QZWriteFxn<G> {
 public:
  QZGridWriteFxn(const char* name, const char* valueName) : name_(name), valueName_(valueName) {}
  const char* TagName() const override { return name_; }
  QZGridWriteFxn* Clone() const override { return new QZGridWriteFxn(*this); }
  bool Write(QZPlatform::qzostream& stream, const G& grid,
             QZBinaryIOHandler& handler) const override;

 private:
  const char* name_;
  const char* valueName_;
};

// The writers of the multi-grids are the same template: only the channel count differs.
template <class G>
using QZMultiGridWriteFxn = QZGridWriteFxn<G>;

// The grid functions of the default registration, chosen by the bits 11-15 of the masks: the
// writers when the write mask has bit 2, the readers when the read mask has bit 1.
void QZBRegisterGridRecordFunctions(QZBinaryIOHandler& handler, const QZBitVector& readMask,
                                    const QZBitVector& writeMask);

extern template class QZGridDataReadFxn<int>;
extern template class QZGridDataReadFxn<float>;
extern template class QZMultiGridDataReadFxn<int>;
extern template class QZMultiGridDataReadFxn<float>;
extern template class QZGridWriteFxn<QZGrid<int>>;
extern template class QZGridWriteFxn<QZGrid<float>>;
extern template class QZGridWriteFxn<QZMultiGrid<int>>;
extern template class QZGridWriteFxn<QZMultiGrid<float>>;
extern template class QZGridWriteFxn<QZFixedMultiGrid<float>>;

}  // namespace QZSystem

#endif
