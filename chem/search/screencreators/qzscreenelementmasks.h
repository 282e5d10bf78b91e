// The fixed element sets of the screen tables: bit vectors indexed by atomic number, whose size is
// part of their value (an atomic number at or past the size is outside the set).
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTMASKS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTMASKS_H

#include "foundation/qzbitvector.h"  // for QZSystem::QZBitVector

namespace QZChem {

// Plain sets, 118 bits.
QZSystem::QZBitVector QZScreenNaMgZnFeElementSet();
QZSystem::QZBitVector QZScreenNOElementSet();
QZSystem::QZBitVector QZScreenNOSElementSet();
QZSystem::QZBitVector QZHeteroElementSet();  // N, O, P, S
QZSystem::QZBitVector QZScreenOSElementSet();
// Complements; atomic number 0 lies inside them. 120 bits (0 to 119) for the uncommon mask, 119
// (0 to 118) for the others.
QZSystem::QZBitVector QZScreenUncommonElementMask();  // all but H, B, C, N, O, F, P, S, Cl, Br, I
QZSystem::QZBitVector QZScreenHeteroElementMask();    // all but H, C
QZSystem::QZBitVector QZScreenNonHCNOElementMask();
QZSystem::QZBitVector QZScreenNonHCNOSElementMask();
// 1 to 118 without the non-metals and noble gases (Ge, Sb and Po stay in), 119 bits; atomic
// number 0 is outside.
QZSystem::QZBitVector QZScreenMetalElementSet();
// The metals without Na, Mg, Fe and Zn.
QZSystem::QZBitVector QZScreenOtherMetalElementSet();

// Whether the atomic number lies in the set; numbers at or past its size do not.
bool QZScreenElementInSet(const QZSystem::QZBitVector& set, unsigned atomicNumber);

}  // namespace QZChem

#endif
