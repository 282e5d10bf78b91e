// Implicit hydrogen counts and formal charges for molecules whose file states its charges: the
// count that an atom's charged state calls for (N+ like C, O- like F), and the charge that explains
// a valence which the neutral element cannot have (a four-bonded N written uncharged).
#ifndef QZ_CHEM_PERCEPTION_QZSTATEDCHARGES_H
#define QZ_CHEM_PERCEPTION_QZSTATEDCHARGES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The lowest bond-order sum (hydrogens included) of a boron, carbon, nitrogen, oxygen,
// phosphorus, sulfur, selenium or tellurium atom with the given formal charge, by the octet of its
// isoelectronic element: C 4, N 3, O 2, N+ 4, N- 2, O- 1, O+ 3, C+ and C- 3, B- 4, S 2, P 3.
// -1 for every other element (hydrogen, halogens, metals) and for charges that leave no octet.
int QZGetChargedStateValence(uint32_t atomicNum, int formalCharge);

// The hydrogens that complete the charged-state valence of the atom's formal charge over its bond
// orders; 0 when the bonds already reach it or the element has no such valence.
unsigned QZGetChargedStateImplicitHCount(const QZAtomBase& atom);

// +1 or -1 when the uncharged atom's valence is none that its element has neutral (the lowest, or
// the expanded octets 5 of P and 4 and 6 of S, Se and Te) but is that of the charged state: N and
// P with 4, O, S, Se and Te with 3 give +1, B with 4 gives -1. 0 otherwise, and for charged atoms.
int QZGetOvervalenceCharge(const QZAtomBase& atom);

// QZGetChargedStateImplicitHCount on every atom, for molecules that were read with hydrogen
// atoms: an uncharged tertiary amine gets none, an O- none, a carbon of a polar-hydrogen file the
// ones the file left out. True when any count changed.
bool QZAssignChargedStateImplicitHCounts(QZMolBase& mol);

// The near-neutral-pH counts of QZGetDefaultImplicitHCount for uncharged atoms and the
// charged-state count for atoms with a formal charge, for molecules read without hydrogens whose
// file gave charges: O- with one bond gets none, N+ with three bonds one. True when any count
// changed.
bool QZAssignNearNeutralImplicitHCounts(QZMolBase& mol);

// Sets QZGetOvervalenceCharge on every uncharged atom where it is non-zero; bond orders and every
// other atom stay as they are.
void QZChargeOvervalentAtoms(QZMolBase& mol);

}  // namespace QZChem

#endif
