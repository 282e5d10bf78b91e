// The anchored single-match search behind the recursive SMARTS leaf. It is deliberately small: one
// placement order computed when the search is made, then plain backtracking over the atom's own
// molecule. Stereo leaves answer maybe and are accepted here, since only a full match could check
// them; hostile patterns may have thousands of atoms, so the backtracking keeps its state in
// vectors and never recurses on the pattern's size.
#include "chem/search/qzsubsearch.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, UINT32_MAX
#include <memory>   // for std::unique_ptr, std::make_unique
#include <utility>  // for std::swap
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"        // for QZChem::QZExprBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"       // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"       // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"    // for QZChem::QZQMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr uint32_t NoStep = UINT32_MAX;

bool Accepts(const QZExprBase& expr, const QZAtomBase* atom) {
  return !expr.IsEquivalent(atom).IsFalse();
}
bool Accepts(const QZExprBase& expr, const QZBondBase* bond) {
  return !expr.IsEquivalent(bond).IsFalse();
}

}  // namespace

// Step 0 is the pattern's first atom, placed by the caller. Each later step places one pattern
// atom: next to the image of its parent step when it has one (the order follows pattern bonds, so
// candidates are few), anywhere in the molecule when it starts a component of its own. The bonds
// from a step's atom to atoms of earlier steps are checked when the step is placed; the bond to the
// parent comes first in that list.
struct QZSubSearch::Plan {
  struct Step {
    const QZQAtomBase* atom;
    uint32_t parent;      // NoStep: any atom of the molecule is a candidate
    uint32_t firstCheck;  // checks[firstCheck, endCheck)
    uint32_t endCheck;
  };
  struct Check {
    const QZQBondBase* bond;
    uint32_t otherStep;
  };
  std::vector<Step> steps;
  std::vector<Check> checks;

  // Null when the pattern can never match: no atoms, an atom or bond without expression, or a bond
  // with a missing end or both ends on one atom (no target bond can lie there).
  static std::unique_ptr<const Plan> Make(const QZQMolBase& pattern);
};

std::unique_ptr<const QZSubSearch::Plan> QZSubSearch::Plan::Make(const QZQMolBase& pattern) {
  std::vector<const QZQAtomBase*> atoms;
  for (QZIterHandle<QZQAtomBase> atom(pattern.GetQAtoms()); atom; ++atom) {
    if (!atom->GetExpr()) return nullptr;
    atoms.push_back(*atom);
  }
  if (atoms.empty()) return nullptr;
  for (QZIterHandle<QZQBondBase> bond(pattern.GetQBonds()); bond; ++bond) {
    if (!bond->GetExpr() || !bond->GetBgn() || !bond->GetEnd() ||
        bond->GetBgn() == bond->GetEnd()) {
      return nullptr;
    }
  }

  auto plan = std::make_unique<Plan>();
  std::vector<uint32_t> stepOf(pattern.GetMaxAtomIdx(), NoStep);
  // Depth-first from each unplaced atom in pattern order, the first atom first: a chain is followed
  // to its end before its branches, so ring closures are checked as early as possible.
  struct Pending {
    const QZQAtomBase* atom;
    uint32_t parent;
  };
  std::vector<Pending> pending;
  for (const QZQAtomBase* root : atoms) {
    if (stepOf[root->GetIdx()] != NoStep) continue;
    pending.push_back({root, NoStep});
    while (!pending.empty()) {
      const Pending next = pending.back();
      pending.pop_back();
      if (stepOf[next.atom->GetIdx()] != NoStep) continue;
      const auto step = static_cast<uint32_t>(plan->steps.size());
      stepOf[next.atom->GetIdx()] = step;
      Step placed{next.atom, next.parent, static_cast<uint32_t>(plan->checks.size()), 0};
      for (QZIterHandle<QZQBondBase> bond(next.atom->GetQBonds()); bond; ++bond) {
        const QZAtomBase* other = bond->GetNbr(next.atom);
        const uint32_t otherStep = stepOf[other->GetIdx()];
        if (otherStep == NoStep) continue;
        plan->checks.push_back({*bond, otherStep});
        // The parent's bond goes first: its target bond comes with the candidate.
        if (otherStep == next.parent && plan->checks.size() - 1 > placed.firstCheck) {
          std::swap(plan->checks[placed.firstCheck], plan->checks.back());
        }
      }
      placed.endCheck = static_cast<uint32_t>(plan->checks.size());
      plan->steps.push_back(placed);
      // Pushed in reverse so that the first listed neighbour is placed next.
      std::vector<const QZQAtomBase*> neighbours;
      for (QZIterHandle<QZQAtomBase> nbr(next.atom->GetQAtoms()); nbr; ++nbr) {
        if (stepOf[nbr->GetIdx()] == NoStep) neighbours.push_back(*nbr);
      }
      for (auto it = neighbours.rbegin(); it != neighbours.rend(); ++it) {
        pending.push_back({*it, step});
      }
    }
  }
  return plan;
}

