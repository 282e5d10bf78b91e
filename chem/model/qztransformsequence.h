// QZTransformSequence: an ordered list of owned transforms, applied first to last, and the iterator
// over it.
#ifndef QZ_CHEM_MODEL_QZTRANSFORMSEQUENCE_H
#define QZ_CHEM_MODEL_QZTRANSFORMSEQUENCE_H

#include <cstddef>  // for size_t
#include <deque>    // for std::deque

#include "foundation/qziter.h"  // for QZSystem::QZIterBase

namespace QZChem {

class QZTransBase;
class QZTransformSequence;

// The transforms front to back; the caller owns the iterator, which must not outlive the sequence
// or a change of it.
QZSystem::QZIterBase<QZTransBase>* QZNewTransformIter(const QZTransformSequence& sequence);

// Owns every transform it holds. Whatever is appended is cloned, so the caller keeps its own.
class QZTransformSequence {
 public:
  QZTransformSequence() = default;
  // The copy holds clones; other keeps its own transforms.
  QZTransformSequence(const QZTransformSequence& other);
  QZTransformSequence& operator=(const QZTransformSequence& other);
  ~QZTransformSequence();

  void Append(const QZTransBase& transform);
  // Clones of other's transforms after the present ones, in other's order. To append a sequence
  // to itself, append from a copy of it.
  void AppendClones(const QZTransformSequence& other);
  // Destroys the transforms front to back.
  void Clear();

  size_t Size() const { return transforms_.size(); }
  bool IsEmpty() const { return transforms_.empty(); }

 private:
  friend QZSystem::QZIterBase<QZTransBase>* QZNewTransformIter(const QZTransformSequence&);

  std::deque<QZTransBase*> transforms_;
};

}  // namespace QZChem

#endif
