// Isotope lookups: binary search of the generated table.
#include "chem/model/qzisotopes.h"

#include <algorithm>  // for std::lower_bound

#include "chem/model/qzelements.h"      // for QZGetAverageAtomicMass
#include "chem/model/qzisotopetable.h"  // for QZIsotopeRows, QZNumIsotopeRows

namespace QZChem {

namespace {

// The row of the isotope, or null. Rows are ordered by mass number first.
const QZIsotopeRow* FindIsotope(uint32_t atomicNumber, uint32_t massNumber) {
  const QZIsotopeRow* end = QZIsotopeRows + QZNumIsotopeRows;
  const QZIsotopeRow* row = std::lower_bound(
      QZIsotopeRows, end, QZIsotopeRow{atomicNumber, massNumber, 0.0},
      [](const QZIsotopeRow& a, const QZIsotopeRow& b) {
        return a.massNumber != b.massNumber ? a.massNumber < b.massNumber
                                            : a.atomicNumber < b.atomicNumber;
      });
  if (row == end || row->massNumber != massNumber || row->atomicNumber != atomicNumber) {
    return nullptr;
  }
  return row;
}

}  // namespace

bool QZIsKnownIsotope(uint32_t atomicNumber, uint32_t massNumber) {
  return massNumber != 0 && FindIsotope(atomicNumber, massNumber) != nullptr;
}

double QZGetIsotopeMass(uint32_t atomicNumber, uint32_t massNumber) {
  if (massNumber == 0) return QZGetAverageAtomicMass(atomicNumber);
  const QZIsotopeRow* row = FindIsotope(atomicNumber, massNumber);
  return row ? row->mass : 0.0;
}

}  // namespace QZChem
