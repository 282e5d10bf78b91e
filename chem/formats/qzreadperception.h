// The structure perception that a format's input flavor word asks for after a read of coordinates
// without bonds or bond orders (PDB, XYZ, CIF), each step selected by a bit of its own.
#ifndef QZ_CHEM_FORMATS_QZREADPERCEPTION_H
#define QZ_CHEM_FORMATS_QZREADPERCEPTION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// The bit of one format's flavor word that asks for each step; 0 where the format has none.
struct QZPerceptionFlavorBits {
  uint32_t connectivity;
  uint32_t rings;
  uint32_t bondOrders;
  uint32_t implicitHydrogens;
  uint32_t formalCharges;
  uint32_t secondaryStructure;
};

// The steps whose bits the flavor has, in the fixed order connectivity (for 3D coordinates only),
// rings, bond orders from 3D, implicit hydrogens, formal charges, secondary structure.
void QZPerceiveAsFlavorAsks(QZMolBase& mol, uint32_t flavor, const QZPerceptionFlavorBits& bits);

}  // namespace QZChem

#endif
