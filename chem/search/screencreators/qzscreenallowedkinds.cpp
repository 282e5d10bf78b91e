// Kind numbers are the expression classes' own (chem/model/qzexpr.h); the plain numbers 30 and 32
// of the MDL set have no named kind.
#include "chem/search/screencreators/qzscreenallowedkinds.h"

#include "chem/model/qzexpr.h"  // for QZChem::QZExprKind

namespace QZChem {

using namespace QZExprKind;

// The static local is initialised once even when several threads arrive together, and callers get
// a reference to that one set, not a copy.
const std::set<uint32_t>& QZMoleculeScreenAtomKinds() {
  // Or, Not and Const are absent here, unlike in the MDL and SMARTS atom sets. Adding a kind
  // widens what the creator accepts, so it first needs a lower bound that holds for each molecule
  // the query can match.
  static const std::set<uint32_t> kinds{And,  Element,      AromElem,      Aromatic,
                                        Charge, MinDegree,  Ring,          AromRingElem,
                                        ElemMinDegree, AromElemMinDegree};
  return kinds;
}

const std::set<uint32_t>& QZMoleculeScreenBondKinds() {
  // And, Aromatic and Ring are the same kind numbers as in the atom set; which set is asked
  // decides whether they mean an atom or a bond.
  static const std::set<uint32_t> kinds{And,           Aromatic,      Ring,
                                        BondOrder,     RingBondOrder, AromBondOrder,
                                        AromRingBondOrder};
  return kinds;
}

const std::set<uint32_t>& QZMDLScreenAtomKinds() {
  static const std::set<uint32_t> kinds{
      And,       Or,   Not,           Const,  Element,  Mass,         HCount,
      MinHCount, Charge, Degree,      MinDegree, Ring,  RingBondCount, Stereo,
      30,        AllowedElements,     32,     RingElem, ElemMinHCount, ElemCharge,
      ElemMinDegree};
  return kinds;
}

// Not is missing here although the MDL atom set has it, so a negated bond is refused while a
// negated atom is accepted.
const std::set<uint32_t>& QZMDLScreenBondKinds() {
  static const std::set<uint32_t> kinds{And,    Or,        Const,         Aromatic,       Ring,
                                        Stereo, BondOrder, RingBondOrder, AromOrBondOrder};
  return kinds;
}

const std::set<uint32_t>& QZSMARTSScreenAtomKinds() {
  // Recurs, Size, Valence and Connect are in this atom set only, while Mass, which the MDL set
  // takes, is not.
  static const std::set<uint32_t> kinds{
      And,       Or,        Not,      Const,         Element,       AromElem,   Aromatic,
      HCount,    MinHCount, Charge,   Connect,       Degree,        MinDegree,  Ring,
      Size,      RingBondCount,       Valence,       Recurs,        Stereo,     RingElem,
      AromRingElem, ElemMinHCount,    ElemCharge,    ElemMinDegree, AromElemMinDegree};
  return kinds;
}

// DefaultEdge and RingDefaultEdge appear in this bond set alone.
const std::set<uint32_t>& QZSMARTSScreenBondKinds() {
  static const std::set<uint32_t> kinds{And,       Or,          Const,         Not,
                                        Aromatic,  Ring,        Stereo,        DefaultEdge,
                                        BondOrder, RingBondOrder, AromBondOrder, RingDefaultEdge};
  return kinds;
}

}  // namespace QZChem
