// ASCII grids: a line-oriented text form of a regular float grid (title, mid point, counts,
// spacing, then one value per line, x fastest).
#ifndef QZ_GRID_QZASCIIGRID_H
#define QZ_GRID_QZASCIIGRID_H

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream
#include "grid/qzfixedgrid.h"     // for QZSystem::QZFixedGrid
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid
#include "grid/qzgrid.h"          // for QZSystem::QZGrid

namespace QZSystem {

// Reads the five header lines ("Title:", "Mid:", "Dim:", "Spacing:", "Values:") and the values
// into grid. A header line of another form, a number that does not parse or that the grid refuses
// warns "Problem reading <keyword> line in Ascii grid" and fails; so does an input that ends before
// the last value ("Reached early end-of-file."). A value line that is no number warns and leaves
// its point 0. The counts are applied once the values have arrived, so that a Dim: line costs
// memory only for the values that the input really holds.
bool QZReadAsciiGrid(QZPlatform::qzistream& stream, QZGrid<float>& grid);

// Writes the header lines and one "%-12.6e" value per line. False when the stream refuses bytes.
bool QZWriteAsciiGrid(QZPlatform::qzostream& stream, const QZFixedGrid<float>& grid);

// Reads an ASCII grid into float channel 0 of grid, which takes its title and geometry (the rest
// of grid is not cleared).
bool QZReadAsciiGridFile(QZPlatform::qzistream& stream, QZFizzGrid& grid);
// Writes float channel 0.
bool QZWriteAsciiGridFile(QZPlatform::qzostream& stream, const QZFizzGrid& grid);

// Gives both multi-grids of target the spacing, counts and mid point of source, stopping with false
// at the first setter that refuses; true at once when they already agree.
bool QZFizzGridTakeGeometry(QZFizzGrid& target, const QZGridAbstractBase& source);

}  // namespace QZSystem

#endif
