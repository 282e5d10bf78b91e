// The backtracking matcher. Its depth follows the query's size, which hostile patterns make large,
// so the levels live in an explicit stack of frames: a frame is a branching step (start or
// extend) with its place among the candidates, and close steps are confirmed between frames
// without a level of their own. Every candidate test is taken from the call's budget. The helpers
// the walk calls per candidate are inline, so that the loop keeps them in place rather than paying
// a call per candidate.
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

inline bool QZMatcher::AtomAdmitted(const QZSearchStep& step, uint32_t atomIndex,
                                    const QZAtomBase& atom) {
  const QZCandidateTest& test = step.atomTest;
  if (test.mask != 0 && !test.Passes(scope_.AtomWord(atomIndex, atom))) return false;
  return test.exact || Admits(step.atomExpr, &atom);
}

inline bool QZMatcher::BondAdmitted(const QZSearchStep& step, uint32_t position,
                                    const QZBondBase& bond) {
  const QZCandidateTest& test = step.bondTest;
  if (test.mask != 0 && !test.Passes(scope_.BondWord(position))) return false;
  return test.exact || Admits(step.bondExpr, &bond);
}

// Runs the checks made on entering a level, then the close steps that follow it.
inline QZMatcher::Entry QZMatcher::Enter(const QZSearchPlan& plan, uint32_t& step) {
  if (LimitReached() || (!search_.stereoAtoms_.empty() && !AtomStereoHolds())) {
    return Entry::Failed;
  }
  for (; step < plan.size() && plan[step].kind == QZSearchStep::Close; ++step) {
    const QZSearchStep& close = plan[step];
    const uint32_t position = ImageBond(close.first, close.second);
    if (position == NoBond) return Entry::Failed;
    const QZBondBase* bond = scope_.View().neighbours[position].bond;
    if (!BondAdmitted(close, position, *bond)) return Entry::Failed;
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

inline bool QZMatcher::StartCandidateAllowed(uint32_t queryAtom,
                                             const QZAtomBase& candidate) const {
  if (!search_.components_.empty() && !ComponentsAllow(queryAtom, candidate)) return false;
  return search_.roles_.empty() || RolesAllow(queryAtom, candidate);
}

// The candidate loops keep the arrays they read in locals: only the neighbour list may move while
// they run (a nested search that an expression starts may list more neighbours), so it is read
// through the view at each candidate.
inline bool QZMatcher::NextNeighbour(QZMatchFrame& frame, const QZSearchStep& step,
                                     Candidate& found) {
  const QZTargetView& view = scope_.View();
  const uint8_t* const used = used_.data();
  uint32_t next = frame.next;
  const uint32_t end = frame.end;
  while (next < end) {
    if (!scope_.Spend()) return false;
    const uint32_t position = next++;
    const QZTargetView::Neighbour& nbr = view.neighbours[position];
    if (used[nbr.atomIndex]) continue;
    const QZAtomBase* atom = nbr.atom;
    const uint32_t atomIndex = nbr.atomIndex;
    const QZBondBase* bond = nbr.bond;
    if (!AtomAdmitted(step, atomIndex, *atom) || !BondAdmitted(step, position, *bond)) continue;
    found = {atom, atomIndex, bond};
    break;
  }
  frame.next = next;
  return true;
}

inline bool QZMatcher::NextStart(QZMatchFrame& frame, const QZSearchStep& step,
                                 Candidate& found) {
  const QZTargetView& view = scope_.View();
  const uint8_t* const used = used_.data();
  const QZAtomBase* const* const atoms = view.atoms.data();
  const uint32_t* const atomIndices = view.atomIndices.data();
  uint32_t next = frame.next;
  const uint32_t end = frame.end;
  while (next < end) {
    if (!scope_.Spend()) return false;
    const uint32_t at = next++;
    const QZAtomBase* atom = atoms[at];
    const uint32_t atomIndex = atomIndices[at];
    if (used[atomIndex] || !AtomAdmitted(step, atomIndex, *atom) ||
        !StartCandidateAllowed(step.first, *atom)) {
      continue;
    }
    found = {atom, atomIndex, nullptr};
    break;
  }
  frame.next = next;
  return true;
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
    const uint32_t queryAtom =
        branching.kind == QZSearchStep::Extend ? branching.second : branching.first;
    if (frame.mapped) {
      used_[frame.mappedIndex] = 0;
      atomMap_[queryAtom] = nullptr;
      frame.mapped = nullptr;
    }
    Candidate found;
    const bool budgetLeft = branching.kind == QZSearchStep::Extend
                                ? NextNeighbour(frame, branching, found)
                                : NextStart(frame, branching, found);
    if (!budgetLeft) return false;
    const QZAtomBase* candidate = found.atom;
    const uint32_t candidateIndex = found.atomIndex;
    const QZBondBase* via = found.bond;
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
