/*
 * Hands every caller the same mutex, still unlocked, once the clock call has returned.
 */
#include "chem/formats/inchi/qzinchilock.h"

#include "chem/formats/inchi/qzinchiclock.h"  // for QZChem::QZUseCoarseClockInInChILibrary

namespace QZChem {

std::mutex& QZInChILibraryLock() {
  static std::mutex lock;
  QZUseCoarseClockInInChILibrary();
  return lock;
}

}  // namespace QZChem
