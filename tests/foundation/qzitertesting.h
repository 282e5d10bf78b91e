// Test elements and helpers for the iterator tests: a small element type with ids, walks that
// collect the ids an iterator yields, and predicates over the elements.
#ifndef QZ_TESTS_FOUNDATION_QZITERTESTING_H
#define QZ_TESTS_FOUNDATION_QZITERTESTING_H

#include <initializer_list>  // for std::initializer_list
#include <memory>            // for std::unique_ptr
#include <set>               // for std::set
#include <utility>           // for std::move
#include <vector>            // for std::vector

#include "foundation/qzfunctors.h"  // for QZSystem::QZUnaryPredicate, QZSystem::QZUnaryFunction
#include "foundation/qziter.h"      // for QZSystem::QZIterBase

namespace QZIterTesting {

struct Item {
  int id;
  Item* CreateCopy() const { return new Item(*this); }
};

template <class T>
using Owned = std::unique_ptr<QZSystem::QZIterBase<T>>;

// Items with the given ids, as values and as pointers to those values. Not copyable, so the
// pointers stay valid.
struct Items {
  std::vector<Item> values;
  std::vector<Item*> pointers;

  Items(std::initializer_list<int> ids) {
    for (int id : ids) values.push_back({id});
    for (Item& item : values) pointers.push_back(&item);
  }
  Items(const Items&) = delete;
  Items& operator=(const Items&) = delete;
};

// The ids from where the iterator stands, stepping forwards (backwards) until it is invalid.
template <class T>
std::vector<int> Forward(QZSystem::QZIterBase<T>& iter) {
  std::vector<int> ids;
  for (; iter.IsValid(); ++iter) ids.push_back((*iter)->id);
  return ids;
}

template <class T>
std::vector<int> Backward(QZSystem::QZIterBase<T>& iter) {
  std::vector<int> ids;
  for (; iter.IsValid(); --iter) ids.push_back((*iter)->id);
  return ids;
}

template <class T>
std::vector<int> FromFirst(QZSystem::QZIterBase<T>& iter) {
  iter.ToFirst();
  return Forward(iter);
}

template <class T>
std::vector<int> FromLast(QZSystem::QZIterBase<T>& iter) {
  iter.ToLast();
  return Backward(iter);
}

// The id of the current element, or -1 when the iterator is invalid.
template <class T>
int CurrentId(const QZSystem::QZIterBase<T>& iter) {
  return iter.IsValid() ? (*iter)->id : -1;
}

// Accepts the items with the listed ids.
class IdIn final : public QZSystem::QZUnaryPredicate<Item> {
 public:
  explicit IdIn(std::set<int> ids) : ids_(std::move(ids)) {}
  bool operator()(const Item& item) const override { return ids_.count(item.id) > 0; }
  IdIn* CreateCopy() const override { return new IdIn(*this); }

 private:
  std::set<int> ids_;
};

// Two items joined, the shape of a bond between two atoms.
struct Link {
  Item* from;
  Item* to;
};

// Holds no datum.
class ToEnd final : public QZSystem::QZUnaryFunction<Link*, Item*, 1, 1> {
 public:
  Item* operator()(Link* const& link) const override { return link->to; }
  ToEnd* CreateCopy() const override { return new ToEnd(*this); }
};

// Holds the item whose neighbours are wanted, the shape of the neighbour-atom functor.
class OtherEnd final : public QZSystem::QZUnaryFunction<Link*, Item*, 1, 1> {
 public:
  explicit OtherEnd(const Item* self) : self_(self) {}
  Item* operator()(Link* const& link) const override {
    return link->from == self_ ? link->to : link->from;
  }
  OtherEnd* CreateCopy() const override { return new OtherEnd(*this); }

 private:
  const Item* self_;
};

}  // namespace QZIterTesting

#endif
