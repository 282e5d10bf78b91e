// GRASP phimaps: writer and reader.
#include "grid/qzgraspgrid.h"

#include <algorithm>  // for std::max
#include <cstdint>    // for int32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler

namespace QZSystem {

namespace {

// The blanks at the ends of these texts belong to the records and count in their lengths: 20 bytes
// here and 16 for the end text.
constexpr char kStartText[] = "now starting phimap ";
constexpr char kTitleText[] = "potential Phimap written from within Grasp";
constexpr size_t kTitleLength = 70;
constexpr char kEndText[] = " end of phimap  ";

// The big-endian length word that opens and closes a Fortran unformatted record.
bool WriteLength(QZPlatform::qzostream& stream, uint32_t length) {
  return QZPlatform::qzostream::WriteBigEndian(stream, &length, 4, 1) == 4;
}

bool WriteRecord(QZPlatform::qzostream& stream, const void* data, uint32_t elementSize,
                 uint32_t count) {
  // The largest record, the values, takes 4 * 274625 = 1098500 bytes, well within 32 bits. Text is
  // passed with element size 1, so its bytes keep their order.
  const uint32_t length = elementSize * count;
  return WriteLength(stream, length) &&
         QZPlatform::qzostream::WriteBigEndian(stream, data, elementSize, count) == length &&
         WriteLength(stream, length);
}

// The value of the word is not looked at; the caller knows the record size from the fixed layout.
bool SkipLength(QZPlatform::qzistream& stream) {
  return stream.Skip(4);
}

bool ReadBigEndianFloats(QZPlatform::qzistream& stream, float* values, uint32_t count) {
  return QZPlatform::qzistream::ReadBigEndian(stream, values, 4, count) == uint64_t{4} * count;
}

}  // namespace

bool QZWriteGraspGrid(QZPlatform::qzostream& stream, const float* values, float scale,
                      float centreX, float centreY, float centreZ) {
  std::string title = kTitleText;
  // Pads the 42 characters of the title with 28 blanks to the fixed 70. The terminating zeros of
  // the other texts are left out by the sizeof - 1 below.
  title.resize(kTitleLength, ' ');
  const float trailer[4] = {scale, centreX, centreY, centreZ};
  return WriteRecord(stream, kStartText, 1, sizeof(kStartText) - 1) &&
         WriteRecord(stream, title.data(), 1, kTitleLength) &&
         WriteRecord(stream, values, 4, kQZGraspValues) &&
         WriteRecord(stream, kEndText, 1, sizeof(kEndText) - 1) &&
         WriteRecord(stream, trailer, 4, 4);
}

bool QZReadGraspRecordText(QZPlatform::qzistream& stream, std::string& text) {
  text.clear();
  int32_t length = 0;
  for (int i = 0; i < 4; ++i) {
    const int byte = stream.GetChar();
    if (byte < 0) return false;
    // The words 00 00 00 14 and 14 00 00 00 (hex) both give 20. The signed cast turns a byte of
    // 0x80 into -128, which the test below catches. Four zero bytes leave the length at 0, an
    // empty record.
    if (length == 0 && byte != 0) length = static_cast<signed char>(byte);
  }
  if (length < 0) {
    QZErrorHandler::Warning("Invalid line length in Grasp grid file");
    return true;
  }
  if (stream.ReadString(text, static_cast<uint64_t>(length)) != static_cast<uint64_t>(length) ||
      !SkipLength(stream)) {
    return false;
  }
  // Cuts the text at its first zero byte; without one, find gives npos and substr keeps
  // everything.
  text = text.substr(0, text.find('\0'));
  return true;
}

bool QZReadGraspGrid(QZPlatform::qzistream& stream, float* values, float& scale, float& centreX,
                     float& centreY, float& centreZ) {
  std::string text;
  float trailer[4];
  // The && chain fixes the reading order: two texts, the values, a text, the trailer. The texts
  // are read only to move past them, each overwriting the last.
  if (!QZReadGraspRecordText(stream, text) || !QZReadGraspRecordText(stream, text) ||
      !SkipLength(stream) || !ReadBigEndianFloats(stream, values, kQZGraspValues) ||
      !SkipLength(stream) || !QZReadGraspRecordText(stream, text) || !SkipLength(stream) ||
      !ReadBigEndianFloats(stream, trailer, 4) || !SkipLength(stream)) {
    return false;
  }
  // Reached only after the whole map was read, so on failure scale and centre keep their old
  // values, though the values array may already be partly overwritten.
  scale = trailer[0];
  centreX = trailer[1];
  centreY = trailer[2];
  centreZ = trailer[3];
  return true;
}

bool QZReadGraspGridFile(QZPlatform::qzistream& stream, QZFizzGrid& grid) {
  grid.Clear();
  // The dimensions come first because the values are read directly into the float grid's array,
  // which needs room for all 65 * 65 * 65 of them.
  if (!grid.GetIntGrid().SetDimensions(kQZGraspPoints, kQZGraspPoints, kQZGraspPoints) ||
      !grid.GetFloatGrid().SetDimensions(kQZGraspPoints, kQZGraspPoints, kQZGraspPoints)) {
    return false;
  }
  float scale = 0.0f, centre[3];
  // The read must stay first in this chain, since it supplies the scale and centre used after it.
  // A scale of 2 gives a spacing of 0.5.
  return QZReadGraspGrid(stream, grid.GetFloatGrid().GetValues(), scale, centre[0], centre[1],
                         centre[2]) &&
         grid.GetIntGrid().SetSpacing(1.0f / scale) &&
         grid.GetFloatGrid().SetSpacing(1.0f / scale) &&
         grid.GetIntGrid().SetMid(centre[0], centre[1], centre[2]) &&
         grid.GetFloatGrid().SetMid(centre[0], centre[1], centre[2]);
}

bool QZWriteGraspGridFile(QZPlatform::qzostream& stream, const QZFizzGrid& grid) {
  QZFizzGrid phimap;
  phimap.SetMid(grid.GetXMid(), grid.GetYMid(), grid.GetZMid());
  if (!phimap.SetDimensions(kQZGraspPoints, kQZGraspPoints, kQZGraspPoints)) return false;
  // With a longest axis of 130 points at spacing 0.5, the map's spacing becomes 130 * 0.5 / 65 =
  // 1.0. An axis of exactly 65 points still keeps the grid's own spacing.
  const uint32_t longest = std::max({grid.GetXDim(), grid.GetYDim(), grid.GetZDim()});
  // 0.015384615 is 1/65 in single precision.
  const float spacing = longest <= kQZGraspPoints
                            ? grid.GetSpacing()
                            : static_cast<float>(longest) * grid.GetSpacing() * 0.015384615f;
  // Must precede ResampleFrom, which samples at the points given by the map's current mid point,
  // dimensions and spacing.
  phimap.SetSpacing(spacing);
  phimap.ResampleFrom(grid);
  if (!phimap.HasFloatValues()) return false;
  return QZWriteGraspGrid(stream, phimap.GetFloatValues(), 1.0f / spacing, grid.GetXMid(),
                          grid.GetYMid(), grid.GetZMid());
}

}  // namespace QZSystem
