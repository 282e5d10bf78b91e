// Aromatic ring evaluation by pi codes: each ring atom contributes 0, 1 or 2 electrons; corrections
// that add a hydrogen, a charge or an exocyclic double bond bring an odd count to 4k + 2 where the
// atoms allow it.
#include "chem/perception/qzaromaticrings.h"

#include <array>  // for std::array

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"       // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"     // for QZChem::QZGetDistance2
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/perception/qzgeometryclass.h"  // for QZChem::QZGeometryClass, QZUnsaturation
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"             // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Also the capacity of the path arrays and of the code array, so no position or depth may go past
// it.
constexpr uint32_t MaxRingSize = 6;
// Lies outside the range of pi codes; FirstWithCode also takes it to mean that no neighbour is
// asked for.
constexpr int Reject = -1;

using namespace QZAtomicNum;

// The squared length below which both carbonyl bonds of a quinone candidate count as C=O.
constexpr double QuinoneCarbonylSquared = 1.65;

// Tellurium is left out, although QZRingAtomPiCode accepts it as a ring atom, so a bond to an
// outer tellurium never gives a carbon code 2 or 3.
bool IsChalcogenOSSe(uint32_t element) {
  return element == Oxygen || element == Sulfur || element == Selenium;
}

// Pi electrons by code; codes 9 and above 10 are never given.
int Electrons(int code) {
  switch (code) {
    case 0:
    case 6:
    case 7:
      return 2;
    case 3:
      return 0;
    default:
      return 1;
  }
}

// s counts single bonds plus implicit hydrogens and d counts double bonds, with s + d at most 3
// from the caller. Codes 2 and 8 give one electron like code 1, but stay distinct because Correct
// can change them: 2 into a C=O carbon, 8 into a cation.
int CarbonCode(int s, int d, uint32_t singleElement, uint32_t doubleElement,
               const QZAtomBase* lastNonRing) {
  if ((s == 1 && d == 1) || (s == 2 && d == 0)) return 1;
  if (s == 2 && d == 1) return IsChalcogenOSSe(doubleElement) ? 3 : 1;
  if (s == 3) {
    if (singleElement == Carbon) return 8;
    if (IsChalcogenOSSe(singleElement) && lastNonRing && lastNonRing->GetExplicitDegree() == 1) {
      return 2;
    }
    return 1;
  }
  return Reject;
}

// Code 5 is a nitrogen with two single bonds and no hydrogen; it gives one electron, or two once
// AddHydrogen turns it into code 6. Code 7 gives two electrons like code 6, but its terminal
// oxygen lets Correct bring it down to one.
int NitrogenCode(int charge, int s, int d, uint32_t singleElement, uint32_t doubleElement,
                 const QZAtomBase* lastNonRing) {
  if (charge == 1) return 4;
  if (charge != 0 || s == 0) return Reject;
  if (s == 1) return 4;
  if (s == 2) return d == 0 ? 5 : doubleElement == Oxygen ? 10 : 4;
  if (singleElement == Oxygen && lastNonRing && lastNonRing->GetExplicitDegree() == 1) return 7;
  return 6;
}

// Ring positions and the atoms at them, cyclic in n.
struct Ring {
  QZAtomBase* const* atoms;
  uint32_t n;
  std::array<int, MaxRingSize> codes{};

  uint32_t At(uint32_t position) const { return position % n; }
  // n is added before the subtraction because the arithmetic is unsigned: position 0 of a ring of
  // 6 gives 5.
  uint32_t Before(uint32_t i) const { return (i + n - 1) % n; }
  uint32_t After(uint32_t i) const { return (i + 1) % n; }
};

// Evaluates one ring once. Changes go straight to the molecule and the shared marks, and they stay
// even when the final count is not aromatic.
class RingEvaluation {
 public:
  RingEvaluation(QZMolBase& mol, QZAtomBase* const* atoms, QZBondBase* const* bonds, uint8_t* marks,
                 uint32_t n)
      : mol_(mol), ring_{atoms, n}, bonds_(bonds), marks_(marks) {}

