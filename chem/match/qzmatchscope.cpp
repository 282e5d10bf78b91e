// The per-thread state of a search call: the innermost scope's shared state is the current one.
#include "chem/match/qzmatchscope.h"

#include <atomic>   // for std::atomic
#include <cstring>  // for std::memset
#include <memory>   // for std::unique_ptr, std::make_unique

#include "chem/match/qzsubsearchimpl.h"  // for QZChem::QZSubSearchImpl::ElementCount
#include "chem/match/qztargetcache.h"    // for QZChem::QZTargetCache
#include "chem/match/qztargetreads.h"    // for the QZChem::QZTarget... reads
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "chem/model/qzcomponents.h"     // for QZChem::QZDetermineComponents
#include "chem/model/qzlivewalks.h"      // for QZChem::QZForEachLiveAtom, ...LiveBond
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"   // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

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
  if (!shared_->memo) shared_->memo = std::make_unique<Shared::AnswerMemo>();
  std::vector<uint8_t>& answers = (*shared_->memo)[search];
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

// The view's arrays keep their lengths, which the next view mostly needs again; hasView says
// whether they hold anything.
void QZTargetArrays::Clear(uint32_t atomCount) {
  hasView = false;
  // Zeros rather than none: cleared in one go, the slots cost a fraction of growing them anew.
  // (memset must not be given the null data of an empty vector, even for no bytes.)
  if (!view.slots.empty()) {
    std::memset(view.slots.data(), 0, view.slots.size() * sizeof(QZTargetView::Slot));
  }
  view.neighbours.clear();
  hasComponents = false;
  componentCount = 0;
  components.clear();
  smallestRings.clear();
  for (const std::unique_ptr<std::vector<uint8_t>>& used : freeUsed) used->resize(atomCount);
}

// The atoms are written through plain pointers into arrays sized for every index, each with its
// test word: a view is built for every search on a molecule new to it, where a push or a later
// test per atom costs as much as its read.
const QZTargetView& QZMatchScope::BuildView() {
  QZTargetArrays& arrays = *shared_->arrays;
  QZTargetView& view = arrays.view;
  const uint32_t atomCount = shared_->atomCount;
  // The slots are zeros here (Clear, or none yet); the walk writes the other arrays' entries.
  view.slots.resize(atomCount);
  view.atoms.resize(atomCount);
  view.atomIndices.resize(atomCount);
  QZTargetView::Slot* const slots = view.slots.data();
  const QZAtomBase** const atoms = view.atoms.data();
  uint32_t* const atomIndices = view.atomIndices.data();
  uint32_t count = 0;
  QZForEachLiveAtom(*shared_->target, [&](const QZAtomBase* atom) {
    uint32_t word = 0;
    const uint32_t index = QZTargetAtomIndexAndWord(*atom, word);
    // Distinct indices below the count keep count within it; the test guards the writes.
    if (index >= atomCount || count == atomCount) return;
    atoms[count] = atom;
    atomIndices[count] = index;
    slots[index].atom = atom;
    slots[index].word = word;
    ++count;
  });
  view.atoms.resize(count);
  view.atomIndices.resize(count);
  arrays.hasView = true;
  return view;
}

// Neighbours found the atom unlisted, or its index outside the view.
void QZMatchScope::ListNeighbours(uint32_t atomIndex, uint32_t& begin, uint32_t& end) {
  if (!shared_->arrays->hasView) BuildView();
  QZTargetView& view = shared_->arrays->view;
  begin = end = 0;
  if (atomIndex >= view.slots.size()) return;
  begin = static_cast<uint32_t>(view.neighbours.size());
  if (const QZAtomBase* atom = view.slots[atomIndex].atom) {
    QZForEachLiveBond(*atom, [&](const QZBondBase* bond) {
      uint32_t bondWord = 0;
      const QZAtomBase* other = QZTargetNeighbourAndWord(*bond, atom, bondWord);
      const uint32_t otherIndex = other ? QZTargetAtomIndex(*other) : UINT32_MAX;
      if (otherIndex >= shared_->atomCount) return;
      // An atom across a bond is the view's atom of its index but for a broken molecule.
      const QZTargetView::Slot& across = view.slots[otherIndex];
      const uint32_t atomWord = across.atom == other ? across.word : QZTargetAtomWord(*other);
      view.neighbours.push_back({bond, other, otherIndex, atomWord, bondWord});
    });
  }
  end = static_cast<uint32_t>(view.neighbours.size());
  QZTargetView::Slot& slot = view.slots[atomIndex];
  slot.begin = begin;
  slot.end = end;
  slot.listed = true;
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

void QZMatchScope::ReleaseUsed(std::vector<uint8_t>* used) { shared_->arrays->freeUsed.Give(used); }

}  // namespace QZChem
