// The backtracking matcher. Its depth follows the query's size, which hostile patterns make large,
// so the levels live in an explicit stack of frames: a frame is a branching step (start or
// extend) with its place among the candidates, and close steps are confirmed between frames
// without a level of their own. Every candidate test is taken from the call's budget.
#include "chem/search/match/qzmatcher.h"

#include <cstddef>  // for size_t

#include "chem/model/qzatombase.h"            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"            // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"                // for QZChem::QZExprBase
#include "chem/model/qzmolbase.h"             // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"               // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"               // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"            // for QZChem::QZQMolBase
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

// Insertion sort: a match has as many atoms as the query, mostly a handful, where a general sort
// costs more in its set-up than in its comparisons.
void SortSmall(std::vector<uint32_t>& values) {
  for (size_t at = 1; at < values.size(); ++at) {
    const uint32_t value = values[at];
    size_t to = at;
    for (; to > 0 && values[to - 1] > value; --to) values[to] = values[to - 1];
    values[to] = value;
  }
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

QZMatcher::QZMatcher(const QZSubSearchImpl& search, QZMatchMode mode, QZMatchList* matches,
                     QZMatchScope& scope)
    : search_(search),
      mode_(mode),
      matches_(matches),
      scope_(scope),
      scratch_(AcquireScratch()),
      atomMap_(scratch_.atomMap),
      imageIndices_(scratch_.imageIndices),
      bondMap_(scratch_.bondMap),
      used_(*scope.AcquireUsed()),
      components_(search.components_.empty() ? NoComponents()
                                             : scope.Components(componentCount_)) {
  atomMap_.assign(search.GetQuery().GetMaxAtomIdx(), nullptr);
  imageIndices_.resize(atomMap_.size());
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
  imageIndices_[queryAtom] = targetAtom.GetIdx();
  used_[targetAtom.GetIdx()] = 1;
}

bool QZMatcher::AtomStereoHolds() const {
  for (const QZQAtomBase* atom : search_.stereoAtoms_) {
    if (!atomMap_[atom->GetIdx()]) continue;
    if (!QZEvaluateAtomStereoExpr(*atom->GetExpr(), *atom, atomMap_.data()).IsTrue()) return false;
  }
  return true;
}

// The first bond between the images of the two query atoms, as QZAtomBase::GetBond finds it, from
// the neighbours listed in the view rather than through a walk of the atom's bonds.
const QZBondBase* QZMatcher::ImageBond(uint32_t firstAtom, uint32_t secondAtom) {
  if (!atomMap_[firstAtom] || !atomMap_[secondAtom]) return nullptr;
  // The view first: the neighbour lists belong to it.
  const QZTargetView& view = scope_.View();
  uint32_t begin = 0;
  uint32_t end = 0;
  scope_.Neighbours(imageIndices_[firstAtom], begin, end);
  const std::vector<QZTargetView::Neighbour>& neighbours = view.neighbours;
  const uint32_t other = imageIndices_[secondAtom];
  for (uint32_t at = begin; at < end; ++at) {
    if (neighbours[at].atomIndex == other) return neighbours[at].bond;
  }
  return nullptr;
}

// Runs the checks made on entering a level, then the close steps that follow it.
QZMatcher::Entry QZMatcher::Enter(const QZSearchPlan& plan, uint32_t& step) {
  if (LimitReached() || (!search_.stereoAtoms_.empty() && !AtomStereoHolds())) {
    return Entry::Failed;
  }
  for (; step < plan.size() && plan[step].kind == QZSearchStep::Close; ++step) {
    const QZSearchStep& close = plan[step];
    const QZBondBase* bond = ImageBond(close.first, close.second);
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
  if (!matches_) return false;
  if (mode_ == QZMatchMode::Unique && !IsNewAtomSet()) return false;
  Store();
  return true;
}

// A hash set of the sorted atom sets keeps the test constant per match, however many are stored.
bool QZMatcher::IsNewAtomSet() {
  std::vector<uint32_t>& indices = scratch_.indices;
  indices.clear();
  for (uint32_t queryAtom : search_.queryAtomIndices_) {
    if (atomMap_[queryAtom]) indices.push_back(imageIndices_[queryAtom]);
  }
  // Every query atom is mapped once the plan is done, so each set has the width the table expects.
  if (indices.size() != search_.queryAtoms_.size()) return false;
  SortSmall(indices);
  return scratch_.atomSets.Insert(indices.data());
}

void QZMatcher::Store() {
  const size_t atomCount = search_.queryAtoms_.size();
  for (size_t at = 0; at < atomCount; ++at) {
    matches_->atoms.push_back({const_cast<QZQAtomBase*>(search_.queryAtoms_[at]),
                               const_cast<QZAtomBase*>(atomMap_[search_.queryAtomIndices_[at]])});
  }
  const size_t bondCount = search_.queryBonds_.size();
  for (size_t at = 0; at < bondCount; ++at) {
    matches_->bonds.push_back({const_cast<QZQBondBase*>(search_.queryBonds_[at]),
                               const_cast<QZBondBase*>(bondMap_[search_.queryBondIndices_[at]])});
  }
  ++matches_->count;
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
      if (from) scope_.Neighbours(imageIndices_[branching.first], begin, end);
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
    imageIndices_[queryAtom] = candidateIndex;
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
