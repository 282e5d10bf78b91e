// QZSharedPtr<T>: a reference-counted owning pointer with a type name of its own, so that generic
// data holding such pointers (a molecule's group list) has a stable type identifier.
#ifndef QZ_FOUNDATION_QZSHAREDPTR_H
#define QZ_FOUNDATION_QZSHAREDPTR_H

#include <memory>  // for std::shared_ptr

#include "foundation/qztypeid.h"  // for QZSystem::QZTypeName, QZSystem::QZNameText

namespace QZSystem {

template <class T>
class QZSharedPtr : public std::shared_ptr<T> {
 public:
  using std::shared_ptr<T>::shared_ptr;
  QZSharedPtr() = default;
};

template <class T>
struct QZTypeName<QZSharedPtr<T>> {
  static constexpr auto text = QZCloseTemplate(QZNameText("class QZSystem::QZSharedPtr<") +
                                               QZTypeName<T>::text);
};

}  // namespace QZSystem

#endif
