/*
 * Orders the neighbours of a stereocentre clockwise in the drawing, and reads or builds mark
 * patterns indexed by that order. QZOrderStereoNeighbours comes first, since the entries of a
 * pattern mean nothing without the list it fills. Table lookups turn a pattern into a code, two
 * geometric tests settle cases the marks alone leave open, and QZAssignWedgeHashValues goes the
 * other way, from a configuration to marks. Angles use x and y only.
 */
#include "chem/formats/mdl/qzmdlwedgecode.h"

#include <algorithm>  // for std::stable_sort
#include <cmath>      // for std::acos, std::floor, std::isnan, std::sqrt
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/formats/mdl/qzmdlparity.h"  // for QZChem::QZMDLBondMark
#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "foundation/qzerrorhandler.h"     // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Rows by (m0, m1), columns by (m2, m3), each mark 0 to 2.
constexpr uint8_t kFourTable[81] = {
    0, 4, 3, 3, 5, 1, 4, 2, 5,  4, 2, 5, 5, 4, 5, 2, 2, 5,  3, 5, 1, 1, 5, 1, 5, 5, 3,
    3, 5, 1, 1, 3, 1, 5, 5, 5,  5, 4, 5, 3, 5, 3, 5, 4, 5,  1, 5, 1, 1, 3, 1, 5, 5, 3,
    4, 2, 5, 5, 5, 5, 2, 2, 4,  2, 2, 5, 5, 4, 5, 2, 2, 4,  5, 5, 3, 5, 5, 3, 4, 4, 5};

constexpr uint8_t kThreeTable[27] = {0, 1, 2, 1, 1, 5, 2, 5, 2,  1, 1, 5, 1, 1, 5, 5, 5, 5,
                                     2, 5, 2, 5, 5, 5, 2, 5, 2};

constexpr uint8_t kExtensions[QZMDLExtensionPatternCount] = {
    0x5, 0xA, 0xC, 0x9, 0x3, 0x6, 0xE, 0xD, 0xB, 0x7, 0xF};

struct Vec2 {
  double x = 0.0;
  double y = 0.0;
};

Vec2 From(const QZMolBase& mol, const QZAtomBase& centre, const QZAtomBase& other) {
  double a[3] = {0, 0, 0};
  double b[3] = {0, 0, 0};
  mol.GetCoords(&centre, a);
  mol.GetCoords(&other, b);
  return {b[0] - a[0], b[1] - a[1]};
}

// Unsigned angle between two vectors in [0, pi]; 0 for a zero-length vector.
double Angle(Vec2 u, Vec2 v) {
  const double lengths = std::sqrt(u.x * u.x + u.y * u.y) * std::sqrt(v.x * v.x + v.y * v.y);
  // The negated test also catches a NaN length.
  if (!(lengths > 0.0)) return 0.0;
  const double cosine = (u.x * v.x + u.y * v.y) / lengths;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  return std::acos(std::max(-1.0, std::min(1.0, cosine)));
}

Vec2 Unit(Vec2 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0 ? Vec2{v.x / length, v.y / length} : Vec2{};
}

}  // namespace

uint32_t QZDecodeMDLMarks4(const QZMDLMarkPattern& marks) {
  for (const uint32_t m : marks) {
    if (m > 2) return QZMDLMarkCode::Invalid;
  }
  // Each mark is a base-3 digit, the first position highest: 1, 0, 1, 0 gives cell 27 + 3 = 30.
  // The range test above keeps the index within the 81 cells.
  return kFourTable[marks[0] * 27 + marks[1] * 9 + marks[2] * 3 + marks[3]];
}

uint32_t QZDecodeMDLMarks3(const QZMDLMarkPattern& marks) {
  for (size_t i = 0; i < 3; ++i) {
    if (marks[i] > 2) return QZMDLMarkCode::Invalid;
  }
  return kThreeTable[marks[0] * 9 + marks[1] * 3 + marks[2]];
}

uint32_t QZMDLExtensionPattern(uint32_t index) {
  return index < QZMDLExtensionPatternCount ? kExtensions[index] : 0;
}

bool QZOrderStereoNeighbours(const QZMolBase& mol, const QZAtomBase& centre,
                             QZMDLStereoNeighbours& neighbours) {
  neighbours.fill(nullptr);
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> nbr(centre.GetAtoms()); nbr; ++nbr) {
    atoms.push_back(*nbr);
    if (atoms.size() > 4) return false;
  }
  if (atoms.size() < 3) return false;
  const Vec2 first = From(mol, centre, *atoms[0]);
  std::vector<std::pair<double, QZAtomBase*>> others;
  for (size_t i = 1; i < atoms.size(); ++i) {
    const Vec2 v = From(mol, centre, *atoms[i]);
    double angle = Angle(first, v);
    // A negative cross product puts v on the clockwise side of the first neighbour, so the
    // unsigned angle becomes a full counterclockwise one: a neighbour 90 degrees clockwise gets
    // 270 and sorts ahead of one at 180.
    if (first.x * v.y - first.y * v.x < 0.0) angle = 2.0 * kPi - angle;
    others.emplace_back(angle, atoms[i]);
  }
  // Decreasing counterclockwise angle from the first neighbour is clockwise order.
  std::stable_sort(others.begin(), others.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  neighbours[0] = atoms[0];
  for (size_t i = 0; i < others.size(); ++i) neighbours[i + 1] = others[i].second;
  return true;
}

