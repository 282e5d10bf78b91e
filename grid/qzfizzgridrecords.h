// The "QZFizzGrid" record of the QZB format: a skewed grid as a sequence of inner records (its
// generic data, "QZFizzGridData" with the cell and bookkeeping, and the float and int multi-grids
// each behind a byte-order marker), with the read functions of the record and of its inner
// records. The shared step of reading one nested record for a target class is QZBReadRecord.
#ifndef QZ_GRID_QZFIZZGRIDRECORDS_H
#define QZ_GRID_QZFIZZGRIDRECORDS_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream
#include "grid/qzfizzgrid.h"                        // for QZSystem::QZFizzGrid
#include "grid/qzgridrecords.h"                     // for QZSystem::QZGridReadFxn

namespace QZSystem {

// Writes the whole grid, the inner records no reader knew when it was read last and unchanged;
// false, with nothing written, when one of its pieces could not be written.
class QZFizzGridWriteFxn : public QZWriteFxn<QZFizzGrid> {
 public:
  const char* TagName() const override { return "QZFizzGrid"; }
  QZFizzGridWriteFxn* Clone() const override { return new QZFizzGridWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const QZFizzGrid& grid,
             QZBinaryIOHandler& handler) const override;
};

// Reads the inner records, in any order, until one fails (its result) or the payload ends; those no
// reader knows stay on the grid for the writer. An empty payload changes nothing.
class QZFizzGridReadFxn : public QZGridReadFxn<QZFizzGrid> {
 public:
  QZFizzGridReadFxn() : QZGridReadFxn("QZFizzGrid") {}
  QZFizzGridReadFxn* Clone() const override { return new QZFizzGridReadFxn; }
};

// The cell matrix (when skewed), the channel counts in use, the negative-count flags and, unless
// the payload ends after the flags, the unit cell, space group and grid type. A stored matrix wins
// over the one the unit cell gives. Results: EndOfFile without the skewed or flags byte,
// StreamFailed for a short matrix, count or cell, CheckFailed for a grid with no float channel in
// use, or (with a warning, before the grid changes) one that needs more channels than it can have
// or than the rest of the grid record holds the values of.
class QZFizzGridDataReadFxn : public QZReadFxn<QZFizzGrid> {
 public:
  const char* TagName() const override { return "QZFizzGridData"; }
  QZFizzGridDataReadFxn* Clone() const override { return new QZFizzGridDataReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZFizzGrid& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

// A marker byte, then the multi-grid as one nested record; values stored in the other byte order
// (marker not '?' for floats, not 1 for ints) are reversed after reading. A record longer than its
// input has left is refused (IncorrectSize, with a warning).
class QZFizzGridFloatReadFxn : public QZReadFxn<QZFizzGrid> {
 public:
  const char* TagName() const override { return "QZFizzGridFloatMultiGrid"; }
  QZFizzGridFloatReadFxn* Clone() const override { return new QZFizzGridFloatReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZFizzGrid& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

class QZFizzGridIntReadFxn : public QZReadFxn<QZFizzGrid> {
 public:
  const char* TagName() const override { return "QZFizzGridIntMultiGrid"; }
  QZFizzGridIntReadFxn* Clone() const override { return new QZFizzGridIntReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZFizzGrid& grid, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

}  // namespace QZSystem

#endif
