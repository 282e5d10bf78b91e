// libFuzzer target over the QZB records of grids: the first byte chooses the grid class (skew,
// scalar and fizz grids, the single-array and multi-grids, a container holding grids as generic
// data, a container of Gaussians), and the other bytes are read record after record into one grid
// of that class. What was read is written back with the same handler, and the written bytes are
// read again into a fresh grid. A crash, a hang, a sanitizer report, a huge allocation or a
// message at error level is a finding; refused records are the expected answer to most inputs.
// Written bytes that do not read back are not yet one: the generic-data writer can write data it
// read whole in a form its reader refuses.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "foundation/qzcontainer.h"                 // for QZSystem::QZContainer
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream
#include "fuzz/qzgridfuzzinput.h"                   // for QZGridFuzz::Install
#include "grid/qzfizzgrid.h"                        // for QZSystem::QZFizzGrid
#include "grid/qzgaussian.h"                        // for QZSystem::QZGaussianContainer
#include "grid/qzgrid.h"                            // for QZSystem::QZGrid
#include "grid/qzmultigrid.h"                       // for QZSystem::QZMultiGrid
#include "grid/qzscalargrid.h"                      // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"                        // for QZSystem::QZSkewGrid

using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;

namespace {

QZBinaryIOHandler& Handler() {
  static QZBinaryIOHandler* handler = [] {
    auto* made = new QZBinaryIOHandler;
    QZBinaryIOHandler::RunDefaultInitializers(*made);
    return made;
  }();
  return *handler;
}

// The records of bytes, read one after the other into target until one is refused.
template <class T>
void ReadAll(const uint8_t* data, size_t size, T& target) {
  std::unique_ptr<QZPlatform::qzisstream> in(new QZPlatform::qzisstream);
  if (!in->OpenBuffer(data, size, false)) return;
  while (in->Refill() && QZSystem::QZBReadRecord<T>(*in, target, Handler()) == QZBReturn::Success) {
  }
}

// T is the class the records are read as, Held the object that holds it.
template <class T, class Held = T>
void ReadAndWriteBack(const uint8_t* data, size_t size) {
  std::unique_ptr<Held> grid(new Held);
  ReadAll<T>(data, size, *grid);
  std::unique_ptr<QZPlatform::qzosstream> out(new QZPlatform::qzosstream);
  if (!QZSystem::QZBWriteAs<T>(*out, *grid, Handler()) || out->Failed()) return;
  const std::string written = out->Str();
  std::unique_ptr<Held> again(new Held);
  ReadAll<T>(reinterpret_cast<const uint8_t*>(written.data()), written.size(), *again);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZGridFuzz::Install();
  Handler();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t* records = data + 1;
  const size_t length = size - 1;
  switch (data[0] % 9) {
    case 0: ReadAndWriteBack<QZSystem::QZSkewGrid>(records, length); break;
    case 1: ReadAndWriteBack<QZSystem::QZScalarGrid>(records, length); break;
    case 2: ReadAndWriteBack<QZSystem::QZFizzGrid>(records, length); break;
    case 3: ReadAndWriteBack<QZSystem::QZGrid<float>>(records, length); break;
    case 4: ReadAndWriteBack<QZSystem::QZGrid<int>>(records, length); break;
    case 5: ReadAndWriteBack<QZSystem::QZMultiGrid<float>>(records, length); break;
    case 6: ReadAndWriteBack<QZSystem::QZMultiGrid<int>>(records, length); break;
    case 7: ReadAndWriteBack<QZSystem::QZContainer>(records, length); break;
    default:
      ReadAndWriteBack<QZSystem::QZGaussianContainerBase, QZSystem::QZGaussianContainer>(records,
                                                                                        length);
      break;
  }
  return 0;
}
