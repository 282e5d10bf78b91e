// Bond orders from 3D coordinates: turns the all-single bond graph that connectivity perception
// leaves into one with double, triple and aromatic bonds, by the angles at each atom, element rules
// and the ring and bond passes of qzaromaticrings.h and qzbondorderpasses.h.
#ifndef QZ_CHEM_PERCEPTION_QZBONDORDERS3D_H
#define QZ_CHEM_PERCEPTION_QZBONDORDERS3D_H

#include <cstdint>  // for uint8_t, uint32_t

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Expects coordinates and perceived ring membership; runs no ring perception and sets no
// perception bit. Orders, charges and hydrogen counts that a step sets stay set.
void QZAssignBondOrdersFrom3D(QZMolBase& mol);

// Mean angle in degrees at atom over every unordered pair of its explicit neighbours.
double QZMeanNeighbourAngle(const QZMolBase& mol, const QZAtomBase& atom);

// The steps of QZAssignBondOrdersFrom3D on its scratch arrays (qzgeometryclass.h), indexed by atom
// index and sized by the molecule's GetMaxAtomIdx.
// Classes by the angles at each atom; then the ring atoms of flat five- and six-membered rings that
// look tetrahedral become trigonal, and the backbone N and CA of amino-acid residues tetrahedral.
void QZAssignGeometryClasses(QZMolBase& mol, uint8_t* classes);
void QZMarkAtomsByElement(QZMolBase& mol, const uint8_t* classes, uint8_t* marks);
void QZCheckAtomMark(QZMolBase& mol, uint8_t* classes, uint8_t* marks);

// Whether a five-membered ring (five atoms in ring order) is flat enough, by its torsions and those
// of its substituents, for its atoms to count as trigonal. All-carbon and proline rings never
// qualify: a flat one need not be unsaturated.
bool QZFlatFiveRingTest(const QZMolBase& mol, const QZAtomBase* const* ring);

// False when, for some bonded pair of consecutive ring atoms a-b (n atoms in ring order, cyclic),
// a torsion p-a-b-q over heavy neighbours p of a and q of b lies between 30 and 150 degrees.
bool QZRingSubstituentTorsionsFlat(const QZMolBase& mol, const QZAtomBase* const* ring,
                                   uint32_t n);

}  // namespace QZChem

#endif
