// QZGetCovalentRadius: the covalent radii by which connectivity perception (and the crystal lattice
// code) decide that two atoms are bonded.
#ifndef QZ_CHEM_PERCEPTION_QZCOVALENTRADIUS_H
#define QZ_CHEM_PERCEPTION_QZCOVALENTRADIUS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// In angstroms; 0.0 for elements without one (atomic number 0, the noble gases, At, Fr and every
// number above 95), which are never bonded by distance. The largest is 1.99 (Eu).
double QZGetCovalentRadius(uint32_t atomicNumber);

}  // namespace QZChem

#endif
