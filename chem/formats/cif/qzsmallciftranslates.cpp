#include "chem/formats/cif/qzsmallciftranslates.h"

#include <algorithm>  // for std::max, std::min
#include <cmath>      // for std::fabs, std::floor, std::isfinite
#include <limits>     // for std::numeric_limits

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"       // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

constexpr double kAxisTolerance = 5e-8;
// Sites lie within a cell or two of it: a span of more steps along one axis comes from
// coordinates that are no crystal's, and would make the enumeration endless.
constexpr double kMaxStepsPerAxis = 1000.0;

bool IsOriented(const QZCifCellMatrix& m) {
  if (!(m[0] > kAxisTolerance) || std::fabs(m[3]) > kAxisTolerance ||
      std::fabs(m[6]) > kAxisTolerance) {
    QZErrorHandler::Warning(
        "GetLoopLimitsForLatticeTranslations...: unit cell axis-A must be along positive x-axis");
    return false;
  }
  if (!(m[4] > kAxisTolerance) || std::fabs(m[7]) > kAxisTolerance) {
    QZErrorHandler::Warning(
        "GetLoopLimitsForLatticeTranslations...: unit cell axis-B must be in xy plane with "
        "positive y-coeff");
    return false;
  }
  if (!(m[8] > kAxisTolerance)) {
    QZErrorHandler::Warning(
        "GetLoopLimitsForLatticeTranslations...: z-component of unit cell axis-C must be "
        "positive");
    return false;
  }
  return true;
}

// The steps along one axis of length step that may bring [low, high] (already shifted by offset)
// to overlap [centralLow, centralHigh]; false when the range is not one a crystal gives.
bool StepRange(double low, double high, double centralLow, double centralHigh, double step,
               int32_t& first, int32_t& last) {
  const double from = -std::floor((high - centralLow) / step);
  const double to = std::floor((centralHigh - low) / step);
  if (!std::isfinite(from) || !std::isfinite(to) || to - from > kMaxStepsPerAxis ||
      std::fabs(from) > kMaxStepsPerAxis * 1000.0 || std::fabs(to) > kMaxStepsPerAxis * 1000.0) {
    QZErrorHandler::Warning(
        "GetAllLatticeTranslatesOfABoxWithinDistanceAboutCentralBox: molecule boxes too far "
        "apart");
    return false;
  }
  first = static_cast<int32_t>(from);
  last = static_cast<int32_t>(to);
  return true;
}

bool Overlaps(double low, double high, double centralLow, double centralHigh) {
  return centralLow <= high && low <= centralHigh;
}

}  // namespace

QZCifBox GetBoxLimitsOfMol(const QZMolBase& mol) {
  QZCifBox box;
  box.min.fill(std::numeric_limits<double>::max());
  box.max.fill(-std::numeric_limits<double>::max());
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    double xyz[3];
    mol.GetCoords(*atom, xyz);
    for (size_t axis = 0; axis < 3; ++axis) {
      box.min[axis] = std::min(box.min[axis], xyz[axis]);
      box.max[axis] = std::max(box.max[axis], xyz[axis]);
    }
  }
  return box;
}

QZCifPoint GetLatticeShift(const QZCifLatticeTranslate& t, const QZCifCellMatrix& matrix) {
  return FractionalToCartesian({double(t.k), double(t.j), double(t.i)}, matrix);
}

bool GetAllLatticeTranslatesOfABoxWithinDistanceAboutCentralBox(
    const QZCifBox& moving, const QZCifBox& central, double distance,
    const QZCifCellMatrix& m, std::vector<QZCifLatticeTranslate>& translates) {
  translates.clear();
  if (!IsOriented(m)) return false;
  QZCifBox grown = central;
  for (size_t axis = 0; axis < 3; ++axis) {
    grown.min[axis] -= distance;
    grown.max[axis] += distance;
  }
  // a has no y or z part and b no z part: the z shift depends on i alone, y on i and j.
  int32_t firstI, lastI;
  if (!StepRange(moving.min[2], moving.max[2], grown.min[2], grown.max[2], m[8], firstI, lastI)) {
    return false;
  }
  for (int32_t i = firstI; i <= lastI; ++i) {
    const double tz = i * m[8];
    if (!Overlaps(moving.min[2] + tz, moving.max[2] + tz, grown.min[2], grown.max[2])) continue;
    const double ty0 = i * m[5];
    int32_t firstJ, lastJ;
    if (!StepRange(moving.min[1] + ty0, moving.max[1] + ty0, grown.min[1], grown.max[1], m[4],
                   firstJ, lastJ)) {
      return false;
    }
    for (int32_t j = firstJ; j <= lastJ; ++j) {
      const double ty = ty0 + j * m[4];
      if (!Overlaps(moving.min[1] + ty, moving.max[1] + ty, grown.min[1], grown.max[1])) continue;
      const double tx0 = j * m[1] + i * m[2];
      int32_t firstK, lastK;
      if (!StepRange(moving.min[0] + tx0, moving.max[0] + tx0, grown.min[0], grown.max[0], m[0],
                     firstK, lastK)) {
        return false;
      }
      for (int32_t k = firstK; k <= lastK; ++k) {
        const double tx = tx0 + k * m[0];
        if (Overlaps(moving.min[0] + tx, moving.max[0] + tx, grown.min[0], grown.max[0])) {
          translates.push_back({k, j, i});
        }
      }
    }
  }
  return true;
}

}  // namespace QZChem
