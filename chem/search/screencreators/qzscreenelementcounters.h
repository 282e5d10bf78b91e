// The expression tests that the screen side's element, charge and bond counts (qzscreenside.h,
// defined in qzscreenelementcounters.cpp) share with other counters.
#ifndef QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTCOUNTERS_H
#define QZ_CHEM_SEARCH_SCREENCREATORS_QZSCREENELEMENTCOUNTERS_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZExprBase;

// Whether the expression fixes atomic number e (e above 0).
bool QZScreenExprFixesElement(const QZExprBase* expr, uint32_t e);
// Whether the expression keeps hydrogen out: it fixes a heavier element, or keeps the element
// within the elements other than hydrogen.
bool QZScreenExprExcludesHydrogen(const QZExprBase* expr);

}  // namespace QZChem

#endif
