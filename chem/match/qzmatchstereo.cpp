// Stereo under a mapping. Expression trees may be deep, so the AND, OR and NOT combination walks
// with an explicit stack; every operand is evaluated (no short cut), as the leaves only read.
#include "chem/match/qzmatchstereo.h"

#include <cmath>    // for M_PI
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/match/qzsubsearchcheck.h"   // for QZChem::QZFirstOtherHeavyNeighbour
#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"    // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"             // for QZChem::QZExprBase, QZChem::QZOperatorExpr
#include "chem/model/qzgeometryhelpers.h"  // for QZChem::QZGetAbsTorsion, QZChem::QZGetAngle
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"          // for QZChem::QZStereo
#include "chem/model/qzqatom.h"            // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"            // for QZChem::QZQBondBase
#include "chem/model/qztristate.h"    // for QZChem::QZTriAnd, QZChem::QZTriOr, QZChem::QZTriNot
#include "chem/query/qzexprbond.h"    // for QZChem::QZStereoExpr
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// Post-order over the operator nodes; leaf answers come from leafValue.
template <class LeafValue>
const QZTriState& CombineTree(const QZExprBase& root, LeafValue leafValue) {
  struct Pending {
    const QZExprBase* node;
    bool expanded;
  };
  std::vector<Pending> pending{{&root, false}};
  std::vector<const QZTriState*> values;
  while (!pending.empty()) {
    Pending top = pending.back();
    pending.pop_back();
    const uint32_t kind = top.node->GetKind();
    const bool isOperator =
        kind == QZExprKind::And || kind == QZExprKind::Or || kind == QZExprKind::Not;
    if (!isOperator) {
      values.push_back(&leafValue(*top.node));
      continue;
    }
    const auto* op = static_cast<const QZOperatorExpr*>(top.node);
    if (!top.expanded) {
      pending.push_back({top.node, true});
      if (op->GetRight() && kind != QZExprKind::Not) pending.push_back({op->GetRight(), false});
      if (op->GetLeft()) pending.push_back({op->GetLeft(), false});
      continue;
    }
    // An operand missing from a tree never completed counts as maybe.
    const QZTriState* right = &QZTriMaybe;
    if (kind != QZExprKind::Not && op->GetRight()) {
      right = values.back();
      values.pop_back();
    }
    const QZTriState* left = &QZTriMaybe;
    if (op->GetLeft()) {
      left = values.back();
      values.pop_back();
    }
    if (kind == QZExprKind::Not) {
      values.push_back(&QZTriNot(*left));
    } else if (kind == QZExprKind::And) {
      values.push_back(&QZTriAnd(*left, *right));
    } else {
      values.push_back(&QZTriOr(*left, *right));
    }
  }
  return *values.back();
}

int StereoValue(const QZExprBase& leaf) {
  return static_cast<const QZStereoExpr&>(leaf).GetStereo();
}

const QZTriState& AtomStereoLeaf(int value, const QZQAtomBase& queryAtom,
                                 const QZAtomBase* const* atomMap) {
  const QZAtomBase* target = atomMap[queryAtom.GetIdx()];
  if (!target) return QZTriTrue;
  if (!target->HasStereoSpecified(QZStereo::Tetrahedral)) return QZTriFalse;
  std::vector<QZAtomBase*> refs;
  bool odd = false;
  bool unmapped = false;
  for (QZIterHandle<QZAtomBase> nbr(queryAtom.GetAtoms()); nbr; ++nbr) {
    const QZAtomBase* image = atomMap[nbr->GetIdx()];
    if (image) {
      refs.push_back(const_cast<QZAtomBase*>(image));
      continue;
    }
    unmapped = true;
    if (refs.size() == 0 || refs.size() == 2) odd = true;
  }
  if (unmapped && refs.size() < 3) return QZTriTrue;
  if (!unmapped && refs.size() == 2) {
    // An implicit-hydrogen centre of the query with an explicit hydrogen in the target.
    for (QZIterHandle<QZAtomBase> nbr(target->GetAtoms()); nbr; ++nbr) {
      if (nbr->GetAtomicNum() != QZAtomicNum::Hydrogen) continue;
      if (*nbr == refs[0] || *nbr == refs[1]) continue;
      refs.insert(refs.begin() + 1, *nbr);
      break;
    }
  }
  if (refs.size() < 3) return QZTriTrue;
  const bool same = target->GetStereo(refs, QZStereo::Tetrahedral) == static_cast<uint32_t>(value);
  return QZTriOf(odd ? !same : same);
}

// A bond angle (radians) at an end of a double bond beyond which that end counts as linear: the
// torsion through a linear end (the middle carbon of an allene, N=C=O) is a numerical accident of
// the drawing, not a cis/trans arrangement.
constexpr double LinearEndAngle = 175.0 * M_PI / 180.0;

bool HasLinearEnd(const QZMolBase& mol, const QZBondBase& bond, const QZAtomBase* beforeBegin,
                  const QZAtomBase* afterEnd) {
  return QZGetAngle(mol, beforeBegin, bond.GetBgn(), bond.GetEnd()) > LinearEndAngle ||
         QZGetAngle(mol, bond.GetBgn(), bond.GetEnd(), afterEnd) > LinearEndAngle;
}

