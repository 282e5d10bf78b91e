// The backtracking matcher. Its depth follows the query's size, which hostile patterns make large,
// so the levels live in an explicit stack of frames: a frame is a branching step (start or
// extend) with its place among the candidates, and close steps are confirmed between frames
// without a level of their own. Every candidate test is taken from the call's budget.
#include "chem/search/match/qzmatcher.h"

#include <algorithm>  // for std::sort
#include <utility>    // for std::move

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"                // for QZChem::QZExprBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"               // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"               // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"            // for QZChem::QZQMolBase
#include "chem/search/match/qzmatch.h"        // for QZChem::QZMatch
#include "chem/search/match/qzmatchscope.h"   // for QZChem::QZMatchScope
#include "chem/search/match/qzmatchstereo.h"  // for QZChem::QZEvaluateAtomStereoExpr
#include "foundation/qzspareobjects.h"        // for QZSystem::QZSpareObjects

namespace QZChem {

namespace {

bool Admits(const QZExprBase* expr, const QZAtomBase* atom) {
  return expr && !expr->IsEquivalent(atom).IsFalse();
}
bool Admits(const QZExprBase* expr, const QZBondBase* bond) {
  return expr && !expr->IsEquivalent(bond).IsFalse();
}

const std::vector<uint32_t>& NoComponents() {
  static const std::vector<uint32_t> none;
  return none;
}

// The working arrays of the thread's finished matchers; nested searches each take their own.
thread_local QZSystem::QZSpareObjects<QZMatchScratch> freeScratch;

QZMatchScratch& AcquireScratch() {
  QZMatchScratch* scratch = freeScratch.Take();
  return scratch ? *scratch : *new QZMatchScratch;
}

void ReleaseScratch(QZMatchScratch& scratch) { freeScratch.Give(&scratch); }

}  // namespace

QZMatcher::QZMatcher(const QZSubSearchImpl& search, const QZMolBase& target, QZMatchMode mode,
                     std::vector<QZMatchBase*>* results, QZMatchScope& scope)
    : search_(search),
      target_(target),
      mode_(mode),
      results_(results),
      scope_(scope),
      scratch_(AcquireScratch()),
      atomMap_(scratch_.atomMap),
      bondMap_(scratch_.bondMap),
      used_(*scope.AcquireUsed()),
      components_(search.components_.empty() ? NoComponents()
                                             : scope.Components(componentCount_)) {
  atomMap_.assign(search.GetQuery().GetMaxAtomIdx(), nullptr);
  bondMap_.assign(search.GetQuery().GetMaxBondIdx(), nullptr);
  scratch_.frames.clear();
  if (mode == QZMatchMode::Unique) {
    scratch_.atomSets.Reset(static_cast<uint32_t>(search.queryAtoms_.size()));
  }
}

QZMatcher::~QZMatcher() {
  for (const QZAtomBase* image : atomMap_) {
    if (image) used_[image->GetIdx()] = 0;
  }
  scope_.ReleaseUsed(&used_);
  ReleaseScratch(scratch_);
}

void QZMatcher::MapFirst(uint32_t queryAtom, const QZAtomBase& targetAtom) {
  atomMap_[queryAtom] = &targetAtom;
  used_[targetAtom.GetIdx()] = 1;
}

bool QZMatcher::LimitReached() const {
  return results_ && search_.maxMatches != 0 && results_->size() >= search_.maxMatches;
}

bool QZMatcher::AtomStereoHolds() const {
  for (const QZQAtomBase* atom : search_.stereoAtoms_) {
    if (!atomMap_[atom->GetIdx()]) continue;
    if (!QZEvaluateAtomStereoExpr(*atom->GetExpr(), *atom, atomMap_.data()).IsTrue()) return false;
  }
  return true;
}

// Runs the checks made on entering a level, then the close steps that follow it.
QZMatcher::Entry QZMatcher::Enter(const QZSearchPlan& plan, uint32_t& step) {
  if (LimitReached() || !AtomStereoHolds()) return Entry::Failed;
  for (; step < plan.size() && plan[step].kind == QZSearchStep::Close; ++step) {
    const QZSearchStep& close = plan[step];
    const QZAtomBase* begin = atomMap_[close.first];
    const QZAtomBase* end = atomMap_[close.second];
    const QZBondBase* bond = begin && end ? begin->GetBond(end) : nullptr;
    if (!bond || !Admits(close.bondExpr, bond)) return Entry::Failed;
    bondMap_[close.bond] = bond;
  }
  if (step < plan.size()) return Entry::Branch;
  return EndChecks() ? Entry::Matched : Entry::Failed;
}

bool QZMatcher::EndChecks() {
  if (!search_.components_.empty() && componentCount_ == 0) return false;
  for (const QZQBondBase* bond : search_.stereoBonds_) {
    if (QZEvaluateBondStereoExpr(*bond->GetExpr(), *bond, atomMap_.data(), bondMap_.data())
            .IsFalse()) {
      return false;
    }
  }
  if (mode_ == QZMatchMode::Single) return true;
  if (!results_) return false;
  if (mode_ == QZMatchMode::Unique && !IsNewAtomSet()) return false;
  Store();
  return true;
}

// A hash set of the sorted atom sets keeps the test constant per match, however many are stored.
bool QZMatcher::IsNewAtomSet() {
  std::vector<uint32_t>& indices = scratch_.indices;
  indices.clear();
  for (const QZQAtomBase* atom : search_.queryAtoms_) {
    if (const QZAtomBase* image = atomMap_[atom->GetIdx()]) indices.push_back(image->GetIdx());
  }
  // Every query atom is mapped once the plan is done, so each set has the width the table expects.
  if (indices.size() != search_.queryAtoms_.size()) return false;
  std::sort(indices.begin(), indices.end());
  return scratch_.atomSets.Insert(indices.data());
}

void QZMatcher::Store() {
  std::vector<QZAtomMatchPair> atoms;
  atoms.reserve(search_.queryAtoms_.size());
  for (const QZQAtomBase* atom : search_.queryAtoms_) {
    atoms.push_back(
        {const_cast<QZQAtomBase*>(atom), const_cast<QZAtomBase*>(atomMap_[atom->GetIdx()])});
  }
  std::vector<QZBondMatchPair> bonds;
  bonds.reserve(search_.queryBonds_.size());
  for (const QZQBondBase* bond : search_.queryBonds_) {
    bonds.push_back(
        {const_cast<QZQBondBase*>(bond), const_cast<QZBondBase*>(bondMap_[bond->GetIdx()])});
  }
  results_->push_back(new QZMatch(std::move(atoms), std::move(bonds)));
  stored_ = true;
}

bool QZMatcher::ComponentsAllow(uint32_t queryAtom, const QZAtomBase& candidate) const {
  const std::vector<QZAtomConstraint>& constraints = search_.components_;
  const QZAtomConstraint* own = nullptr;
  for (const QZAtomConstraint& constraint : constraints) {
    if (constraint.atom == queryAtom) {
      own = &constraint;
      break;
    }
  }
  if (!own) return true;
  for (const QZAtomConstraint& other : constraints) {
    const QZAtomBase* image = atomMap_[other.atom];
    if (!image) continue;
    const bool together =
        image == &candidate || components_[image->GetIdx()] == components_[candidate.GetIdx()];
    if ((other.value == own->value) != together) return false;
  }
  return true;
}

bool QZMatcher::RolesAllow(uint32_t queryAtom, const QZAtomBase& candidate) const {
  const uint32_t role = candidate.GetRxnRole();
  if (role == 0) return true;
  for (const QZAtomConstraint& constraint : search_.roles_) {
    if (constraint.atom == queryAtom && constraint.value != 0 && constraint.value != role) {
      return false;
    }
  }
  return true;
}

bool QZMatcher::StartCandidateAllowed(uint32_t queryAtom, const QZAtomBase& candidate) const {
  if (!search_.components_.empty() && !ComponentsAllow(queryAtom, candidate)) return false;
  return search_.roles_.empty() || RolesAllow(queryAtom, candidate);
}

bool QZMatcher::Run(const QZSearchPlan& plan, uint32_t first) {
  uint32_t step = first;
  const Entry entry = Enter(plan, step);
  if (entry != Entry::Branch) return entry == Entry::Matched;

  const QZTargetView& view = scope_.View();
  std::vector<QZMatchFrame>& frames = scratch_.frames;
  auto open = [&](uint32_t at) {
    const QZSearchStep& branching = plan[at];
    if (branching.kind == QZSearchStep::Extend) {
      // The numbering maps an extend step's first atom earlier; a frame without it has nothing.
      const QZAtomBase* from = atomMap_[branching.first];
      uint32_t begin = 0;
      uint32_t end = 0;
      if (from) scope_.Neighbours(from->GetIdx(), begin, end);
      frames.push_back({at, begin, end, nullptr, 0});
    } else {
      frames.push_back({at, 0, static_cast<uint32_t>(view.atoms.size()), nullptr, 0});
    }
  };
  open(step);
  while (!frames.empty()) {
    QZMatchFrame& frame = frames.back();
    const QZSearchStep& branching = plan[frame.step];
    const bool extend = branching.kind == QZSearchStep::Extend;
    const uint32_t queryAtom = extend ? branching.second : branching.first;
    if (frame.mapped) {
      used_[frame.mappedIndex] = 0;
      atomMap_[queryAtom] = nullptr;
      frame.mapped = nullptr;
    }
    // The next candidate of the frame, or none.
    const QZAtomBase* candidate = nullptr;
    uint32_t candidateIndex = 0;
    const QZBondBase* via = nullptr;
    while (frame.next < frame.end) {
      if (!scope_.Spend()) return false;
      if (extend) {
        // A copy: a nested search that the expressions start may list more neighbours.
        const QZTargetView::Neighbour nbr = view.neighbours[frame.next++];
        if (used_[nbr.atomIndex] || !Admits(branching.atomExpr, nbr.atom) ||
            !Admits(branching.bondExpr, nbr.bond)) {
          continue;
        }
        candidate = nbr.atom;
        candidateIndex = nbr.atomIndex;
        via = nbr.bond;
      } else {
        const uint32_t at = frame.next++;
        const QZAtomBase* atom = view.atoms[at];
        if (used_[view.atomIndices[at]] || !Admits(branching.atomExpr, atom) ||
            !StartCandidateAllowed(queryAtom, *atom)) {
          continue;
        }
        candidate = atom;
        candidateIndex = view.atomIndices[at];
      }
      break;
    }
    if (!candidate) {
      frames.pop_back();
      continue;
    }
    atomMap_[queryAtom] = candidate;
    used_[candidateIndex] = 1;
    frame.mapped = candidate;
    frame.mappedIndex = candidateIndex;
    if (via) bondMap_[branching.bond] = via;

    uint32_t next = frame.step + 1;
    const Entry reached = Enter(plan, next);
    if (reached == Entry::Matched) {
      if (mode_ == QZMatchMode::Single) return true;
      if (LimitReached()) return true;
    } else if (reached == Entry::Branch) {
      open(next);
    }
  }
  return stored_;
}

}  // namespace QZChem
