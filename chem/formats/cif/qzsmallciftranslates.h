// The lattice translates that bring one molecule's bounding box within a distance of another's:
// the candidate shifts when fragments listed on different sides of a cell face are joined again.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFTRANSLATES_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFTRANSLATES_H

#include <cstdint>  // for int32_t
#include <vector>   // for std::vector

#include "chem/formats/cif/qzsmallcifgeometry.h"  // for QZChem::QZCifPoint, QZCifCellMatrix

namespace QZChem {

class QZMolBase;

// Whole multiples of the cell axes a (k), b (j) and c (i).
struct QZCifLatticeTranslate {
  int32_t k;
  int32_t j;
  int32_t i;
};

// Per-axis cartesian limits; an empty molecule has min at the largest double and max at its
// negative.
struct QZCifBox {
  QZCifPoint min;
  QZCifPoint max;
};

QZCifBox GetBoxLimitsOfMol(const QZMolBase& mol);
// The cartesian shift of a translate.
QZCifPoint GetLatticeShift(const QZCifLatticeTranslate& translate, const QZCifCellMatrix& matrix);

// Every translate whose shift of the moving box overlaps the central box grown by distance on all
// sides, ordered by i, then j, then k, each ascending. False, with a warning, for a matrix whose a
// axis is not along +x, whose b axis is not in the xy plane with positive y or whose c axis has no
// positive z part, and for boxes so far apart or so large (more than 1000 cells along an axis)
// that they are no molecule.
bool GetAllLatticeTranslatesOfABoxWithinDistanceAboutCentralBox(
    const QZCifBox& moving, const QZCifBox& central, double distance,
    const QZCifCellMatrix& matrix, std::vector<QZCifLatticeTranslate>& translates);

}  // namespace QZChem

#endif
