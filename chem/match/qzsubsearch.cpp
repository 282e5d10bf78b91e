// QZSubSearch and the operations of its implementation: construction from a query and by copy,
// and the three ways of asking about a target.
#include "chem/match/qzsubsearch.h"

#include <memory>   // for std::make_unique
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/match/qzmatch.h"           // for QZChem::QZMatchBase
#include "chem/match/qzmatcher.h"         // for QZChem::QZMatcher
#include "chem/match/qzmatchlist.h"       // for QZChem::QZTakeMatchList
#include "chem/match/qzmatchscope.h"      // for QZChem::QZMatchScope
#include "chem/match/qzsubsearchimpl.h"   // for QZChem::QZSubSearchImpl
#include "chem/model/qzatombase.h"        // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"        // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"         // for QZChem::QZMolBase
#include "chem/model/qzqatom.h"           // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"           // for QZChem::QZQBondBase
#include "chem/model/qzqmol.h"            // for QZChem::QZQueryMolecule
#include "chem/perception/qzgridshape.h"  // for QZChem::QZShouldSkipRingSubsearch
#include "foundation/qzerrorhandler.h"    // for QZSystem::QZErrorHandler
#include "foundation/qziterempty.h"       // for QZSystem::QZEmptyIter
#include "foundation/qziterhandle.h"      // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

// query_ points to a molecule from the start, here an empty one, because Copy and the searches
// dereference it without a test.
QZSubSearchImpl::QZSubSearchImpl() : query_(std::make_unique<QZQueryMolecule>()) {}

QZSubSearchImpl::~QZSubSearchImpl() = default;

// The plans and stereo lists point into the query that is replaced here, so they are cleared
// together with it. maxMatches is left alone, so a limit already set survives Init.
void QZSubSearchImpl::Reset() {
  query_ = std::make_unique<QZQueryMolecule>();
  hasPlan_ = false;
  matchesNothing_ = false;
  parseError_ = false;
  queryAtoms_.clear();
  queryBonds_.clear();
  queryAtomIndices_.clear();
  queryBondIndices_.clear();
  searchPlan_.clear();
  anchoredPlan_.clear();
  atomOrder_.clear();
  bondOrder_.clear();
  components_.clear();
  roles_.clear();
  stereoAtoms_.clear();
  stereoBonds_.clear();
  usesHybridization_ = requiresExplicitH_ = requiresHCount_ = false;
  hydrogenCheck = true;
  elementTable_.fill(0);
  requiredCount_ = 0;
  requiredElements_.clear();
}

// Keeps query atoms and bonds without an expression away from the planning and from AtomMatch,
// which calls the first step's expression without a null test. A null caller silences the
// warnings, and a query without atoms is refused without one.
bool QZSubSearchImpl::CheckQueryExpressions(const QZQMolBase& query, const char* caller) {
  if (query.NumAtoms() == 0) return false;
  for (QZIterHandle<QZQAtomBase> atom(query.GetQAtoms()); atom; ++atom) {
    if (atom->GetExpr()) continue;
    if (caller) {
      QZSystem::QZErrorHandler::Warning(
          "%s : try to initialize substructure search with missing query atom expression!", caller);
    }
    return false;
  }
  for (QZIterHandle<QZQBondBase> bond(query.GetQBonds()); bond; ++bond) {
    if (bond->GetExpr()) continue;
    if (caller) {
      QZSystem::QZErrorHandler::Warning(
          "%s : try to initialize substructure search with missing query bond expression!", caller);
    }
    return false;
  }
  return true;
}

// Plans are made from the search's own copy, so the expressions they point to do not depend on the
// caller's molecule. False covers two states: a refused query leaves no plan, and Match then gives
// one empty match, whereas a bond without two distinct end atoms sets matchesNothing_.
bool QZSubSearchImpl::Init(const QZQMolBase& query) {
  Reset();
  if (!CheckQueryExpressions(query, "QZSubSearch")) return false;
  if (!query_->Init(query)) {
    Reset();
    return false;
  }
  return Prepare();
}

