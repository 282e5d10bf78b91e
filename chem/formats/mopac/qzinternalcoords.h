// Internal coordinates of successive points, as a Z-matrix takes them: each point by its distance
// to the point before it, its angle with the two before it and its dihedral with the three before
// it.
#ifndef QZ_CHEM_FORMATS_MOPAC_QZINTERNALCOORDS_H
#define QZ_CHEM_FORMATS_MOPAC_QZINTERNALCOORDS_H

#include <cstdint>  // for uint64_t

namespace QZChem {

class QZInternalCoordBuilder {
 public:
  // Replaces the Cartesian point by (distance, angle, dihedral), angles in radians; the parts
  // that the first three points lack are 0.
  void AddPoint(float (&point)[3]);

 private:
  uint64_t count_ = 0;
  float kept_[3][3] = {};  // the last three points, in a ring indexed by count % 3
};

}  // namespace QZChem

#endif
