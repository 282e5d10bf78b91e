// The QZB records of the grids the rest of the system passes around: "QZScalarGrid" and
// "QZSkewGrid", the records of grids held as generic data ("QZBaseQZScalarGrid", "QZBaseQZSkewGrid",
// "QZBaseQZFizzGrid"), and the default initialiser that gives every handler these, the fizz-grid
// and the Gaussian records.
//
// Both grid records start with a generic-data record: when a grid has none of its own, a
// placeholder container holding only "qz_deleteme" = 1 stands in, and readers delete every datum
// of that tag after the first record.
#ifndef QZ_GRID_QZGRIDBINARYRECORDS_H
#define QZ_GRID_QZGRIDBINARYRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream
#include "grid/qzscalargrid.h"                      // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"                        // for QZSystem::QZSkewGrid

namespace QZSystem {

// The tag of the placeholder datum.
inline constexpr const char* QZGridPlaceholderTagName = "qz_deleteme";

// The placeholder, byte-order markers, a values flag and the grid type, then the grid as its
// "QZFloatGrid" record (with the grid's own generic data) and, unchanged, the records of the
// payload no reader knew when the grid was read. False, writing nothing, when a piece could not be
// written.
class QZScalarGridWriteFxn : public QZWriteFxn<QZScalarGrid> {
 public:
  const char* TagName() const override { return "QZScalarGrid"; }
  QZScalarGridWriteFxn* Clone() const override { return new QZScalarGridWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZScalarGrid& grid,
             QZBinaryIOHandler& handler) const override;
};

// EndOfFile when a marker byte is missing; a payload that ends after the markers keeps the grid
// type. Values written in the other byte order are reversed after reading. Records after the grid
// type that no reader knows stay on the grid for the writer. A payload longer than its input has
// left is refused (IncorrectSize, with a warning); so is every size a record inside it declares
// past the bytes that follow (qzgridrecordbounds.h).
class QZScalarGridReadFxn : public QZReadFxn<QZScalarGrid> {
 public:
  const char* TagName() const override { return "QZScalarGrid"; }
  QZScalarGridReadFxn* Clone() const override { return new QZScalarGridReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZScalarGrid& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

// The skew grid's generic data (or the placeholder), then its QZFizzGrid as a "QZFizzGrid" record.
class QZSkewGridWriteFxn : public QZWriteFxn<QZSkewGrid> {
 public:
  const char* TagName() const override { return "QZSkewGrid"; }
  QZSkewGridWriteFxn* Clone() const override { return new QZSkewGridWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZSkewGrid& grid,
             QZBinaryIOHandler& handler) const override;
};

// Bytes after the fizz-grid record are ignored. Sizes are held to the bytes left as for scalar
// grids.
class QZSkewGridReadFxn : public QZReadFxn<QZSkewGrid> {
 public:
  const char* TagName() const override { return "QZSkewGrid"; }
  QZSkewGridReadFxn* Clone() const override { return new QZSkewGridReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZSkewGrid& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

// Registers, in this order, the fizz-grid, skew-grid, scalar-grid and Gaussian functions and the
// generic-data pairs of scalar, skew and fizz grids; true. Every handler runs it when it is made.
bool QZRegisterGridBinaryFunctions(QZBinaryIOHandler& handler);

}  // namespace QZSystem

#endif
