// libFuzzer target over the Maestro entry reader and the conversion to molecules (see
// qzmaestrofuzzinput.h): any exception other than the library's errors, a crash, a hang or a
// sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <string>   // for std::string

#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorLevel
#include "fuzz/qzmaestrofuzzinput.h"        // for QZMaestroFuzz::ReadAndConvert

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Perception reports its problems with odd molecules through the error handler; as in the Python
  // module they must not end the process, and printing them would drown the fuzzer's output.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZMaestroFuzz::ReadAndConvert(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
