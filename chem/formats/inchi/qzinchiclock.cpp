#include "chem/formats/inchi/qzinchiclock.h"

#include <inchi_api.h>  // for GetINCHI

#include <time.h>  // for clock, clock_gettime, CLOCK_MONOTONIC_COARSE

#include <cstdint>  // for int64_t

#include "foundation/platform/qzimportslot.h"  // for QZPlatform::QZRedirectLibraryImport

namespace QZChem {

namespace {

int64_t Nanoseconds(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

clock_t QZCoarseProcessClock() {
  thread_local int64_t tick = -1;
  thread_local clock_t processor = 0;
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return clock();
  if (Nanoseconds(now) != tick) {
    // A clock() that fails gives (clock_t) -1 and is read again at the next call.
    processor = clock();
    tick = processor == static_cast<clock_t>(-1) ? -1 : Nanoseconds(now);
  }
  return processor;
}

namespace {

// The library may stay loaded after this one goes (another library of the process may use it),
// so its calls go back to clock() when this one is unloaded or the process ends.
class LibraryClock {
 public:
  LibraryClock() : coarse_(Point(reinterpret_cast<void*>(&QZCoarseProcessClock))) {}
  ~LibraryClock() {
    if (coarse_) Point(reinterpret_cast<void*>(&clock));
  }
  LibraryClock(const LibraryClock&) = delete;
  LibraryClock& operator=(const LibraryClock&) = delete;
  bool Coarse() const { return coarse_; }

 private:
  static bool Point(void* function) {
    return QZPlatform::QZRedirectLibraryImport(reinterpret_cast<const void*>(&GetINCHI), "clock",
                                               function);
  }
  const bool coarse_;
};

}  // namespace

bool QZUseCoarseClockInInChILibrary() {
  static const LibraryClock libraryClock;
  return libraryClock.Coarse();
}

}  // namespace QZChem
