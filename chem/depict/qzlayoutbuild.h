// Building a component's coordinates from its angle slots and bond lengths: a walk from the root
// that places every neighbour of a placed atom by turning the atom's reference direction by the
// neighbour's slot angle.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTBUILD_H
#define QZ_CHEM_DEPICT_QZLAYOUTBUILD_H

namespace QZChem {

class QZLayoutWork;

// The root keeps its recorded position; every other atom reachable from it gets x and y. Turns are
// clockwise from the root on, and swap sense beyond every bond with the flipped mark.
void QZBuildLayoutCoordinates(QZLayoutWork& work);

// Writes (x, y, 0) of every atom to the molecule.
void QZStoreLayoutCoordinates(QZLayoutWork& work);

}  // namespace QZChem

#endif
