// The crystal geometry of atom sites: fractional to cartesian through the cell matrix, and the
// distance of two sites as listed or between their nearest periodic images.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFGEOMETRY_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFGEOMETRY_H

#include <array>  // for std::array

#include "chem/formats/cif/qzsmallcifentry.h"  // for QZChem::QZCifCellMatrix

namespace QZChem {

struct CifFileAtomSite;

using QZCifPoint = std::array<double, 3>;

QZCifPoint FractionalToCartesian(const QZCifPoint& fractional, const QZCifCellMatrix& matrix);
// The length in angstroms of a difference of fractional coordinates.
double QZCifCartesianLength(const QZCifPoint& fractional, const QZCifCellMatrix& matrix);
// The inverse, for the upper-triangular matrix of QZCifFileEntry::GetCellMatrix.
QZCifPoint CartesianToFractional(const QZCifPoint& cartesian, const QZCifCellMatrix& matrix);
// p - q per axis, less the nearer whole number (the larger one when d is halfway), so each
// component lies in [-0.5, 0.5).
QZCifPoint GetMinimumImageFractionalDifference(const QZCifPoint& p, const QZCifPoint& q);
// In angstroms.
double GetMinimumImageDistance(const CifFileAtomSite& first, const CifFileAtomSite& second,
                               const QZCifCellMatrix& matrix);
double GetDirectDistance(const CifFileAtomSite& first, const CifFileAtomSite& second,
                         const QZCifCellMatrix& matrix);

}  // namespace QZChem

#endif