uint32_t QZResolveSingleMarkCorrection(const QZMolBase& mol, const QZAtomBase& centre, uint32_t code,
                                       const QZMDLMarkPattern& marks,
                                       const QZMDLStereoNeighbours& neighbours) {
  size_t marked = 0;
  while (marked < 4 && marks[marked] == 0) ++marked;
  if (marked == 4 || !neighbours[0] || !neighbours[1] || !neighbours[2] || !neighbours[3]) {
    return code;
  }
  // Positions wrap around: a mark at 0 has position 3 before it and 1 after it.
  const Vec2 before = From(mol, centre, *neighbours[(marked + 3) % 4]);
  const Vec2 mark = From(mol, centre, *neighbours[marked]);
  const Vec2 after = From(mol, centre, *neighbours[(marked + 1) % 4]);
  // In an even cross the two angles sum to 180 degrees and a corrected code becomes the plain one;
  // at 100 degrees each, 200 in all, it stays corrected.
  if (Angle(before, mark) + Angle(mark, after) >= kPi + kPi / 180.0) return code;
  if (code == QZMDLMarkCode::CorrectedLeft) return QZMDLMarkCode::Left;
  if (code == QZMDLMarkCode::CorrectedRight) return QZMDLMarkCode::Right;
  return code;
}

bool QZIsMarkInsideAcuteAngle(const QZMolBase& mol, const QZAtomBase& centre,
                              const QZMDLStereoNeighbours& neighbours, const QZMDLMarkPattern& marks) {
  if (!neighbours[0] || !neighbours[1] || !neighbours[2] || neighbours[3]) return false;
  size_t marked = 4;
  for (size_t i = 0; i < 3; ++i) {
    if (marks[i] == 0) continue;
    if (marked != 4) return false;
    marked = i;
  }
  if (marked == 4) return false;
  const QZAtomBase* w = neighbours[marked];
  const QZAtomBase* u = neighbours[(marked + 1) % 3];
  const QZAtomBase* v = neighbours[(marked + 2) % 3];
  for (const QZAtomBase* atom : {&centre, u, v, w}) {
    double xyz[3] = {0, 0, 0};
    mol.GetCoords(atom, xyz);
    if (std::isnan(xyz[0]) || std::isnan(xyz[1]) || std::isnan(xyz[2])) {
      QZSystem::QZErrorHandler::Warning(
          "Unable to handle NaN in acute bisector calculation, check input coordinates: %s",
          mol.GetTitle());
      return false;
    }
  }
  const Vec2 uu = Unit(From(mol, centre, *u));
  const Vec2 vv = Unit(From(mol, centre, *v));
  const Vec2 ww = Unit(From(mol, centre, *w));
  // The sum of two unit vectors points along their bisector, and u and v project onto it equally.
  // So w lies between them when its projection d exceeds e: with u and v 30 degrees either side of
  // w, d is 1.73 and e is 1.5. Opposite u and v give a zero sum, which counts as outside.
  const Vec2 sum{uu.x + vv.x, uu.y + vv.y};
  const double d = ww.x * sum.x + ww.y * sum.y;
  const double e = uu.x * sum.x + uu.y * sum.y;
  // The rounding below is done with two offsets, since nearly equal values can straddle one
  // rounding step: scaled values 14999.499 and 14999.501 round apart with 0.5 but together with
  // 0.51, and so count as equal.
  if (!(d > e)) return false;
  // Equal to four decimals counts as on the edge, not inside.
  return std::floor(e * 1e4 + 0.5) != std::floor(d * 1e4 + 0.5) &&
         std::floor(e * 1e4 + 0.51) != std::floor(d * 1e4 + 0.51);
}

bool QZAssignWedgeHashValues(QZMDLMarkPattern& marks, uint32_t count, bool left) {
  if (count != 3 && count != 4) return false;
  bool any = false;
  for (uint32_t i = 0; i < count; ++i) {
    if (marks[i] == 0) continue;
    any = true;
    // With four neighbours, Left makes positions 0 and 2 Hash and 1 and 3 Wedge; Right swaps the
    // kinds. This is why the entries must follow the clockwise order.
    const bool hash = count == 3 ? left : (i % 2 == 0) == left;
    marks[i] = hash ? QZMDLBondMark::Hash : QZMDLBondMark::Wedge;
  }
  return any;
}

}  // namespace QZChem
