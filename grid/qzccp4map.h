// CCP4 electron-density maps: the 1024-byte header of 256 words, optional symmetry records, then
// the values section by section. Reading gives a skewed grid with its cell and space group;
// writing takes such a grid as it is and resamples any other onto a box in a made-up orthogonal
// cell. The map statistics travel as float generic data "AMIN", "AMAX", "AMEAN" and "ARMS".
#ifndef QZ_GRID_QZCCP4MAP_H
#define QZ_GRID_QZCCP4MAP_H

#include <cstddef>  // for size_t
#include <cstdint>  // for int8_t, int32_t, uint8_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "foundation/qzbase.h"    // for QZSystem::QZBase
#include "foundation/qzstream.h"  // for QZPlatform::qzistream, QZPlatform::qzostream
#include "grid/qzfizzgrid.h"      // for QZSystem::QZFizzGrid
#include "grid/qzscalargrid.h"    // for QZSystem::QZScalarGrid

namespace QZSystem {

// Values as a map file lists them (columns fastest, then rows, then sections) where they already lie:
// row r of section s starts at first + r * rowStride + s * sectionStride. A map's own values, or the
// box of a grid's array that a map of the grid holds, without a copy.
struct QZCCP4Values {
  const float* first = nullptr;
  size_t rowStride = 0;
  size_t sectionStride = 0;
};

// The header words by their CCP4 names, and the values in cell-axis order (x fastest). Columns,
// rows and sections run along the cell axes mapc, mapr and maps (1 a, 2 b, 3 c).
struct QZCCP4Map {
  static constexpr size_t kHeaderWords = 256;
  static constexpr size_t kLabelBytes = 800;

  int32_t nc = 0, nr = 0, ns = 0;
  int32_t mode = 2;  // 0: signed 8-bit values, 2: float32 values
  int32_t ncstart = 0, nrstart = 0, nsstart = 0;
  int32_t nx = 0, ny = 0, nz = 0;  // grid intervals along a, b, c
  float cell[6] = {};              // a, b, c, alpha, beta, gamma in degrees
  int32_t mapc = 1, mapr = 2, maps = 3;
  float amin = 0, amax = 0, amean = 0;
  int32_t ispg = 0;
  int32_t lskflg = 0;
  float skwmat[9] = {};
  float skwtrn[3] = {};
  uint8_t map[4] = {'M', 'A', 'P', ' '};
  uint8_t machst[4] = {0x44, 0x41, 0x00, 0x00};
  float arms = 0;
  int32_t nlabl = 0;
  char labels[kLabelBytes];
  // The symmetry records between the header and the values (80-byte lines of text, as a rule);
  // their length is the header word NSYMBT.
  std::string symmetry;
  std::vector<float> values;

  QZCCP4Map() { Reset(); }

  // No symmetry records, no skew, space group 0, no labels (all blanks), no values.
  void Reset();
  // The value a MODE 0 byte stands for: AMIN + (AMAX - AMIN) * 0.00392 * (byte + 128), in float.
  float ByteValue(int8_t byte) const;
  // Whether every value is the ByteValue of some byte, as the values of a MODE 0 map read here are
  // while its statistics stay with them; writing those bytes keeps the map as other programs read
  // it.
  bool HoldsByteValues() const;
  // HoldsByteValues of nc x nr x ns values elsewhere.
  bool HoldsByteValues(const QZCCP4Values& values) const;
  // From a skewed grid with a space group: its counts, cell, intervals and space group, the grid
  // index of its first point as the start, float channel 0 (QZWriteCCP4) and the symmetry records
  // it carries as the string "SYMMETRY". Along an axis that wraps with one point more than the
  // cell has intervals, the repeated last plane (which the map readers add) is left out. Any other
  // grid is regularised at its own spacing first and goes through SetFromRegularGrid. False when
  // the grid holds no float values, cannot be regularised, or QZWriteCCP4 refuses it.
  bool SetFromFizzGrid(const QZFizzGrid& grid);
  // From a regular grid: odd point counts (an even count grows by one) about the mid point rounded
  // to a whole number of spacings, in an orthogonal cell of twice as many intervals with space
  // group 146; the values resampled onto that box. False on counts beyond 2^30 or when QZWriteCCP4
  // refuses the grid.
  bool SetFromRegularGrid(const QZScalarGrid& grid);
  // The header, labels, symmetry records and values in the machine's byte order, the values as
  // float32 (MODE 2) or as the bytes whose ByteValue they are (MODE 0). False, writing nothing,
  // without values or with other than nc x nr x ns of them, for another mode, MODE 0 values that are no ByteValue, or axes that are no
  // permutation (with a warning), and when the stream refuses bytes.
  bool Write(QZPlatform::qzostream& stream) const;
  // Write with the nc x nr x ns values listed in file order by fileOrder in place of values
  // (whose count is not looked at).
  bool Write(QZPlatform::qzostream& stream, const QZCCP4Values& fileOrder) const;
};

// The name of the string generic data that carries a map's symmetry records.
inline constexpr const char* kQZCCP4SymmetryName = "SYMMETRY";

// Completes map's values (placed by the caller) and its statistics from grid's generic data. A grid that carries both "qz_no_norm" and "SIGMA" had its values divided by that standard
// deviation: they are multiplied back (a SIGMA of 0 fails with a warning). Without all four
// statistics AMIN and AMAX come from the values, AMEAN is 0 and ARMS 1. The mode is 0 when the
// values are byte values (QZCCP4Map::HoldsByteValues), else 2.
bool QZWriteCCP4(const QZBase& grid, QZCCP4Map& map);

// Reads a map in either byte order (a first word beyond 131072 in magnitude marks the other) into
// grid, titled "ccp4 map", with its space group, the four statistics as float generic data and
// its symmetry records, when it has any, as the string kQZCCP4SymmetryName.
// False on a mode other than 0 and 2, axes that are no permutation of 1, 2, 3, a file cut short,
// and bad or overflowing counts (with a warning).
bool QZReadCCP4Grid(QZPlatform::qzistream& stream, QZFizzGrid& grid);

bool QZWriteCCP4Grid(QZPlatform::qzostream& stream, const QZFizzGrid& grid);
bool QZWriteCCP4RegularGrid(QZPlatform::qzostream& stream, const QZScalarGrid& grid);

}  // namespace QZSystem

#endif