// The plans hold indices and expressions of the query; the copy's query pairs with the source's
// by position, so each step is rebuilt from the copy's own atoms and bonds.
bool QZSubSearchImpl::Copy(const QZSubSearchImpl& other) {
  Reset();
  maxMatches = other.maxMatches;
  // Taken over before the first early return: a source whose query has no atoms has no plan to
  // copy, but its copy still has to match nothing where the source does and report the same parse
  // error.
  matchesNothing_ = other.matchesNothing_;
  parseError_ = other.parseError_;
  if (!CheckQueryExpressions(*other.query_, "QZSubSearch")) return false;
  if (!query_->Init(*other.query_)) {
    Reset();
    return false;
  }
  // These tables lead from a source index to the copy's own atom or bond. They are sized by the
  // largest index, not the count, because the source's indices serve as subscripts.
  std::vector<const QZQAtomBase*> atomOf(other.query_->GetMaxAtomIdx(), nullptr);
  std::vector<const QZQBondBase*> bondOf(other.query_->GetMaxBondIdx(), nullptr);
  {
    QZIterHandle<QZQAtomBase> mine(query_->GetQAtoms());
    for (QZIterHandle<QZQAtomBase> theirs(other.query_->GetQAtoms()); theirs && mine;
         ++theirs, ++mine) {
      atomOf[theirs->GetIdx()] = *mine;
    }
    QZIterHandle<QZQBondBase> mineBond(query_->GetQBonds());
    for (QZIterHandle<QZQBondBase> theirs(other.query_->GetQBonds()); theirs && mineBond;
         ++theirs, ++mineBond) {
      bondOf[theirs->GetIdx()] = *mineBond;
    }
  }
  // Keeps the order and kind of the steps, so the search order is not worked out again; only
  // indices, expressions and compiled tests are renewed.
  auto copyPlan = [&](const QZSearchPlan& source) {
    QZSearchPlan plan;
    plan.reserve(source.size());
    for (const QZSearchStep& step : source) {
      QZSearchStep copy = step;
      // A Start step has no bond. Its bond field is just a filler 0 and must not be looked up.
      if (step.kind != QZSearchStep::Start) {
        const QZQBondBase* bond = bondOf[step.bond];
        copy.bond = bond->GetIdx();
        copy.bondExpr = bond->GetExpr();
      }
      if (step.kind == QZSearchStep::Close) {
        copy.first = bondOf[step.bond]->GetBgnIdx();
        copy.second = bondOf[step.bond]->GetEndIdx();
      } else {
        // A Start step keeps the atom it places in first, an Extend step in second, with first
        // naming the neighbour mapped before. For two bonded atoms 0 and 1 the anchored plan is a
        // Start with first 0, then an Extend with first 0 and second 1.
        const QZQAtomBase* placed =
            atomOf[step.kind == QZSearchStep::Start ? step.first : step.second];
        copy.atomExpr = placed->GetExpr();
        if (step.kind == QZSearchStep::Start) {
          copy.first = placed->GetIdx();
        } else {
          copy.first = atomOf[step.first]->GetIdx();
          copy.second = placed->GetIdx();
        }
      }
      // The tests that came along with the step were compiled from the source's expressions;
      // compiling again bases them on the expressions this copy owns.
      QZCompileStepTests(copy);
      plan.push_back(copy);
    }
    return plan;
  };
  ListQuery();
  hasPlan_ = other.hasPlan_;
  searchPlan_ = copyPlan(other.searchPlan_);
  anchoredPlan_ = copyPlan(other.anchoredPlan_);
  atomOrder_ = other.atomOrder_;
  bondOrder_ = other.bondOrder_;
  components_ = other.components_;
  roles_ = other.roles_;
  // These lists hold pointers, so a plain assignment would leave them pointing into the source's
  // query.
  for (const QZQAtomBase* atom : other.stereoAtoms_) stereoAtoms_.push_back(atomOf[atom->GetIdx()]);
  for (const QZQBondBase* bond : other.stereoBonds_) stereoBonds_.push_back(bondOf[bond->GetIdx()]);
  usesHybridization_ = other.usesHybridization_;
  requiresExplicitH_ = other.requiresExplicitH_;
  requiresHCount_ = other.requiresHCount_;
  hydrogenCheck = other.hydrogenCheck;
  elementTable_ = other.elementTable_;
  requiredCount_ = other.requiredCount_;
  requiredElements_ = other.requiredElements_;
  return true;
}

// False means that the target was ruled out before any search. True does not promise a match: the
// result of Run is dropped and the caller reads the list.
bool QZSubSearchImpl::Match(const QZMolBase& target, QZMatchMode mode, QZMatchList& matches) const {
  if (target.NumAtoms() == 0 || matchesNothing_) return false;
  // A count of 0 means no element filter was built. A query that fixes one sulfur and one chlorine
  // has a count of 2, and a target with the sulfur alone is refused here, before a scope or
  // matcher exists.
  if (requiredCount_ != 0 && !PassesElementFilter(target)) return false;
  if (QZShouldSkipRingSubsearch(target, *query_)) return false;
  static constexpr const char* Caller = "QZSubSearch::Match()";
  // A search without a query matches every target once, with nothing in the match.
  if (!hasPlan_) {
    matches.count = 1;
    return true;
  }
  matches.atomWidth = static_cast<uint32_t>(queryAtoms_.size());
  matches.bondWidth = static_cast<uint32_t>(queryBonds_.size());
  QZMatchScope scope(target, Caller);
  CheckTarget(target, Caller);
  QZMatcher matcher(*this, mode, &matches, scope);
  matcher.Run(searchPlan_, 0);
  // The warning is tied to the default limit, so a search with another limit stops without one.
  // Only the count is compared, so a target with exactly 1024 matches also gives it.
  if (maxMatches == QZSubSearch::DefaultMaxMatches && matches.count == maxMatches) {
    QZSystem::QZErrorHandler::Warning(
        "default number of matches limit reached in substructure search");
  }
  return true;
}

