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
class QZMolBase;
class QZScreenSide;

// Whether the atom has a ring-atom neighbour, joined by a bond of the order, with at least two
// ring bonds besides that bond. With size not 0 the neighbour must be set in ringAtoms. The query
// side reads the query graph's ring flags and needs the joining bond to fix the order.
bool QZScreenAtomOnRingAtom(const QZScreenSide& side, const QZAtomBase& atom, uint32_t order,
                            uint32_t size, const QZSystem::QZBitVector& ringAtoms);
// The same test on a molecule for orders 1 and 2 and several rings at once, over one pass of the
// atom's neighbours: bit 0 (order 1) and bit 1 (order 2) on any ring atom, then bits 2m + 2 and
// 2m + 3 on the atoms set in masks[m].
uint32_t QZScreenAtomOnRingAtomOrders(const QZMolBase& mol, const QZAtomBase& atom,
                                      const std::vector<const QZSystem::QZBitVector*>& masks);

}  // namespace QZChem

#endif
