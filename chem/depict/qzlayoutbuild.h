// Building a component's coordinates from its angle slots and bond lengths: a walk from the root
// that places every neighbour of a placed atom by turning the atom's reference direction by the
// neighbour's slot angle.
#ifndef QZ_CHEM_DEPICT_QZLAYOUTBUILD_H
#define QZ_CHEM_DEPICT_QZLAYOUTBUILD_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZLayoutWork;

// Where an atom's slot angles are measured from while coordinates are built.
struct QZLayoutFrame {
  uint32_t atom;
  double refX;  // unit reference direction of the atom
  double refY;
  bool mirror;  // turns are clockwise
};

// Places the k-th neighbour of the frame's atom (its x and y; nothing else of it changes) and
// answers the neighbour's own frame, whose slot for the frame's atom points back.
QZLayoutFrame QZPlaceLayoutNeighbour(QZLayoutWork& work, const QZLayoutFrame& from, uint32_t k);

// The frame the build starts from: the root's.
QZLayoutFrame QZRootLayoutFrame(const QZLayoutWork& work);

// The root keeps its recorded position; every other atom reachable from it gets x and y. Turns are
// clockwise from the root on, and swap sense beyond every bond with the flipped mark.
void QZBuildLayoutCoordinates(QZLayoutWork& work);

// Writes (x, y, 0) of every atom to the molecule.
void QZStoreLayoutCoordinates(QZLayoutWork& work);

}  // namespace QZChem

#endif
