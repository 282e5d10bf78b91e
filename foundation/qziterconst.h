// QZConstIter<T>: presents an iterator over T as an iterator over const T, for producers that only
// have a mutable iterator where a const one is wanted.
#ifndef QZ_FOUNDATION_QZITERCONST_H
#define QZ_FOUNDATION_QZITERCONST_H

#include "foundation/qziter.h"      // for QZSystem::QZIterBase, QZSystem::QZIterElement
#include "foundation/qziterwrap.h"  // for QZSystem::QZWrappingIter

namespace QZSystem {

// Owns the inner iterator. Concatenation is the base one over const T.
template <class T>
class QZConstIter final : public QZWrappingIter<const T, T> {
 public:
  explicit QZConstIter(QZIterBase<T>* inner) : QZWrappingIter<const T, T>(inner) {}

  QZIterBase<const T>* CreateCopy() const override { return new QZConstIter(*this); }
  QZIterElement<const T> operator*() const override { return *this->GetInner(); }
};

}  // namespace QZSystem

#endif
