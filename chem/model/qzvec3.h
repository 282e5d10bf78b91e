// QZVec3: the one three-vector of the toolkit's geometry, in double, with the vector arithmetic
// that angles, rotations and point placements need. Points passed as three values (x, y, z) in
// any floating type widen into it; data() hands the three values to the pointer forms.
#ifndef QZ_CHEM_MODEL_QZVEC3_H
#define QZ_CHEM_MODEL_QZVEC3_H

#include <cmath>  // for std::sqrt

namespace QZChem {

struct QZVec3 {
  double xyz[3];

  double& operator[](int axis) { return xyz[axis]; }
  double operator[](int axis) const { return xyz[axis]; }
  double* data() { return xyz; }
  const double* data() const { return xyz; }
};

// T is float, double or long double.
template <class T>
QZVec3 QZToVec3(const T* point) {
  return {{double(point[0]), double(point[1]), double(point[2])}};
}

inline QZVec3 operator+(const QZVec3& u, const QZVec3& v) {
  return {{u[0] + v[0], u[1] + v[1], u[2] + v[2]}};
}

inline QZVec3 operator-(const QZVec3& u, const QZVec3& v) {
  return {{u[0] - v[0], u[1] - v[1], u[2] - v[2]}};
}

inline QZVec3 operator*(double factor, const QZVec3& v) {
  return {{factor * v[0], factor * v[1], factor * v[2]}};
}

inline double QZDot(const QZVec3& u, const QZVec3& v) {
  return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
}

inline QZVec3 QZCross(const QZVec3& u, const QZVec3& v) {
  return {{u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]}};
}

inline double QZLength(const QZVec3& v) {
  return std::sqrt(QZDot(v, v));
}

// A zero vector stays zero, which keeps placements free of NaN on coinciding points.
inline QZVec3 QZUnit(const QZVec3& v) {
  const double length = QZLength(v);
  return length == 0.0 ? v : QZVec3{{v[0] / length, v[1] / length, v[2] / length}};
}

inline void QZStoreVec3(double* out, const QZVec3& v) {
  out[0] = v[0];
  out[1] = v[1];
  out[2] = v[2];
}

}  // namespace QZChem

#endif
