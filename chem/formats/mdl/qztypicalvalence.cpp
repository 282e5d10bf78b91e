#include "chem/formats/mdl/qztypicalvalence.h"

#include <array>  // for std::array

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// A cell of the charge table: a fixed valence, one of the valence sets, or not listed.
enum Cell : int8_t { NA = -1, S1 = -2, S2 = -3, S3 = -4, S4 = -5, S5 = -6 };

// Charges -3 to +5, one row per element family.
using Row = std::array<int8_t, 9>;

uint32_t FromSet(int8_t set, uint32_t a) {
  switch (set) {
    case S1: return a > 5 ? 7 : a > 3 ? 5 : a > 1 ? 3 : 1;
    case S2: return a > 4 ? 6 : a > 2 ? 4 : 2;
    case S3: return a > 3 ? 5 : 3;
    case S4: return a > 2 ? 4 : 2;
    default: return a > 1 ? 3 : 1;  // S5
  }
}

const Row* RowOf(uint32_t z) {
  static constexpr Row kAlkali = {NA, NA, NA, 1, NA, NA, NA, NA, NA};
  static constexpr Row kAlkalineEarth = {NA, NA, NA, 2, 1, NA, NA, NA, NA};
  static constexpr Row kB = {2, S3, 4, 3, 2, 1, NA, NA, NA};
  static constexpr Row kC = {1, 2, S3, 4, 3, 2, 1, NA, NA};
  static constexpr Row kN = {NA, 1, 2, S3, 4, 3, 2, 1, NA};
  static constexpr Row kO = {NA, NA, 1, 2, S3, 4, 3, 2, 1};
  static constexpr Row kF = {NA, NA, NA, 1, 2, S3, 4, 3, 2};
  static constexpr Row kAl = {S2, S3, 4, 3, 2, 1, NA, NA, NA};
  static constexpr Row kSi = {S1, S2, S3, 4, 3, 2, 1, NA, NA};
  static constexpr Row kP = {NA, S1, S2, S3, 4, 3, 2, 1, NA};
  static constexpr Row kS = {NA, NA, S1, S2, S3, 4, 3, 2, 1};
  static constexpr Row kCl = {NA, NA, NA, S1, S2, S3, 4, 3, 2};
  static constexpr Row kGa = {S2, S3, 4, 3, NA, 1, NA, NA, NA};
  static constexpr Row kGe = {S1, S2, S3, 4, 3, NA, 1, NA, NA};
  static constexpr Row kAs = {NA, S1, S2, S3, 4, 3, NA, 1, NA};
  static constexpr Row kSe = {NA, NA, S1, S2, S3, 4, 3, NA, 1};
  static constexpr Row kBr = {NA, NA, NA, S1, S2, S3, 4, 3, NA};
  static constexpr Row kIn = {S2, S3, S4, 3, NA, 1, NA, NA, NA};
  static constexpr Row kSnPb = {S1, S2, S3, S4, 3, NA, 1, NA, NA};
  static constexpr Row kSbBi = {NA, S1, S2, S3, S4, 3, NA, 1, NA};
  static constexpr Row kTePo = {NA, NA, S1, S2, S3, S4, 3, NA, 1};
  static constexpr Row kIAt = {NA, NA, NA, S1, S2, S3, S4, 3, NA};
  static constexpr Row kTl = {S2, S3, S4, S5, NA, NA, NA, NA, NA};
  switch (z) {
    case 1: case 3: case 11: case 19: case 37: case 55: case 87: return &kAlkali;
    case 4: case 12: case 20: case 38: case 56: case 88: return &kAlkalineEarth;
    case 5: return &kB;
    case 6: return &kC;
    case 7: return &kN;
    case 8: return &kO;
    case 9: return &kF;
    case 13: return &kAl;
    case 14: return &kSi;
    case 15: return &kP;
    case 16: return &kS;
    case 17: return &kCl;
    case 31: return &kGa;
    case 32: return &kGe;
    case 33: return &kAs;
    case 34: return &kSe;
    case 35: return &kBr;
    case 49: return &kIn;
    case 50: case 82: return &kSnPb;
    case 51: case 83: return &kSbBi;
    case 52: case 84: return &kTePo;
    case 53: case 85: return &kIAt;
    case 81: return &kTl;
    default: return nullptr;
  }
}

// An uncharged carbon that gives a metal its lone pair over a zero-order bond: the carbon of a
// carbonyl (drawn C=O or C#O), thiocarbonyl or cyanide ligand drawn without charges, whose only
// other bond is a multiple bond to O, S or N. Two of its four electrons are that lone pair, so two
// bond orders fill it. Alkene and arene carbons bound to a metal this way keep a carbon partner or
// a second bond, and their hydrogens.
bool IsLonePairDonorCarbon(const QZAtomBase& atom, uint32_t explicitValence) {
  if (atom.GetAtomicNum() != QZAtomicNum::Carbon || atom.GetFormalCharge() != 0) return false;
  // Its one multiple bond is its whole valence; the walk below is for these few carbons only.
  if (explicitValence != 2 && explicitValence != 3) return false;
  bool toMetal = false;
  const QZBondBase* multiple = nullptr;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* nbr = bond->GetNbr(&atom);
    if (!nbr) continue;
    if (bond->GetOrder() == 0) {
      toMetal = toMetal || nbr->IsMetal();
    } else if (multiple || bond->GetOrder() < 2) {
      return false;
    } else {
      multiple = *bond;
    }
  }
  if (!toMetal || !multiple) return false;
  const uint32_t partner = multiple->GetNbr(&atom)->GetAtomicNum();
  return partner == 7 || partner == 8 || partner == 16;
}

uint32_t ValenceOfCell(int8_t cell, uint32_t current) {
  return cell > 0 ? static_cast<uint32_t>(cell) : FromSet(cell, current);
}

}  // namespace

uint32_t QZGetTypicalValence(uint32_t atomicNumber, int formalCharge, uint32_t current) {
  const Row* row = RowOf(atomicNumber);
  if (!row || formalCharge < -3 || formalCharge > 5) return current;
  const int8_t cell = (*row)[static_cast<size_t>(formalCharge + 3)];
  return cell == NA ? current : ValenceOfCell(cell, current);
}

bool QZIsTypicalValenceInDoubt(const QZAtomBase& atom) {
  const uint32_t z = atom.GetAtomicNum();
  const Row* row = RowOf(z);
  if (!row) return false;
  if (atom.IsMetal()) return true;
  const int charge = atom.GetFormalCharge();
  // Tables agree on the ions of the second period only (a silicon cation gains a hydrogen in some).
  if (charge != 0 && z > QZAtomicNum::Fluorine) return true;
  if (charge < -3 || charge > 5) return true;
  const int8_t cell = (*row)[static_cast<size_t>(charge + 3)];
  if (cell == NA) return true;
  const uint32_t explicitValence = atom.GetExplicitValence();
  const uint32_t plain = ValenceOfCell(cell, explicitValence);
  if (explicitValence > plain) return true;
  if (QZGetTypicalImplicitHCount(atom) != plain - explicitValence) return true;
  return atom.GetImplicitHCount() > 0 && plain > ValenceOfCell(cell, 0);
}

uint32_t QZGetTypicalImplicitHCount(const QZAtomBase& atom) {
  const uint32_t explicitValence = atom.GetExplicitValence();
  const uint32_t typical =
      IsLonePairDonorCarbon(atom, explicitValence)
          ? 2
          : QZGetTypicalValence(atom.GetAtomicNum(), atom.GetFormalCharge(), explicitValence);
  return typical > explicitValence ? typical - explicitValence : 0;
}

}  // namespace QZChem
