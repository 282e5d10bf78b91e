// The system's own grid file ("Quorvane Grid", GRD in messages): everything a QZFizzGrid holds, as
// a sequence of 4-byte fields in the writer's byte order, most of them behind a presence word.
// Grid record fields store grids in this form, so stored records depend on it byte for byte.
#ifndef QZ_GRID_QZGRDFILE_H
#define QZ_GRID_QZGRDFILE_H

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid

namespace QZSystem {

// Writes the nineteen fields: title (80 bytes, cut to 78 characters and padded with blanks, then
// two zero bytes), mids, spacing, counts (negated on wrapped axes), float and int channel 0, the
// cell matrix, the channel counts in use and the further channels, then the unit cell, cell
// counts, space group and grid type. False only when the stream refuses bytes.
bool QZWriteGRDGrid(QZPlatform::qzostream& stream, const QZFizzGrid& grid);

// Clears grid, then reads the fields into it. An X-mid presence word of 2 marks a byte-reversed
// file. A file may end after its channels (no cell, space group or grid type). False, with the
// grid partly filled, on a presence word outside 0-2 or bad point counts (both with a warning), and
// on a short read, input ending after a field, a value the grid refuses or channels that do not
// match the point counts.
bool QZReadGRDGrid(QZPlatform::qzistream& stream, QZFizzGrid& grid);

}  // namespace QZSystem

#endif
