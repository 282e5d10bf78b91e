// The element rules of bond-order perception from 3D coordinates that place a multiple bond (and
// for azides two charges) at one atom from its neighbours' elements, terminal neighbours and bond
// lengths: chalcogen double bonds, nitriles and cumulenes, carbonyls, amidines, oximes, azides,
// azo groups, sulfones and sulfonamides.
#ifndef QZ_CHEM_PERCEPTION_QZELEMENTBONDRULES_H
#define QZ_CHEM_PERCEPTION_QZELEMENTBONDRULES_H

#include <cstdint>  // for uint8_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// Terminal means one explicit neighbour. Bonds and neighbours are visited in the atom's bond
// order, so "first" means first in that order. A geometry class is a QZGeometryClass value
// (chem/perception/qzgeometryclass.h).

// Order 2 to the nearest terminal O, S, Se or Te neighbour (the first on equal distances); false
// when there is none.
bool QZDoubleBondToNearestChalcogen(QZMolBase& mol, const QZAtomBase& atom);

// Of two bonds of atom, the one whose far atom is nearer (a on equal distances).
QZBondBase* QZCloserBond(const QZMolBase& mol, const QZAtomBase& atom, QZBondBase* a,
                         QZBondBase* b);

// A linear carbon outside rings between two terminal atoms: C#N, N#C-C, O=C=O, C#C or C=C=C by
// the elements and lengths. True when it assigned a bond or the carbon already had a multiple
// bond.
bool QZLinearCarbonRule(QZMolBase& mol, const QZAtomBase& carbon, uint8_t carbonClass);

// A carbon with two or three neighbours: C=O next to a hetero atom (the nearer of two terminal
// oxygens), C=S, and outside rings the C=N of an amidine or an oxime. True when it assigned a bond
// or the carbon already had a multiple bond.
bool QZCarbonHeteroRule(QZMolBase& mol, const QZAtomBase& carbon, uint8_t carbonClass);

// A nitrogen with two neighbours: the middle nitrogen of an azide (charges +1 on it and -1 on the
// terminal one, both bonds double), or an N=N azo bond outside rings. True when it assigned.
bool QZDivalentNitrogenRule(QZMolBase& mol, QZAtomBase& nitrogen);

// O=S=O for a sulfur outside rings whose two neighbours are terminal oxygens.
void QZSulfurDioxideRule(const QZAtomBase& sulfur);

// The two S=O bonds of a sulfur with four neighbours, or, without terminal oxygens, two S=N bonds
// to terminal nitrogens.
void QZTetravalentSulfurRule(const QZAtomBase& sulfur);

}  // namespace QZChem

#endif
