// QZMatchScope: what one search call on a target shares with the searches it starts through
// recursive SMARTS leaves on the same thread: the answers of anchored searches per target atom, so
// that a nested pattern is matched once per atom however often its leaf is evaluated, a budget
// of candidate tests that bounds the whole call on hostile queries and targets, and the per-atom
// arrays of the target (its view, its components, used flags) that the nested searches, one per
// candidate atom, would otherwise each build for the whole target. QZMatchTargetShare extends the
// sharing of those arrays to a run of separate searches on one molecule, and QZTargetCache keeps
// them from one search call to the next while the molecule's change stamp stays.
#ifndef QZ_CHEM_MATCH_QZMATCHSCOPE_H
#define QZ_CHEM_MATCH_QZMATCHSCOPE_H

#include <cstdint>        // for uint8_t, uint32_t, uint64_t
#include <memory>         // for std::unique_ptr
#include <optional>       // for std::optional
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

#include "chem/model/qzringofsize.h"    // for QZChem::QZRingSizeMemo
#include "chem/model/qzsmallestring.h"  // for QZChem::QZSmallestRingMemo
#include "foundation/qzspareobjects.h"  // for QZSystem::QZSpareObjects

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The target as arrays, built once per target state: its atoms in order and, per atom index, its
// bonds in the atom's order with the atom across each. An atom's neighbours are listed when a
// search first extends from it, so that a search that fails at its start, as most do, never pays
// for the bonds of the whole target.
struct QZTargetView {
  struct Neighbour {
    const QZBondBase* bond;
    const QZAtomBase* atom;
    uint32_t atomIndex;
    // QZAtomTestWord of the atom and QZBondTestWord of the bond, worked out when the neighbours
    // are listed: each listed neighbour is a candidate at once, and the matcher's loop over them
    // then reads one entry and no other array.
    uint32_t atomWord;
    uint32_t bondWord;
  };
  // What the view knows of one atom index, in one entry that starts as zeros: the view is built
  // once per search on a molecule new to it, and one array cleared at once costs a fraction of
  // four filled.
  struct Slot {
    const QZAtomBase* atom;  // null for an index without an atom
    uint32_t word;           // QZAtomTestWord
    uint32_t begin;          // the first of its neighbours, once listed
    uint32_t end;            // past its last neighbour, once listed
    bool listed;
  };
  std::vector<const QZAtomBase*> atoms;
  std::vector<uint32_t> atomIndices;  // of atoms, in the same order
  std::vector<Slot> slots;            // by atom index
  std::vector<Neighbour> neighbours;
};

// The per-atom arrays of a target that depend on the target alone: each is built when first asked
// for, the used flags are handed back cleared for the next matcher. Their storage is kept when a
// thread's next search on another molecule takes them over (Clear), so that a run of searches
// over many molecules does not allocate them anew for each. Everything here rests on what the
// target's change stamp covers (QZMolBase::GetChangeStamp), and on nothing else.
struct QZTargetArrays {
  bool hasView = false;
  QZTargetView view;
  bool hasComponents = false;
  uint32_t componentCount = 0;
  std::vector<uint32_t> components;
  // The answers of QZAtomGetSmallestRingSize by atom index (see QZSmallestRingMemo).
  std::vector<uint32_t> smallestRings;
  QZSystem::QZSpareObjects<std::vector<uint8_t>> freeUsed;

  // Forgets the target; the used flags stay clear, sized for a target of atomCount indices.
  void Clear(uint32_t atomCount);
};

// Candidate tests one outermost search call may make, nested searches included: 50 million by
// default, about a second. Process-wide; callers that run searches on hostile input (fuzzing) set
// a smaller one.
uint64_t QZGetMatchStepBudget();
void QZSetMatchStepBudget(uint64_t steps);

// Opened by a caller that runs many searches on one molecule in a row (a molecule's screen runs
// hundreds): while it lives, the searches on that molecule on this thread build its arrays once
// and reuse them, and find each ring size of an atom once. Each search still keeps its own budget
// and remembered answers, so that no search gives up sooner than it would alone. The molecule must
// stay unchanged while the share is open.
class QZMatchTargetShare {
 public:
  explicit QZMatchTargetShare(const QZMolBase& target);
  QZMatchTargetShare(const QZMatchTargetShare&) = delete;
  QZMatchTargetShare& operator=(const QZMatchTargetShare&) = delete;
  ~QZMatchTargetShare();

  // The target's atoms by atomic number, for the numbers below QZSubSearchImpl::ElementCount,
  // worked out once, when a share of the target is open on this thread; null otherwise.
  static const std::vector<uint32_t>* FindElementCounts(const QZMolBase& target);

