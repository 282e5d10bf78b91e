// The per-thread state of a search call: the innermost scope's shared state is the current one.
#include "chem/search/match/qzmatchscope.h"

#include <atomic>  // for std::atomic

#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

thread_local void* currentScope = nullptr;
std::atomic<uint64_t> stepBudget{50'000'000};

}  // namespace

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
  shared_ = &own_;
  currentScope = shared_;
}

QZMatchScope::~QZMatchScope() {
  if (shared_ != &own_) return;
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

bool QZMatchScope::Spend() {
  if (shared_->steps < shared_->budget) {
    ++shared_->steps;
    return true;
  }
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

}  // namespace QZChem
