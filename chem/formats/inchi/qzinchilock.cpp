#include "chem/formats/inchi/qzinchilock.h"

namespace QZChem {

std::mutex& QZInChILibraryLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace QZChem
