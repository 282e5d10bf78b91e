// libFuzzer target over the GRASP phimap reader, then the GRD round trip and CCP4 write of
// qzgridfuzzinput.h. Every phimap holds 65^3 values, a megabyte that no small input reaches, so the
// first byte chooses the form: 0, the other bytes are the whole file; any other value n, the other
// bytes are a file without its values, and 65^3 zero values are put in after their first n bytes
// (n = 110 places them in the value record of a file written by the writer).
#include <algorithm>  // for std::min
#include <cstddef>    // for size_t
#include <cstdint>    // for uint8_t
#include <string>     // for std::string

#include "fuzz/qzgridfuzzinput.h"  // for QZGridFuzz::ReadAndWriteBack
#include "grid/qzgraspgrid.h"      // for QZSystem::kQZGraspValues
#include "grid/qzgridfile.h"       // for QZSystem::QZGridFileType

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZGridFuzz::Install();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto* file = reinterpret_cast<const char*>(data + 1);
  const size_t length = size - 1;
  if (data[0] == 0) {
    QZGridFuzz::ReadAndWriteBack(data + 1, length, QZSystem::QZGridFileType::Grasp);
    return 0;
  }
  const size_t split = std::min<size_t>(data[0], length);
  std::string whole(file, split);
  whole.append(size_t{4} * QZSystem::kQZGraspValues, '\0');
  whole.append(file + split, length - split);
  QZGridFuzz::ReadAndWriteBack(reinterpret_cast<const uint8_t*>(whole.data()), whole.size(),
                               QZSystem::QZGridFileType::Grasp);
  return 0;
}
