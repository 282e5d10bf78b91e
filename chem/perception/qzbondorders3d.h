// Bond orders from 3D coordinates: turns the all-single bond graph that connectivity perception
// leaves into one with double, triple and aromatic bonds, by the angles at each atom, element rules
// and the ring and bond passes of qzaromaticrings.h and qzbondorderpasses.h.
#ifndef QZ_CHEM_PERCEPTION_QZBONDORDERS3D_H
#define QZ_CHEM_PERCEPTION_QZBONDORDERS3D_H

#include <cstdint>  // for uint8_t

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
void QZAssignGeometryClasses(QZMolBase& mol, uint8_t* classes);
void QZMarkAtomsByElement(QZMolBase& mol, const uint8_t* classes, uint8_t* marks);
void QZCheckAtomMark(QZMolBase& mol, uint8_t* classes, uint8_t* marks);

}  // namespace QZChem

#endif
