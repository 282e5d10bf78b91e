#include "chem/depict/qzlayoutangles.h"

#include <cmath>     // for std::fabs
#include <cstdint>   // for uint8_t, uint32_t, UINT32_MAX
#include <optional>  // for std::optional
#include <vector>    // for std::vector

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

// The atoms beyond each side of a bond that is no ring bond (as every bond of a chain atom is),
// from one depth-first tree per component: beyond the bond from an atom to its child lies the
// child's subtree, beyond the bond to its parent the rest of the component.
class BranchSizes {
 public:
  explicit BranchSizes(const QZLayoutWork& work)
      : parent_(work.MaxAtomIdx(), UINT32_MAX),
        subtree_(work.MaxAtomIdx(), 0),
        component_(work.MaxAtomIdx(), 0) {
    struct Frame {
      uint32_t atom;
      uint32_t nextSlot;
    };
    std::vector<uint8_t> seen(work.MaxAtomIdx(), 0);
    std::vector<uint32_t> preorder;
    for (const uint32_t root : work.AtomOrder()) {
      if (seen[root]) continue;
      const size_t first = preorder.size();
      seen[root] = 1;
      preorder.push_back(root);
      QZWalkLayoutDepthFirst(work, Frame{root, 0},
                             [&](const Frame& top, uint32_t k) -> std::optional<Frame> {
                               const uint32_t nbr = work.Nbr(top.atom, k);
                               if (seen[nbr]) return {};
                               seen[nbr] = 1;
                               parent_[nbr] = top.atom;
                               preorder.push_back(nbr);
                               return Frame{nbr, 0};
                             });
      for (size_t i = preorder.size(); i-- > first;) {
        const uint32_t atom = preorder[i];
        subtree_[atom] += 1;
        if (i > first) subtree_[parent_[atom]] += subtree_[atom];
        component_[atom] = static_cast<uint32_t>(preorder.size() - first);
      }
    }
  }

  uint32_t Beyond(uint32_t atom, uint32_t nbr) const {
    return parent_[nbr] == atom ? subtree_[nbr] : component_[atom] - subtree_[atom];
  }

 private:
  std::vector<uint32_t> parent_;     // by atom index; UINT32_MAX for a root
  std::vector<uint32_t> subtree_;    // by atom index: atoms of its subtree, itself included
  std::vector<uint32_t> component_;  // by atom index: atoms of its component
};

bool IsTerminal(const QZLayoutWork& work, uint32_t atom) { return work.Degree(atom) == 1; }

bool IsSingleBond(const QZLayoutWork& work, uint32_t atom, uint32_t k) {
  return work.Bond(work.NbrBond(atom, k))->GetOrder() == QZBondOrder::Single;
}

