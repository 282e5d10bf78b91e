// GRASP potential maps (phimaps): a fixed 65 x 65 x 65 grid of big-endian floats in five Fortran
// unformatted records (text, text, values, text, scale and centre).
#ifndef QZ_GRID_QZGRASPGRID_H
#define QZ_GRID_QZGRASPGRID_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid

namespace QZSystem {

// The points per axis of every phimap, and the values of one.
inline constexpr uint32_t kQZGraspPoints = 65;
inline constexpr uint32_t kQZGraspValues = kQZGraspPoints * kQZGraspPoints * kQZGraspPoints;

// The values (kQZGraspValues, x fastest), with the scale (1 / spacing) and the centre; false when
// the stream refuses bytes.
bool QZWriteGraspGrid(QZPlatform::qzostream& stream, const float* values, float scale,
                      float centreX, float centreY, float centreZ);

// Reads a phimap into values (room for kQZGraspValues) and hands back its scale and centre. False
// when the input ends before the last record does.
bool QZReadGraspGrid(QZPlatform::qzistream& stream, float* values, float& scale, float& centreX,
                     float& centreY, float& centreZ);

// One text record. Its length is the first non-zero byte of the leading length word, read in file
// order, so short records read in either byte order. A length byte of 0x80 or more warns "Invalid
// line length in Grasp grid file" and gives an empty text with nothing more consumed. False when
// the input ends within the record.
bool QZReadGraspRecordText(QZPlatform::qzistream& stream, std::string& text);

// Clears grid and reads a phimap into its float channel 0: 65 points per axis, spacing 1 / scale,
// mid point at the centre. False when the map is cut short or its scale or centre is refused.
bool QZReadGraspGridFile(QZPlatform::qzistream& stream, QZFizzGrid& grid);

// Resamples grid onto 65 points per axis about its mid point (its own spacing when no axis has
// more than 65 points, else the spacing that fits the longest axis) and writes that as a phimap.
bool QZWriteGraspGridFile(QZPlatform::qzostream& stream, const QZFizzGrid& grid);

}  // namespace QZSystem

#endif
