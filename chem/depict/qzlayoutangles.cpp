#include "chem/depict/qzlayoutangles.h"

#include <vector>  // for std::vector

#include "chem/depict/qzlayoutbonds.h"  // for QZChem::QZIsLinearLayoutAtom
#include "chem/depict/qzlayoutslots.h"  // for QZChem::QZFindFreeSector, QZChem::QZCountSetSlots
#include "chem/depict/qzlayoutwork.h"   // for QZChem::QZLayoutWork
#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"       // for QZChem::QZStereo, QZChem::QZBondOrder
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr double kThird = QZTwoPi / 3.0;

bool IsTerminal(const QZLayoutWork& work, uint32_t atom) { return work.Degree(atom) == 1; }

bool IsSingleBond(const QZLayoutWork& work, uint32_t atom, uint32_t k) {
  return work.Bond(work.NbrBond(atom, k))->GetOrder() == QZBondOrder::Single;
}

// A zigzag goes on through chain atoms of degree 2 or 3 that are not drawn straight.
bool ContinuesChain(const QZLayoutWork& work, uint32_t atom) {
  const uint32_t degree = work.Degree(atom);
  if (work.Atom(atom)->IsInRing() || degree < 2 || degree > 3) return false;
  return !(degree == 2 && QZIsLinearLayoutAtom(*work.Atom(atom)));
}

// The opposition code of a cross neighbour: which traits two opposite neighbours share.
uint32_t CrossCode(const QZLayoutWork& work, uint32_t atom, uint32_t k) {
  const uint32_t nbr = work.Nbr(atom, k);
  uint32_t code = 0;
  if (work.Degree(nbr) == 1) code |= 1;
  if (work.Bond(work.NbrBond(atom, k))->GetOrder() == QZBondOrder::Double) code |= 2;
  if (work.Atom(nbr)->IsInRing()) code |= 4;
  if (work.Atom(nbr)->GetAtomicNum() != 6) code |= 8;
  if (work.Degree(nbr) >= 4) code |= 16;
  return code;
}

uint32_t OppositionScore(uint32_t x, uint32_t y) {
  const uint32_t common = x & y;
  if ((common & 3) == 3) return 190;
  if (common & 2) return 94;
  if (common & 1) return ((x | y) & 2) ? 21 : 46;
  if (common & 16) return 10;
  if (common & 4) return 4;
  if (common & 8) return 1;
  return 0;
}

// Pairs the four neighbours as two opposite pairs, the pairing whose pairs share most winning.
void LayOutCross(QZLayoutWork& work, uint32_t atom) {
  uint32_t c[4];
  for (uint32_t k = 0; k < 4; ++k) c[k] = CrossCode(work, atom, k);
  const uint32_t x = OppositionScore(c[0], c[3]) + OppositionScore(c[1], c[2]);
  const uint32_t z = OppositionScore(c[0], c[2]) + OppositionScore(c[1], c[3]);
  const uint32_t y = OppositionScore(c[0], c[1]) + OppositionScore(c[2], c[3]);
  static constexpr float kX[4] = {0.0f, 1.5707964f, 4.712389f, 3.1415927f};
  static constexpr float kZ[4] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f};
  static constexpr float kY[4] = {0.0f, 3.1415927f, 1.5707964f, 4.712389f};
  const float* slots = (x >= y && x >= z) ? kX : (z >= y && z >= x) ? kZ : kY;
  for (uint32_t k = 0; k < 4; ++k) work.Slot(atom, k) = slots[k];
  work.atoms[atom].kind = QZLayoutKind::Cross;
}

void SetEvenly(QZLayoutWork& work, uint32_t atom) {
  const uint32_t degree = work.Degree(atom);
  for (uint32_t k = 0; k < degree; ++k) {
    work.Slot(atom, k) = static_cast<float>(QZTwoPi * k / degree);
  }
}

// A chain branch point: one neighbour at 0, the two others at a third and two thirds of a turn,
// each continued as a zigzag.
void LayOutBranch(QZLayoutWork& work, uint32_t atom, uint32_t first) {
  work.Slot(atom, first) = 0.0f;
  double angle = kThird;
  for (uint32_t k = 0; k < 3; ++k) {
    if (k == first) continue;
    work.Slot(atom, k) = static_cast<float>(angle);
    QZPropagateChainAngles(work, work.Nbr(atom, k), atom, angle);
    angle += kThird;
  }
}

void LayOutChainBranch(QZLayoutWork& work, uint32_t atom) {
  uint32_t terminal = 0;
  uint32_t terminals = 0;
  uint32_t singles = 0;
  uint32_t nonSingle = 0;
  for (uint32_t k = 0; k < 3; ++k) {
    if (IsTerminal(work, work.Nbr(atom, k))) {
      ++terminals;
      terminal = k;
    }
    if (IsSingleBond(work, atom, k)) {
      ++singles;
    } else {
      nonSingle = k;
    }
  }
  if (terminals == 1) {
    LayOutBranch(work, atom, terminal);
  } else if (terminals != 3 && singles == 2) {
    LayOutBranch(work, atom, nonSingle);
  } else {
    SetEvenly(work, atom);
  }
}

// Fills the unset slots across the free sector.
void FillFreeSector(QZLayoutWork& work, uint32_t atom, uint32_t set, const uint8_t* mask) {
  const uint32_t degree = work.Degree(atom);
  const QZAngleSector sector = QZFindFreeSector(work, atom, work.atoms[atom].preferredAngle);
  double step = 0.0;
  if (degree == 2) {
    step = QZIsLinearLayoutAtom(*work.Atom(atom)) ? QZPi : kThird;
  } else {
    step = (sector.hi - sector.lo) / (degree - set + 1);
  }
  uint32_t m = 1;
  for (uint32_t k = 0; k < degree; ++k) {
    if (work.Slot(atom, k) >= 0.0f) continue;
    work.Slot(atom, k) = static_cast<float>(QZWrapAngle(sector.lo + m * step));
    ++m;
  }
  if (degree == 4 && set == 2 && !(mask && mask[atom])) {
    work.atoms[atom].kind = QZLayoutKind::TwoPreset;
  }
}

}  // namespace

