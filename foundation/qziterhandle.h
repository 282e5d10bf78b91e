// QZIterHandle<T>: the scope guard that owns an iterator handed out by the toolkit and lets a loop
// read like `for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom)`.
#ifndef QZ_FOUNDATION_QZITERHANDLE_H
#define QZ_FOUNDATION_QZITERHANDLE_H

#include <memory>  // for std::unique_ptr

#include "foundation/qziter.h"  // for QZSystem::QZIterBase, QZSystem::QZIterElement

namespace QZSystem {

// Owns one iterator (null allowed) and destroys it with itself. Movable, not copyable: a second
// iterator at the same place comes from Get()->CreateCopy().
template <class T>
class QZIterHandle {
 public:
  explicit QZIterHandle(QZIterBase<T>* iter = nullptr) : iter_(iter) {}

  // False for a null iterator, otherwise whether it stands on an element.
  explicit operator bool() const { return iter_ && iter_->IsValid(); }
  QZIterHandle& operator++() {
    ++*iter_;
    return *this;
  }
  // The current element; the handle must not be null.
  QZIterElement<T> operator*() const { return **iter_; }
  T* operator->() const { return iter_->operator->(); }

  QZIterBase<T>* Get() const { return iter_.get(); }
  // Gives up ownership, for handing the iterator to a concatenation or another owner.
  QZIterBase<T>* Release() { return iter_.release(); }

 private:
  std::unique_ptr<QZIterBase<T>> iter_;
};

}  // namespace QZSystem

#endif
