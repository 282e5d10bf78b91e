// Rings of exactly a given size: whether an atom or a bond lies on one, and the atoms of one such
// ring through an atom. They read the ring flags as they stand (run QZPerceiveRings first).
#ifndef QZ_CHEM_MODEL_QZRINGOFSIZE_H
#define QZ_CHEM_MODEL_QZRINGOFSIZE_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// True when the atom (bond) lies on a simple cycle of exactly size ring bonds. False for null, for
// an atom (bond) not flagged in a ring, and for sizes below 3.
bool QZAtomIsInRingSize(const QZAtomBase* atom, uint32_t size);
bool QZBondIsInRingSize(const QZBondBase* bond, uint32_t size);

// On success ring holds size atoms in ring order: the atom first, then the far atom of the first of
// its ring bonds that starts such a ring, each later atom bonded to the one before and the last to
// the first. Otherwise ring is emptied and the result is false (also for null, an atom not flagged
// in a ring, sizes below 3 and sizes above the molecule's atom count).
bool QZAtomGetRingOfSize(QZAtomBase* atom, uint32_t size, std::vector<QZAtomBase*>& ring);

}  // namespace QZChem

#endif
