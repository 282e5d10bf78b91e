// '/' and '\' marks of SMILES output: a depth-first walk that gives every cis/trans double bond a
// reference mark at its first-visited end and derives the marks at its far end, sharing the single
// bond between conjugated double bonds.
#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for int32_t, uint32_t, uint8_t
#include <utility>    // for std::swap
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"               // for QZChem::QZStereo
#include "chem/model/qzsmallringsearch.h"       // for QZChem::QZSmallRingSearch
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZAtomHasSingleBondOrImplicitH
#include "chem/smiles/qzsmilestextparts.h"      // for QZChem::QZSmilesDirection
#include "chem/smiles/qzsmilestraversal.h"      // for QZChem::QZSmilesTraversal
#include "chem/smiles/qzsmileswritesteps.h"     // for QZChem::QZSmilesStereoPass, ...
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

// Rings up to this size cannot hold a trans double bond worth marking.
constexpr uint32_t MaxSmallRing = 7;
constexpr uint32_t MaxMarkedDegree = 3;

void SetDirectionFrom(QZSmilesTraversal& t, QZBondBase& bond, const QZAtomBase& atom,
                      int32_t mark) {
  t.bonds[bond.GetIdx()].direction =
      bond.GetBgn() == &atom ? mark : QZSmilesDirection::Opposite(mark);
}

bool Qualifies(const QZBondBase& bond, QZSmallRingSearch& rings) {
  const QZAtomBase* bgn = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!bgn || !end || bond.GetOrder() != 2 || !bond.HasStereoSpecified(QZStereo::CisTrans)) {
    return false;
  }
  if (!QZAtomHasSingleBondOrImplicitH(*bgn) || !QZAtomHasSingleBondOrImplicitH(*end)) return false;
  if (rings.BondRingSizeUpTo(bond, MaxSmallRing) != 0) return false;
  return bgn->GetDegree() <= MaxMarkedDegree && end->GetDegree() <= MaxMarkedDegree;
}

// The marked bond at atom (other than s) whose other atom ranks highest, or null.
QZBondBase* ExistingReference(const QZSmilesTraversal& t, const QZAtomBase& atom,
                              const QZBondBase& s) {
  QZBondBase* best = nullptr;
  int32_t bestClass = 0;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (*bond == &s || t.bonds[bond->GetIdx()].direction == QZSmilesDirection::None) continue;
    const QZAtomBase* nbr = bond->GetNbr(&atom);
    if (!nbr) continue;
    const int32_t nbrClass = t.atoms[nbr->GetIdx()].classIndex;
    if (!best || nbrClass > bestClass) {
      best = *bond;
      bestClass = nbrClass;
    }
  }
  return best;
}

// The default reference at u: '\' from u on the earlier-crossed single bond, '/' on the other.
QZBondBase* ChooseDefault(QZSmilesTraversal& t, const QZAtomBase& u, const QZBondBase& s) {
  QZBondBase* first = nullptr;
  QZBondBase* last = nullptr;
  for (QZIterHandle<QZBondBase> bond(u.GetBonds()); bond; ++bond) {
    if (*bond == &s || bond->GetOrder() != 1) continue;
    if (t.bonds[bond->GetIdx()].fromAtom == QZSmilesBondRecord::SuppressedHydrogenBond) continue;
    if (!first) first = *bond;
    last = *bond;
  }
  if (!first) return nullptr;
  if (first == last) {
    SetDirectionFrom(t, *first, u, QZSmilesDirection::Backslash);
    return first;
  }
  const bool firstEarlier =
      t.bonds[first->GetIdx()].bondNumber < t.bonds[last->GetIdx()].bondNumber;
  QZBondBase* reference = firstEarlier ? first : last;
  QZBondBase* other = firstEarlier ? last : first;
  SetDirectionFrom(t, *reference, u, QZSmilesDirection::Backslash);
  SetDirectionFrom(t, *other, u, QZSmilesDirection::Slash);
  return reference;
}

// The other single bonds at u take the opposite of the reference's mark.
void CompleteSameEnd(QZSmilesTraversal& t, const QZAtomBase& u, const QZBondBase& s,
                     const QZBondBase& reference) {
  const int32_t opposite = QZSmilesDirection::Opposite(QZSmilesDirectionFrom(t, reference, u));
  for (QZIterHandle<QZBondBase> bond(u.GetBonds()); bond; ++bond) {
    if (*bond == &s || *bond == &reference || bond->GetOrder() == 2) continue;
    SetDirectionFrom(t, **bond, u, opposite);
  }
}

