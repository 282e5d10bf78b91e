// Helpers of the grid tests: a geometry-only grid that counts (and on request fails) its
// reallocations, and a compact view of a grid's geometry for comparisons.
#ifndef QZ_TESTS_GRID_QZGRIDTESTING_H
#define QZ_TESTS_GRID_QZGRIDTESTING_H

#include <cstdint>  // for uint32_t
#include <new>      // for std::bad_alloc
#include <ostream>  // for std::ostream

#include "grid/qzgridbase.h"  // for QZSystem::QZGridBase, QZSystem::QZGridAbstractBase

namespace QZGridTesting {

// Shows which setters call the reallocation hook, and what a failing reallocation leaves behind.
class CountingGrid : public QZSystem::QZGridBase {
 public:
  using QZSystem::QZGridBase::QZGridBase;

  int reallocations = 0;
  bool failNextReallocation = false;

 protected:
  void ReallocateValues() override {
    ++reallocations;
    if (failNextReallocation) {
      failNextReallocation = false;
      throw std::bad_alloc();
    }
  }
};

// Counts, mids, spacing, set-flags and extents of a grid.
struct Geometry {
  uint32_t xdim, ydim, zdim, size;
  float xmid, ymid, zmid, spacing;
  bool xmidSet, ymidSet, zmidSet, spacingSet;
  float xmin, xmax, ymin, ymax, zmin, zmax;

  bool operator==(const Geometry& o) const {
    return xdim == o.xdim && ydim == o.ydim && zdim == o.zdim && size == o.size &&
           xmid == o.xmid && ymid == o.ymid && zmid == o.zmid && spacing == o.spacing &&
           xmidSet == o.xmidSet && ymidSet == o.ymidSet && zmidSet == o.zmidSet &&
           spacingSet == o.spacingSet && xmin == o.xmin && xmax == o.xmax && ymin == o.ymin &&
           ymax == o.ymax && zmin == o.zmin && zmax == o.zmax;
  }
};

inline Geometry GeometryOf(const QZSystem::QZGridBase& g) {
  return {g.GetXDim(),  g.GetYDim(),  g.GetZDim(),  g.GetSize(),    g.GetXMid(),
          g.GetYMid(),  g.GetZMid(),  g.GetSpacing(), g.HasXMid(),  g.HasYMid(),
          g.HasZMid(),  g.HasSpacing(), g.GetXMin(), g.GetXMax(),  g.GetYMin(),
          g.GetYMax(),  g.GetZMin(),  g.GetZMax()};
}

inline std::ostream& operator<<(std::ostream& out, const Geometry& g) {
  return out << g.xdim << "x" << g.ydim << "x" << g.zdim << " (" << g.size << ") mid " << g.xmid
             << "," << g.ymid << "," << g.zmid << " spacing " << g.spacing << " flags "
             << g.xmidSet << g.ymidSet << g.zmidSet << g.spacingSet << " x " << g.xmin << ".."
             << g.xmax << " y " << g.ymin << ".." << g.ymax << " z " << g.zmin << ".." << g.zmax;
}

}  // namespace QZGridTesting

#endif
