// ASCII grids: reader and writer.
#include "grid/qzasciigrid.h"

#include <algorithm>  // for std::copy
#include <cstdint>    // for uint32_t, uint64_t
#include <string>     // for std::string
#include <vector>     // for std::vector

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzparse.h"         // for QZSystem::QZParseFloat, QZSystem::QZParseUnsigned
#include "foundation/qzsplit.h"         // for QZSystem::QZSplit, QZSystem::QZJoin
#include "foundation/qzstringprintf.h"  // for QZSystem::QZStringPrintf
#include "grid/qzgriddimensions.h"      // for QZSystem::QZGridCheckDimensions

namespace QZSystem {

namespace {

// The result is false in every case, so a caller can warn and fail in one return statement.
bool HeaderProblem(const char* keyword) {
  QZErrorHandler::Warning("Problem reading %s line in Ascii grid", keyword);
  return false;
}

// The fields of the next header line when it starts with keyword and has count fields (0: any
// number); otherwise false after the line's warning.
bool ReadHeaderLine(QZPlatform::qzistream& stream, const char* keyword, size_t count,
                    std::vector<std::string>& fields) {
  std::string line;
  // Cleared first because the caller reuses one vector for all header lines: at end of input it
  // stays empty and fails the test below like a wrong keyword.
  fields.clear();
  if (stream.GetLine(line)) QZSplit(fields, line, " \t\n", QZDelimiterRuns::Collapse);
  // count includes the keyword itself, so "Mid:" with its three numbers asks for 4 and the bare
  // "Values:" for 1.
  if (!fields.empty() && fields[0] == keyword && (count == 0 || fields.size() == count)) {
    return true;
  }
  return HeaderProblem(keyword);
}

// Skips the keyword in field 0, so field i lands in values[i - 1]. The caller provides room for
// fields.size() - 1 floats, which the count given to ReadHeaderLine fixes at three for "Mid:" and
// one for "Spacing:".
bool ParseFloats(const std::vector<std::string>& fields, float* values) {
  for (size_t i = 1; i < fields.size(); ++i) {
    if (!QZParseFloat(fields[i], values[i - 1])) return false;
  }
  return true;
}

}  // namespace

bool QZReadAsciiGrid(QZPlatform::qzistream& stream, QZGrid<float>& grid) {
  std::vector<std::string> fields;
  if (!ReadHeaderLine(stream, "Title:", 0, fields)) return false;
  // The title is rebuilt from its fields, so "Title: a   b" gives "a b"; a bare "Title:" leaves
  // the title that the grid already had.
  if (fields.size() > 1) {
    grid.SetTitle(QZJoin(std::vector<std::string>(fields.begin() + 1, fields.end()), " ",
                         QZSeparatorAfterLast::No));
  }
  float mid[3];
  if (!ReadHeaderLine(stream, "Mid:", 4, fields)) return false;
  if (!ParseFloats(fields, mid) || !grid.SetMid(mid[0], mid[1], mid[2])) {
    return HeaderProblem("Mid:");
  }
  uint32_t counts[3];
  if (!ReadHeaderLine(stream, "Dim:", 4, fields)) return false;
  for (int axis = 0; axis < 3; ++axis) {
    if (!QZParseUnsigned(fields[axis + 1], counts[axis], 10)) return HeaderProblem("Dim:");
  }
  // Zero stands for refused counts; otherwise this is the number of value lines to read, 24 for
  // counts of 2, 3 and 4.
  const uint32_t size = QZGridCheckDimensions(counts[0], counts[1], counts[2]);
  if (size == 0) return HeaderProblem("Dim:");
  float spacing;
  if (!ReadHeaderLine(stream, "Spacing:", 2, fields)) return false;
  if (!ParseFloats(fields, &spacing) || !grid.SetSpacing(spacing)) {
    return HeaderProblem("Spacing:");
  }
  if (!ReadHeaderLine(stream, "Values:", 1, fields)) return false;
  std::vector<float> values;
  std::string line;
  while (values.size() < size) {
    if (!stream.GetLine(line)) {
      QZErrorHandler::Warning("Reached early end-of-file.");
      QZErrorHandler::Warning("Expected grid size: %d, found: %d", static_cast<int>(size),
                              static_cast<int>(values.size()));
      return false;
    }
    float value = 0.0f;
    if (!QZParseFloat(line, value)) {
      QZErrorHandler::Warning("Could not read floating point value from the text '%s'",
                              line.c_str());
    }
    // Added even when the line did not parse, so that the values after it keep their places.
    values.push_back(value);
  }
  // Must come before the copy, which needs room for size floats behind GetValues().
  if (!grid.SetDimensions(counts[0], counts[1], counts[2])) return HeaderProblem("Dim:");
  std::copy(values.begin(), values.end(), grid.GetValues());
  return true;
}

bool QZWriteAsciiGrid(QZPlatform::qzostream& stream, const QZFixedGrid<float>& grid) {
  stream << "Title: " << grid.GetTitle() << QZPlatform::qzendl;
  stream << QZStringPrintf("Mid: %12.6f %12.6f %12.6f", grid.GetXMid(), grid.GetYMid(),
                           grid.GetZMid())
         << QZPlatform::qzendl;
  stream << QZStringPrintf("Dim: %6u %6u %6u", grid.GetXDim(), grid.GetYDim(), grid.GetZDim())
         << QZPlatform::qzendl;
  stream << QZStringPrintf("Spacing: %12.6f", grid.GetSpacing()) << QZPlatform::qzendl;
  stream << "Values:" << QZPlatform::qzendl;
  const float* values = grid.GetValues();
  std::string block;
  for (uint32_t i = 0; i < grid.GetSize(); ++i) {
    // Lines are gathered so that the stream gets blocks of about 64 KiB instead of one small write
    // per value. A line such as "1.500000e+00" takes 13 bytes with its newline, so 5042 of them
    // (65546 bytes) fill a block.
    block += QZStringPrintf("%-12.6e\n", values[i]);
    if (block.size() >= 65536) {
      stream.WriteString(block);
      block.clear();
    }
  }
  // The rest that never reached the block limit.
  stream.WriteString(block);
  stream.Flush();
  // The single writes are not checked; this one test follows the flush, so that it also covers
  // bytes the stream was still holding.
  return !stream.Failed();
}

// The float grids go first: if they refuse, the integer grids are not touched, but a refusal by
// the integer grids comes after the float grids have changed.
bool QZFizzGridTakeGeometry(QZFizzGrid& target, const QZGridAbstractBase& source) {
  return QZCopyGridGeometry(target.GetFloatGrid(), source) &&
         QZCopyGridGeometry(target.GetIntGrid(), source);
}

bool QZReadAsciiGridFile(QZPlatform::qzistream& stream, QZFizzGrid& grid) {
  // Parsing goes into a local grid, so input that fails to parse leaves the caller's grid as it
  // was.
  QZGrid<float> read;
  if (!QZReadAsciiGrid(stream, read) || !QZFizzGridTakeGeometry(grid, read)) return false;
  grid.SetTitle(read.GetTitle());
  // Relies on the geometry taken above, which gives the channel the same number of points as read.
  std::copy(read.GetValues(), read.GetValues() + read.GetSize(), grid.GetFloatGrid().GetValues());
  return true;
}

bool QZWriteAsciiGridFile(QZPlatform::qzostream& stream, const QZFizzGrid& grid) {
  // Without a channel 0 the result is false and nothing is written.
  const QZFixedRefGrid<float>* channel = grid.GetFloatGrid().GetGrid(0);
  return channel && QZWriteAsciiGrid(stream, *channel);
}

}  // namespace QZSystem
