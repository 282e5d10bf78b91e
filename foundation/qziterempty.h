// QZEmptyIter<T>: the iterator over nothing that producers hand out for an empty collection.
#ifndef QZ_FOUNDATION_QZITEREMPTY_H
#define QZ_FOUNDATION_QZITEREMPTY_H

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziter.h"          // for QZSystem::QZIterBase, QZSystem::QZIterElement
#include "foundation/qzpooled.h"        // for QZSystem::QZPooled

namespace QZSystem {

// Never valid; every move does nothing. Dereferencing it is reported as an error (which ends the
// process while errors are fatal) and otherwise yields a null element (0 or false for values).
template <class T>
class QZEmptyIter final : public QZIterBase<T>, public QZPooled<QZEmptyIter<T>, 8> {
 public:
  using QZIterBase<T>::operator+=;
  using QZIterBase<T>::operator-=;

  QZIterBase<T>* CreateCopy() const override { return new QZEmptyIter; }
  QZIterBase<T>& operator++() override { return *this; }
  QZIterBase<T>& operator--() override { return *this; }
  QZIterBase<T>& operator+=(unsigned int) override { return *this; }
  QZIterBase<T>& operator-=(unsigned int) override { return *this; }
  QZIterBase<T>& ToFirst() override { return *this; }
  QZIterBase<T>& ToLast() override { return *this; }
  QZIterElement<T> operator*() const override {
    QZErrorHandler::Error("Dereferencing empty iterator");
    return QZIterElement<T>{};
  }
};

}  // namespace QZSystem

#endif
