// Small questions about the bonds and neighbours of one atom (double, triple and single bonds,
// terminal oxygens, first and other neighbours) shared by bond-order, hydrogen and charge
// perception and by the format readers and writers.
#ifndef QZ_CHEM_PERCEPTION_QZATOMBONDQUERIES_H
#define QZ_CHEM_PERCEPTION_QZATOMBONDQUERIES_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;

// Every query walks the atom's live bonds (or neighbours) in the atom's bond order, so "first"
// means first in that order. An atom without bonds gives 0, false or null.

uint32_t QZAtomCountDoubleBonds(const QZAtomBase& atom);
// Order-2 bonds whose far atom has atomic number 8.
uint32_t QZAtomCountDoubleBondsToOxygen(const QZAtomBase& atom);
// Oxygen neighbours whose degree, implicit hydrogens included, is 1: the O of C=O or C-[O-], but
// not of C-OH or of an ester's C-O-C.
uint32_t QZAtomCountTerminalOxygens(const QZAtomBase& atom);

// The far atom of the first order-2 (order-3) bond, or null.
QZAtomBase* QZGetDoubleBondNbr(const QZAtomBase& atom);
QZAtomBase* QZGetTripleBondNbr(const QZAtomBase& atom);
// The first neighbour that is not excluded (excluded may be null), or null.
QZAtomBase* QZGetOtherNbrAtom(const QZAtomBase& atom, const QZAtomBase* excluded);
QZBondBase* QZGetFirstBond(const QZAtomBase& atom);
QZAtomBase* QZGetFirstNbrAtom(const QZAtomBase& atom);

bool QZAtomHasDoubleBond(const QZAtomBase& atom);
bool QZAtomHasDoubleBondToOxygen(const QZAtomBase& atom);
// Some bond of order above 1.
bool QZAtomHasMultipleBond(const QZAtomBase& atom);
bool QZAtomHasTripleBond(const QZAtomBase& atom);
// An implicit hydrogen, or else some bond of order 1.
bool QZAtomHasSingleBondOrImplicitH(const QZAtomBase& atom);

}  // namespace QZChem

#endif