void QZPropagateChainAngles(QZLayoutWork& work, uint32_t x, uint32_t from, double angle) {
  // The zigzag is followed as a loop, so a long chain needs no deeper stack.
  while (QZCountSetSlots(work, x) == 0) {
    const uint32_t degree = work.Degree(x);
    const int32_t back = work.NeighbourSlot(x, from);
    if (back < 0 || degree == 0 || degree > 3) return;
    work.Slot(x, back) = 0.0f;
    if (degree == 1) return;
    if (degree == 2 && QZIsLinearLayoutAtom(*work.Atom(x))) {
      // A straight atom (allene centre, triple bond) stays straight; chains never continue
      // through one, but a zigzag may start next to it.
      work.Slot(x, 1 - back) = static_cast<float>(QZPi);
      return;
    }
    uint32_t others[2] = {0, 0};
    uint32_t count = 0;
    for (uint32_t k = 0; k < degree; ++k) {
      if (static_cast<int32_t>(k) != back) others[count++] = k;
    }
    uint32_t ahead = others[0];
    if (degree == 3) {
      const uint32_t r = others[0];
      const uint32_t s = others[1];
      const bool rTerminal = IsTerminal(work, work.Nbr(x, r));
      const bool sTerminal = IsTerminal(work, work.Nbr(x, s));
      bool alongS = false;
      if (rTerminal != sTerminal) {
        alongS = rTerminal;
      } else {
        const bool rSingle = IsSingleBond(work, x, r);
        const bool sSingle = IsSingleBond(work, x, s);
        if (rSingle == sSingle) return;  // the free-sector rule fills them later
        alongS = sSingle;
      }
      ahead = alongS ? s : r;
      work.Slot(x, alongS ? r : s) = static_cast<float>(QZTwoPi - angle);
    }
    work.Slot(x, ahead) = static_cast<float>(angle);
    const uint32_t next = work.Nbr(x, ahead);
    if (!ContinuesChain(work, next)) return;
    from = x;
    x = next;
    angle = QZTwoPi - angle;
  }
}

void QZAssignLayoutAngles(QZLayoutWork& work, const uint8_t* mask) {
  for (const uint32_t atom : work.AtomOrder()) {
    const uint32_t degree = work.Degree(atom);
    if (degree == 0) continue;
    if (degree == 1) {
      if (work.Slot(atom, 0) < 0.0f) work.Slot(atom, 0) = 0.0f;
      continue;
    }
    const uint32_t set = QZCountSetSlots(work, atom);
    if (set == degree) continue;
    if (set > 0) {
      FillFreeSector(work, atom, set, mask);
      continue;
    }
    const bool inRing = work.Atom(atom)->IsInRing();
    if (degree == 2) {
      const bool linear = QZIsLinearLayoutAtom(*work.Atom(atom));
      work.Slot(atom, 0) = 0.0f;
      work.Slot(atom, 1) = static_cast<float>(linear ? QZPi : kThird);
      if (!inRing && !linear) {
        QZPropagateChainAngles(work, work.Nbr(atom, 0), atom, kThird);
        QZPropagateChainAngles(work, work.Nbr(atom, 1), atom, 2.0 * kThird);
      }
    } else if (degree == 3 && !inRing) {
      LayOutChainBranch(work, atom);
    } else if (degree == 4) {
      LayOutCross(work, atom);
    } else {
      SetEvenly(work, atom);
    }
  }
}

void QZMarkStereoBondFlips(QZLayoutWork& work) {
  for (QZIterHandle<QZBondBase> bond(work.Mol().GetBonds()); bond; ++bond) {
    if (bond->IsInRing() || !bond->HasStereoSpecified(QZStereo::CisTrans)) continue;
    const uint32_t b = bond->GetBgnIdx();
    const uint32_t e = bond->GetEndIdx();
    int32_t aSlot = -1;
    int32_t bSlot = -1;
    for (uint32_t k = 0; k < work.Degree(b) && aSlot < 0; ++k) {
      if (work.Nbr(b, k) != e) aSlot = static_cast<int32_t>(k);
    }
    for (uint32_t k = 0; k < work.Degree(e) && bSlot < 0; ++k) {
      if (work.Nbr(e, k) != b) bSlot = static_cast<int32_t>(k);
    }
    if (aSlot < 0 || bSlot < 0) continue;
    const double h = QZWrapAngle(work.Slot(b, aSlot) - work.Slot(b, work.NeighbourSlot(b, e)));
    const double w = QZWrapAngle(work.Slot(e, bSlot) - work.Slot(e, work.NeighbourSlot(e, b)));
    // Both substituents turned the same way from the double bond lie on opposite sides of it.
    const bool drawnTrans = (h < QZPi && w < QZPi) || (h > QZPi && w > QZPi);
    const std::vector<QZAtomBase*> refs{work.Atom(work.Nbr(b, aSlot)),
                                        work.Atom(work.Nbr(e, bSlot))};
    const uint32_t value = bond->GetStereo(refs, QZStereo::CisTrans);
    if (value == 0) continue;
    QZLayoutBond& record = work.bonds[bond->GetIdx()];
    record.flipped = (drawnTrans ? QZStereo::Trans : QZStereo::Cis) != value;
    record.flippable = 0;
  }
}

}  // namespace QZChem
