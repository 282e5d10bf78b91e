/*
 * Positions explicit hydrogens in a finished 2D drawing without moving the other atoms.
 * QZPlace2DHydrogens derives one bond length for the whole molecule and hands each heavy atom to a
 * HydrogenPlacer, which splits the neighbours into hydrogens and others. Simple centres get fixed
 * angles; the rest go through a search for gaps between neighbours. Positions are written straight
 * into the molecule, and the search for a later hydrogen reads those written before it.
 */
#include "chem/depict/qzplace2dhydrogens.h"

#include <algorithm>  // for std::max
#include <cmath>      // for std::atan2, std::cos, std::sin, std::sqrt, std::fabs
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzbondstereomarks.h"  // for QZChem::QZClearBondStereoMarks
#include "chem/model/qzgeometryhelpers.h"  // for QZChem::QZGetDistance
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr double kDegree = 3.141592653589793 / 180.0;
constexpr double kHydrogenShare = 0.75;  // of the mean heavy-atom bond length

struct Vec2 {
  double x;
  double y;
};

Vec2 Add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 Sub(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
// Turns v counterclockwise for positive degrees and keeps its length.
Vec2 Rotated(Vec2 v, double degrees) {
  const double c = std::cos(degrees * kDegree);
  const double s = std::sin(degrees * kDegree);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
// A zero vector stays zero instead of being divided by its length.
Vec2 Unit(Vec2 v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 0.0 ? Vec2{v.x / length, v.y / length} : Vec2{0.0, 0.0};
}
// The signed angle from a to b in degrees, in (-180, 180].
double SignedAngle(Vec2 a, Vec2 b) {
  // Cross product over dot product: positive when b lies counterclockwise of a. The lengths of a
  // and b do not matter, so callers need not normalise them.
  return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) / kDegree;
}

double MeanHeavyBondLength(const QZMolBase& mol) {
  double total = 0.0;
  uint32_t count = 0;
  for (QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    // Bonds to hydrogen are left out, as their present lengths may mean nothing yet. With no other
    // bond the mean falls back to 1.0.
    if (bond->GetBgn()->GetAtomicNum() == 1 || bond->GetEnd()->GetAtomicNum() == 1) continue;
    total += QZGetDistance(mol, bond->GetBgn(), bond->GetEnd());
    ++count;
  }
  return count ? total / count : 1.0;
}

// Places the hydrogens of one centre atom. It holds references to the molecule and the centre, and
// reads the centre's position once, so it is meant to be built, used and dropped while both stay
// put.
class HydrogenPlacer {
 public:
  HydrogenPlacer(QZMolBase& mol, QZAtomBase& centre, double length)
      : mol_(mol), centre_(centre), length_(length) {
    double xyz[3];
    mol.GetCoords(&centre, xyz);
    at_ = {xyz[0], xyz[1]};
    z_ = xyz[2];
    for (QZIterHandle<QZAtomBase> nbr(centre.GetAtoms()); nbr; ++nbr) {
      if (nbr->GetAtomicNum() == 1) {
        hydrogens_.push_back(nbr.operator->());
      } else {
        others_.push_back(nbr.operator->());
      }
    }
  }

  bool Place() {
    // Nothing to place counts as success, and this also keeps the number of hydrogens from being 0
    // in the divisions and table lookups below.
    if (centre_.GetExplicitHCount() == 0) return true;
    if (PlaceByCase()) return true;
    return hydrogens_.size() == 1 ? PlaceInGap() : PlaceInGaps();
  }

 private:
  Vec2 PointOf(const QZAtomBase* atom) const {
    double xyz[3];
    mol_.GetCoords(atom, xyz);
    return {xyz[0], xyz[1]};
  }

  // The direction must have unit length for the bond to come out at length_. The hydrogen takes
  // over the centre's z.
  void Put(QZAtomBase* hydrogen, Vec2 direction) {
    const double xyz[3] = {at_.x + length_ * direction.x, at_.y + length_ * direction.y, z_};
    mol_.SetCoords(hydrogen, xyz);
  }

  // Handles centres with up to two heavy neighbours by fixed rules. False means that no rule
  // applied and nothing was written, so Place can go on to the gaps. The tests on the size of
  // others_ guard the indexing and rule out centres with further neighbours of atomic number 0.
  bool PlaceByCase() {
    const uint32_t heavy = centre_.GetHvyDegree();
    const size_t h = hydrogens_.size();
    if (heavy == 0) {
      if (!others_.empty()) return false;
      // Two hydrogens stand 120 degrees apart rather than in a straight line; other numbers share
      // the circle evenly, 4 at 90 degrees each.
      const double step = h == 2 ? 120.0 : 360.0 / static_cast<double>(h);
      for (size_t i = 0; i < h; ++i) Put(hydrogens_[i], Rotated({1.0, 0.0}, i * step));
      return true;
    }
    if (heavy == 1 && others_.size() == 1 && h >= 1 && h <= 3) {
      const Vec2 toNbr = Unit(Sub(PointOf(others_[0]), at_));
      // Row h - 1 holds the turns from the direction of the only neighbour: one hydrogen goes
      // straight opposite, two go to either side at 120 degrees, three fan out over the far side.
      static constexpr double kTurns[3][3] = {{180.0, 0.0, 0.0}, {120.0, -120.0, 0.0},
                                              {120.0, 180.0, 240.0}};
      for (size_t i = 0; i < h; ++i) Put(hydrogens_[i], Rotated(toNbr, kTurns[h - 1][i]));
      return true;
    }
    if (heavy == 2 && others_.size() == 2 && h >= 1 && h <= 2) {
      const Vec2 x = Sub(PointOf(others_[0]), at_);
      const Vec2 y = Sub(PointOf(others_[1]), at_);
      const Vec2 away = Unit(Vec2{-(x.x + y.x), -(x.y + y.y)});
      if (h == 1) {
        Put(hydrogens_[0], away);
        return true;
      }
      // Each hydrogen is turned this far from the middle line: neighbours 160 degrees apart give
      // 40, so the hydrogens end up 80 apart. Neighbours 60 apart would give 15, which is raised
      // to 30.
      const double spread = std::max(30.0, std::fabs(SignedAngle(x, y)) / 4.0);
      Put(hydrogens_[0], Rotated(away, spread));
      Put(hydrogens_[1], Rotated(away, -spread));
      return true;
    }
    return false;
  }

  // An angle between two neighbours as seen from the centre; far is the neighbour at its other
  // edge and is null when found is false.
  struct Gap {
    bool found;
    double degrees;
    const QZAtomBase* far;
  };

  // The gap beside p among the listed neighbours: from p to its nearest neighbour on the side
  // away from the closest one.
  Gap AdjacentGap(const QZAtomBase* p, const std::vector<QZAtomBase*>& listed) const {
    const Vec2 vp = Sub(at_, PointOf(p));
    const QZAtomBase* nearest = nullptr;
    double nearestAngle = 0.0;
    for (const QZAtomBase* m : listed) {
      if (m == p) continue;
      const double angle = std::fabs(SignedAngle(vp, Sub(at_, PointOf(m))));
      if (!nearest || angle < nearestAngle) {
        nearest = m;
        nearestAngle = angle;
      }
    }
    if (!nearest) return {false, 0.0, nullptr};
    const double c = SignedAngle(vp, Sub(at_, PointOf(nearest)));
    if (listed.size() == 2) return {true, std::fabs(c), nearest};
    Gap gap{false, 0.0, nullptr};
    for (const QZAtomBase* r : listed) {
      if (r == p || r == nearest) continue;
      const double d = SignedAngle(vp, Sub(at_, PointOf(r)));
      // Measures from p in the direction that leads away from nearest, as 0 to 360 degrees. With
      // nearest at +80 and others at +170 and -130, the values are 190 and 130, so the gap is 130
      // wide and ends at the one at -130.
      const double around = c > 0.0 ? (d > 0.0 ? 360.0 - d : -d) : (d < 0.0 ? d + 360.0 : d);
      if (!gap.found || around < gap.degrees) gap = {true, around, r};
    }
    return gap;
  }

  // The direction into the widest gap beside any non-hydrogen entry of the list.
  bool GapDirection(const std::vector<QZAtomBase*>& listed, Vec2& direction) const {
    Gap widest{false, 0.0, nullptr};
    const QZAtomBase* from = nullptr;
    for (const QZAtomBase* p : listed) {
      // A hydrogen is not used as the starting edge, but stays in the list and so can still bound
      // a gap.
      if (p->GetAtomicNum() == 1) continue;
      const Gap gap = AdjacentGap(p, listed);
      if (gap.found && (!widest.found || gap.degrees > widest.degrees)) {
        widest = gap;
        from = p;
      }
    }
    if (!widest.found) return false;
    // The sum points away from both edges. That lies inside a gap wider than 180 degrees, but
    // opposite a narrower one, so for 130 degrees it has to be reversed.
    direction = Unit(Add(Sub(at_, PointOf(from)), Sub(at_, PointOf(widest.far))));
    if (widest.degrees < 180.0) direction = {-direction.x, -direction.y};
    return true;
  }

  bool PlaceInGap() {
    Vec2 direction{0.0, 0.0};
    if (others_.size() < 2 || !GapDirection(others_, direction)) return false;
    Put(hydrogens_[0], direction);
    return true;
  }

  bool PlaceInGaps() {
    if (others_.size() < 2) return false;
    // The list grows with each hydrogen placed, so the next one sees the gap already divided. Put
    // must come before push_back's next use, because the search reads positions from the molecule.
    std::vector<QZAtomBase*> placed = others_;
    for (QZAtomBase* hydrogen : hydrogens_) {
      Vec2 direction{0.0, 0.0};
      if (!GapDirection(placed, direction)) return false;
      Put(hydrogen, direction);
      placed.push_back(hydrogen);
    }
    return true;
  }

  QZMolBase& mol_;
  QZAtomBase& centre_;
  double length_;
  Vec2 at_{0.0, 0.0};
  double z_ = 0.0;
  std::vector<QZAtomBase*> hydrogens_;
  std::vector<QZAtomBase*> others_;  // heavy atoms and atomic number 0
};

}  // namespace

bool QZPlace2DHydrogens(QZMolBase& mol) {
  if (mol.GetDimension() != 2) return false;
  const double length = kHydrogenShare * MeanHeavyBondLength(mol);
  bool all = true;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() <= 1) continue;
    // Place stands left of && so that it still runs for the remaining atoms after one has failed.
    all = HydrogenPlacer(mol, **atom, length).Place() && all;
  }
  QZClearBondStereoMarks(mol);
  return all;
}

}  // namespace QZChem
