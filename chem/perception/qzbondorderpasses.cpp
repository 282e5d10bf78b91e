// The late bond passes of bond-order perception from 3D coordinates, each one sweep over the bonds
// (or one atom's bonds) that reads and clears the unsaturation marks.
#include "chem/perception/qzbondorderpasses.h"

#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"            // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                 // for QZChem::QZBondBase
#include "chem/model/qzgeometryhelpers.h"          // for QZChem::QZGetDistance2
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "chem/perception/qzdoublebonddistance.h"  // for QZChem::QZCanBeDoubleBond
#include "chem/perception/qzgeometryclass.h"       // for QZChem::QZGeometryClass, ...
#include "chem/perception/qzkekulebonds.h"         // for QZChem::QZSolveKekuleBonds
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"                  // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

using namespace QZAtomicNum;

// Squared triple-bond limits in square angstroms.
constexpr double LinearCarbonTriple = 2.1025;    // 1.45: both carbons linear
constexpr double CarbonTriple = 1.5625;          // 1.25
constexpr double CarbonNitrogenTriple = 1.4884;  // 1.22

bool IsMarked(const uint8_t* marks, const QZAtomBase* atom) {
  return marks[atom->GetIdx()] == QZUnsaturation::Marked;
}

void Unmark(uint8_t* marks, const QZAtomBase* atom) {
  marks[atom->GetIdx()] = QZUnsaturation::Unmarked;
}

// A terminal atom passes both this test and TerminalOrLinear, so its class alone never decides
// between a double and a triple bond; the distance does.
bool TerminalOrTrigonal(uint8_t geometryClass) {
  return geometryClass == QZGeometryClass::Terminal || geometryClass == QZGeometryClass::Trigonal;
}

bool TerminalOrLinear(uint8_t geometryClass) {
  return geometryClass == QZGeometryClass::Terminal || geometryClass == QZGeometryClass::Linear;
}

// a is a trigonal ring atom not yet aromatic, b a terminal or trigonal atom outside rings.
bool RingAtomWithExocyclicPartner(const QZAtomBase& a, const QZAtomBase& b,
                                  const uint8_t* classes) {
  return classes[a.GetIdx()] == QZGeometryClass::Trigonal && a.IsInRing() && !a.IsAromatic() &&
         TerminalOrTrigonal(classes[b.GetIdx()]) && !b.IsInRing();
}

// q is a squared distance, compared with squared limits, so no root is taken. bothLinear matters
// only for two carbons: at 1.40 angstroms q is 1.96, a triple between two linear carbons (below
// 2.1025) but not otherwise (above 1.5625). Carbon with nitrogen has one limit, and other element
// pairs are never triple.
bool IsTriple(const QZAtomBase& a, const QZAtomBase& b, bool bothLinear, double q) {
  const uint32_t first = a.GetAtomicNum();
  const uint32_t second = b.GetAtomicNum();
  if (first == Carbon && second == Carbon)
    return q < (bothLinear ? LinearCarbonTriple : CarbonTriple);
  if ((first == Carbon && second == Nitrogen) || (first == Nitrogen && second == Carbon)) {
    return q < CarbonNitrogenTriple;
  }
  return false;
}

}  // namespace

// Bonds are taken in the molecule's order and the first that fits wins: clearing both marks makes
// a later bond of either atom fail the mark test, so this sweep gives an atom at most one double
// bond.
void QZAssignExocyclicDoubleBonds(QZMolBase& mol, const uint8_t* classes, uint8_t* marks) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const QZAtomBase* a = bond->GetBgn();
    const QZAtomBase* b = bond->GetEnd();
    if (!IsMarked(marks, a) || !IsMarked(marks, b)) continue;
    // Either end of the bond may be the ring atom, so the pair is tried both ways round.
    if (!RingAtomWithExocyclicPartner(*a, *b, classes) &&
        !RingAtomWithExocyclicPartner(*b, *a, classes)) {
      continue;
    }
    if (!QZCanBeDoubleBond(*a, *b, QZGetDistance2(mol, a, b))) continue;
    bond->SetOrder(2);
    Unmark(marks, a);
    Unmark(marks, b);
  }
}

