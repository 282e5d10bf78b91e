// QZCIPGeometry: Cartesian points of atoms, given one at a time in atom order, turned into the
// internal coordinates of a Z-matrix (distance, angle and torsion to the atoms just before).
#ifndef QZ_CHEM_PERCEPTION_QZCIPGEOMETRY_H
#define QZ_CHEM_PERCEPTION_QZCIPGEOMETRY_H

#include <cstdint>  // for int32_t

namespace QZChem {

// Keeps the last three points in a ring of three slots; use a fresh object for every molecule.
class QZCIPGeometry {
 public:
  // point holds x, y, z on entry and distance to the previous point, angle with the two previous
  // and torsion with the three previous on return (radians; 0 where there are not enough points).
  void AddPoint(float* point);

 private:
  // 0 to 2 while the first three points arrive; then 3, 4, 5 in turn, naming the slot that holds
  // the newest point.
  int32_t state_ = 0;
  float slots_[3][3] = {};
};

}  // namespace QZChem

#endif