  void Run() {
    // All codes are read before anything is changed, so a ring with a rejected atom leaves the
    // molecule and the marks untouched.
    for (uint32_t i = 0; i < ring_.n; ++i) {
      ring_.codes[i] = QZRingAtomPiCode(*ring_.atoms[i]);
      if (ring_.codes[i] == Reject) return;
    }
    PreAdjust();
    int electrons = 0;
    int codeSum = 0;
    for (uint32_t i = 0; i < ring_.n; ++i) {
      electrons += Electrons(ring_.codes[i]);
      codeSum += ring_.codes[i];
    }
    // The pattern 5, 3, 5, 1, 1 sums to 15 and gives 1 + 0 + 1 + 1 + 1 = 4 electrons. Two added
    // hydrogens make it 6, so the ring is marked without another count.
    if (ring_.n == 5 && electrons == 4 && codeSum == 15 && ImidazoloneWithBareNitrogens()) {
      MarkAromatic();
      return;
    }
    // The pattern 2, 1, 1, 2, 1, 1 sums to 8 and gives 6 electrons, which would pass as aromatic;
    // a recognised quinone therefore has to leave before the count is tested.
    if (ring_.n == 6 && electrons == 6 && codeSum == 8 && Quinone()) return;
    Correct(electrons);
    if (electrons % 4 == 2) MarkAromatic();
  }

 private:
  bool IsMarked(uint32_t i) const {
    return marks_[ring_.atoms[i]->GetIdx()] == QZUnsaturation::Marked;
  }
  void Unmark(uint32_t i) { marks_[ring_.atoms[i]->GetIdx()] = QZUnsaturation::Unmarked; }
  // A ring atom with a pi code has at most three bonds, two of them in the ring, so the first
  // non-ring bond is the only one.
  void DoubleToFirstNonRing(uint32_t i) {
    if (QZBondBase* bond = QZFirstNonRingBond(*ring_.atoms[i])) bond->SetOrder(2);
  }
  // Only code 5 atoms come here. Their two ring bonds already make up s = 2, so the implicit count
  // was 0 and setting 1 adds exactly one hydrogen.
  void AddHydrogen(uint32_t i) {
    Unmark(i);
    ring_.atoms[i]->SetImplicitHCount(1);
    ring_.codes[i] = 6;
  }
  // Compares cyclically from position k and reads only n entries, so the zero that fills up a
  // five-entry pattern is never looked at.
  bool CodesFrom(uint32_t k, const std::array<int, MaxRingSize>& pattern) const {
    for (uint32_t j = 0; j < ring_.n; ++j) {
      if (ring_.codes[ring_.At(k + j)] != pattern[j]) return false;
    }
    return true;
  }

  // Positions in order, each seeing the changes at earlier ones; only between unmarked neighbours.
  void PreAdjust() {
    for (uint32_t i = 0; i < ring_.n; ++i) {
      // A marked neighbour could still pair with this atom, so the choice is left to Correct,
      // which knows the electron count.
      if (IsMarked(ring_.Before(i)) || IsMarked(ring_.After(i))) continue;
      switch (ring_.codes[i]) {
        case 2:
          Unmark(i);
          DoubleToFirstNonRing(i);
          ring_.codes[i] = 3;
          break;
        case 5:
          AddHydrogen(i);
          break;
        // The electron count stays at 2, but as code 6 the atom is no longer open to the N=O
        // correction, only to the positive charge.
        case 7:
          Unmark(i);
          ring_.codes[i] = 6;
          break;
        default:
          break;
      }
    }
  }

  // An imidazol-2-one whose nitrogens came without hydrogens: both get one.
  bool ImidazoloneWithBareNitrogens() {
    for (uint32_t k = 0; k < ring_.n; ++k) {
      // Positions k and k + 2 are the nitrogens on either side of the carbonyl carbon at k + 1;
      // both must still be marked.
      if (!CodesFrom(k, {5, 3, 5, 1, 1}) || !IsMarked(k) || !IsMarked(ring_.At(k + 2))) continue;
      AddHydrogen(k);
      AddHydrogen(ring_.At(k + 2));
      return true;
    }
    return false;
  }

  // A para-quinone: two carbons opposite each other with short bonds to terminal chalcogens.
  bool Quinone() {
    for (uint32_t k = 0; k < ring_.n; ++k) {
      if (!CodesFrom(k, {2, 1, 1, 2, 1, 1})) continue;
      const uint32_t opposite = ring_.At(k + 3);
      QZBondBase* first = QZFirstNonRingBond(*ring_.atoms[k]);
      QZBondBase* second = QZFirstNonRingBond(*ring_.atoms[opposite]);
      // The limit is on the squared length, so each bond must be shorter than about 1.28. The null
      // tests have to come first, since SquaredLength dereferences the bond.
      if (!first || !second || SquaredLength(*first) >= QuinoneCarbonylSquared ||
          SquaredLength(*second) >= QuinoneCarbonylSquared) {
        continue;
      }
      Unmark(k);
      Unmark(opposite);
      // With both bonds double, a later walk round the same ring reads 3, 1, 1, 3, 1, 1, which is
      // 4 electrons, and does not make it aromatic.
      first->SetOrder(2);
      second->SetOrder(2);
      return true;
    }
    return false;
  }

