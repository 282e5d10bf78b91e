// The output flavor bit of the molecular formula format (format 10), which is written only.
#ifndef QZ_CHEM_FORMATS_FORMULA_QZFORMULAFLAVORS_H
#define QZ_CHEM_FORMATS_FORMULA_QZFORMULAFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZOFlavor {
namespace MF {
constexpr uint32_t Title = 0x1;  // a blank and the title after the formula
}  // namespace MF
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
