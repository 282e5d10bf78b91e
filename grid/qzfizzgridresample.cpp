// QZFizzGrid: regularisation onto a regular box and resampling between regular grids.
#include "grid/qzfizzgrid.h"        // for QZSystem::QZFizzGrid
#include "grid/qzgridregularize.h"  // for QZSystem::QZGridDimFromExtent, QZSystem::QZRegularizeGrid
#include "grid/qzgridsampling.h"    // for QZSystem::QZGridFrameOf, QZSystem::QZResampleRegularGrid

namespace QZSystem {

namespace {

// Stands in for the cell matrix of an unskewed source, so that one call of QZRegularizeGrid serves
// skewed and unskewed sources alike.
constexpr float kIdentityMatrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

}  // namespace

// Resamples only when the source is skewed or another spacing is asked for; a spacing of 0 means
// the source's own. For an unskewed source of spacing 0.5, asking for 0 or 0.5 gives a plain copy,
// while 1.0 goes through RegularizeInto.
bool QZFizzGrid::Regularize(const QZFizzGrid& source, float spacing) {
  if (source.IsSkewed() || (spacing != 0.0f && spacing != source.GetSpacing())) {
    float centre[3] = {0.0f, 0.0f, 0.0f};
    float lengths[3] = {0.0f, 0.0f, 0.0f};
    source.GetBoundingBox(centre, lengths);
    return RegularizeInto(source, centre, lengths, spacing, source.GetNegativeFlags());
  }
  *this = source;
  return true;
}

bool QZFizzGrid::RegularizeInto(const QZFizzGrid& source, const float* centre,
                                const float* lengths, float spacing, uint32_t wrapFlags) {
  // This grid is cleared before the source's values are read, so it cannot be its own source.
  if (&source == this) {
    const QZFizzGrid copy(source);
    return RegularizeInto(copy, centre, lengths, spacing, wrapFlags);
  }
  const float* matrix = source.IsSkewed() ? source.GetCellMatrix() : kIdentityMatrix;
  if (spacing == 0.0f) spacing = source.GetSpacing();
  const QZGridFrame inputFrame = QZGridFrameOf(source);
  const QZFixedRefGrid<float>* channel = source.GetLastFloatGridInUse();
  // Clearing comes before the checks, so a false return does not preserve this grid's former
  // contents.
  Clear();
  if (!centre || !lengths || spacing == 0.0f || !channel) return false;
  uint32_t counts[3];
  // The float and int grids must share one geometry. The chain runs left to right, so all three
  // counts are filled in before SetDimensions uses them.
  if (!floatGrid_.SetSpacing(spacing) || !intGrid_.SetSpacing(spacing) ||
      !floatGrid_.SetMid(centre[0], centre[1], centre[2]) ||
      !intGrid_.SetMid(centre[0], centre[1], centre[2]) ||
      !QZGridDimFromExtent(lengths[0], spacing, counts[0]) ||
      !QZGridDimFromExtent(lengths[1], spacing, counts[1]) ||
      !QZGridDimFromExtent(lengths[2], spacing, counts[2]) ||
      !floatGrid_.SetDimensions(counts[0], counts[1], counts[2]) ||
      !intGrid_.SetDimensions(counts[0], counts[1], counts[2])) {
    return false;
  }
  const bool filled = QZRegularizeGrid(*this, wrapFlags, channel->GetValues(), inputFrame, matrix);
  SetTitle(source.GetTitle());
  return filled;
}

// Keeps this grid's own frame: dimensions, mid point and spacing must be set beforehand, and only
// the values at its points are taken from the source.
bool QZFizzGrid::ResampleFrom(const QZFizzGrid& source) {
  if (!source.HasFloatValues()) return false;
  const float* sourceValues = source.GetFloatValues();
  float* values = GetFloatValues();
  if (!sourceValues || !values) return false;
  QZResampleRegularGrid(QZGridFrameOf(source), sourceValues, QZGridFrameOf(*this), values);
  ReplaceData(source);
  return true;
}

}  // namespace QZSystem
