// The backtracking matcher. Its depth follows the query's size, which hostile patterns make large,
// so the levels live in an explicit stack of frames: a frame is a branching step (start or
// extend) with its place among the candidates, and close steps are confirmed between frames
// without a level of their own. Every candidate test is taken from the call's budget. The helpers
// the walk calls per candidate are inline, so that the loop keeps them in place rather than paying
// a call per candidate.
#include "chem/match/qzmatcher.h"

#include <cstddef>  // for size_t

#include "chem/match/qzmatchscope.h"    // for QZChem::QZMatchScope
#include "chem/match/qzmatchstereo.h"   // for QZChem::QZEvaluateAtomStereoExpr
#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzexpr.h"          // for QZChem::QZExprBase
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"         // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"         // for QZChem::QZQBondBase
#include "chem/model/qzqmolbase.h"      // for QZChem::QZQMolBase
#include "foundation/qzspareobjects.h"  // for QZSystem::QZSpareObjects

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
      steps_(scope.StepCounter()),
      budget_(scope.Budget()),
      limited_(matches && search.maxMatches != 0),
      checksAtomStereo_(!search.stereoAtoms_.empty()),
      components_(search.components_.empty() ? NoComponents() : scope.Components(componentCount_)) {
  atomMap_.assign(search.GetQuery().GetMaxAtomIdx(), nullptr);
  imageIndices_.resize(atomMap_.size());
  bondMap_.assign(search.GetQuery().GetMaxBondIdx(), nullptr);
  if (mode == QZMatchMode::Unique || mode == QZMatchMode::CountUnique) {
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
inline uint32_t QZMatcher::ImageBond(uint32_t firstAtom, uint32_t secondAtom) {
  if (!atomMap_[firstAtom] || !atomMap_[secondAtom]) return NoBond;
  // The view first: the neighbour lists belong to it.
  const QZTargetView& view = scope_.View();
  uint32_t begin = 0;
  uint32_t end = 0;
  scope_.Neighbours(imageIndices_[firstAtom], begin, end);
  const std::vector<QZTargetView::Neighbour>& neighbours = view.neighbours;
  const uint32_t other = imageIndices_[secondAtom];
  for (uint32_t at = begin; at < end; ++at) {
    if (neighbours[at].atomIndex == other) return at;
  }
  return NoBond;
}

inline bool QZMatcher::BondAdmitted(const QZSearchStep& step, uint32_t bondWord,
                                    const QZBondBase& bond) {
  const QZCandidateTest& test = step.bondTest;
  if (!test.Passes(bondWord)) return false;
  return test.exact || Admits(step.bondUndecided, &bond);
}

// Runs the checks made on entering a level, then the close steps that follow it.
inline QZMatcher::Entry QZMatcher::Enter(const QZSearchStep* steps, uint32_t stepCount,
                                         uint32_t& step) {
  if (LimitReached() || (checksAtomStereo_ && !AtomStereoHolds())) return Entry::Failed;
  for (; step < stepCount && steps[step].kind == QZSearchStep::Close; ++step) {
    const QZSearchStep& close = steps[step];
    const uint32_t position = ImageBond(close.first, close.second);
    if (position == NoBond) return Entry::Failed;
    const QZTargetView::Neighbour& image = scope_.View().neighbours[position];
    const QZBondBase* bond = image.bond;
    if (!BondAdmitted(close, image.bondWord, *bond)) return Entry::Failed;
    bondMap_[close.bond] = bond;
  }
  if (step < stepCount) return Entry::Branch;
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
  if (mode_ != QZMatchMode::All && !IsNewAtomSet()) return false;
  if (mode_ == QZMatchMode::CountUnique) {
    ++matches_->count;
    stored_ = true;
  } else {
    Store();
  }
  return true;
}

// A hash set of the sorted atom sets keeps the test constant per match, however many are stored.
bool QZMatcher::IsNewAtomSet() {
  std::vector<uint32_t>& indices = scratch_.indices;
  // Every query atom is mapped once the plan is done, so each set has the width the table expects.
  const std::vector<uint32_t>& queryAtoms = search_.queryAtomIndices_;
  indices.resize(queryAtoms.size());
  for (size_t at = 0; at < queryAtoms.size(); ++at) {
    if (!atomMap_[queryAtoms[at]]) return false;
    indices[at] = imageIndices_[queryAtoms[at]];
  }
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

inline bool QZMatcher::StartCandidateAllowed(uint32_t queryAtom,
                                             const QZAtomBase& candidate) const {
  if (!search_.components_.empty() && !ComponentsAllow(queryAtom, candidate)) return false;
  return search_.roles_.empty() || RolesAllow(queryAtom, candidate);
}

// The candidate loops count each candidate on the scope's counter, read through the matcher's
// own pointer to it, and read the neighbour list through the view at each candidate: a nested
// search that an expression starts spends from the same counter and may list more neighbours,
// which moves the list.
inline bool QZMatcher::Spend() {
  if (steps_ >= budget_) return scope_.Spend();
  ++steps_;
  return true;
}

// The expressions that the candidate tests leave to decide, in the order the tests stand in.
bool QZMatcher::NeighbourExpressionsAdmit(const QZSearchStep& step, const QZTargetView& view,
                                          uint32_t position) {
  // A copy: the evaluation may move the list.
  const QZTargetView::Neighbour nbr = view.neighbours[position];
  if (!step.atomTest.exact && !Admits(step.atomUndecided, nbr.atom)) return false;
  if (!step.bondTest.Passes(nbr.bondWord)) return false;
  return step.bondTest.exact || Admits(step.bondUndecided, nbr.bond);
}

inline QZMatcher::Pick QZMatcher::NextNeighbour(QZMatchFrame& frame, const QZTargetView& view) {
  const QZSearchStep& step = *frame.step;
  const uint8_t* const used = used_.data();
  const bool exact = step.atomTest.exact && step.bondTest.exact;
  while (frame.next < frame.end) {
    if (!Spend()) return Pick::BudgetSpent;
    const uint32_t position = frame.next++;
    const QZTargetView::Neighbour& nbr = view.neighbours[position];
    if (used[nbr.atomIndex] || !step.atomTest.Passes(nbr.atomWord)) continue;
    if (exact ? step.bondTest.Passes(nbr.bondWord)
              : NeighbourExpressionsAdmit(step, view, position)) {
      return Pick::Found;
    }
  }
  return Pick::None;
}

inline QZMatcher::Pick QZMatcher::NextStart(QZMatchFrame& frame, const QZTargetView& view) {
  const QZSearchStep& step = *frame.step;
  const uint8_t* const used = used_.data();
  const QZAtomBase* const* const atoms = view.atoms.data();
  const uint32_t* const atomIndices = view.atomIndices.data();
  while (frame.next < frame.end) {
    if (!Spend()) return Pick::BudgetSpent;
    const uint32_t at = frame.next++;
    const QZAtomBase* atom = atoms[at];
    const uint32_t atomIndex = atomIndices[at];
    if (used[atomIndex] || !step.atomTest.Passes(scope_.AtomWord(atomIndex))) continue;
    if (!step.atomTest.exact && !Admits(step.atomUndecided, atom)) continue;
    if (StartCandidateAllowed(step.first, *atom)) return Pick::Found;
  }
  return Pick::None;
}

// The arrays the walk writes are held in locals: its stores to the used flags are byte stores,
// which the compiler must assume change any member it would otherwise keep in a register. A
// frame's mapped atom is the image of its step's atom, which only that frame sets and clears.
bool QZMatcher::Run(const QZSearchPlan& plan, uint32_t first) {
  const QZSearchStep* const steps = plan.data();
  const uint32_t stepCount = static_cast<uint32_t>(plan.size());
  uint32_t step = first;
  const Entry entry = Enter(steps, stepCount, step);
  if (entry != Entry::Branch) return entry == Entry::Matched;

  const QZAtomBase** const atomMap = atomMap_.data();
  uint32_t* const images = imageIndices_.data();
  const QZBondBase** const bondMap = bondMap_.data();
  uint8_t* const used = used_.data();
  const QZTargetView& view = scope_.View();
  const uint32_t atomCount = static_cast<uint32_t>(view.atoms.size());
  // A level per branching step at most.
  std::vector<QZMatchFrame>& frameStore = scratch_.frames;
  if (frameStore.size() < stepCount) frameStore.resize(stepCount);
  QZMatchFrame* const bottom = frameStore.data();
  QZMatchFrame* top = bottom;
  auto open = [&](uint32_t at) {
    const QZSearchStep& branching = steps[at];
    *top = {&branching, 0, atomCount};
    if (branching.kind == QZSearchStep::Extend) {
      // The numbering maps an extend step's first atom earlier; a frame without it has nothing.
      top->end = 0;
      if (atomMap[branching.first]) scope_.Neighbours(images[branching.first], top->next, top->end);
    }
  };
  open(step);
  for (;;) {
    QZMatchFrame& frame = *top;
    const QZSearchStep& branching = *frame.step;
    const bool extend = branching.kind == QZSearchStep::Extend;
    const uint32_t queryAtom = extend ? branching.second : branching.first;
    if (atomMap[queryAtom]) {
      used[images[queryAtom]] = 0;
      atomMap[queryAtom] = nullptr;
    }
    const Pick pick = extend ? NextNeighbour(frame, view) : NextStart(frame, view);
    if (pick == Pick::BudgetSpent) return false;
    if (pick == Pick::None) {
      if (top == bottom) break;
      --top;
      continue;
    }
    // The frame has moved past its pick.
    const uint32_t picked = frame.next - 1;
    if (extend) {
      const QZTargetView::Neighbour& nbr = view.neighbours[picked];
      atomMap[queryAtom] = nbr.atom;
      images[queryAtom] = nbr.atomIndex;
      used[nbr.atomIndex] = 1;
      bondMap[branching.bond] = nbr.bond;
    } else {
      atomMap[queryAtom] = view.atoms[picked];
      images[queryAtom] = view.atomIndices[picked];
      used[view.atomIndices[picked]] = 1;
    }

    uint32_t next = static_cast<uint32_t>(frame.step - steps) + 1;
    const Entry reached = Enter(steps, stepCount, next);
    if (reached == Entry::Matched) {
      if (mode_ == QZMatchMode::Single || LimitReached()) return true;
    } else if (reached == Entry::Branch) {
      ++top;
      open(next);
    }
  }
  return stored_;
}

}  // namespace QZChem
