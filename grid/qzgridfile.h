// Grid files: the five file types by number and name, and the reads and writes of skewed, skew and
// scalar grids in them. The caller always names the type; nothing is guessed from names or bytes.
#ifndef QZ_GRID_QZGRIDFILE_H
#define QZ_GRID_QZGRIDFILE_H

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid
#include "grid/qzscalargrid.h"    // for QZSystem::QZScalarGrid
#include "grid/qzskewgrid.h"      // for QZSystem::QZSkewGrid

namespace QZSystem {

// The numbers callers pass; any other number is undefined.
namespace QZGridFileType {
inline constexpr unsigned Undefined = 0;
inline constexpr unsigned Grasp = 1;  // GRASP phimap
inline constexpr unsigned Grd = 2;    // the system's own format, that of stored grid records
inline constexpr unsigned CCP4 = 3;
inline constexpr unsigned XPLOR = 4;  // read only
inline constexpr unsigned Ascii = 5;
}  // namespace QZGridFileType

// "GRASP Grid", "Quorvane Grid", "CCP4 Map", "XPLOR Map", "Ascii Grid", or "UNDEFINED".
const char* QZGridFileTypeName(unsigned fileType);

// Reads with the type's reader, which (except the ASCII one) clears grid first. False with the
// warning "Problem reading <format> grid file" when the reader fails, the grid then partly filled;
// false with "File does not contain a readable grid file" for an undefined type.
bool QZReadGridFile(QZPlatform::qzistream& stream, QZFizzGrid& grid, unsigned fileType);

// Writes with the type's writer and flushes. False when it fails: with "Unable to write the <type
// name> to <stream name>: <reason>." (QZPlatform::QZOutputStreamName, QZOutputFailureReason) when
// the stream refused the bytes (a full disk, the file-size limit), and with "Error: %s is not a
// writeable grid file format" for XPLOR and undefined types.
bool QZWriteGridFile(QZPlatform::qzostream& stream, const QZFizzGrid& grid, unsigned fileType);

// QZReadGridFile into the skew grid's own grid; an allocation failure is caught and reported as
// "Unable to allocate enough memory to read QZSkewGrid.".
bool QZReadSkewGridFromStream(QZPlatform::qzistream& stream, QZSkewGrid& grid, int fileType);

// Reads a skew grid and turns it into grid (QZScalarGridFromSkewGrid at its own spacing); grid is
// untouched when the read fails. An allocation failure outside the read is reported as "Unable to
// allocate enough memory to read QZScalarGrid.".
bool QZReadScalarGridFromStream(QZPlatform::qzistream& stream, QZScalarGrid& grid, int fileType);

// CCP4 through the regular-grid writer; every other type through a skew grid on an identity cell.
// Failures as QZWriteGridFile reports them.
bool QZWriteScalarGridToStream(QZPlatform::qzostream& stream, const QZScalarGrid& grid,
                               unsigned fileType);
bool QZWriteSkewGridToStream(QZPlatform::qzostream& stream, const QZSkewGrid& grid,
                             unsigned fileType);

}  // namespace QZSystem

#endif
