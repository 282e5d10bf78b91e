// Aromatic five- and six-membered rings of trigonal atoms in bond-order perception from 3D
// coordinates: the cycle search, the pi code of each ring atom and the electron count that decides
// a ring, adding hydrogens, charges or exocyclic double bonds where the count asks for them.
#ifndef QZ_CHEM_PERCEPTION_QZAROMATICRINGS_H
#define QZ_CHEM_PERCEPTION_QZAROMATICRINGS_H

#include <cstdint>  // for uint8_t, uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// classes and marks are the perception's scratch arrays by atom index (chem/perception/
// qzgeometryclass.h), sized by the molecule's GetMaxAtomIdx; ring flags must be perceived.

// Starts a cycle search at every marked, trigonal, non-aromatic ring atom in iteration order.
// Each cycle of five or six trigonal atoms is evaluated once per direction from each such start,
// and every evaluation sees what earlier ones changed.
void QZFindAromaticRings(QZMolBase& mol, const uint8_t* classes, uint8_t* marks);

// One step of the cycle search: pathAtoms[0 .. depth-1] is the path so far, pathBonds[i] joins
// pathAtoms[i] to the next; both hold six entries. Extends the path over ring bonds to unvisited
// trigonal atoms and evaluates every closure back to pathAtoms[0] at five or six atoms. Recurses at
// most six levels deep.
void QZEnumerateRingPaths(QZMolBase& mol, QZAtomBase** pathAtoms, QZBondBase** pathBonds,
                          const uint8_t* classes, uint8_t* marks, uint8_t* visited, uint32_t depth);

// Decides one closed cycle of n = 5 or 6 atoms (pathBonds[n-1] closes it): leaves it alone when an
// atom has no pi code, otherwise may unmark atoms, add a hydrogen, a positive charge or an
// exocyclic double bond, recognise a quinone, and sets the aromatic flags of the ring's atoms and
// bonds when the electron count is 2 mod 4.
void QZEvaluateAromaticRing(QZMolBase& mol, QZAtomBase* const* pathAtoms,
                            QZBondBase* const* pathBonds, uint8_t* marks, uint32_t n);

// The pi code of a ring atom, 0-8 or 10, from its element, charge, hydrogens and bonds; -1 for an
// atom that cannot be part of an aromatic ring here.
int QZRingAtomPiCode(const QZAtomBase& atom);

// The first of the atom's bonds, in bond order, that is not in a ring; null when there is none.
QZBondBase* QZFirstNonRingBond(const QZAtomBase& atom);

}  // namespace QZChem

#endif
