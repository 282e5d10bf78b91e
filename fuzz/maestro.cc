// libFuzzer target over the Maestro entry reader and the conversion to molecules (see
// qzmaestrofuzzinput.h): any exception other than the library's errors, a crash, a hang or a
// sanitizer report is a finding.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <string>   // for std::string

#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorLevel
#include "fuzz/qzmaestrofuzzinput.h"        // for QZMaestroFuzz::ReadAndConvert

// maeparser 1.3.0 leaks the parts of a table it was building when one of the table's values does
// not parse and getIndexedBlock throws (a program of maeparser alone shows it); the Debian package is
// used as it is, so LeakSanitizer passes over allocations made inside that library.
extern "C" const char* __lsan_default_suppressions() { return "leak:libmaeparser.so\n"; }
// libFuzzer checks for leaks after many inputs; the suppression counts would fill its output.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Perception reports its problems with odd molecules through the error handler; as in the Python
  // module they must not end the process, and printing them would drown the fuzzer's output.
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

namespace {

// maeparser 1.3.0 reserves room for a table's declared row count before it reads a single row, so a
// few bytes such as "m_bond[52147483648]" ask it for gigabytes. Outside the sanitizers that request
// is either refused (std::bad_alloc, which the reader reports as MaestroParseError) or left
// untouched; under ASan the reservation is paid for in memory and the run dies. Such inputs show
// nothing about our code, so declared counts above this are not run.
constexpr uint64_t kMaxDeclaredRows = 10000;

bool DeclaresHugeTable(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != '[') continue;
    uint64_t rows = 0;
    for (size_t j = i + 1; j < size && data[j] >= '0' && data[j] <= '9'; ++j) {
      rows = rows * 10 + (data[j] - '0');
      if (rows > kMaxDeclaredRows) return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (DeclaresHugeTable(data, size)) return -1;  // kept out of the corpus
  QZMaestroFuzz::ReadAndConvert(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
