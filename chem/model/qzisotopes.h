// Exact isotope masses by atomic number and mass number, from the built-in isotope table; mass
// number 0 stands for the natural isotope mix and gives the element's average mass.
#ifndef QZ_CHEM_MODEL_QZISOTOPES_H
#define QZ_CHEM_MODEL_QZISOTOPES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// True when the table has the isotope; false for mass number 0.
bool QZIsKnownIsotope(uint32_t atomicNumber, uint32_t massNumber);
// The exact mass in daltons; for mass number 0 the average atomic mass (QZGetAverageAtomicMass,
// 0.0 above 118); 0.0 for an isotope the table does not have.
double QZGetIsotopeMass(uint32_t atomicNumber, uint32_t massNumber);

}  // namespace QZChem

#endif
