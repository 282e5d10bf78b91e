// The ring-atom tests of the screens' exocyclic counts. The ring counters themselves are members of
// the screen side (qzscreenside.h) defined in qzscreenringcounters.cpp: rings of one size that are
// aromatic, saturated or all-carbon, or hold a number of atoms of an element or of hetero atoms,
// and atoms of an element bonded to ring atoms.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGCOUNTERS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZSystem {
class QZBitVector;
}

namespace QZChem {

class QZAtomBase;
class QZScreenSide;

// The orders (1 and 2) by which the atom has a ring-atom neighbour with at least two ring bonds
// besides the joining bond, over one pass of its neighbours: bit 0 (order 1) and bit 1 (order 2)
// on any ring atom, then bits 2m + 2 and 2m + 3 on the atoms set in masks[m]. The query side reads
// the query graph's ring flags and takes a bond by the order its expression fixes.
uint32_t QZScreenAtomOnRingAtomOrders(const QZScreenSide& side, const QZAtomBase& atom,
                                      const std::vector<const QZSystem::QZBitVector*>& masks);
// Whether the atom is of the element: on the query side, whether its expression fixes it.
bool QZScreenAtomHasElement(const QZScreenSide& side, const QZAtomBase& atom, uint32_t element);

}  // namespace QZChem

#endif
