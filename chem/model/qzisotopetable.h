// The built-in table of exact isotope masses, as rows sorted by mass number, then atomic number,
// without duplicates, for binary search. The rows are generated (scripts/generate_isotope_table.py).
#ifndef QZ_CHEM_MODEL_QZISOTOPETABLE_H
#define QZ_CHEM_MODEL_QZISOTOPETABLE_H

#include <cstdint>  // for uint32_t

namespace QZChem {

struct QZIsotopeRow {
  uint32_t atomicNumber;
  uint32_t massNumber;
  double mass;  // daltons
};

extern const QZIsotopeRow QZIsotopeRows[];
extern const uint32_t QZNumIsotopeRows;

}  // namespace QZChem

#endif
