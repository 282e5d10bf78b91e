// The iterators over the live entries of a vector that keeps deleted entries until a sweep: the
// molecules' atom and bond vectors and the atoms' bond lists.
#ifndef QZ_CHEM_MODEL_QZLIVEITER_H
#define QZ_CHEM_MODEL_QZLIVEITER_H

#include <cstdint>      // for uint32_t
#include <type_traits>  // for std::remove_pointer_t

#include "chem/model/qzmolpredicates.h"  // for QZChem::NotDeleted
#include "foundation/qzfunctors.h"       // for QZSystem::QZUnaryPredicate, QZSystem::QZAnd
#include "foundation/qziter.h"           // for QZSystem::QZIterBase
#include "foundation/qziterfilter.h"     // for QZSystem::QZPredVectorPtrIter
#include "foundation/qziterindexed.h"    // for QZSystem::QZVectorPtrIter

namespace QZChem {

// The entries' class: Vector holds pointers to it (a std::vector, or an atom's bond list).
template <class Vector>
using QZLiveEntry = std::remove_pointer_t<typename Vector::value_type>;

// Without deletions a plain pooled walk; otherwise every entry is tested for its deleted mark.
template <class Vector, class T = QZLiveEntry<Vector>>
QZSystem::QZIterBase<T>* QZLiveIter(const Vector* entries, uint32_t deletedCount) {
  if (deletedCount == 0) return new QZSystem::QZVectorPtrIter<T, Vector>(entries);
  return new QZSystem::QZPredVectorPtrIter<QZSystem::QZUnaryPredicate<T>, Vector>(entries,
                                                                                  NotDeleted<T>());
}

// The deleted test comes first, so pred never sees a deleted entry.
template <class Vector, class T = QZLiveEntry<Vector>>
QZSystem::QZIterBase<T>* QZLiveIter(const Vector* entries, uint32_t deletedCount,
                                    const QZSystem::QZUnaryPredicate<T>& pred) {
  using Filtered = QZSystem::QZPredVectorPtrIter<QZSystem::QZUnaryPredicate<T>, Vector>;
  if (deletedCount == 0) return new Filtered(entries, pred);
  return new Filtered(entries, QZSystem::QZAnd<T>(NotDeleted<T>(), pred));
}

}  // namespace QZChem

#endif