const QZTriState& BondStereoLeaf(int value, const QZQBondBase& queryBond,
                                 const QZAtomBase* const* atomMap,
                                 const QZBondBase* const* bondMap) {
  const QZBondBase* target = bondMap[queryBond.GetIdx()];
  if (!target) return QZTriTrue;
  const QZAtomBase* begin = queryBond.GetBgn();
  const QZAtomBase* end = queryBond.GetEnd();
  if (!begin || !end) return QZTriFalse;
  const QZAtomBase* n1 = QZFirstOtherHeavyNeighbour(*begin, end);
  const QZAtomBase* n2 = QZFirstOtherHeavyNeighbour(*end, begin);
  if (!n1 || !n2) return QZTriFalse;
  const QZAtomBase* a = atomMap[n1->GetIdx()];
  const QZAtomBase* b = atomMap[n2->GetIdx()];
  if (!a || !b) return QZTriTrue;
  // The query bond's begin may have landed on the target bond's end: the neighbour of the target
  // begin atom comes first.
  if (atomMap[begin->GetIdx()] != target->GetBgn()) std::swap(a, b);
  uint32_t found = 0;
  const QZMolBase* mol = target->GetParent();
  if (target->HasStereoSpecified(QZStereo::Any)) {
    std::vector<QZAtomBase*> refs{const_cast<QZAtomBase*>(a), const_cast<QZAtomBase*>(b)};
    found = target->GetStereo(refs, QZStereo::CisTrans);
  } else if (!mol || mol->GetDimension() < 2) {
    found = QZRingBondCisTrans(*target, a, b);
  } else if (!HasLinearEnd(*mol, *target, a, b)) {
    const double torsion = QZGetAbsTorsion(*mol, a, target->GetBgn(), target->GetEnd(), b);
    if (torsion < M_PI / 6) {
      found = QZStereo::Cis;
    } else if (torsion > 5 * M_PI / 6 && torsion <= M_PI) {
      found = QZStereo::Trans;
    }
  }
  if (found == static_cast<uint32_t>(value)) return QZTriTrue;
  if (value == 7) return QZTriOf(found == QZStereo::Cis);
  if (value == 8) return QZTriOf(found == QZStereo::Trans);
  return QZTriFalse;
}

// Depth-first over ring bonds not on the current path, bounded so that every later path is
// strictly shorter than the best found; at most 7 atoms, so the recursion is shallow.
struct RingPathSearch {
  const QZAtomBase* goal;
  std::vector<const QZBondBase*> onPath;
  std::vector<const QZAtomBase*> path;
  std::vector<const QZAtomBase*> best;
  size_t bound = 8;

  void From(const QZAtomBase* atom) {
    path.push_back(atom);
    if (atom == goal) {
      best = path;
      bound = path.size();
    } else if (path.size() + 1 < bound) {
      for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
        if (!bond->IsInRing() || IsOnPath(*bond)) continue;
        const QZAtomBase* next = bond->GetNbr(atom);
        if (!next || IsOnAtomPath(next)) continue;
        onPath.push_back(*bond);
        From(next);
        onPath.pop_back();
        if (path.size() + 1 >= bound) break;
      }
    }
    path.pop_back();
  }
  bool IsOnPath(const QZBondBase* bond) const {
    for (const QZBondBase* used : onPath) {
      if (used == bond) return true;
    }
    return false;
  }
  bool IsOnAtomPath(const QZAtomBase* atom) const {
    for (const QZAtomBase* used : path) {
      if (used == atom) return true;
    }
    return false;
  }
};

}  // namespace

const QZTriState& QZEvaluateAtomStereoExpr(const QZExprBase& expr, const QZQAtomBase& queryAtom,
                                           const QZAtomBase* const* atomMap) {
  const QZAtomBase* target = atomMap[queryAtom.GetIdx()];
  return CombineTree(expr, [&](const QZExprBase& leaf) -> const QZTriState& {
    if (leaf.GetKind() == QZExprKind::Stereo) {
      return AtomStereoLeaf(StereoValue(leaf), queryAtom, atomMap);
    }
    return target ? leaf.IsEquivalent(target) : QZTriMaybe;
  });
}

const QZTriState& QZEvaluateBondStereoExpr(const QZExprBase& expr, const QZQBondBase& queryBond,
                                           const QZAtomBase* const* atomMap,
                                           const QZBondBase* const* bondMap) {
  const QZBondBase* target = bondMap[queryBond.GetIdx()];
  return CombineTree(expr, [&](const QZExprBase& leaf) -> const QZTriState& {
    if (leaf.GetKind() == QZExprKind::Stereo) {
      return BondStereoLeaf(StereoValue(leaf), queryBond, atomMap, bondMap);
    }
    return leaf.IsEquivalent(target);
  });
}

uint32_t QZRingBondCisTrans(const QZBondBase& bond, const QZAtomBase* a, const QZAtomBase* b) {
  if (!bond.IsInRing() || !bond.GetBgn() || !bond.GetEnd()) return 0;
  RingPathSearch search;
  search.goal = bond.GetEnd();
  search.onPath.push_back(&bond);
  search.From(bond.GetBgn());
  if (search.best.empty()) return 0;
  bool aOnPath = false;
  bool bOnPath = false;
  for (const QZAtomBase* atom : search.best) {
    aOnPath = aOnPath || atom == a;
    bOnPath = bOnPath || atom == b;
  }
  return aOnPath != bOnPath ? QZStereo::Trans : QZStereo::Cis;
}

}  // namespace QZChem