  double SquaredLength(const QZBondBase& bond) const {
    return QZGetDistance2(mol_, bond.GetBgn(), bond.GetEnd());
  }

  // The first position with the code (and, when asked, a neighbour with another code), or n.
  uint32_t FirstWithCode(int code, int neighbourCode = Reject) const {
    for (uint32_t i = 0; i < ring_.n; ++i) {
      if (ring_.codes[i] != code) continue;
      if (neighbourCode == Reject || ring_.codes[ring_.Before(i)] == neighbourCode ||
          ring_.codes[ring_.After(i)] == neighbourCode) {
        return i;
      }
    }
    return ring_.n;
  }

  // Each correction once, in this order, while the count is off by the amount it mends.
  void Correct(int& electrons) {
    uint32_t i;
    if (electrons % 4 == 3 && (i = FirstWithCode(7)) < ring_.n) {
      DoubleToFirstNonRing(i);  // the N-oxide becomes N=O
      ring_.codes[i] = 10;
      --electrons;
    }
    // A nitrogen next to a carbonyl carbon is preferred for the hydrogen: 5, 3, 1, 1, 1, 1 has 5
    // electrons and becomes 6, 3, 1, 1, 1, 1 with 6.
    if (electrons % 4 == 1 && (i = FirstWithCode(5, 3)) < ring_.n) {
      AddHydrogen(i);
      ++electrons;
    }
    if (electrons % 4 == 1 && (i = FirstWithCode(5)) < ring_.n) {
      AddHydrogen(i);
      ++electrons;
    }
    // For example 6, 1, 1, 2, 1, 1 has 7 electrons; making the outer bond double takes the carbon
    // from one electron to none and leaves 6.
    if (electrons % 4 == 3 && (i = FirstWithCode(2)) < ring_.n) {
      Unmark(i);
      DoubleToFirstNonRing(i);
      ring_.codes[i] = 3;
      --electrons;
    }
    if (electrons % 4 == 3) {
      for (i = 0; i < ring_.n; ++i) {
        // A nitrogen that is already aromatic is passed over, since a ring accepted earlier may
        // have counted its two electrons.
        if (ring_.codes[i] == 6 && !ring_.atoms[i]->IsAromatic()) break;
      }
      if (i < ring_.n) {
        ring_.atoms[i]->SetFormalCharge(1);
        // The same code NitrogenCode gives for charge 1, so a later ring through this atom counts
        // it alike. A ring 6, 1, 1, 1, 1, 1 goes from 7 electrons to 6.
        ring_.codes[i] = 4;
        --electrons;
      }
    }
    // The last resort, as in 0, 8, 1, 1, 1, 1 with 7 electrons. QZRingAtomPiCode rejects charged
    // carbon, so later rings through this atom are not evaluated further.
    if (electrons % 4 == 3 && (i = FirstWithCode(8)) < ring_.n) {
      ring_.atoms[i]->SetFormalCharge(1);
      ring_.codes[i] = 3;
      --electrons;
    }
  }

  void MarkAromatic() {
    for (uint32_t i = 0; i < ring_.n; ++i) {
      const int code = ring_.codes[i];
      // These atoms give two electrons or none and so need no double bond within the ring; the
      // others keep their marks.
      if (code == 0 || code == 3 || code == 6) Unmark(i);
      ring_.atoms[i]->SetAromatic(true);
      bonds_[i]->SetAromatic(true);
    }
  }

  QZMolBase& mol_;
  Ring ring_;
  QZBondBase* const* bonds_;
  // The caller's array, written in place, so an atom unmarked here is no longer a start for
  // QZFindAromaticRings.
  uint8_t* marks_;
};

}  // namespace

QZBondBase* QZFirstNonRingBond(const QZAtomBase& atom) {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (!bond->IsInRing()) return *bond;
  }
  return nullptr;
}

