// The conformer store: entering, activating, deleting, sweeping, ordering and walking conformers.
#include "chem/model/qzconfstore.h"

#include <algorithm>   // for std::find, std::remove, std::sort, std::adjacent_find
#include <functional>  // for std::less
#include <utility>     // for std::move

#include "chem/model/qzconfbase.h"     // for QZChem::QZConfBase
#include "foundation/qziterfilter.h"   // for QZSystem::QZPredVectorPtrIter
#include "foundation/qziterindexed.h"  // for QZSystem::QZVectorPtrIter

namespace QZChem {

// The store owns its conformers, so those still held, marked deleted or not, are destroyed with
// it.
QZConfStore::~QZConfStore() {
  Clear();
}

// Indices are not reused before Sweep or Clear: after three entries and one Delete, the next
// conformer still gets 3.
QZConfBase* QZConfStore::Enter(QZConfBase* conf) {
  conf->SetIdx(nextIndex_++);
  confs_.push_back(conf);
  // A copy of a deleted conformer arrives marked.
  if (conf->IsDeleted()) ++deletedCount_;
  // Must follow push_back, because SetActive accepts stored conformers only. A conformer that
  // arrives marked is refused and the stack stays empty.
  if (confs_.size() == 1) SetActive(conf);
  return conf;
}

bool QZConfStore::Holds(const QZConfBase* conf) const {
  return conf && std::find(confs_.begin(), confs_.end(), conf) != confs_.end();
}

// Replaces only the top of the stack; entries below it stay for PopActive to return to.
bool QZConfStore::SetActive(QZConfBase* conf) {
  if (!Holds(conf) || conf->IsDeleted()) return false;
  if (!active_.empty()) active_.pop_front();
  active_.push_front(conf);
  return true;
}

bool QZConfStore::PushActive(QZConfBase* conf) {
  if (!Holds(conf) || conf->IsDeleted()) return false;
  active_.push_front(conf);
  return true;
}

// Once the stack is empty the result is GetActive's fallback, so a non-null result does not mean
// that entries remain.
QZConfBase* QZConfStore::PopActive() {
  if (!active_.empty()) active_.pop_front();
  return GetActive();
}

QZConfBase* QZConfStore::GetActive() const {
  if (!active_.empty()) return active_.front();
  for (QZConfBase* conf : confs_) {
    if (!conf->IsDeleted()) return conf;
  }
  return nullptr;
}

// Removes all matches, since PushActive can enter the same conformer repeatedly.
void QZConfStore::RemoveFromStack(const QZConfBase* conf) {
  active_.erase(std::remove(active_.begin(), active_.end(), conf), active_.end());
}

// The object keeps its place and index until Sweep destroys it. Testing the mark first keeps a
// repeated Delete from being counted twice, which would make NumLive too small.
bool QZConfStore::Delete(QZConfBase* conf) {
  if (!Holds(conf)) return false;
  RemoveFromStack(conf);
  if (!conf->IsDeleted()) {
    ++deletedCount_;
    conf->MarkDeleted();
  }
  return true;
}

void QZConfStore::Sweep() {
  if (deletedCount_ != 0) {
    deletedCount_ = 0;
    std::vector<QZConfBase*> kept;
    kept.reserve(confs_.size());
    for (QZConfBase* conf : confs_) {
      if (conf->IsDeleted()) {
        RemoveFromStack(conf);
        delete conf;
      } else {
        kept.push_back(conf);
      }
    }
    confs_.swap(kept);
  }
  // Runs even when nothing was deleted, because Order moves conformers without renumbering them.
  // With indices 0, 1, 2 and 1 deleted, the last conformer becomes 1 and the next entry gets 2.
  nextIndex_ = 0;
  for (QZConfBase* conf : confs_) conf->SetIdx(nextIndex_++);
}

void QZConfStore::Clear() {
  active_.clear();
  for (QZConfBase* conf : confs_) delete conf;
  // Swapping with an empty vector also gives up the storage, which clear() would keep.
  std::vector<QZConfBase*>().swap(confs_);
  deletedCount_ = 0;
  nextIndex_ = 0;
}

// Puts the listed conformers first and the others after them in their former order: a store of A,
// B, C, D with C, A listed becomes C, A, B, D. All checks come before the assignment, so a refusal
// changes nothing.
bool QZConfStore::Order(const std::vector<QZConfBase*>& listed) {
  if (listed.size() > confs_.size()) return false;
  // Each stored conformer may appear once: a repeat would be owned twice and an omission from a
  // list of full length not at all.
  const std::less<const QZConfBase*> before;
  // Sorted copy for finding repeats and for the binary search below; std::less orders unrelated
  // pointers, which a plain < does not guarantee.
  std::vector<QZConfBase*> sortedListed(listed);
  std::sort(sortedListed.begin(), sortedListed.end(), before);
  if (std::adjacent_find(sortedListed.begin(), sortedListed.end()) != sortedListed.end()) {
    return false;
  }
  for (const QZConfBase* conf : listed) {
    if (!Holds(conf)) return false;
  }
  std::vector<QZConfBase*> ordered(listed);
  ordered.reserve(confs_.size());
  for (QZConfBase* conf : confs_) {
    if (!std::binary_search(sortedListed.begin(), sortedListed.end(), conf, before)) {
      ordered.push_back(conf);
    }
  }
  confs_ = std::move(ordered);
  return true;
}

// Ownership of replacement passes to the store only on success, when old is destroyed; after false
// the caller still has it.
bool QZConfStore::Replace(QZConfBase* old, QZConfBase* replacement) {
  if (!Holds(old) || !replacement || replacement == old || Holds(replacement)) return false;
  if (replacement->GetMCMol() != owner_) return false;
  if (old->IsDeleted()) --deletedCount_;
  if (replacement->IsDeleted()) ++deletedCount_;
  // Taking over both index and position leaves nextIndex_ and the order of the others unchanged.
  replacement->SetIdx(old->GetIdx());
  *std::find(confs_.begin(), confs_.end(), old) = replacement;
  for (QZConfBase*& entry : active_) {
    if (entry == old) entry = replacement;
  }
  // The loop above may have put a marked conformer on the stack, which must hold live ones only.
  if (replacement->IsDeleted()) RemoveFromStack(replacement);
  delete old;
  return true;
}

QZSystem::QZIterBase<QZConfBase>* QZConfStore::Live(
    const QZSystem::QZUnaryPredicate<QZConfBase>& notDeleted) const {
  // The choice is made once per call: this plain walk carries no deleted test, even if a conformer
  // is marked while it runs.
  if (deletedCount_ == 0) return new QZSystem::QZVectorPtrIter<QZConfBase>(&confs_);
  return new QZSystem::QZPredVectorPtrIter<QZSystem::QZUnaryPredicate<QZConfBase>>(&confs_,
                                                                                   notDeleted);
}

QZSystem::QZIterBase<QZConfBase>* QZConfStore::Live(
    const QZSystem::QZUnaryPredicate<QZConfBase>& notDeleted,
    const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const {
  using Filtered = QZSystem::QZPredVectorPtrIter<QZSystem::QZUnaryPredicate<QZConfBase>>;
  if (deletedCount_ == 0) return new Filtered(&confs_, pred);
  return new Filtered(&confs_, QZSystem::QZAnd<QZConfBase>(notDeleted, pred));
}

}  // namespace QZChem
