// Hybridization codes of atoms (0 undetermined, 1 sp, 2 sp2, 3 sp3, 4 sp3d, 5 sp3d2) from element,
// charge, valence, degree and aromaticity, stored on the atoms with QZAtomBase::SetHyb.
#ifndef QZ_CHEM_PERCEPTION_QZHYBRIDIZATION_H
#define QZ_CHEM_PERCEPTION_QZHYBRIDIZATION_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The code of one atom, read from the atom and its neighbours; changes nothing.
uint32_t QZGetHybridization(const QZAtomBase& atom);

// Stores QZGetHybridization on every atom once per molecule (perceived bit
// QZPerceived::Hybridization), perceiving aromaticity first when it is not current. Always true.
bool QZAssignHybridization(QZMolBase& mol);

}  // namespace QZChem

#endif