int QZRingAtomPiCode(const QZAtomBase& atom) {
  const uint32_t element = atom.GetAtomicNum();
  const int charge = atom.GetFormalCharge();
  const bool chalcogen =
      element == Oxygen || element == Sulfur || element == Selenium || element == Tellurium;
  // Of the charges let through, only +1 on nitrogen receives a code; the branches below reject
  // every other charged atom.
  if ((element != Carbon && element != Nitrogen && !chalcogen) || charge < -1 || charge > 1 ||
      atom.GetImplicitHCount() > 1) {
    return Reject;
  }
  // Implicit hydrogens count as single bonds: a CH with two single ring bonds has s = 3 and no
  // outer element, which gives code 1.
  int s = static_cast<int>(atom.GetImplicitHCount());
  int d = 0;
  uint32_t singleElement = 0;  // of the last non-ring single-bonded neighbour
  uint32_t doubleElement = 0;  // of the last non-ring double-bonded neighbour
  const QZAtomBase* lastNonRing = nullptr;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const uint32_t order = bond->GetOrder();
    if (order >= 3) return Reject;
    const QZAtomBase* far = bond->GetNbr(&atom);
    if (order <= 1) {
      ++s;
      if (!bond->IsInRing() && far) singleElement = far->GetAtomicNum();
    } else {
      ++d;
      if (!bond->IsInRing() && far) doubleElement = far->GetAtomicNum();
    }
    if (!bond->IsInRing()) lastNonRing = far;
  }
  // Rejects saturated atoms and guarantees the limit that CarbonCode and NitrogenCode rely on.
  if (s + d > 3) return Reject;
  if (element == Carbon) {
    return charge == 0 ? CarbonCode(s, d, singleElement, doubleElement, lastNonRing) : Reject;
  }
  if (element == Nitrogen) {
    return NitrogenCode(charge, s, d, singleElement, doubleElement, lastNonRing);
  }
  // A neutral chalcogen with two single bonds, as in furan or thiophene, brings a lone pair: code
  // 0, two electrons.
  return charge == 0 && s == 2 && d == 0 ? 0 : Reject;
}

void QZEvaluateAromaticRing(QZMolBase& mol, QZAtomBase* const* pathAtoms,
                            QZBondBase* const* pathBonds, uint8_t* marks, uint32_t n) {
  if (n != 5 && n != 6) return;
  RingEvaluation(mol, pathAtoms, pathBonds, marks, n).Run();
}

void QZEnumerateRingPaths(QZMolBase& mol, QZAtomBase** pathAtoms, QZBondBase** pathBonds,
                          const uint8_t* classes, uint8_t* marks, uint8_t* visited,
                          uint32_t depth) {
  // Depth 0 would read before the path, and a depth above six would write past its arrays.
  if (depth == 0 || depth > MaxRingSize) return;
  const QZAtomBase* last = pathAtoms[depth - 1];
  for (QZIterHandle<QZBondBase> bond(last->GetBonds()); bond; ++bond) {
    if (!bond->IsInRing()) continue;
    QZAtomBase* far = bond->GetNbr(last);
    if (!far) continue;
    // Tested before visited, because the start is itself marked visited. At depth 2 this also
    // catches the bond just walked, which the size test then ignores.
    if (far == pathAtoms[0]) {
      if (depth == 5 || depth == 6) {
        pathBonds[depth - 1] = *bond;
        QZEvaluateAromaticRing(mol, pathAtoms, pathBonds, marks, depth);
      }
      continue;
    }
    const uint32_t index = far->GetIdx();
    // At six atoms the path may only close, so the remaining bonds are checked just for a way back
    // to the start.
    if (depth >= MaxRingSize || visited[index] || classes[index] != QZGeometryClass::Trigonal) {
      continue;
    }
    pathBonds[depth - 1] = *bond;
    pathAtoms[depth] = far;
    visited[index] = 1;
    QZEnumerateRingPaths(mol, pathAtoms, pathBonds, classes, marks, visited, depth + 1);
    // Released on the way back so that other paths from the same start can pass through this atom.
    visited[index] = 0;
  }
}

void QZFindAromaticRings(QZMolBase& mol, const uint8_t* classes, uint8_t* marks) {
  const uint32_t atomCount = mol.GetMaxAtomIdx();
  QZSystem::QZScratchArray<uint8_t> visited(atomCount);
  for (uint32_t i = 0; i < atomCount; ++i) visited[i] = 0;
  std::array<QZAtomBase*, MaxRingSize> pathAtoms{};
  std::array<QZBondBase*, MaxRingSize> pathBonds{};
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    // Read afresh at each atom's turn, so atoms unmarked or made aromatic by an earlier start are
    // skipped. Only the start must be marked; the other atoms of a path need only be trigonal.
    if (marks[index] != QZUnsaturation::Marked || classes[index] != QZGeometryClass::Trigonal ||
        !atom->IsInRing() || atom->IsAromatic()) {
      continue;
    }
    visited[index] = 1;
    pathAtoms[0] = *atom;
    QZEnumerateRingPaths(mol, pathAtoms.data(), pathBonds.data(), classes, marks, visited.Data(),
                         1);
    visited[index] = 0;
  }
}

}  // namespace QZChem
