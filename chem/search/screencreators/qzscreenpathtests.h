// The element lists of the screen side's path tests (qzscreenside.h, defined in
// qzscreenpathtests.cpp): small connected shapes tested as yes/no screen features in a prepared
// target (molecule side) and in a prepared query (query side: the elements and bond orders its
// expressions fix).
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

namespace QZChem {

class QZQBondBase;

// Whether an aromatic bond may stand for a specified order on the path: no order is 3, not every
// order is 2, not three or more orders all 1, and at least one order is open (0).
bool QZScreenPathBondPatternAllowed(const std::vector<int>& path);

// A query bond stands for order o when o is 0 or its expression fixes o; with aromaticFallback,
// also when it is the fused "aromatic or order o" primitive.
bool QZScreenQueryPathBondMatches(const QZQBondBase* bond, int o, bool aromaticFallback);

}  // namespace QZChem

#endif
