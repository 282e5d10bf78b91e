// QZIsMemberPtr: the predicate "is one of these objects", over a set of borrowed pointers compared by
// address, for selecting a given group of atoms or bonds wherever a predicate is taken.
#ifndef QZ_FOUNDATION_QZISMEMBERPTR_H
#define QZ_FOUNDATION_QZISMEMBERPTR_H

#include <set>  // for std::set

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate

namespace QZSystem {

// A copy holds its own set, so later insertions into the original do not reach it.
template <class T>
class QZIsMemberPtr final : public QZSystem::QZUnaryPredicate<T> {
 public:
  void Insert(const T* member) { members_.insert(member); }
  bool operator()(const T& element) const override { return members_.count(&element) != 0; }
  QZIsMemberPtr* CreateCopy() const override { return new QZIsMemberPtr(*this); }

 private:
  std::set<const T*> members_;
};

}  // namespace QZSystem

#endif
