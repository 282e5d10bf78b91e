// The element weights rank elements from common to rare in drug-like molecules, so a search
// starts where the target has fewest candidates.
#include "chem/match/qzsearchorder.h"

#include "chem/model/qzqatom.h"         // for QZChem::QZQAtomBase
#include "chem/query/qzexpranalysis.h"  // for QZChem::QZExprDeterminesElement
#include "chem/query/qzexprwalkers.h"   // for QZChem::QZExprHasStereo

namespace QZChem {

namespace {

// Lies above the largest element weight, 47869 for carbon, so an atom that fixes no element sorts
// after those that do.
constexpr uint32_t UnknownWeight = 65536;
constexpr uint32_t StereoWeight = 500;

uint32_t AtomWeight(const QZQAtomBase& atom) {
  // Tested before the element, so a stereo carbon weighs 500 instead of 47869 and sorts ahead of
  // chlorine (906) but after fluorine (427).
  if (QZExprHasStereo(atom.GetExpr())) return StereoWeight;
  int element = 0;
  // Only a definite true counts; on any other answer the element goes back to 0, which the weight
  // table turns into UnknownWeight.
  if (!QZExprDeterminesElement(atom.GetExpr(), element).IsTrue()) element = 0;
  return QZSearchElementWeight(element);
}

}  // namespace

uint32_t QZSearchElementWeight(int atomicNumber) {
  switch (atomicNumber) {
    case 6:
      return 47869;
    case 7:
      return 5947;
    case 8:
      return 8855;
    case 9:
      return 427;
    case 11:
      return 7;
    case 14:
      return 23;
    case 15:
      return 128;
    case 16:
      return 952;
    case 17:
      return 906;
    case 5:
    case 50:
      return 17;
    case 22:
    case 24:
    case 25:
    case 42:
    case 82:
      return 2;
    case 26:
    case 27:
    case 29:
      return 10;
    case 28:
      return 6;
    case 30:
    case 32:
    case 46:
      return 4;
    case 33:
      return 14;
    case 34:
    case 80:
      return 9;
    case 35:
      return 196;
    case 44:
    case 45:
    case 51:
      return 3;
    case 53:
      return 42;
    case 74:
      return 74;
    case 78:
      return 18;
    default:
      // Unlisted elements such as lithium (3) get 1, the smallest weight, while hydrogen (1) and 0
      // count as unknown and go last.
      return atomicNumber >= 2 && atomicNumber <= 118 ? 1 : UnknownWeight;
  }
}

QZSearchOrderKey QZSearchOrderKeyOf(const QZQAtomBase& atom) {
  QZSearchOrderKey key;
  key.weight = AtomWeight(atom);
  // The analyses' answers are not looked at, only the flag they leave.
  QZExprDeterminesAromaticity(atom.GetExpr(), key.aromatic);
  // A charge that is not certain compares as no charge.
  if (!QZExprDeterminesFormalCharge(atom.GetExpr(), key.charge).IsTrue()) key.charge = 0;
  return key;
}

bool QZSearchOrderLess(const QZQAtomBase& a, const QZQAtomBase& b) {
  const QZSearchOrderKey keyA = QZSearchOrderKeyOf(a);
  const QZSearchOrderKey keyB = QZSearchOrderKeyOf(b);
  if (keyA.weight != keyB.weight) return keyA.weight < keyB.weight;
  // The flags differ here, so exactly one atom is aromatic and a's flag alone decides.
  if (keyA.aromatic != keyB.aromatic) return keyA.aromatic;
  // Charges 1 and 0 give true, 0 and 1 give false; sign and size do not rank.
  if (keyA.charge != keyB.charge) return keyA.charge != 0;
  return false;
}

}  // namespace QZChem
