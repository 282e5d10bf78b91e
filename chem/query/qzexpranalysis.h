// Read-only analyses of match-expression trees: does a tree fix the element, bond order,
// aromaticity, ring membership, connectivity, degree, charge, hydrogen counts or ring size of
// whatever it matches? Each answers true, false or maybe (QZTriState) and writes the fixed value
// through its output parameter; trees are never changed. The substructure search, the screens and
// the SMARTS parser ask them.
#ifndef QZ_CHEM_QUERY_QZEXPRANALYSIS_H
#define QZ_CHEM_QUERY_QZEXPRANALYSIS_H

#include "chem/model/qztristate.h"  // for QZChem::QZTriState

namespace QZSystem {
class QZBitVector;
}

namespace QZChem {

class QZExprBase;

// A null tree answers false and leaves the value alone. The value is written only by the leaves
// that fix one, so it must be initialised by the caller.
const QZTriState& QZExprDeterminesElement(const QZExprBase* expr, int& element);
const QZTriState& QZExprDeterminesBondOrder(const QZExprBase* expr, int& order);
const QZTriState& QZExprDeterminesAromaticity(const QZExprBase* expr, bool& aromatic);
const QZTriState& QZExprDeterminesRingMembership(const QZExprBase* expr, bool& inRing);
const QZTriState& QZExprDeterminesConnectivity(const QZExprBase* expr, int& count);
const QZTriState& QZExprDeterminesDegree(const QZExprBase* expr, int& degree);
const QZTriState& QZExprDeterminesFormalCharge(const QZExprBase* expr, int& charge);
const QZTriState& QZExprDeterminesMinHCount(const QZExprBase* expr, int& count);
const QZTriState& QZExprDeterminesRingSize(const QZExprBase* expr, int& size);
// bareH, when given, is set to whether the deciding hydrogen-count leaf leaves both bounds open
// (a bare H in SMARTS, read as exactly one hydrogen).
const QZTriState& QZExprDeterminesHCount(const QZExprBase* expr, int& count,
                                         bool* bareH = nullptr);

// Whether the tree matches halogens only (a recursive leaf answers for its first atom).
const QZTriState& QZExprDeterminesHalogen(const QZExprBase* expr);
// Whether the tree keeps a matched atom within the elements whose bits are set (indexed by atomic
// number); followRecursion lets recursive leaves answer from their sub-pattern's first atom, the
// matched atom (without it they answer false).
const QZTriState& QZExprEvaluateAgainstQuery(const QZExprBase* expr,
                                             const QZSystem::QZBitVector& elements,
                                             bool followRecursion);
// The same analysis under the name the screen counters use.
const QZTriState& QZExprDeterminesElementInSet(const QZExprBase* expr,
                                               const QZSystem::QZBitVector& elements,
                                               bool followRecursion);
// True for the default bond and its ring-restricted fused form.
bool QZExprIsDefaultEdge(const QZExprBase* expr);

}  // namespace QZChem

#endif
