// Internal coordinates from a point sequence: from the fourth point on the three slots act as a
// ring buffer, so each point is measured against the newest, the middle and the oldest of the
// three points before it.
#include "chem/perception/qzcipgeometry.h"

#include <cmath>  // for std::sqrt

#include "chem/model/qzgeometry.h"         // for QZChem::QZPointAngle
#include "chem/model/qzgeometryhelpers.h"  // for QZChem::QZDihedralAngle

namespace QZChem {

namespace {

double Distance(const float* p, const float* q) {
  const double dx = double(p[0]) - q[0];
  const double dy = double(p[1]) - q[1];
  const double dz = double(p[2]) - q[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void Store(float* slot, const float* point) {
  for (int i = 0; i < 3; ++i) slot[i] = point[i];
}

}  // namespace

void QZCIPGeometry::AddPoint(float* point) {
  float* const a = slots_[0];
  float* const b = slots_[1];
  float* const c = slots_[2];
  double distance = 0;
  double angle = 0;
  double torsion = 0;
  float* target = a;
  switch (state_) {
    case 0:
      state_ = 1;
      break;
    case 1:
      distance = Distance(point, a);
      target = b;
      state_ = 2;
      break;
    case 2:
      distance = Distance(point, b);
      angle = QZPointAngle(point, b, a);
      target = c;
      state_ = 3;
      break;
    default: {
      // newest, middle and oldest of the stored points; the oldest slot takes the new point.
      float* const ring[3][3] = {{c, b, a}, {a, c, b}, {b, a, c}};
      float* const* order = ring[state_ - 3];
      distance = Distance(point, order[0]);
      angle = QZPointAngle(point, order[0], order[1]);
      torsion = QZDihedralAngle(point, order[0], order[1], order[2]);
      target = order[2];
      state_ = state_ == 5 ? 3 : state_ + 1;
      break;
    }
  }
  Store(target, point);
  point[0] = static_cast<float>(distance);
  point[1] = static_cast<float>(angle);
  point[2] = static_cast<float>(torsion);
}

}  // namespace QZChem
