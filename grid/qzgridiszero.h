// The zero test that the ASCII grid code applies to grid values.
#ifndef QZ_GRID_QZGRIDISZERO_H
#define QZ_GRID_QZGRIDISZERO_H

#include <cmath>  // for std::fabs

namespace QZSystem {

// True when |v| is at most 1e-20; NaN is not zero.
inline bool QZGridIsZero(float v) {
  return std::fabs(v) <= 1e-20;
}

}  // namespace QZSystem

#endif
