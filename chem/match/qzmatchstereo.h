// The stereo tests of the matcher: atom stereo under a partial mapping, bond stereo under the
// complete one, and cis/trans read off a small ring when the target has no coordinates.
#ifndef QZ_CHEM_MATCH_QZMATCHSTEREO_H
#define QZ_CHEM_MATCH_QZMATCHSTEREO_H

#include <cstdint>  // for uint32_t

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZExprBase;
class QZQAtomBase;
class QZQBondBase;
class QZTriState;

// atomMap holds one target atom (or null) per query atom index, bondMap one target bond per query
// bond index. Non-stereo leaves answer through the mapped target atom (bond); a query atom not
// mapped yet answers maybe.
const QZTriState& QZEvaluateAtomStereoExpr(const QZExprBase& expr, const QZQAtomBase& queryAtom,
                                           const QZAtomBase* const* atomMap);
const QZTriState& QZEvaluateBondStereoExpr(const QZExprBase& expr, const QZQBondBase& queryBond,
                                           const QZAtomBase* const* atomMap,
                                           const QZBondBase* const* bondMap);

// 3 (cis) when a and b, neighbours of the two ends of the ring bond, lie both on or both off the
// shortest ring path of at most 7 atoms that joins its ends without it; 4 (trans) when one does; 0
// when the bond is in no ring or no such path exists.
uint32_t QZRingBondCisTrans(const QZBondBase& bond, const QZAtomBase* a, const QZAtomBase* b);

}  // namespace QZChem

#endif
