// The set-up shared by the crystallographic map readers (XPLOR, CCP4): a box of map values in a
// unit cell becomes a skewed grid, extended by one plane along the axes where it spans the cell.
#ifndef QZ_GRID_QZMAPGRID_H
#define QZ_GRID_QZMAPGRID_H

#include <cstdint>     // for int32_t, int64_t, uint32_t
#include <functional>  // for std::function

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

// Fills one section of the box, its rows one after another: the values of points (i, j, k) for i
// from 0 to x - 1 and j from 0 to y - 1 at section[i + x * j], x and y being the box's counts along
// a and b. False when the values are not there (the file ends first).
using QZMapSectionSource = std::function<bool(float* section, int64_t k)>;

// grid (cleared by the caller) gets the box's values on float channel 0, section by section from
// sections, the unit cell and its matrix, and the mid point that puts each point at its grid
// index. The axes whose QZGridWrap bit is set in wrapFlags (the box spans the whole cell there)
// gain a plane repeating their first and become the grid's negative-count flags: the map repeats
// along them and along no other. The sections go straight into the grid's array, so a map is held once. False on
// a box of no points, counts the grid refuses, a section that sections cannot fill (the grid is
// then cleared), and a cell that places no points (no intervals, a length of 0, no volume; with a
// warning).
bool QZSetupMapGrid(QZFizzGrid& grid, const QZMapSectionSource& sections, QZMapBox box,
                    uint32_t wrapFlags);

}  // namespace QZSystem

#endif
