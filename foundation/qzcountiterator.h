// QZCountIterator: the number of items of an iterator that the call takes over and destroys, for
// callers that only need to know how many neighbours, atoms or bonds pass a predicate.
#ifndef QZ_FOUNDATION_QZCOUNTITERATOR_H
#define QZ_FOUNDATION_QZCOUNTITERATOR_H

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "foundation/qziter.h"  // for QZSystem::QZIterBase

namespace QZSystem {

// Takes ownership of iter (null counts 0), counts from its first item, and destroys it.
template <class T>
uint32_t QZCountIterator(QZIterBase<T>* iter) {
  std::unique_ptr<QZIterBase<T>> owned(iter);
  if (!owned) return 0;
  uint32_t count = 0;
  for (owned->ToFirst(); owned->IsValid(); ++*owned) ++count;
  // Rewound once more so that an iterator over shared state is left as it was found.
  owned->ToFirst();
  return count;
}

}  // namespace QZSystem

#endif
