// The per-thread state of a search call: the innermost scope's shared state is the current one.
#include "chem/search/match/qzmatchscope.h"

#include <atomic>   // for std::atomic
#include <cstddef>  // for size_t
#include <memory>   // for std::unique_ptr, std::make_unique

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"            // for QZChem::QZDetermineComponents
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/search/match/qzsubsearchimpl.h"  // for QZChem::QZSubSearchImpl::ElementCount
#include "chem/search/match/qztargetcache.h"    // for QZChem::QZTargetCache
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

thread_local void* currentScope = nullptr;
thread_local QZMatchTargetShare* currentShare = nullptr;
// The arrays the thread's last outermost search left, kept for the next one.
thread_local std::unique_ptr<QZTargetArrays> spareArrays;
thread_local QZTargetCache keptArrays;
std::atomic<uint64_t> stepBudget{50'000'000};

}  // namespace

QZMatchTargetShare::QZMatchTargetShare(const QZMolBase& target)
    : target_(&target), previous_(currentShare), ringSizes_(target) {
  currentShare = this;
}

QZMatchTargetShare::~QZMatchTargetShare() { currentShare = previous_; }

const std::vector<uint32_t>* QZMatchTargetShare::FindElementCounts(const QZMolBase& target) {
  QZMatchTargetShare* share = currentShare;
  if (!share || share->target_ != &target) return nullptr;
  if (!share->hasElementCounts_) {
    // Only the elements a filter can ask for are counted: any number may be set as an atom's
    // atomic number, and a table reaching up to it could take gigabytes.
    std::vector<uint32_t>& counts = share->elementCounts_;
    counts.assign(QZSubSearchImpl::ElementCount, 0);
    for (QZSystem::QZIterHandle<QZAtomBase> atom(target.GetAtoms()); atom; ++atom) {
      const uint32_t element = atom->GetAtomicNum();
      if (element < counts.size()) ++counts[element];
    }
    share->hasElementCounts_ = true;
  }
  return &share->elementCounts_;
}

QZMatchScope::QZMatchScope(const QZMolBase& target, const char* caller)
    : shared_(nullptr),
      previous_(static_cast<Shared*>(currentScope)),
      own_(&target, caller, target.GetMaxAtomIdx(), stepBudget.load(std::memory_order_relaxed)) {
  if (previous_ && previous_->target == &target) {
    shared_ = previous_;
    return;
  }
  // A search on another molecule inside a call keeps its own answers but spends the same budget.
  if (previous_) {
    own_.steps = previous_->steps;
    own_.budget = previous_->budget;
  }
  if (currentShare && currentShare->target_ == &target) {
    own_.arrays = &currentShare->arrays_;
  } else if (!previous_) {
    const uint64_t stamp = target.GetChangeStamp();
    if (QZTargetArrays* kept = keptArrays.Find(target, stamp, own_.atomCount)) {
      own_.arrays = kept;
      own_.keptStamp = stamp;
    } else {
      own_.recycled = spareArrays ? spareArrays.release() : new QZTargetArrays;
      own_.recycled->Clear(own_.atomCount);
      own_.arrays = own_.recycled;
    }
  } else {
    own_.ownArrays = std::make_unique<QZTargetArrays>();
    own_.arrays = own_.ownArrays.get();
  }
  shared_ = &own_;
  currentScope = shared_;
  smallestRings_.emplace(target, own_.arrays->smallestRings);
}

QZMatchScope::~QZMatchScope() {
  if (shared_ != &own_) return;
  smallestRings_.reset();
  if (own_.recycled) spareArrays.reset(own_.recycled);
  if (own_.keptStamp != 0 && own_.target->GetChangeStamp() != own_.keptStamp) {
    keptArrays.Forget(*own_.target);
  }
  if (previous_) {
    previous_->steps = own_.steps;
    previous_->warned = previous_->warned || own_.warned;
  }
  currentScope = previous_;
}

uint8_t* QZMatchScope::Memo(const void* search, uint32_t atomIndex) {
  if (atomIndex >= shared_->atomCount) return nullptr;
  std::vector<uint8_t>& answers = shared_->memo[search];
  if (answers.empty()) answers.assign(shared_->atomCount, 0);
  return &answers[atomIndex];
}

uint64_t QZGetMatchStepBudget() { return stepBudget.load(std::memory_order_relaxed); }

void QZSetMatchStepBudget(uint64_t steps) { stepBudget.store(steps, std::memory_order_relaxed); }

