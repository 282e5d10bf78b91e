// The isotopes of atoms that the InChI library gives back: a mass number, or a shift from the
// library's own reference mass of the element.
#ifndef QZ_CHEM_FORMATS_INCHI_QZINCHIISOTOPES_H
#define QZ_CHEM_FORMATS_INCHI_QZINCHIISOTOPES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// The mass number for the library's isotopic_mass of an atom of atomicNumber named elementName
// ("D" and "T" are hydrogen of reference mass 2 and 3): 0 for none, the reference mass plus
// (mass - 10000) for a shift (9900 to 10100), mass itself otherwise. The reference masses are the
// library's, not the molecule model's most common isotopes (nickel 59, not 58). A shift that comes
// to no positive mass gives 0.
uint32_t QZInChIIsotope(uint32_t atomicNumber, const char* elementName, int mass);

}  // namespace QZChem

#endif
