// The flavor bits of the MacroModel format (15).
#ifndef QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELFLAVORS_H
#define QZ_CHEM_FORMATS_MACROMODEL_QZMACROMODELFLAVORS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

namespace QZIFlavor {
namespace MMOD {
constexpr uint32_t PerceiveFormalCharges = 0x80;  // formal charges from the valences after a read
}  // namespace MMOD
}  // namespace QZIFlavor

namespace QZOFlavor {
namespace MMOD {
constexpr uint32_t AssignAtomTypes = 0x1;  // MacroModel atom types assigned before writing
}  // namespace MMOD
}  // namespace QZOFlavor

}  // namespace QZChem

#endif