// Applies the same early refusals as Match in the same order, but hands the matcher no list, as
// only the yes or no is wanted. Without a plan the answer is true, in line with the one empty
// match that Match gives.
bool QZSubSearchImpl::SingleMatch(const QZMolBase& target) const {
  if (target.NumAtoms() == 0 || matchesNothing_) return false;
  if (requiredCount_ != 0 && !PassesElementFilter(target)) return false;
  if (QZShouldSkipRingSubsearch(target, *query_)) return false;
  if (!hasPlan_) return true;
  static constexpr const char* Caller = "QZSubSearch::SingleMatch()";
  QZMatchScope scope(target, Caller);
  CheckTarget(target, Caller);
  QZMatcher matcher(*this, QZMatchMode::Single, nullptr, scope);
  return matcher.Run(searchPlan_, 0);
}

// Unlike the other two searches, this one answers false without a plan. That also covers
// matchesNothing_, since Prepare sets it and returns before hasPlan_ becomes true.
bool QZSubSearchImpl::AtomMatch(const QZAtomBase& atom) const {
  if (!hasPlan_ || anchoredPlan_.empty()) return false;
  // The anchored plan is numbered without ranking, so its first step places the first atom in
  // query order; searchPlan_ may start elsewhere.
  const QZSearchStep& first = anchoredPlan_.front();
  // Asked before the scope and the target check, so an unsuitable atom costs one evaluation. Only
  // an answer of false refuses it; for a query of one atom any other answer is final, and no
  // parent molecule is needed.
  if (first.atomExpr->IsEquivalent(&atom).IsFalse()) return false;
  if (query_->NumAtoms() == 1) return true;
  const QZMolBase* mol = atom.GetParent();
  if (!mol || atom.GetIdx() >= mol->GetMaxAtomIdx()) return false;
  static constexpr const char* Caller = "QZSubSearch::AtomMatch()";
  QZMatchScope scope(*mol, Caller);
  uint8_t* memo = scope.Memo(this, atom.GetIdx());
  // The memo byte belongs to this search and this atom: 0 is not yet answered, 1 is no, 2 is yes.
  // A remembered answer also skips the target check below.
  if (memo && *memo != 0) return *memo == 2;
  CheckTarget(*mol, Caller);
  QZMatcher matcher(*this, QZMatchMode::Single, nullptr, scope);
  // This does the work of step 0 by hand, which is why Run continues at step 1; no other atom is
  // tried as the start.
  matcher.MapFirst(first.first, atom);
  const bool found = matcher.Run(anchoredPlan_, 1);
  // An answer cut short by the budget is not remembered as the atom's answer.
  if (memo && !scope.Exhausted()) *memo = found ? 2 : 1;
  return found;
}

// The result of Init is not passed on; a refused query shows only in how the search answers later.
QZSubSearch::QZSubSearch(const QZQMolBase& query) : impl_(std::make_unique<QZSubSearchImpl>()) {
  impl_->Init(query);
}

QZSubSearch::QZSubSearch(const QZSubSearch& other) : impl_(std::make_unique<QZSubSearchImpl>()) {
  impl_->Copy(*other.impl_);
}

// Defined here, where QZSubSearchImpl is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
QZSubSearch::~QZSubSearch() = default;

bool QZSubSearch::SetMaxMatches(uint32_t limit) {
  // The limit is no part of the plans, so it can change between searches without preparing again.
  impl_->maxMatches = limit;
  return true;
}

uint32_t QZSubSearch::GetMaxMatches() const { return impl_->maxMatches; }

const QZQMolBase& QZSubSearch::GetPattern() const { return impl_->GetQuery(); }

// A target that is ruled out gives an empty iterator, not null, so the caller can loop without a
// test.
QZSystem::QZIterBase<QZMatchBase>* QZSubSearch::Match(const QZMolBase& target, bool unique) const {
  QZMatchList matches = QZTakeMatchList();
  if (!impl_->Match(target, unique ? QZMatchMode::Unique : QZMatchMode::All, matches)) {
    return new QZSystem::QZEmptyIter<QZMatchBase>;
  }
  return new QZMatchListIter(std::move(matches));
}

bool QZSubSearch::SingleMatch(const QZMolBase& target) const { return impl_->SingleMatch(target); }

bool QZSubSearch::AtomMatch(const QZAtomBase& atom) const { return impl_->AtomMatch(atom); }

std::unique_ptr<QZAnchoredSearch> QZSubSearch::CreateQuietCopy() const {
  auto copy = std::make_unique<QZSubSearch>(*this);
  // The flag is set after copying because Copy takes over the source's setting; the source keeps
  // its own.
  copy->SetHydrogenCheck(false);
  return copy;
}

void QZSubSearch::SetHydrogenCheck(bool check) { impl_->hydrogenCheck = check; }

bool QZSubSearch::HasParseError() const { return impl_->HasParseError(); }

const QZSubSearchImpl& QZSubSearch::GetImpl() const { return *impl_; }

}  // namespace QZChem
