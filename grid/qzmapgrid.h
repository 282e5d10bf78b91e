// The set-up shared by the crystallographic map readers (XPLOR, CCP4): a box of map values in a
// unit cell becomes a skewed grid, extended by one plane along the axes where it spans the cell.
#ifndef QZ_GRID_QZMAPGRID_H
#define QZ_GRID_QZMAPGRID_H

#include <cstdint>  // for int32_t, int64_t, uint32_t
#include <vector>   // for std::vector

#include "grid/qzfizzgrid.h"  // for QZSystem::QZFizzGrid

namespace QZSystem {

// What a map file says about its box: the unit cell, the number of grid intervals along each
// cell edge, and the grid indices of the box along a, b, c (end exclusive).
struct QZMapBox {
  float cell[6];  // a, b, c in length units, alpha, beta, gamma in degrees
  int64_t intervals[3];
  int64_t start[3];
  int64_t end[3];
};

// values (laid out x fastest over the box) grow to newCounts points per axis, point (i, j, k)
// taking the value of (i mod x, j mod y, k mod z) of the counts x, y, z. False, leaving values as
// they are, when a count is 0 or the new product passes 31 bits (with the dimension warning).
bool QZExtendPeriodicValues(const int64_t* counts, const int64_t* newCounts,
                            std::vector<float>& values);

// grid (cleared by the caller) gets the box's values on float channel 0, the unit cell and its
// matrix, and the mid point that puts each point at its grid index. The axes whose QZGridWrap bit
// is set in wrapFlags (the box spans the whole cell there) gain a plane repeating their first and
// become the grid's negative-count flags: the map repeats along them and along no other. False on a box of no points, counts the grid refuses, and a cell
// that places no points (no intervals, a length of 0, no volume; with a warning).
bool QZSetupMapGrid(QZFizzGrid& grid, std::vector<float> values, QZMapBox box, uint32_t wrapFlags);

}  // namespace QZSystem

#endif
