// QZWalkRest: visits every element an iterator has left, in its order, with the plain vector kind
// walked through direct calls: molecules and atoms hand out that kind while nothing is deleted,
// and a hot loop over them would otherwise pay three virtual calls per element.
#ifndef QZ_FOUNDATION_QZITERWALK_H
#define QZ_FOUNDATION_QZITERWALK_H

#include <typeinfo>  // for typeid

#include "foundation/qziter.h"         // for QZSystem::QZIterBase
#include "foundation/qziterindexed.h"  // for QZSystem::QZVectorPtrIter

namespace QZSystem {

// Leaves the iterator invalid. QZVectorPtrIter is final, so the calls through the cast reference
// are resolved at compile time and inlined; every other kind walks through its virtual calls.
template <class T, class Visit>
void QZWalkRest(QZIterBase<T>& iter, Visit&& visit) {
  if (typeid(iter) == typeid(QZVectorPtrIter<T>)) {
    auto& plain = static_cast<QZVectorPtrIter<T>&>(iter);
    for (; plain.IsValid(); ++plain) visit(*plain);
    return;
  }
  for (; iter.IsValid(); ++iter) visit(*iter);
}

}  // namespace QZSystem

#endif
