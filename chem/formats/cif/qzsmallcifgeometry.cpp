/*
 * Converts points between fractional and cartesian axes with a row-major 3x3 cell matrix and
 * measures how far apart two sites lie. Both distances subtract in fractional coordinates, then
 * convert the difference; they differ only in whether whole cells are taken off first.
 */
#include "chem/formats/cif/qzsmallcifgeometry.h"

#include <cmath>  // for std::ceil, std::floor, std::sqrt

#include "chem/formats/cif/qzsmallcifsites.h"  // for QZChem::CifFileAtomSite

namespace QZChem {

QZCifPoint FractionalToCartesian(const QZCifPoint& f, const QZCifCellMatrix& m) {
  return {m[0] * f[0] + m[1] * f[1] + m[2] * f[2], m[3] * f[0] + m[4] * f[1] + m[5] * f[2],
          m[6] * f[0] + m[7] * f[1] + m[8] * f[2]};
}

double QZCifCartesianLength(const QZCifPoint& fractional, const QZCifCellMatrix& matrix) {
  const QZCifPoint v = FractionalToCartesian(fractional, matrix);
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// Back substitution from the last row up: y needs z, and x needs both. The entries below the
// diagonal are not read, and m[0], m[4] and m[8] must not be zero.
QZCifPoint CartesianToFractional(const QZCifPoint& c, const QZCifCellMatrix& m) {
  const double z = c[2] / m[8];
  const double y = (c[1] - m[5] * z) / m[4];
  return {(c[0] - m[1] * y - m[2] * z) / m[0], y, z};
}

QZCifPoint GetMinimumImageFractionalDifference(const QZCifPoint& p, const QZCifPoint& q) {
  QZCifPoint difference;
  for (size_t axis = 0; axis < 3; ++axis) {
    const double d = p[axis] - q[axis];
    const double below = std::floor(d);
    const double above = std::ceil(d);
    // For d = 0.75 the bounds are 0 and 1, so 1 is taken off and -0.25 is left.
    difference[axis] = d - (d - below < above - d ? below : above);
  }
  return difference;
}

double GetMinimumImageDistance(const CifFileAtomSite& first, const CifFileAtomSite& second,
                               const QZCifCellMatrix& matrix) {
  return QZCifCartesianLength(
      GetMinimumImageFractionalDifference(first.fractional, second.fractional), matrix);
}

double GetDirectDistance(const CifFileAtomSite& first, const CifFileAtomSite& second,
                         const QZCifCellMatrix& matrix) {
  const QZCifPoint& p = first.fractional;
  const QZCifPoint& q = second.fractional;
  return QZCifCartesianLength({p[0] - q[0], p[1] - q[1], p[2] - q[2]}, matrix);
}

}  // namespace QZChem
