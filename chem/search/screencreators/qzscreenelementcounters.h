// The expression tests and the bond-end test that the screen side's element, charge and bond
// counts (qzscreenside.h, defined in qzscreenelementcounters.cpp) share with other counters.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTCOUNTERS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZBondBase;
class QZExprBase;

// The elements of a bond's ends, 0 standing for any: both 0 is true; a bond without both ends is
// false; one given element must be on either end; two must be the two ends in either orientation.
bool QZScreenBondEndsMatch(const QZBondBase& bond, uint32_t a, uint32_t b);

// Whether the expression fixes atomic number e (e above 0).
bool QZScreenExprFixesElement(const QZExprBase* expr, uint32_t e);
// Whether the expression keeps hydrogen out: it fixes a heavier element, or keeps the element
// within the elements other than hydrogen.
bool QZScreenExprExcludesHydrogen(const QZExprBase* expr);

}  // namespace QZChem

#endif
