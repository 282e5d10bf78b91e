// Where molecule streams get the record handler of the binary formats. The binary format stands
// above the streams, so it hands down at start-up how a handler is made and how many default
// initialisers the process has registered; a stream compares that number with the one its
// handler was made under to tell a handler that misses record types registered since.
#ifndef QZ_CHEM_IO_QZBINARYHANDLERSOURCE_H
#define QZ_CHEM_IO_QZBINARYHANDLERSOURCE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr

#include "foundation/qzbase.h"  // for QZSystem::QZBase

namespace QZChem {

struct QZBinaryHandlerSource {
  // A new handler for the format (14 or 25), filled with the default initialisers.
  std::unique_ptr<QZSystem::QZBase> (*make)(uint32_t format) = nullptr;
  // The number of default initialisers registered so far; it only grows.
  size_t (*initializerCount)() = nullptr;
};

// Called once by the binary format's static initialiser, before any stream reads or writes; until
// then streams rebuild nothing.
void QZSetBinaryHandlerSource(const QZBinaryHandlerSource& source);

}  // namespace QZChem

#endif
