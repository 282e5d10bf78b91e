// QZIsAmbiguousStereoBond: whether a double bond of a target without perceived bond stereo could
// hold cis/trans stereo that the target does not record; and the neighbours that decide it.
#ifndef QZ_CHEM_MATCH_QZSUBSEARCHCHECK_H
#define QZ_CHEM_MATCH_QZSUBSEARCHCHECK_H

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The first neighbour of atom that is neither other nor a hydrogen; null when there is none.
const QZAtomBase* QZFirstOtherHeavyNeighbour(const QZAtomBase& atom, const QZAtomBase* other);

// Both ends have a heavy neighbour besides each other and, with coordinates, the torsion between
// those neighbours lies between 30 and 150 degrees (neither clearly cis nor clearly trans).
bool QZIsAmbiguousStereoBond(const QZMolBase& mol, const QZBondBase& bond);

}  // namespace QZChem

#endif
