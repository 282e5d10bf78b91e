// Memory pages straight from the system: zero pages of their own, which cost neither time nor
// memory until written whatever memory the allocator has to hand back, and the prefaulting of
// fresh pages that are about to be written whole.
#ifndef QZ_FOUNDATION_PLATFORM_QZZEROPAGES_H
#define QZ_FOUNDATION_PLATFORM_QZZEROPAGES_H

#include <cstddef>  // for size_t

namespace QZPlatform {

// bytes (more than 0) of zero pages of their own, or null when the system gives none.
void* QZMapZeroPages(size_t bytes);
// Returns pages from QZMapZeroPages, with the size they were asked for.
void QZUnmapZeroPages(void* pages, size_t bytes);

// For memory that is about to be written whole: when its first whole page has never been touched
// (fresh from the system, as a large allocation is), the system sets up all its whole pages in
// one step, which costs a fraction of taking a fault on each page as the writes reach it, and in
// huge pages where it can. Memory in use already is left as it is; so is every page where the
// system cannot do this.
void QZPrefaultFreshPages(void* memory, size_t bytes);

}  // namespace QZPlatform

#endif
