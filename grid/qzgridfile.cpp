// Grid files: the table of formats and the read and write entry points.
#include "grid/qzgridfile.h"

#include <new>  // for std::bad_alloc

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzfstream.h"       // for QZPlatform::QZOutputStreamName, QZOutputFailureReason
#include "grid/qzasciigrid.h"           // for QZSystem::QZReadAsciiGridFile, QZSystem::QZWriteAsciiGridFile
#include "grid/qzccp4map.h"             // for QZSystem::QZReadCCP4Grid, QZSystem::QZWriteCCP4Grid
#include "grid/qzgraspgrid.h"           // for QZSystem::QZReadGraspGridFile, QZSystem::QZWriteGraspGridFile
#include "grid/qzgrdfile.h"             // for QZSystem::QZReadGRDGrid, QZSystem::QZWriteGRDGrid
#include "grid/qzscalargridconvert.h"   // for QZSystem::QZScalarGridFromSkewGrid
#include "grid/qzxplormap.h"            // for QZSystem::QZReadXPLORGrid

namespace QZSystem {

namespace {

// One row of the format table. Supporting another format takes a row here, as the lookup, the
// messages and the read and write entry points all work from it.
struct GridFileFormat {
  unsigned type;
  const char* name;
  const char* readProblem;
  // Must be set in each row, because QZReadGridFile calls it without a test.
  bool (*read)(QZPlatform::qzistream&, QZFizzGrid&);
  // Null for a format that can be read but not written; QZWriteGridFile tests for that.
  bool (*write)(QZPlatform::qzostream&, const QZFizzGrid&);
};

// Rows are found by type, not by position, so their order is free as long as no type appears
// twice; the first match would win.
constexpr GridFileFormat kFormats[] = {
    {QZGridFileType::Grasp, "GRASP Grid", "Problem reading Grasp grid file", QZReadGraspGridFile,
     QZWriteGraspGridFile},
    {QZGridFileType::Grd, "Quorvane Grid", "Problem reading GRD grid file", QZReadGRDGrid,
     QZWriteGRDGrid},
    {QZGridFileType::CCP4, "CCP4 Map", "Problem reading CCP4 grid file", QZReadCCP4Grid,
     QZWriteCCP4Grid},
    {QZGridFileType::XPLOR, "XPLOR Map", "Problem reading XPLOR grid file", QZReadXPLORGrid,
     nullptr},
    {QZGridFileType::Ascii, "Ascii Grid", "Problem reading Ascii grid file", QZReadAsciiGridFile,
     QZWriteAsciiGridFile},
};

const GridFileFormat* FindFormat(unsigned fileType) {
  for (const GridFileFormat& format : kFormats) {
    if (format.type == fileType) return &format;
  }
  return nullptr;
}

// The writers stop at a failed write without a word, and a small grid may still sit in the
// stream's buffer: the flush finds a full disk or the size limit, and the message says where.
bool FinishWrite(QZPlatform::qzostream& stream, bool written, unsigned fileType) {
  // Flush comes first so that HasError also sees a failure the flush itself brings up. If the
  // stream is fine but the writer returned false, that false is passed on without a warning from
  // here.
  if (stream.Flush() && !stream.HasError()) return written;
  QZErrorHandler::Warning("Unable to write the %s to %s: %s.", QZGridFileTypeName(fileType),
                          QZPlatform::QZOutputStreamName(stream).c_str(),
                          QZPlatform::QZOutputFailureReason(stream).c_str());
  return false;
}

}  // namespace

// Never null, so callers can pass the result straight to a %s.
const char* QZGridFileTypeName(unsigned fileType) {
  const GridFileFormat* format = FindFormat(fileType);
  return format ? format->name : "UNDEFINED";
}

bool QZReadGridFile(QZPlatform::qzistream& stream, QZFizzGrid& grid, unsigned fileType) {
  const GridFileFormat* format = FindFormat(fileType);
  if (!format) {
    QZErrorHandler::Warning("File does not contain a readable grid file");
    return false;
  }
  if (format->read(stream, grid)) return true;
  // The text goes in as an argument, so a percent sign in it would not be taken as a format.
  QZErrorHandler::Warning("%s", format->readProblem);
  return false;
}

bool QZWriteGridFile(QZPlatform::qzostream& stream, const QZFizzGrid& grid, unsigned fileType) {
  const GridFileFormat* format = FindFormat(fileType);
  // An unknown type is reported as "UNDEFINED" and XPLOR, which has a row but no writer, as "XPLOR
  // Map". Either way nothing reaches the stream.
  if (!format || !format->write) {
    QZErrorHandler::Warning("Error: %s is not a writeable grid file format",
                            QZGridFileTypeName(fileType));
    return false;
  }
  // The writer runs while the arguments are evaluated, so its output is complete before
  // FinishWrite flushes.
  return FinishWrite(stream, format->write(stream, grid), fileType);
}

bool QZReadSkewGridFromStream(QZPlatform::qzistream& stream, QZSkewGrid& grid, int fileType) {
  try {
    // The cast turns a negative type into a large number, -1 into 4294967295, which goes through
    // the same lookup as any other.
    return QZReadGridFile(stream, grid.GetFizzGrid(), static_cast<unsigned>(fileType));
  } catch (const std::bad_alloc&) {
    QZErrorHandler::Warning("Unable to allocate enough memory to read QZSkewGrid.");
    return false;
  }
}

bool QZReadScalarGridFromStream(QZPlatform::qzistream& stream, QZScalarGrid& grid, int fileType) {
  try {
    // Reading into a local grid leaves the caller's grid untouched when the file cannot be read.
    QZSkewGrid read;
    if (!QZReadSkewGridFromStream(stream, read, fileType)) return false;
    return QZScalarGridFromSkewGrid(grid, read, 0.0f);
  } catch (const std::bad_alloc&) {
    // Covers the conversion; memory running out during the file read is caught in the skew reader
    // and reported there as QZSkewGrid.
    QZErrorHandler::Warning("Unable to allocate enough memory to read QZScalarGrid.");
    return false;
  }
}

bool QZWriteScalarGridToStream(QZPlatform::qzostream& stream, const QZScalarGrid& grid,
                               unsigned fileType) {
  // A regular grid has its own CCP4 writer and needs no skew copy. This path bypasses
  // QZWriteGridFile, so it has to call FinishWrite itself.
  if (fileType == QZGridFileType::CCP4) {
    return FinishWrite(stream, QZWriteCCP4RegularGrid(stream, grid), fileType);
  }
  const QZSkewGrid skew(grid);
  return QZWriteGridFile(stream, skew.GetFizzGrid(), fileType);
}

bool QZWriteSkewGridToStream(QZPlatform::qzostream& stream, const QZSkewGrid& grid,
                             unsigned fileType) {
  // CCP4 gets no special case here: a skew grid goes through the table's writer for that format.
  return QZWriteGridFile(stream, grid.GetFizzGrid(), fileType);
}

}  // namespace QZSystem
