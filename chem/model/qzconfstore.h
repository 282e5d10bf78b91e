// QZConfStore: the conformer store of a multi-conformer molecule: the owned conformers in store
// order with deferred deletion, the index counter and the active-conformer stack.
#ifndef QZ_CHEM_MODEL_QZCONFSTORE_H
#define QZ_CHEM_MODEL_QZCONFSTORE_H

#include <cstdint>  // for uint32_t
#include <deque>    // for std::deque
#include <vector>   // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate
#include "foundation/qziter.h"      // for QZSystem::QZIterBase

namespace QZChem {

class QZConfBase;
class QZMCMolBase;

// Invariants: live conformers = stored - deleted count; the stack holds only stored conformers that
// are not marked deleted (a conformer is taken off the stack when it is deleted, replaced or
// destroyed), so it never points at a destroyed one.
class QZConfStore {
 public:
  explicit QZConfStore(QZMCMolBase* owner) : owner_(owner) {}
  QZConfStore(const QZConfStore&) = delete;
  QZConfStore& operator=(const QZConfStore&) = delete;
  ~QZConfStore();

  // Takes ownership, gives the conformer the next index and appends it (counted as deleted when it
  // is marked so); the first conformer of an empty store becomes active.
  QZConfBase* Enter(QZConfBase* conf);
  // Whether conf is one of the stored conformers (deleted or not).
  bool Holds(const QZConfBase* conf) const;

  // The stack operations refuse (false) a conformer that is not stored or is marked deleted.
  bool SetActive(QZConfBase* conf);
  bool PushActive(QZConfBase* conf);
  QZConfBase* PopActive();
  // The top of the stack, else the first live conformer, else null.
  QZConfBase* GetActive() const;
  // Marks the conformer deleted and removes every stack entry of it; false for one not stored.
  bool Delete(QZConfBase* conf);
  // Destroys the deleted conformers and renumbers the rest from 0.
  void Sweep();
  // Destroys every conformer; counters restart at 0.
  void Clear();
  // See QZMCMolBase::OrderConfs.
  bool Order(const std::vector<QZConfBase*>& listed);
  // See QZMCMolBase::UpdateConfDeleted.
  bool Replace(QZConfBase* old, QZConfBase* replacement);

  uint32_t NumLive() const { return static_cast<uint32_t>(confs_.size()) - deletedCount_; }
  uint32_t NextIndex() const { return nextIndex_; }
  // Every stored conformer, deleted ones included.
  const std::vector<QZConfBase*>& All() const { return confs_; }
  // The live conformers; notDeleted is the precision's deleted test, asked only while deletions
  // are pending.
  QZSystem::QZIterBase<QZConfBase>* Live(
      const QZSystem::QZUnaryPredicate<QZConfBase>& notDeleted) const;
  QZSystem::QZIterBase<QZConfBase>* Live(const QZSystem::QZUnaryPredicate<QZConfBase>& notDeleted,
                                         const QZSystem::QZUnaryPredicate<QZConfBase>& pred) const;

 private:
  void RemoveFromStack(const QZConfBase* conf);

  QZMCMolBase* owner_;
  std::vector<QZConfBase*> confs_;
  uint32_t nextIndex_ = 0;
  std::deque<QZConfBase*> active_;
  uint32_t deletedCount_ = 0;
};

}  // namespace QZChem

#endif