bool QZMatchScope::BudgetSpent() {
  if (!shared_->warned) {
    shared_->warned = true;
    QZSystem::QZErrorHandler::Warning(
        "%s : gave up after %llu candidate tests in the target (%s); the matches found so far are "
        "kept",
        shared_->caller, static_cast<unsigned long long>(shared_->budget),
        shared_->target->GetTitle());
  }
  return false;
}

bool QZMatchScope::Exhausted() const { return shared_->steps >= shared_->budget; }

void QZTargetArrays::Clear(uint32_t atomCount) {
  hasView = false;
  view.atoms.clear();
  view.atomIndices.clear();
  view.atomWords.clear();
  view.byIndex.clear();
  view.begin.clear();
  view.end.clear();
  view.neighbours.clear();
  hasComponents = false;
  componentCount = 0;
  components.clear();
  smallestRings.clear();
  for (const std::unique_ptr<std::vector<uint8_t>>& used : freeUsed) used->resize(atomCount);
}

const QZTargetView& QZMatchScope::BuildView() {
  QZTargetArrays& arrays = *shared_->arrays;
  QZTargetView& view = arrays.view;
  view.atoms.reserve(shared_->atomCount);
  view.atomIndices.reserve(shared_->atomCount);
  view.atomWords.assign(shared_->atomCount, 0);
  // Each element is read from the iterator once: every read is a virtual call.
  for (QZSystem::QZIterHandle<QZAtomBase> at(shared_->target->GetAtoms()); at; ++at) {
    const QZAtomBase* atom = *at;
    const uint32_t index = atom->GetIdx();
    if (index >= shared_->atomCount) continue;
    view.atoms.push_back(atom);
    view.atomIndices.push_back(index);
  }
  arrays.hasView = true;
  return view;
}

// The arrays by atom index, made when a search first extends: most searches fail at their start
// or have one atom, and never need them.
void QZMatchScope::IndexView(QZTargetView& view) const {
  view.byIndex.assign(shared_->atomCount, nullptr);
  view.begin.assign(shared_->atomCount, QZTargetView::Unlisted);
  view.end.assign(shared_->atomCount, 0);
  for (size_t at = 0; at < view.atoms.size(); ++at) {
    view.byIndex[view.atomIndices[at]] = view.atoms[at];
  }
}

// Neighbours found the atom unlisted, its index outside the view, or the view not indexed yet.
void QZMatchScope::ListNeighbours(uint32_t atomIndex, uint32_t& begin, uint32_t& end) {
  QZTargetView& view = shared_->arrays->view;
  if (view.begin.size() != shared_->atomCount) IndexView(view);
  begin = end = 0;
  if (atomIndex >= view.begin.size()) return;
  begin = static_cast<uint32_t>(view.neighbours.size());
  if (const QZAtomBase* atom = view.byIndex[atomIndex]) {
    for (QZSystem::QZIterHandle<QZBondBase> at(atom->GetBonds()); at; ++at) {
      const QZBondBase* bond = *at;
      const QZAtomBase* other = bond->GetNbr(atom);
      const uint32_t otherIndex = other ? other->GetIdx() : UINT32_MAX;
      if (otherIndex >= shared_->atomCount) continue;
      view.neighbours.push_back(
          {bond, other, otherIndex, AtomWord(otherIndex, *other), QZBondTestWord(*bond)});
    }
  }
  end = static_cast<uint32_t>(view.neighbours.size());
  view.begin[atomIndex] = begin;
  view.end[atomIndex] = end;
}

const std::vector<uint32_t>& QZMatchScope::Components(uint32_t& count) {
  QZTargetArrays& arrays = *shared_->arrays;
  if (!arrays.hasComponents) {
    arrays.components.assign(shared_->atomCount, 0);
    if (!arrays.components.empty()) {
      arrays.componentCount = QZDetermineComponents(*shared_->target, arrays.components.data());
    }
    arrays.hasComponents = true;
  }
  count = arrays.componentCount;
  return arrays.components;
}

std::vector<uint8_t>* QZMatchScope::AcquireUsed() {
  std::vector<uint8_t>* used = shared_->arrays->freeUsed.Take();
  return used ? used : new std::vector<uint8_t>(shared_->atomCount, 0);
}

void QZMatchScope::ReleaseUsed(std::vector<uint8_t>* used) {
  shared_->arrays->freeUsed.Give(used);
}

}  // namespace QZChem
