// The size of the smallest ring through an atom or a bond, over the ring flags as they stand (run
// QZPerceiveRings first).
#ifndef QZ_CHEM_MODEL_QZSMALLESTRING_H
#define QZ_CHEM_MODEL_QZSMALLESTRING_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// The number of atoms of the smallest simple cycle of ring bonds through the atom (bond); 0 when
// the atom (bond) is null or not flagged in a ring. Two bonds between the same two atoms make no
// ring. When the flags claim a ring that the ring bonds do not close, the answer is NumAtoms of the
// molecule, the largest size a ring could have.
uint32_t QZAtomGetSmallestRingSize(const QZAtomBase* atom);
uint32_t QZBondGetSmallestRingSize(const QZBondBase* bond);

}  // namespace QZChem

#endif
