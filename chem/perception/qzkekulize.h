// Kekule form of a molecule read with aromatic bonds: bond orders from the integer bond types that
// the readers set, aromatic bonds resolved into single and double bonds.
#ifndef QZ_CHEM_PERCEPTION_QZKEKULIZE_H
#define QZ_CHEM_PERCEPTION_QZKEKULIZE_H

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// Integer bond types 1 to 4 become bond orders as they are; type-5 bonds become single or double
// so that every atom on one that needs a further bond order (by its element, charge and valence)
// gets exactly one double bond, the lowest-index bonds double first. True when that holds for every
// such atom, or when there is no type-5 bond. Any other type gives the warning "QZKekulize invalid
// integer bond type!" and false at once, the bonds before it already set. Only bond orders change;
// integer types, aromatic flags and the perceived-flags word stay as they were.
bool QZKekulize(QZMolBase& mol);
// After QZKekulize: the atom is on type-5 bonds, none of them became double, and its element,
// charge and valence ask for a double bond (the form found none for it).
bool QZAtomLacksKekuleDoubleBond(const QZAtomBase& atom);

}  // namespace QZChem

#endif
