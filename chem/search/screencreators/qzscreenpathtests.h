// Small connected shapes given as element lists, tested as yes/no screen features in a prepared
// target (molecule side) and in a prepared query (query side: the elements and bond orders its
// expressions fix), and the count of bonds between two element sets.
//
// Lists: a chain path is e0, o0, e1, o1, ..., en (odd length: atomic numbers at the even positions,
// the order of the bond to the next atom at the odd ones, 0 for any order); a ring path is
// e0, o0, ..., e(n-1), o(n-1) (even length, the last bond closing on the first atom); a neighbour
// star is pairs o, x of a bond order (0 = any) and a neighbour's atomic number. A list of the wrong
// length is no shape and tests false.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATHTESTS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENPATHTESTS_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "foundation/qzbitvector.h"  // for QZSystem::QZBitVector

namespace QZChem {

class QZMolBase;
class QZQBondBase;
class QZQMolBase;

// Whether an aromatic bond may stand for a specified order on the path: no order is 3, not every
// order is 2, not three or more orders all 1, and at least one order is open (0).
bool QZScreenPathBondPatternAllowed(const std::vector<int>& path);

bool QZScreenHasElementPath(const QZMolBase& mol, const std::vector<int>& path);
// Over OR alternatives of recursive SMARTS the path must be in every alternative.
bool QZScreenQueryHasElementPath(const QZQMolBase& query, const std::vector<int>& path);
// A query bond stands for order o when o is 0 or its expression fixes o; with aromaticFallback,
// also when it is the fused "aromatic or order o" primitive.
bool QZScreenQueryPathBondMatches(const QZQBondBase* bond, int o, bool aromaticFallback);

// allowed holds one bit per atom index (32 per word); the ring may only pass atoms whose bit is
// set. An atom index past the words is not allowed.
bool QZScreenHasRingElementPath(const QZMolBase& mol, const std::vector<int>& path,
                                const std::vector<uint32_t>& allowed);
bool QZScreenQueryHasRingElementPath(const QZQMolBase& query, const std::vector<int>& path,
                                     const std::vector<uint32_t>& allowed);

// An atom of element e with three or more heavy neighbours, among which every pair of the star
// finds a neighbour of its own (in a ring when inRing is set): first the pairs with an order, then
// the others, each taking the first fitting neighbour.
bool QZScreenHasElementBondPath(const QZMolBase& mol, uint32_t e, const std::vector<int>& star,
                                bool inRing);
bool QZScreenQueryHasElementBondPath(const QZQMolBase& query, uint32_t e,
                                     const std::vector<int>& star, bool inRing);

// For each atom in A, its neighbours in B of no greater atom index: with A equal to B, every bond
// between two atoms of the set once.
uint32_t QZScreenCountAdjacentElementPairs(const QZMolBase& mol, const QZSystem::QZBitVector& a,
                                           const QZSystem::QZBitVector& b);
// The smallest count over OR alternatives of recursive SMARTS.
uint32_t QZScreenCountQueryAdjacentElementPairs(const QZQMolBase& query,
                                                const QZSystem::QZBitVector& a,
                                                const QZSystem::QZBitVector& b);

}  // namespace QZChem

#endif
