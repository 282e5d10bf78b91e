// Ownership of the transforms of a QZTransformSequence and the iterator over them.
#include "chem/model/qztransformsequence.h"

#include "chem/model/qztransform.h"    // for QZChem::QZTransBase
#include "foundation/qziterindexed.h"  // for QZSystem::QZDequePtrIter

namespace QZChem {

// Keeps heap clones in a deque of raw pointers, so copying has to clone and clearing has to
// delete. Additions pass through Append, which makes the clone, and both assignment and
// destruction release through Clear.
QZTransformSequence::QZTransformSequence(const QZTransformSequence& other) { AppendClones(other); }

QZTransformSequence& QZTransformSequence::operator=(const QZTransformSequence& other) {
  if (this != &other) {
    // Cloning comes before Clear, so an exception while copying leaves this sequence unchanged.
    // After the swap, copy holds the emptied deque and its destructor deletes nothing.
    QZTransformSequence copy(other);
    Clear();
    transforms_.swap(copy.transforms_);
  }
  return *this;
}

QZTransformSequence::~QZTransformSequence() { Clear(); }

void QZTransformSequence::Append(const QZTransBase& transform) {
  transforms_.push_back(transform.CreateCopy());
}

void QZTransformSequence::AppendClones(const QZTransformSequence& other) {
  for (const QZTransBase* transform : other.transforms_) Append(*transform);
}

void QZTransformSequence::Clear() {
  for (QZTransBase* transform : transforms_) delete transform;
  transforms_.clear();
}

QZSystem::QZIterBase<QZTransBase>* QZNewTransformIter(const QZTransformSequence& sequence) {
  return new QZSystem::QZDequePtrIter<QZTransBase>(&sequence.transforms_);
}

}  // namespace QZChem