// A zigzag goes on through chain atoms of degree 2 to 4 that are not drawn straight.
bool ContinuesChain(const QZLayoutWork& work, uint32_t atom) {
  const uint32_t degree = work.Degree(atom);
  if (work.Atom(atom)->IsInRing() || degree < 2 || degree > 4) return false;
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

// The slot, besides back and skip, of the neighbour with the largest branch beyond it (a terminal
// neighbour has none); -1 when two share the largest or none has a branch.
int32_t LargestBranchSlot(const QZLayoutWork& work, const BranchSizes& sizes, uint32_t x,
                          int32_t back, int32_t skip) {
  int32_t found = -1;
  uint32_t largest = 0;
  bool tie = false;
  for (uint32_t k = 0; k < work.Degree(x); ++k) {
    const uint32_t nbr = work.Nbr(x, k);
    if (static_cast<int32_t>(k) == back || static_cast<int32_t>(k) == skip) continue;
    const uint32_t beyond = IsTerminal(work, nbr) ? 0 : sizes.Beyond(x, nbr);
    if (beyond > largest) {
      largest = beyond;
      found = static_cast<int32_t>(k);
      tie = false;
    } else if (beyond == largest) {
      tie = true;
    }
  }
  return tie ? -1 : found;
}

// The slot of the atom's one terminal hydrogen; -1 when it has none or several.
int32_t SoleHydrogenSlot(const QZLayoutWork& work, uint32_t x) {
  int32_t found = -1;
  for (uint32_t k = 0; k < work.Degree(x); ++k) {
    const uint32_t nbr = work.Nbr(x, k);
    if (!work.IsHydrogen(nbr) || !IsTerminal(work, nbr)) continue;
    if (found >= 0) return -1;
    found = static_cast<int32_t>(k);
  }
  return found;
}

// A four-connected chain atom on a zigzag: a stereocentre whose hydrogen is drawn (a peptide's
// alpha carbon) goes on as a three-way branch point with the hydrogen between the two bonds that
// leave it; another (a quaternary carbon) is drawn as its cross, turned so that the zigzag comes
// in at slot 0 and mirrored so that the larger branch turns the way the zigzag goes on. Drawn as
// the same unturned cross at every residue, a peptide's alpha carbons turned its backbone a
// quarter turn each and coiled it. True when the zigzag goes on; next then holds the atom of the
// larger branch and angle the next turn.
bool ContinueThroughFourConnected(QZLayoutWork& work, const BranchSizes& sizes, uint32_t x,
                                  int32_t back, uint32_t& next, double& angle) {
  const int32_t hydrogen = SoleHydrogenSlot(work, x);
  const int32_t ahead = LargestBranchSlot(work, sizes, x, back, hydrogen);
  if (hydrogen >= 0 && hydrogen != back) {
    int32_t along = ahead;
    int32_t beside = -1;
    for (uint32_t k = 0; k < 4; ++k) {
      const int32_t slot = static_cast<int32_t>(k);
      if (slot == back || slot == hydrogen || slot == ahead) continue;
      if (along < 0) {
        along = slot;
      } else {
        beside = slot;
      }
    }
    work.Slot(x, static_cast<uint32_t>(back)) = 0.0;
    work.Slot(x, static_cast<uint32_t>(along)) = angle;
    work.Slot(x, static_cast<uint32_t>(beside)) = QZTwoPi - angle;
    work.Slot(x, static_cast<uint32_t>(hydrogen)) = QZPi;
  } else {
    LayOutCross(work, x);
    const double turn = work.Slot(x, static_cast<uint32_t>(back));
    for (uint32_t k = 0; k < 4; ++k) work.Slot(x, k) = QZWrapAngle(work.Slot(x, k) - turn);
    if (ahead < 0) return false;
    const double slot = work.Slot(x, static_cast<uint32_t>(ahead));
    if (std::fabs(slot - QZPi) < 1e-3) {
      // Straight through: the next turn is the one this atom would have made.
      next = work.Nbr(x, static_cast<uint32_t>(ahead));
      return ContinuesChain(work, next);
    }
    if ((slot < QZPi) != (angle < QZPi)) {
      for (uint32_t k = 0; k < 4; ++k) work.Slot(x, k) = QZWrapAngle(QZTwoPi - work.Slot(x, k));
    }
  }
  if (ahead < 0) return false;
  next = work.Nbr(x, static_cast<uint32_t>(ahead));
  if (!ContinuesChain(work, next)) return false;
  angle = QZTwoPi - angle;
  return true;
}

// Continues a zigzag from atom x, reached from atom from, whose next bond turns by angle; stops at
// atoms with a slot set, ring atoms, branch points that decide nothing, and linear atoms. At a
// branch point of two single bonds the zigzag goes on along the larger branch, so that a backbone
// (a peptide's, a polymer's) is drawn as one zigzag with its side chains off it: left to the
// free-sector rule, the branch point turned the backbone the same way at every unit and coiled it.
void PropagateChainAngles(QZLayoutWork& work, const BranchSizes& sizes, uint32_t x, uint32_t from,
                          double angle) {
  // The zigzag is followed as a loop, so a long chain needs no deeper stack.
  while (QZCountSetSlots(work, x) == 0) {
    const uint32_t degree = work.Degree(x);
    const int32_t back = work.NeighbourSlot(x, from);
    if (back < 0 || degree == 0 || degree > 4) return;
    if (degree == 4) {
      uint32_t next = 0;
      if (work.Atom(x)->IsInRing()) return;
      if (!ContinueThroughFourConnected(work, sizes, x, back, next, angle)) return;
      from = x;
      x = next;
      continue;
    }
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
        if (rSingle != sSingle) {
          alongS = sSingle;
        } else {
          const uint32_t rBeyond = sizes.Beyond(x, work.Nbr(x, r));
          const uint32_t sBeyond = sizes.Beyond(x, work.Nbr(x, s));
          if (rBeyond == sBeyond) return;  // the free-sector rule fills them later
          alongS = sBeyond > rBeyond;
        }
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

// A chain branch point: one neighbour at 0, the two others at a third and two thirds of a turn,
// each continued as a zigzag.
void LayOutBranch(QZLayoutWork& work, const BranchSizes& sizes, uint32_t atom, uint32_t first) {
  work.Slot(atom, first) = 0.0f;
  double angle = kThird;
  for (uint32_t k = 0; k < 3; ++k) {
    if (k == first) continue;
    work.Slot(atom, k) = static_cast<float>(angle);
    PropagateChainAngles(work, sizes, work.Nbr(atom, k), atom, angle);
    angle += kThird;
  }
}

void LayOutChainBranch(QZLayoutWork& work, const BranchSizes& sizes, uint32_t atom) {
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
    LayOutBranch(work, sizes, atom, terminal);
  } else if (terminals != 3 && singles == 2) {
    LayOutBranch(work, sizes, atom, nonSingle);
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

void QZAssignLayoutAngles(QZLayoutWork& work, const uint8_t* mask) {
  const BranchSizes sizes(work);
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
        PropagateChainAngles(work, sizes, work.Nbr(atom, 0), atom, kThird);
        PropagateChainAngles(work, sizes, work.Nbr(atom, 1), atom, 2.0 * kThird);
      }
    } else if (degree == 3 && !inRing) {
      LayOutChainBranch(work, sizes, atom);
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
