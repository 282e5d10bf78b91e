// The per-element facts looked up by atomic number (symbol, mass number of the default isotope,
// average atomic mass) and the parsing of element symbols back to atomic numbers.
#ifndef QZ_CHEM_MODEL_QZELEMENTS_H
#define QZ_CHEM_MODEL_QZELEMENTS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

// Atomic numbers 0 to 118; 0 is the dummy atom, with no symbol and no mass.
constexpr uint32_t QZNumElements = 119;

// "" for 0 and for any number above 118; never null.
const char* QZGetElementSymbol(uint32_t atomicNumber);
// The mass number of the element's default isotope; 0 where there is none (0, 112 to 118) and
// above 118.
uint32_t QZGetDefaultIsotopeMass(uint32_t atomicNumber);
// The standard atomic weight in daltons; 0.0 for 0, for 117 (which the table leaves without a
// weight) and above 118.
double QZGetAverageAtomicMass(uint32_t atomicNumber);

// The atomic number of an element symbol, 0 when it is not one (and for null). Leading spaces are
// skipped and the symbol ends at NUL or a space, so "  Fe" and "Fe xyz" are iron; tabs are not
// blanks. One- and two-letter symbols are read case-blind (cl, CL and Cl are chlorine; CA is
// calcium), "D" and "T" are hydrogen, and three-letter IUPAC systematic symbols starting with U are
// decoded from their numeric roots (Uuo is 118, Unn 100, Ube 129, beyond the table).
uint32_t QZGetAtomicNumFromSymbol(const char* text);

}  // namespace QZChem

#endif