QZSubSearch::QZSubSearch(const QZQMolBase& pattern)
    : pattern_(pattern.CreateQMolCopy()), plan_(Plan::Make(*pattern_)) {}

QZSubSearch::QZSubSearch(const QZSubSearch& other)
    : pattern_(other.pattern_->CreateQMolCopy()), plan_(Plan::Make(*pattern_)) {}

QZSubSearch::~QZSubSearch() = default;

bool QZSubSearch::AtomMatch(const QZAtomBase& atom) const {
  const QZMolBase* mol = atom.GetParent();
  if (!plan_ || !mol || atom.GetIdx() >= mol->GetMaxAtomIdx()) return false;
  const std::vector<Plan::Step>& steps = plan_->steps;
  if (!Accepts(*steps[0].atom->GetExpr(), &atom)) return false;
  if (steps.size() == 1) return true;

  // A candidate is a target atom with, for steps that have a parent, the bond that leads to it.
  struct Candidate {
    const QZAtomBase* atom;
    const QZBondBase* bond;
  };
  struct Frame {
    size_t begin;  // the frame's candidates are pool[begin, end)
    size_t next;   // the next one to try
    size_t end;
  };
  std::vector<Candidate> pool;  // the candidates of every open frame, stacked
  std::vector<Candidate> everyAtom;
  std::vector<Frame> frames(steps.size());
  std::vector<const QZAtomBase*> images(steps.size(), nullptr);
  std::vector<char> used(mol->GetMaxAtomIdx(), 0);
  images[0] = &atom;
  used[atom.GetIdx()] = 1;

  auto open = [&](uint32_t step) {
    const size_t begin = pool.size();
    if (steps[step].parent == NoStep) {
      if (everyAtom.empty()) {
        for (QZIterHandle<QZAtomBase> target(mol->GetAtoms()); target; ++target) {
          everyAtom.push_back({*target, nullptr});
        }
      }
      pool.insert(pool.end(), everyAtom.begin(), everyAtom.end());
    } else {
      const QZAtomBase* from = images[steps[step].parent];
      for (QZIterHandle<QZBondBase> bond(from->GetBonds()); bond; ++bond) {
        if (const QZAtomBase* nbr = bond->GetNbr(from)) pool.push_back({nbr, *bond});
      }
    }
    frames[step] = {begin, begin, pool.size()};
  };
  auto fits = [&](uint32_t step, const Candidate& candidate) {
    const Plan::Step& placing = steps[step];
    if (used[candidate.atom->GetIdx()] || !Accepts(*placing.atom->GetExpr(), candidate.atom)) {
      return false;
    }
    for (uint32_t i = placing.firstCheck; i < placing.endCheck; ++i) {
      const Plan::Check& check = plan_->checks[i];
      const QZBondBase* bond = i == placing.firstCheck && placing.parent != NoStep
                                   ? candidate.bond
                                   : candidate.atom->GetBond(images[check.otherStep]);
      if (!bond || !Accepts(*check.bond->GetExpr(), bond)) return false;
    }
    return true;
  };

  uint32_t step = 1;
  open(step);
  for (;;) {
    Frame& frame = frames[step];
    if (images[step]) {
      used[images[step]->GetIdx()] = 0;
      images[step] = nullptr;
    }
    while (frame.next < frame.end && !fits(step, pool[frame.next])) ++frame.next;
    if (frame.next < frame.end) {
      images[step] = pool[frame.next++].atom;
      used[images[step]->GetIdx()] = 1;
      if (++step == steps.size()) return true;
      open(step);
      continue;
    }
    pool.resize(frame.begin);
    if (--step == 0) return false;
  }
}

}  // namespace QZChem
