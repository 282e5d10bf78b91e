// The "QZGridBase" record of the QZB format: a regular grid's point counts, mid point, spacing and
// title, each optional part with a flag saying whether it is set. The grid group records hold one.
#ifndef QZ_GRID_QZGRIDBASERECORD_H
#define QZ_GRID_QZGRIDBASERECORD_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"  // for QZSystem::QZReadFxn
#include "foundation/qzstream.h"         // for QZPlatform::qzistream, QZPlatform::qzostream
#include "grid/qzfixedgrid.h"            // for QZSystem::QZFixedGrid
#include "grid/qzgridbase.h"             // for QZSystem::QZGridBase
#include "grid/qzmultigrid.h"            // for QZSystem::QZFixedMultiGrid

namespace QZSystem {

// Writes every field whatever the flags say: markers 1 and '?', the flags (bits 0-2 x/y/z mid set,
// bit 3 spacing set, bit 4 title not empty), three unsigned 32-bit counts, three float mids, the
// float spacing, then the title's Length and bytes. False when the stream refused a byte.
bool QZBWriteGridBaseRecord(QZPlatform::qzostream& stream, const QZGridBase& grid);

// Reads a payload of length bytes into grid: the counts always, the mids, spacing and title only
// where their flag is set. EndOfFile when the payload ends within or right after the three leading
// bytes, IncorrectSize when it is cut short later, its counts multiply past what a grid holds or
// the grid's values cannot be allocated. The grid's values follow this record in the same grid
// record, at least bytesPerPoint bytes of them for each point (0 for a grid without values):
// counts whose values would need more bytes than stream has left after the payload warn and are
// refused (IncorrectSize) before the grid changes. A payload longer than stream has left warns
// too. A title length past the rest of the payload warns and reads as no title; the text ends at
// its first NUL byte. The whole payload is consumed. beforeResize, when given, runs on the grid
// just before it takes counts other than its own.
QZBReturn QZBReadGridBaseRecord(QZPlatform::qzistream& stream, QZGridBase& grid, uint64_t length,
                                uint64_t bytesPerPoint,
                                void (*beforeResize)(QZGridBase& grid) = nullptr);

// The bytes of one point's value in a grid of class T, and what the grid does before it takes new
// counts from the file.
inline uint64_t QZGridValueBytesPerPoint(const QZGridBase&) { return 0; }
template <class T>
uint64_t QZGridValueBytesPerPoint(const QZFixedGrid<T>&) {
  return sizeof(T);
}
template <class T>
uint64_t QZGridValueBytesPerPoint(const QZFixedMultiGrid<T>&) {
  return sizeof(T);
}
inline void QZGridBeforeFileCounts(QZGridBase&) {}
// A multi-grid's value record sets its channel count, so it takes new counts with one channel:
// the channels it had could otherwise multiply what counts from the file make it allocate.
template <class T>
void QZGridBeforeFileCounts(QZFixedMultiGrid<T>& grid) {
  grid.SetNumGrids(1);
}

// The read function of the record inside the group records of the grid classes T.
template <class T>
class QZGridBaseReadFxn : public QZReadFxn<T> {
 public:
  const char* TagName() const override { return "QZGridBase"; }
  QZGridBaseReadFxn* Clone() const override { return new QZGridBaseReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, T& target, uint64_t length,
                 QZBinaryIOHandler&) const override {
    return QZBReadGridBaseRecord(
        stream, target, length, QZGridValueBytesPerPoint(target),
        [](QZGridBase& grid) { QZGridBeforeFileCounts(static_cast<T&>(grid)); });
  }
};

}  // namespace QZSystem

#endif
