#include "foundation/platform/qzzeropages.h"

#include <sys/mman.h>  // for mmap, munmap, mincore, madvise
#include <unistd.h>    // for sysconf

#include <cstdint>  // for uintptr_t

namespace QZPlatform {

void* QZMapZeroPages(size_t bytes) {
  void* pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return pages == MAP_FAILED ? nullptr : pages;
}

void QZUnmapZeroPages(void* pages, size_t bytes) {
  if (pages) munmap(pages, bytes);
}

void QZPrefaultFreshPages(void* memory, size_t bytes) {
#if defined(MADV_POPULATE_WRITE)
  const long page = sysconf(_SC_PAGESIZE);
  if (page <= 0 || !memory) return;
  const auto size = static_cast<uintptr_t>(page);
  const uintptr_t first = (reinterpret_cast<uintptr_t>(memory) + size - 1) / size * size;
  const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) / size * size;
  if (end <= first) return;
  unsigned char resident = 0;
  if (mincore(reinterpret_cast<void*>(first), size, &resident) != 0 || (resident & 1) != 0) return;
  // Huge pages, where the system has them to give, cost one fault and one page-table entry for
  // every 2 MiB: the read of a large map into them takes a fraction of the time that 4 KiB pages
  // do. A shorter range holds no whole huge page, and the advice would only split the heap's
  // mapping and invite the system to fill the memory around it. Older systems refuse either
  // advice; the pages then fault in as they are written.
  constexpr uintptr_t kHugePageBytes = uintptr_t{1} << 21;
  if (end - first >= kHugePageBytes)
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)memory;
  (void)bytes;
#endif
}

}  // namespace QZPlatform
