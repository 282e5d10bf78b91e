// QZSpareObjects: the objects that finished users handed back, for the next user to take with
// whatever capacity they grew, so that a hot path allocates only while its largest input grows.
// Not synchronised: keep one per thread (thread_local) or per owner.
#ifndef QZ_FOUNDATION_QZSPAREOBJECTS_H
#define QZ_FOUNDATION_QZSPAREOBJECTS_H

#include <memory>  // for std::unique_ptr
#include <vector>  // for std::vector

namespace QZSystem {

template <class T>
class QZSpareObjects {
 public:
  // The object handed back last, now the caller's; null when there is none.
  T* Take() {
    if (spares_.empty()) return nullptr;
    T* object = spares_.back().release();
    spares_.pop_back();
    return object;
  }
  // Keeps object (made by new) for the next Take.
  void Give(T* object) { spares_.emplace_back(object); }

  // The spares, for an owner that adjusts them in place.
  auto begin() const { return spares_.begin(); }
  auto end() const { return spares_.end(); }

 private:
  std::vector<std::unique_ptr<T>> spares_;
};

}  // namespace QZSystem

#endif
