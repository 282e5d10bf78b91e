// Writing MOPAC input decks: a keyword line, the comment and title lines and one line per atom,
// in Cartesian coordinates or as a Z-matrix built from the atom order, every coordinate marked
// for optimisation.
#ifndef QZ_CHEM_FORMATS_MOPAC_QZMOPAC_H
#define QZ_CHEM_FORMATS_MOPAC_QZMOPAC_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;
class qzmolostream;

namespace QZOFlavor {
namespace MOPAC {
constexpr uint32_t Cartesian = 0x1;  // the keyword "XYZ " and Cartesian atom lines
// The partial-charge column of Z-matrix lines, when some partial charge is not 0.
constexpr uint32_t Charges = 0x2;
constexpr uint32_t WriterBits = Cartesian | Charges;
}  // namespace MOPAC
}  // namespace QZOFlavor

// flavor: QZOFlavor::MOPAC bits.
void QZWriteMOPAC(qzmolostream& oms, const QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