// The bonds at the far atom w follow from the reference at u and the cis/trans value of s.
void CompleteFarEnd(QZSmilesTraversal& t, const QZAtomBase& u, const QZAtomBase& w,
                    const QZBondBase& s, const QZBondBase& reference) {
  const int32_t mark = QZSmilesDirectionFrom(t, reference, u);
  QZAtomBase* x = reference.GetNbr(&u);
  std::vector<QZAtomBase*> refs{x, nullptr};
  for (QZIterHandle<QZBondBase> bond(w.GetBonds()); bond; ++bond) {
    if (*bond == &s || bond->GetOrder() == 2) continue;
    refs[1] = bond->GetNbr(&w);
    const bool trans = s.GetStereo(refs, QZStereo::CisTrans) == QZStereo::Trans;
    SetDirectionFrom(t, **bond, w, trans ? QZSmilesDirection::Opposite(mark) : mark);
  }
}

// False when the marks cannot be placed: both ends already fixed (with the warning) or no single
// bond at the first-visited end.
bool MarkDoubleBond(QZSmilesTraversal& t, QZBondBase& s) {
  QZAtomBase* u = s.GetBgn();
  QZAtomBase* w = s.GetEnd();
  if (t.atoms[w->GetIdx()].visitNumber < t.atoms[u->GetIdx()].visitNumber) std::swap(u, w);
  QZBondBase* atU = ExistingReference(t, *u, s);
  QZBondBase* atW = ExistingReference(t, *w, s);
  if (atU && atW) {
    QZErrorHandler::Warning("bond stereochemistry may be assigned incorrectly for molecule %s",
                            t.mol.GetTitle());
    return false;
  }
  if (atU) {
    CompleteSameEnd(t, *u, s, *atU);
    CompleteFarEnd(t, *u, *w, s, *atU);
  } else if (atW) {
    CompleteSameEnd(t, *w, s, *atW);
    CompleteFarEnd(t, *w, *u, s, *atW);
  } else if (!s.IsAromatic()) {
    QZBondBase* reference = ChooseDefault(t, *u, s);
    if (!reference) return false;
    CompleteFarEnd(t, *u, *w, s, *reference);
  }
  return true;
}

// An atom whose bonds are still to be walked: list[next, end) of the arena from begin on.
struct Frame {
  QZAtomBase* atom;
  QZBondBase* incoming;  // the bond the walk came in by; loses its mark when this atom fails
  size_t begin;
  size_t next;
  size_t end;
};

}  // namespace

// Depth-first on an explicit stack; a failing atom stops its own bonds and clears the mark of the
// bond that led into it, and the walk goes on at the atom before.
void QZSmilesStereoPass(QZSmilesTraversal& t) {
  std::vector<uint8_t> atomSeen(t.atomCapacity, 0);
  std::vector<uint8_t> bondSeen(t.bondCapacity, 0);
  std::vector<QZBondBase*> arena;
  std::vector<Frame> frames;
  QZSmallRingSearch rings(t.mol);
  const auto enter = [&](QZAtomBase& atom, QZBondBase* incoming) {
    atomSeen[atom.GetIdx()] = 1;
    if (atom.IsHydrogen()) return;
    const size_t begin = arena.size();
    for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
      if (!bondSeen[bond->GetIdx()]) arena.push_back(*bond);
    }
    std::stable_sort(arena.begin() + static_cast<std::ptrdiff_t>(begin), arena.end(),
                     [&t](const QZBondBase* a, const QZBondBase* b) {
                       return t.bonds[a->GetIdx()].bondNumber < t.bonds[b->GetIdx()].bondNumber;
                     });
    frames.push_back({&atom, incoming, begin, begin, arena.size()});
  };
  for (QZAtomBase* root : t.order) {
    if (atomSeen[root->GetIdx()]) continue;
    enter(*root, nullptr);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      if (frame.next == frame.end) {
        arena.resize(frame.begin);
        frames.pop_back();
        continue;
      }
      QZBondBase* s = arena[frame.next++];
      if (bondSeen[s->GetIdx()]) continue;  // walked meanwhile from its other atom
      if (Qualifies(*s, rings) && !MarkDoubleBond(t, *s)) {
        QZBondBase* incoming = frame.incoming;
        arena.resize(frame.begin);
        frames.pop_back();
        if (incoming) t.bonds[incoming->GetIdx()].direction = QZSmilesDirection::None;
        continue;
      }
      bondSeen[s->GetIdx()] = 1;
      QZAtomBase* other = s->GetNbr(frame.atom);
      if (other) enter(*other, s);
    }
  }
}

}  // namespace QZChem
