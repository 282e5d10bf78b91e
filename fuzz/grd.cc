// libFuzzer target over the reader of the system's own GRD grid file: see qzgridfuzzinput.h.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t

#include "fuzz/qzgridfuzzinput.h"  // for QZGridFuzz::ReadAndWriteBack
#include "grid/qzgridfile.h"       // for QZSystem::QZGridFileType

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZGridFuzz::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZGridFuzz::ReadAndWriteBack(data, size, QZSystem::QZGridFileType::Grd);
  return 0;
}
