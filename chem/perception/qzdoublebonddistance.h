// Whether two atoms at a given distance may share a double bond, by their elements: the test of the
// late passes of bond-order perception from 3D coordinates.
#ifndef QZ_CHEM_PERCEPTION_QZDOUBLEBONDDISTANCE_H
#define QZ_CHEM_PERCEPTION_QZDOUBLEBONDDISTANCE_H

namespace QZChem {

class QZAtomBase;

// squaredDistance in square angstroms. Only C=C, C=O, C=S, N=N, N=O (with a nitroso nitrogen),
// O=O and P=S pass, each below its own length; C=N never does, since a distance cannot tell it
// from an aromatic or amide C-N bond.
bool QZCanBeDoubleBond(const QZAtomBase& a, const QZAtomBase& b, double squaredDistance);

// A nitrogen with one explicit neighbour, or with two that are each an oxygen or a carbon whose
// other neighbours are all carbon or hydrogen.
bool QZIsNitrosoNitrogen(const QZAtomBase& nitrogen);

}  // namespace QZChem

#endif
