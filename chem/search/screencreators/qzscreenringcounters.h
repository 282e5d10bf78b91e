// Ring counters of the screens, in molecule/query twins: rings of one size that are aromatic,
// saturated or all-carbon, or hold a number of atoms of an element or of hetero atoms, and atoms
// of an element bonded to ring atoms. A query side counts only what the query's expressions fix,
// so that a molecule the query matches never has less. Ring sizes lie in 3 to 30; screen type ids
// are those of QZScreenTypeId. Feature routines ask for them through QZScreenSide (qzscreenside.h).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENRINGCOUNTERS_H

#include <cstdint>  // for uint32_t

namespace QZSystem {
class QZBitVector;
}

namespace QZChem {

class QZAtomBase;
class QZMolBase;
class QZQMolBase;

// A query of one atom that is a recursive SMARTS, or an OR of them, counts as the least of its
// alternatives in QZScreenCountQueryRings, QZScreenCountQueryRingsWithElement,
// QZScreenCountQueryRingsWithHetero and, under the SMARTS type only,
// QZScreenCountQueryAromaticRings.

// 0 when the molecule has fewer ring atoms than the size.
uint32_t QZScreenCountRings(const QZMolBase& mol, uint32_t size);
uint32_t QZScreenCountQueryRings(const QZQMolBase& query, uint32_t size);

// Aromatic as QZScreenAromaticRingsOfSize and QZScreenQueryAromaticRingsOfSize decide.
uint32_t QZScreenCountAromaticRings(const QZMolBase& mol, uint32_t size, int screenType);
uint32_t QZScreenCountQueryAromaticRings(const QZQMolBase& query, uint32_t size, int screenType);
// Aromatic rings with exactly count atoms of the element; on the query side only rings all of
// whose atoms fix their element.
uint32_t QZScreenCountAromaticRingsWithElementExactly(const QZMolBase& mol, uint32_t size,
                                                      uint32_t element, uint32_t count,
                                                      int screenType);
uint32_t QZScreenCountQueryAromaticRingsWithElementExactly(const QZQMolBase& query, uint32_t size,
                                                           uint32_t element, uint32_t count,
                                                           int screenType);
// Aromatic rings with at least count atoms of the element.
uint32_t QZScreenCountAromaticRingsWithElement(const QZMolBase& mol, uint32_t size,
                                               uint32_t element, uint32_t count, int screenType);
uint32_t QZScreenCountQueryAromaticRingsWithElement(const QZQMolBase& query, uint32_t size,
                                                    uint32_t element, uint32_t count,
                                                    int screenType);

uint32_t QZScreenCountCarbocycles(const QZMolBase& mol, uint32_t size);
uint32_t QZScreenCountQueryCarbocycles(const QZQMolBase& query, uint32_t size);
// Rings with at least count carbons.
uint32_t QZScreenCountRingsWithCarbon(const QZMolBase& mol, uint32_t size, uint32_t count);
uint32_t QZScreenCountQueryRingsWithCarbon(const QZQMolBase& query, uint32_t size,
                                           uint32_t count);
// Rings with at least count atoms of the element. With count 1 the query side adds one for a
// query atom off the query's rings of the size that fixes the element and that ring size.
uint32_t QZScreenCountRingsWithElement(const QZMolBase& mol, uint32_t size, uint32_t element,
                                       uint32_t count);
uint32_t QZScreenCountQueryRingsWithElement(const QZQMolBase& query, uint32_t size,
                                            uint32_t element, uint32_t count);
// Rings with at least count atoms that are neither carbon nor hydrogen; the query side as
// QZScreenCountQueryRingsWithElement, a query atom being hetero when it fixes such an element or,
// fixing none, keeps to N, O, P and S.
uint32_t QZScreenCountRingsWithHetero(const QZMolBase& mol, uint32_t size, uint32_t count);
uint32_t QZScreenCountQueryRingsWithHetero(const QZQMolBase& query, uint32_t size,
                                           uint32_t count);
// Rings all of whose bonds are single (on the query side: fix order 1).
uint32_t QZScreenCountSaturatedRings(const QZMolBase& mol, uint32_t size);
uint32_t QZScreenCountQuerySaturatedRings(const QZQMolBase& query, uint32_t size);
uint32_t QZScreenCountSaturatedRingsWithElement(const QZMolBase& mol, uint32_t size,
                                                uint32_t element, uint32_t count);
uint32_t QZScreenCountQuerySaturatedRingsWithElement(const QZQMolBase& query, uint32_t size,
                                                     uint32_t element, uint32_t count);

// Whether the atom has a ring-atom neighbour, joined by a bond of the order, with at least two
// ring bonds besides that bond. With size not 0 the neighbour must be set in ringAtoms. The query
// side reads the query graph's ring flags and needs the joining bond to fix the order.
bool QZScreenAtomOnRingAtom(const QZMolBase& mol, const QZAtomBase& atom, uint32_t order,
                            uint32_t size, const QZSystem::QZBitVector& ringAtoms);
bool QZScreenQueryAtomOnRingAtom(const QZQMolBase& query, const QZAtomBase& atom, uint32_t order,
                                 uint32_t size, const QZSystem::QZBitVector& ringAtoms);
// The same test for orders 1 and 2 and several rings at once, over one pass of the atom's
// neighbours: bit 0 (order 1) and bit 1 (order 2) on any ring atom, then bits 2m + 2 and 2m + 3
// on the atoms set in masks[m].
uint32_t QZScreenAtomOnRingAtomOrders(const QZMolBase& mol, const QZAtomBase& atom,
                                      const std::vector<const QZSystem::QZBitVector*>& masks);
// Atoms of the element for which that test holds: with size 0 on any ring atom; otherwise on the
// atoms of rings of the size (0 when there is none), or of the caller's mask.
uint32_t QZScreenCountElementOnRingOfSize(const QZMolBase& mol, uint32_t element, uint32_t order,
                                          uint32_t size);
uint32_t QZScreenCountQueryElementOnRingOfSize(const QZQMolBase& query, uint32_t element,
                                               uint32_t order, uint32_t size);
// Atoms with an element of the set for which that test holds on any ring atom; on the query side
// an atom fixes its element in the set through its expression, recursive patterns included.
uint32_t QZScreenCountElementSetOnRingAtom(const QZMolBase& mol, const QZSystem::QZBitVector& set,
                                           uint32_t order);
uint32_t QZScreenCountQueryElementSetOnRingAtom(const QZQMolBase& query,
                                                const QZSystem::QZBitVector& set, uint32_t order);
uint32_t QZScreenCountElementOnMarkedRingAtoms(const QZMolBase& mol, uint32_t element,
                                               uint32_t order, uint32_t size,
                                               const QZSystem::QZBitVector& ringAtoms);
uint32_t QZScreenCountQueryElementOnMarkedRingAtoms(const QZQMolBase& query, uint32_t element,
                                                    uint32_t order, uint32_t size,
                                                    const QZSystem::QZBitVector& ringAtoms);

}  // namespace QZChem

#endif
