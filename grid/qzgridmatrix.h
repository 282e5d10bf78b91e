// 3 x 3 row-major matrices of the skewed grids: the product with a vector and the inverse by
// cofactors, in the precision of the caller's values.
#ifndef QZ_GRID_QZGRIDMATRIX_H
#define QZ_GRID_QZGRIDMATRIX_H

#include <cmath>  // for std::isfinite

namespace QZSystem {

// out = m * v; out must not alias v.
template <class T>
void QZMultiplyMatrix3(const T* m, const T* v, T* out) {
  for (int row = 0; row < 3; ++row) {
    out[row] = m[3 * row] * v[0] + m[3 * row + 1] * v[1] + m[3 * row + 2] * v[2];
  }
}

// inverse = m^-1 by cofactors; false, leaving inverse untouched, when the determinant is 0 or not
// a finite number.
template <class T>
bool QZInvertMatrix3(const T* m, T* inverse) {
  const T c00 = m[4] * m[8] - m[5] * m[7];
  const T c01 = m[5] * m[6] - m[3] * m[8];
  const T c02 = m[3] * m[7] - m[4] * m[6];
  const T determinant = m[0] * c00 + m[1] * c01 + m[2] * c02;
  if (determinant == 0 || !std::isfinite(determinant)) return false;
  const T r = T(1) / determinant;
  inverse[0] = c00 * r;
  inverse[1] = (m[2] * m[7] - m[1] * m[8]) * r;
  inverse[2] = (m[1] * m[5] - m[2] * m[4]) * r;
  inverse[3] = c01 * r;
  inverse[4] = (m[0] * m[8] - m[2] * m[6]) * r;
  inverse[5] = (m[2] * m[3] - m[0] * m[5]) * r;
  inverse[6] = c02 * r;
  inverse[7] = (m[1] * m[6] - m[0] * m[7]) * r;
  inverse[8] = (m[0] * m[4] - m[1] * m[3]) * r;
  return true;
}

}  // namespace QZSystem

#endif
