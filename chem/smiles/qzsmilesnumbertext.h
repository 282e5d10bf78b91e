// Decimal numbers inside SMILES text, read with an upper bound so that no run of digits can wrap
// around or reach a field that cannot hold it.
#ifndef QZ_CHEM_SMILES_QZSMILESNUMBERTEXT_H
#define QZ_CHEM_SMILES_QZSMILESNUMBERTEXT_H

#include <cstdint>  // for uint32_t

#include "foundation/qzcharclass.h"  // for QZSystem::QZIsDigit

namespace QZChem {

enum class QZSmilesNumber {
  None,      // no digit at the position; nothing consumed
  Read,      // value holds the number; every digit consumed
  TooLarge,  // the digits stand for more than the bound; consumed up to the first digit too many
};

// Reads the digits at pos and advances pos past them. Leading zeros are part of the number, so
// "007" is 7; leadingZero tells the strict grammar that the first digit was a 0 ("0" included).
inline QZSmilesNumber QZReadSmilesNumber(const char*& pos, uint32_t maxValue, uint32_t& value,
                                         bool& leadingZero) {
  if (!QZSystem::QZIsDigit(*pos)) return QZSmilesNumber::None;
  leadingZero = *pos == '0';
  uint64_t number = 0;
  while (QZSystem::QZIsDigit(*pos)) {
    number = number * 10 + static_cast<uint32_t>(*pos - '0');
    ++pos;
    if (number > maxValue) return QZSmilesNumber::TooLarge;
  }
  value = static_cast<uint32_t>(number);
  return QZSmilesNumber::Read;
}

}  // namespace QZChem

#endif
