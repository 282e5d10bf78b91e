// The structure perception after an mmCIF read, as the input flavor word asks: distance bonds,
// rings, bond orders, hydrogens, charges and secondary structure, after which the component bonds
// lose the mark that only connectivity perception reads. A component's table, and atom sites that
// state every charge, are the chemistry the perception keeps.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFPERCEPTION_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// The molecule datum (a bool) an mmCIF read leaves for the perception after it, which removes it,
// when every atom site states its formal charge: hydrogens then complete the stated charged
// states, and no charge is perceived from valences.
constexpr const char* QZMMCIFStatedChargesMark = "__MMCIF_STATED_CHARGES__";

// The molecule datum (a bool) an mmCIF read leaves for the perception after it, which removes it,
// when the block states every bond (QZMakeMMCIFBonds): no bond is then perceived from distances.
constexpr const char* QZMMCIFStatedBondsMark = "__MMCIF_STATED_BONDS__";

void QZPerceiveMMCIFRead(QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
