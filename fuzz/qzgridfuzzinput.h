// What the grid file fuzz targets do with one input: the bytes are read as a grid file of one type
// into a skewed grid; a grid read is written as the system's GRD file and read back twice over,
// and from the second image on the images must be the same bytes (the first may differ once: a
// title loses trailing white space); a CCP4 map with a cell and a space group is also written back
// as CCP4. The readers answer bad input with warnings: a message at error level, like a crash, a
// hang, a sanitizer report or a GRD image that does not read back, is a finding.
#ifndef QZ_FUZZ_QZGRIDFUZZINPUT_H
#define QZ_FUZZ_QZGRIDFUZZINPUT_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <cstdlib>  // for std::abort
#include <memory>   // for std::unique_ptr
#include <new>      // for std::bad_alloc
#include <string>   // for std::string

#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"  // for QZSystem::QZErrorHandlerImplBase
#include "foundation/qzsstream.h"           // for QZPlatform::qzisstream, QZPlatform::qzosstream
#include "grid/qzccp4map.h"                 // for QZSystem::QZWriteCCP4Grid
#include "grid/qzgrdfile.h"                 // for QZSystem::QZReadGRDGrid, QZSystem::QZWriteGRDGrid
#include "grid/qzgridfile.h"                // for QZSystem::QZReadGridFile

namespace QZGridFuzz {

// Drops warnings and stops at the first message of error level or above.
class AbortOnError : public QZSystem::QZErrorHandlerImplBase {
 public:
  void Msg(uint32_t level, const std::string&) override {
    if (level >= QZSystem::QZErrorLevel::Error) std::abort();
  }
  std::unique_ptr<QZSystem::QZErrorHandlerImplBase> CreateCopy() const override {
    return std::unique_ptr<QZSystem::QZErrorHandlerImplBase>(new AbortOnError);
  }
};

inline void Install() {
  QZSystem::QZErrorHandler::SetImpl(std::unique_ptr<QZSystem::QZErrorHandlerImplBase>(new AbortOnError));
}

inline std::string GrdImage(const QZSystem::QZFizzGrid& grid) {
  QZPlatform::qzosstream out;
  if (!QZSystem::QZWriteGRDGrid(out, grid)) std::abort();
  return out.Str();
}

// The image of the grid that image reads into.
inline std::string GrdRoundTrip(const std::string& image) {
  std::unique_ptr<QZPlatform::qzisstream> in(new QZPlatform::qzisstream);
  in->OpenBuffer(image.data(), image.size(), false);
  QZSystem::QZFizzGrid grid;
  if (!QZSystem::QZReadGRDGrid(*in, grid)) std::abort();
  return GrdImage(grid);
}

inline void ReadAndWriteBack(const uint8_t* data, size_t size, unsigned fileType) {
  std::unique_ptr<QZPlatform::qzisstream> in(new QZPlatform::qzisstream);
  in->OpenBuffer(data, size, false);
  std::unique_ptr<QZSystem::QZFizzGrid> grid(new QZSystem::QZFizzGrid);
  try {
    if (!QZSystem::QZReadGridFile(*in, *grid, fileType)) return;
  } catch (const std::bad_alloc&) {
    return;
  }
  const std::string second = GrdRoundTrip(GrdImage(*grid));
  if (GrdRoundTrip(second) != second) std::abort();
  if (grid->IsSkewed() && grid->GetSpaceGroup() != 0) {
    QZPlatform::qzosstream map;
    QZSystem::QZWriteCCP4Grid(map, *grid);
  }
}

}  // namespace QZGridFuzz

#endif
