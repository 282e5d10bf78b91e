// The chemistry behind the rotatable-bond test: a bond end must not be terminal, and a single
// non-ring bond between two non-terminal ends is a rotor.
#ifndef QZ_CHEM_MODEL_QZROTATABLE_H
#define QZ_CHEM_MODEL_QZROTATABLE_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// More than one neighbour (hydrogens, explicit and implicit, counted only when countHydrogens is
// true) and no triple bond.
bool QZIsNonTerminalAtom(const QZAtomBase& atom, bool countHydrogens);
// Not in a ring, order exactly 1, and both ends present and non-terminal. The bond itself counts
// as one of each end's bonds, so each end needs another neighbour.
bool QZIsRotatableBond(const QZBondBase& bond, bool countHydrogens);

}  // namespace QZChem

#endif
