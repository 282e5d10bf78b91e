// XPLOR density maps, formatted (text) or unformatted (Fortran records), read into skewed grids.
// The system does not write them.
#ifndef QZ_GRID_QZXPLORMAP_H
#define QZ_GRID_QZXPLORMAP_H

#include "foundation/qzstream.h"  // for QZPlatform::qzistream
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid

namespace QZSystem {

// The form is chosen by the second 4-byte word: a number of title lines (1 to 100) marks an
// unformatted map, anything else a text map. The values of the box go to a grid made by
// QZSetupMapGrid, titled "xplor". False, with a warning naming the problem, on a map whose header,
// box or values cannot be read; the grid is then cleared or partly set.
bool QZReadXPLORGrid(QZPlatform::qzistream& stream, QZFizzGrid& grid);

// Skips lines without a number (a number field starts with a digit; the line is first cut into
// 12-character fields) and reads the first number of the next into value: 1, or 0 when the input
// ended first.
int QZReadXPLORSectionLine(float& value, QZPlatform::qzistream& stream);

}  // namespace QZSystem

#endif
