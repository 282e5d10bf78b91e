// The bond passes that follow the aromatic ring evaluation in bond-order perception from 3D
// coordinates: exocyclic double bonds, the Kekule form of the marked ring atoms, double bonds to
// terminal partners, and the last distance-based pass for double and triple bonds.
#ifndef QZ_CHEM_PERCEPTION_QZBONDORDERPASSES_H
#define QZ_CHEM_PERCEPTION_QZBONDORDERPASSES_H

#include <cstdint>  // for uint8_t, uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// classes and marks are the perception's scratch arrays by atom index (chem/perception/
// qzgeometryclass.h), sized by the molecule's GetMaxAtomIdx; ring and aromatic flags are read as
// they stand. Bonds and atoms are visited in iteration order; an assigned double or triple bond
// unmarks both its atoms.

// A double bond, where the distance allows it, between a marked trigonal non-aromatic ring atom and
// a marked terminal or trigonal atom outside rings.
void QZAssignExocyclicDoubleBonds(QZMolBase& mol, const uint8_t* classes, uint8_t* marks);

// The Kekule form of the ring bonds between marked terminal or trigonal atoms that are not
// settled (a non-aromatic ring nitrogen with three neighbours counts as settled): each such atom
// gets one double bond where the Kekule core finds a form, and every candidate bond's atoms are
// unmarked whatever the outcome. Returns the core's result.
bool QZKekulizeMarkedRingBonds(QZMolBase& mol, const uint8_t* classes, uint8_t* marks);

// The first of atom's neighbours that is marked, terminal, of the element and near enough for a
// double bond gets one and is unmarked; true when that happened. The atom's own mark is the
// caller's to clear.
bool QZDoubleBondToTerminalPartner(QZMolBase& mol, QZAtomBase& atom, const uint8_t* classes,
                                   uint8_t* marks, uint32_t element);

// Between two marked atoms: a double bond for terminal or trigonal pairs that the distance allows,
// then, for terminal or linear pairs, a triple C-C or C-N bond below its own distance.
void QZFinalBondOrderPass(QZMolBase& mol, const uint8_t* classes, uint8_t* marks);

}  // namespace QZChem

#endif