// Hands the ring bonds between unsettled atoms to the Kekule solver, with the other bonds fixed at
// their present orders, then writes the solver's orders back. No bond length is tested here,
// unlike in the other passes. Both marks and classes must hold an entry for every index below
// GetMaxAtomIdx.
bool QZKekulizeMarkedRingBonds(QZMolBase& mol, const uint8_t* classes, uint8_t* marks) {
  const uint32_t atomCount = mol.GetMaxAtomIdx();
  const uint32_t bondCount = mol.GetMaxBondIdx();
  // settled by atom index is the core's need: nonzero for an atom that takes no double bond.
  QZScratchArray<int32_t> settled(atomCount);
  for (uint32_t i = 0; i < atomCount; ++i) {
    settled[i] = marks[i] != QZUnsaturation::Marked || !TerminalOrTrigonal(classes[i]);
  }
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    // A neutral nitrogen with three neighbours has used its valence on single bonds, as in pyrrole
    // N-H, so it must be settled before the candidate bonds are chosen below.
    if (!settled[index] && atom->IsInRing() && !atom->IsAromatic() &&
        atom->GetAtomicNum() == Nitrogen && atom->GetExplicitDegree() == 3) {
      settled[index] = 1;
    }
  }

  QZScratchArray<QZBondBase*> candidates(bondCount);
  QZScratchArray<int32_t> fixed(bondCount);
  QZScratchArray<uint8_t> orders(bondCount);
  // An index that no bond of the molecule carries keeps these values: fixed, order 0 and a null
  // pointer, which the write-back skips.
  for (uint32_t i = 0; i < bondCount; ++i) {
    candidates[i] = nullptr;
    fixed[i] = 1;
    orders[i] = 0;
  }
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const uint32_t index = bond->GetIdx();
    const bool candidate = bond->IsInRing() && !settled[bond->GetBgn()->GetIdx()] &&
                           !settled[bond->GetEnd()->GetIdx()];
    if (!candidate) {
      // The present order goes in with the fixed bond, so a double bond set by an earlier pass
      // reaches the solver as 2.
      orders[index] = static_cast<uint8_t>(bond->GetOrder());
      continue;
    }
    candidates[index] = *bond;
    fixed[index] = 0;
    orders[index] = 1;
  }

  const bool solved = QZSolveKekuleBonds(candidates.Data(), settled.Data(), atomCount, fixed.Data(),
                                         bondCount, orders.Data());
  // Runs whatever solved says, so orders and marks change even when the result is false. Both ends
  // of each candidate lose their marks, also where the bond stays single; marked atoms without a
  // candidate bond keep theirs for a later pass.
  for (uint32_t i = 0; i < bondCount; ++i) {
    QZBondBase* bond = candidates[i];
    if (!bond) continue;
    Unmark(marks, bond->GetBgn());
    Unmark(marks, bond->GetEnd());
    bond->SetOrder(orders[i]);
  }
  return solved;
}

// Stops at the first bond that fits, so at most one is raised per call. The mark of atom itself is
// neither read nor cleared here; only the partner's is, which leaves atom's mark to the caller.
bool QZDoubleBondToTerminalPartner(QZMolBase& mol, QZAtomBase& atom, const uint8_t* classes,
                                   uint8_t* marks, uint32_t element) {
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* far = bond->GetNbr(&atom);
    if (!far || !IsMarked(marks, far) || classes[far->GetIdx()] != QZGeometryClass::Terminal ||
        far->GetAtomicNum() != element ||
        !QZCanBeDoubleBond(atom, *far, QZGetDistance2(mol, &atom, far))) {
      continue;
    }
    bond->SetOrder(2);
    Unmark(marks, far);
    return true;
  }
  return false;
}

void QZFinalBondOrderPass(QZMolBase& mol, const uint8_t* classes, uint8_t* marks) {
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    const QZAtomBase* a = bond->GetBgn();
    const QZAtomBase* b = bond->GetEnd();
    // Marks are read once per bond, before either test, so clearing them for a double bond does
    // not stop the triple test below.
    if (!IsMarked(marks, a) || !IsMarked(marks, b)) continue;
    const uint8_t classA = classes[a->GetIdx()];
    const uint8_t classB = classes[b->GetIdx()];
    const double q = QZGetDistance2(mol, a, b);
    // The double test has to come first: after the triple test it could lower a fresh triple bond
    // to 2.
    if (TerminalOrTrigonal(classA) && TerminalOrTrigonal(classB) && QZCanBeDoubleBond(*a, *b, q)) {
      bond->SetOrder(2);
      Unmark(marks, a);
      Unmark(marks, b);
    }
    // Two terminal atoms pass both tests: a short C-C pair first made double becomes triple.
    if (!TerminalOrLinear(classA) || !TerminalOrLinear(classB)) continue;
    // One linear end is not enough for the longer carbon limit: at 1.30 angstroms (q 1.69) a
    // linear and a terminal carbon get no triple bond, while two linear ones do.
    const bool bothLinear = classA == QZGeometryClass::Linear && classB == QZGeometryClass::Linear;
    if (!IsTriple(*a, *b, bothLinear, q)) continue;
    bond->SetOrder(3);
    Unmark(marks, a);
    Unmark(marks, b);
  }
}

}  // namespace QZChem
