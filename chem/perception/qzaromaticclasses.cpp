// The ring-atom classes and their electron counts per model. Charged atoms and the oxidised forms
// (N-oxides, sulfoxides, phosphine oxides) each have their own class so that one model may let a
// kind take part while another keeps it out.
#include "chem/perception/qzaromaticclasses.h"

#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using BondHandle = QZSystem::QZIterHandle<QZBondBase>;

constexpr uint8_t x = QZAromaticExcluded;

using namespace QZAtomicNum;

// The atom's facts that the classes are told apart by, read once.
struct RingAtom {
  const QZAtomBase& atom;
  int charge;
  uint32_t valence;
  uint32_t degree;

  explicit RingAtom(const QZAtomBase& a)
      : atom(a), charge(a.GetFormalCharge()), valence(a.GetValence()), degree(a.GetDegree()) {}

  bool Is(int c, uint32_t v) const { return charge == c && valence == v; }
  bool Is(int c, uint32_t v, uint32_t d) const { return Is(c, v) && degree == d; }
};

// A non-ring bond to an oxygen, of order 2 or (with anyOrder) of any order.
bool HasNonRingBondToOxygen(const QZAtomBase& atom, bool anyOrder) {
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (bond->IsInRing() || (!anyOrder && bond->GetOrder() != 2)) continue;
    const QZAtomBase* far = bond->GetNbr(&atom);
    if (far && far->GetAtomicNum() == Oxygen) return true;
  }
  return false;
}

// Neutral carbon with exactly one double bond: 1 when it is a ring bond, 2 when it leaves the
// rings towards a carbon, 3 towards another element; 0 without exactly one.
uint32_t NeutralCarbonClass(const QZAtomBase& atom) {
  uint32_t doubleBonds = 0;
  const QZBondBase* doubleBond = nullptr;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != 2) continue;
    ++doubleBonds;
    doubleBond = *bond;
  }
  if (doubleBonds != 1) return 0;
  if (doubleBond->IsInRing()) return 1;
  const QZAtomBase* far = doubleBond->GetNbr(&atom);
  return far && far->GetAtomicNum() == Carbon ? 2 : 3;
}

uint32_t CarbonClass(const RingAtom& a) {
  if (a.charge == 0) return NeutralCarbonClass(a.atom);
  if (a.Is(-1, 3, 2)) return 4;
  if (a.Is(-1, 3, 3)) return 5;
  if (a.Is(1, 3, 2)) return 6;
  if (a.Is(1, 3, 3)) return 7;
  return 0;
}

// Nitrogen and phosphorus share one pattern; first is the class of the neutral two-coordinate
// atom (8 for nitrogen, 19 for phosphorus) and the other classes follow it in the same order.
uint32_t PnictogenClass(const RingAtom& a, uint32_t first) {
  if (a.charge == 0) {
    if (a.valence == 3) {
      if (a.degree == 2) return first;
      if (a.degree == 3) return first + 1;
      return 0;
    }
    return a.Is(0, 5, 3) && HasNonRingBondToOxygen(a.atom, true) ? first + 2 : 0;
  }
  if (a.Is(1, 4, 3)) return HasNonRingBondToOxygen(a.atom, false) ? first + 3 : first + 5;
  if (a.Is(-1, 2)) return first + 4;
  return 0;
}

uint32_t SulfurClass(const RingAtom& a) {
  if (a.Is(0, 2)) return 16;
  if (a.Is(0, 4, 3) && HasNonRingBondToOxygen(a.atom, false)) return 18;
  if (a.Is(1, 3, 2)) return 17;
  return 0;
}

// Oxygen, selenium and tellurium: neutral two-valent, or the cation with a double bond.
uint32_t ChalcogenClass(const RingAtom& a, uint32_t neutral) {
  if (a.Is(0, 2)) return neutral;
  if (a.Is(1, 3, 2)) return neutral + 1;
  return 0;
}

}  // namespace

// Class:                                 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18
//                                       19 20 21 22 23 24 25 26 27 28 29 30
const uint8_t QZAromaticElectronTable[5][QZNumAromaticAtomClasses] = {
    /* Daylight */ {x, 1, 1, 0, 1, 2, 1, 0, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2,
                    1, 2, 1, 1, 2, 1, x, 2, 1, x, x, 2},
    /* Quorvane */ {x, 1, 1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 2, 1, 2, 1, 2, 1, 2,
                    1, 2, 1, 0, 2, 1, x, 2, 1, 2, 1, 2},
    /* Tripos   */ {x, 1, x, x, x, x, x, x, 1, x, x, x, x, 1, x, x, x, x, x,
                    x, x, x, x, x, x, x, x, x, x, x, x},
    /* MMFF     */ {x, 1, x, x, x, x, x, x, 1, 2, x, x, 2, 1, 2, x, 2, x, x,
                    x, x, x, x, x, x, x, x, x, x, x, x},
    /* MDL      */ {x, 1, x, x, x, x, x, x, 1, x, 1, x, x, 1, x, x, x, x, x,
                    x, x, x, x, x, x, x, x, x, x, x, x},
};

uint32_t QZGetAromaticAtomClass(const QZAtomBase& atom) {
  if (!atom.IsInRing()) return 0;
  const RingAtom a(atom);
  if (a.degree > 3 || a.charge < -1 || a.charge > 1) return 0;
  switch (atom.GetAtomicNum()) {
    case Carbon:
      return CarbonClass(a);
    case Nitrogen:
      return PnictogenClass(a, 8);
    case Phosphorus:
      return PnictogenClass(a, 19);
    case Oxygen:
      return ChalcogenClass(a, 14);
    case Sulfur:
      return SulfurClass(a);
    case Selenium:
      return ChalcogenClass(a, 26);
    case Tellurium:
      return ChalcogenClass(a, 28);
    case Arsenic:
      return a.Is(0, 3, 3) ? 30 : 0;
    default:
      return 0;
  }
}

uint8_t QZGetAromaticElectrons(uint32_t model, uint32_t atomClass) {
  if (model < 1 || model > 5 || atomClass >= QZNumAromaticAtomClasses) return x;
  return QZAromaticElectronTable[model - 1][atomClass];
}

}  // namespace QZChem