 private:
  friend class QZMatchScope;
  const QZMolBase* target_;
  QZMatchTargetShare* previous_;
  QZTargetArrays arrays_;
  QZRingSizeMemo ringSizes_;
  bool hasElementCounts_ = false;
  std::vector<uint32_t> elementCounts_;
};

// Opened by every search operation on the stack for the length of the call. The first scope of a
// thread (or the first for another molecule) owns the shared state; inner ones use it. Its target
// arrays are those of an open QZMatchTargetShare of the target, else, for the outermost scope,
// the thread's kept arrays of the target (QZTargetCache) while its change stamp is the same,
// else its own.
class QZMatchScope {
 public:
  QZMatchScope(const QZMolBase& target, const char* caller);
  QZMatchScope(const QZMatchScope&) = delete;
  QZMatchScope& operator=(const QZMatchScope&) = delete;
  ~QZMatchScope();

  // The remembered anchored answer of the search on the atom: 0 unknown, 1 false, 2 true. Null
  // when the index lies outside the molecule's atom indices.
  uint8_t* Memo(const void* search, uint32_t atomIndex);
  // Takes one candidate test from the budget; false (with one warning per call) once it is spent.
  // Inline: the matcher asks it for every candidate.
  bool Spend() {
    if (shared_->steps >= shared_->budget) return BudgetSpent();
    ++shared_->steps;
    return true;
  }
  // The count of candidate tests that Spend keeps and its budget, for a matcher that counts its
  // candidates on it directly and asks Spend only for the warning once it is spent. The count
  // stays in place while the scope lives.
  uint64_t& StepCounter() { return shared_->steps; }
  uint64_t Budget() const { return shared_->budget; }
  bool Exhausted() const;
  // The atoms of the target view; neighbour lists come from Neighbours.
  const QZTargetView& View() {
    const QZTargetArrays& arrays = *shared_->arrays;
    return arrays.hasView ? arrays.view : BuildView();
  }
  // The neighbours of the atom with the index, as positions [begin, end) in View().neighbours,
  // listed on first use; empty for an index without an atom. Listing may move the neighbours, so
  // callers hold positions, not references, across a call that may search.
  void Neighbours(uint32_t atomIndex, uint32_t& begin, uint32_t& end) {
    const std::vector<QZTargetView::Slot>& slots = shared_->arrays->view.slots;
    if (atomIndex < slots.size() && slots[atomIndex].listed) {
      begin = slots[atomIndex].begin;
      end = slots[atomIndex].end;
      return;
    }
    ListNeighbours(atomIndex, begin, end);
  }
  // The candidate test word (QZAtomTestWord) of an atom of the view, by its index.
  uint32_t AtomWord(uint32_t atomIndex) const {
    return shared_->arrays->view.slots[atomIndex].word;
  }
  // The component number per atom index (QZDetermineComponents) and the count, worked out once.
  const std::vector<uint32_t>& Components(uint32_t& count);
  // Used flags per atom index for one matcher, all clear; it hands them back with ReleaseUsed,
  // cleared again.
  std::vector<uint8_t>* AcquireUsed();
  void ReleaseUsed(std::vector<uint8_t>* used);

 private:
  struct Shared {
    Shared(const QZMolBase* target, const char* caller, uint32_t atomCount, uint64_t budget)
        : target(target), caller(caller), atomCount(atomCount), budget(budget) {}
    const QZMolBase* target;
    const char* caller;
    uint32_t atomCount;
    uint64_t budget;
    uint64_t steps = 0;
    bool warned = false;
    // Made by the first anchored search that remembers an answer: most calls start none, and a
    // map made and destroyed in each would cost them more than their arrays do.
    using AnswerMemo = std::unordered_map<const void*, std::vector<uint8_t>>;
    std::unique_ptr<AnswerMemo> memo;
    // Made only for a search on another molecule inside a call without a share of it: the nested
    // scopes of a recursive pattern, one per candidate atom, build no arrays they never use.
    std::unique_ptr<QZTargetArrays> ownArrays;
    QZTargetArrays* arrays = nullptr;
    // The thread's recycled arrays, taken by an outermost scope without a share whose target the
    // thread's cache does not keep; null otherwise.
    QZTargetArrays* recycled = nullptr;
    // The target's change stamp when the arrays are the cache's entry for it; 0 otherwise.
    uint64_t keptStamp = 0;
  };

  // Warns once per call; false.
  bool BudgetSpent();
  const QZTargetView& BuildView();
  void ListNeighbours(uint32_t atomIndex, uint32_t& begin, uint32_t& end);

  Shared* shared_;
  Shared* previous_;
  Shared own_;
  // Open while this scope owns the shared state: nested searches on the target use it too.
  std::optional<QZSmallestRingMemo> smallestRings_;
};

}  // namespace QZChem

#endif
