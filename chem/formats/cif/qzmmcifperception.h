// The structure perception after an mmCIF read, as the input flavor word asks: distance bonds,
// rings, bond orders, hydrogens, charges and secondary structure, after which the component bonds
// lose the mark that only connectivity perception reads.
#ifndef QZ_CHEM_FORMATS_CIF_QZMMCIFPERCEPTION_H
#define QZ_CHEM_FORMATS_CIF_QZMMCIFPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

void QZPerceiveMMCIFRead(QZMolBase& mol, uint32_t flavor);

}  // namespace QZChem

#endif
