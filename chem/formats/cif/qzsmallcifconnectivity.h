// Which atom sites are bonded, by covalent radii, with the distances as listed or between nearest
// periodic images. The close pairs come from a spatial search, so tens of thousands of sites cost
// memory in proportion to their number.
#ifndef QZ_CHEM_FORMATS_CIF_QZSMALLCIFCONNECTIVITY_H
#define QZ_CHEM_FORMATS_CIF_QZSMALLCIFCONNECTIVITY_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/formats/cif/qzsmallcifentry.h"  // for QZChem::QZCifCellMatrix

namespace QZChem {

class QZAtomBase;
class QZMolBase;
struct CifFileAtomSite;

// In angstroms, added to the two covalent radii: closer atoms are bonded.
constexpr double QZCifBondTolerance = 0.45;
// In angstroms, added to a neighbour search's radius: the search measures in single precision, and
// its pairs are measured again.
constexpr double QZCifSearchSlack = 0.01;

// Per site (by position in the list), the positions of the sites bonded to it, ascending; the
// relation is symmetric.
using CifFileAtomSiteConnectivity = std::vector<std::vector<uint32_t>>;

// Sites i and k are bonded when their distance is below R(i) + R(k) + 0.45 (covalent radii). The
// hydrogen pass then gives each hydrogen with other than one bond at most one: to the nearest
// site that is not hydrogen (the earlier one on a tie), when the hydrogen had several bonds, or
// had none and that site is closer than R(H) + R(site) + 0.9. A nearest site farther than that
// limit for the largest radius present is not looked for: a hydrogen whose bonds all go to other
// hydrogens is left unbonded then, rather than bonded across the cell.
CifFileAtomSiteConnectivity GetCifFileAtomSiteConnectivity(
    const std::vector<CifFileAtomSite>& sites, bool hydrogenPass, bool minimumImages,
    const QZCifCellMatrix& matrix);

// The bond between two bonded sites' atoms: order 1, with the integer and text types "1".
void QZNewCifSiteBond(QZMolBase& mol, QZAtomBase* begin, QZAtomBase* end);

}  // namespace QZChem

#endif
