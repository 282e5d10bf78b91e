// How large a ring the aromaticity search may look for in molecules with many independent rings,
// and the dense-ring-system test (more ring bonds per ring atom than fused flat rings have) that
// tightens it.
#ifndef QZ_CHEM_PERCEPTION_QZDENSERINGSYSTEM_H
#define QZ_CHEM_PERCEPTION_QZDENSERINGSYSTEM_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZMolBase;

// Ring bonds per ring atom of at least 1.3 over the molecule, or, between 1.2 and 1.3, in one of
// several ring systems. Cages such as fullerenes pass, flat fused sheets do not. Reads the ring
// flags as they stand.
bool QZHasDenseRingSystem(const QZMolBase& mol);

// limit unchanged up to 49. Above, the smaller of limit and the ring atom count; when that is 50
// or more, 50 for 15 or more independent rings, and 30 for 30 or more when the molecule has a
// dense ring system.
uint32_t QZCapAromaticRingSize(const QZMolBase& mol, uint32_t limit);
// The same with the count of atoms that have the ring flag, for a caller that has it at hand.
uint32_t QZCapAromaticRingSize(const QZMolBase& mol, uint32_t limit, uint32_t ringAtoms);

}  // namespace QZChem

#endif
