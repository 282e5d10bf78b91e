// Kind numbers are the expression classes' own (chem/model/qzexpr.h); the plain numbers 30 and 32
// of the MDL set have no named kind.
#include "chem/search/screencreators/qzscreenqueryrules.h"

#include "chem/model/qzexpr.h"  // for QZChem::QZExprKind

namespace QZChem {

using namespace QZExprKind;

// Neither set holds Or or Not, so a query with alternatives or a negation is refused by its kinds,
// in keeping with the demand for fixed values.
const QZScreenQueryRules& QZMoleculeScreenQueryRules() {
  // The three flags fill the struct by position, so reordering its fields would silently swap
  // their meaning.
  static const QZScreenQueryRules rules{
      {And, Element, AromElem, Aromatic, Charge, MinDegree, Ring, AromRingElem, ElemMinDegree,
       AromElemMinDegree},
      {And, Aromatic, Ring, BondOrder, RingBondOrder, AromBondOrder, AromRingBondOrder},
      true,
      true,
      true};
  return rules;
}

// Not is accepted on atoms only: a negated bond gets the query refused here, while the SMARTS
// rules take it.
const QZScreenQueryRules& QZMDLScreenQueryRules() {
  static const QZScreenQueryRules rules{
      {And, Or, Not, Const, Element, Mass, HCount, MinHCount, Charge, Degree, MinDegree, Ring,
       RingBondCount, Stereo, 30, AllowedElements, 32, RingElem, ElemMinHCount, ElemCharge,
       ElemMinDegree},
      {And, Or, Const, Aromatic, Ring, Stereo, BondOrder, RingBondOrder, AromOrBondOrder},
      false,
      false,
      false};
  return rules;
}

// Only these rules take Recurs on atoms and DefaultEdge on bonds; Mass and AllowedElements, which
// the MDL rules take, are refused.
const QZScreenQueryRules& QZSMARTSScreenQueryRules() {
  static const QZScreenQueryRules rules{
      {And, Or, Not, Const, Element, AromElem, Aromatic, HCount, MinHCount, Charge, Connect,
       Degree, MinDegree, Ring, Size, RingBondCount, Valence, Recurs, Stereo, RingElem,
       AromRingElem, ElemMinHCount, ElemCharge, ElemMinDegree, AromElemMinDegree},
      {And, Or, Const, Not, Aromatic, Ring, Stereo, DefaultEdge, BondOrder, RingBondOrder,
       AromBondOrder, RingDefaultEdge},
      false,
      false,
      false};
  return rules;
}

}  // namespace QZChem
