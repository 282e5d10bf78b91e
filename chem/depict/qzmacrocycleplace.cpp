/*
 * Draws rings outward from atoms that already have a point, using one map from atom index to 2D
 * position that the caller has seeded. A ring needs one bond with both atoms in that map, so each
 * ring drawn can seed the next. Its remaining corners come from walking along the polygon, first
 * as a trial on both sides when the side is left open, then once more to write. Clash counting and
 * relaxation look only at atoms in the map and go through them pair by pair, so they belong after
 * placement.
 */
#include "chem/depict/qzmacrocycleplace.h"

#include <cmath>  // for std::cos, std::sin, std::sqrt

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

constexpr double kClash2 = 0.36;  // squared distance below which two atoms clash
constexpr double kTwoPi = 6.283185307179586;

struct Vec {
  double x;
  double y;
};

// Positive angles turn counterclockwise with y pointing up: (1, 0) turned by a quarter circle
// becomes (0, 1).
Vec Turned(const Vec& v, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec At(const QZPlacedPoint& p) { return {p.x, p.y}; }

// Walks around the ring from its bond (i, i + 1), turning by angle at each atom; unplaced atoms
// get the walk point (when place is set), placed ones are passed through. The clashes of the new
// points with placed atoms off the ring.
int32_t WalkRing(const QZAtomPath& ring, size_t i, double angle, QZPlacedPositions& positions,
                 bool place) {
  // Both atoms of the bond must be in positions, since at() throws otherwise, and must lie apart,
  // since length is a divisor below. QZPlaceAttachedRing checks both before it calls.
  const size_t k = ring.size();
  const Vec a = At(positions.at(ring[i]->GetIdx()));
  Vec point = At(positions.at(ring[(i + 1) % k]->GetIdx()));
  const double length = std::hypot(point.x - a.x, point.y - a.y);
  Vec direction{(point.x - a.x) / length, (point.y - a.y) / length};
  // Ring members are left out of the clash count: when place is set the new corners enter the map,
  // and they would otherwise count against each other. A trial and a placing walk therefore give
  // the same count.
  std::vector<uint32_t> members;
  for (const QZAtomBase* atom : ring) members.push_back(atom->GetIdx());
  const auto onRing = [&members](uint32_t idx) {
    for (uint32_t member : members) {
      if (member == idx) return true;
    }
    return false;
  };
  int32_t clashes = 0;
  // Two atoms are already behind the walk, so k - 2 remain: for k = 6 and i = 0 it visits ring
  // positions 2, 3, 4 and 5.
  for (size_t j = 0; j + 2 < k; ++j) {
    direction = Turned(direction, angle);
    const uint32_t y = ring[(i + 2 + j) % k]->GetIdx();
    const auto placed = positions.find(y);
    if (placed == positions.end()) {
      point = {point.x + length * direction.x, point.y + length * direction.y};
      for (const auto& [idx, p] : positions) {
        const double dx = p.x - point.x;
        const double dy = p.y - point.y;
        if (!onRing(idx) && dx * dx + dy * dy < kClash2) ++clashes;
      }
      if (place) {
        positions[y] = {static_cast<float>(point.x), static_cast<float>(point.y)};
      }
      continue;
    }
    const Vec next = At(placed->second);
    const double step = std::hypot(next.x - point.x, next.y - point.y);
    // Aims along the bond actually drawn, so the next corner continues from there. On a step of
    // almost no length the turned direction is kept, which avoids dividing by zero.
    if (step >= 1e-6) direction = {(next.x - point.x) / step, (next.y - point.y) / step};
    point = next;
  }
  return clashes;
}

}  // namespace

bool QZPlaceAttachedRing(const QZAtomPath& ring, QZPlacedPoint centre,
                         QZPlacedPositions& positions, QZRingSide side) {
  const size_t k = ring.size();
  if (k < 3) return false;
  size_t i = 0;
  // The index wraps, so the bond from the last ring atom back to the first is tried too.
  while (i < k && !(positions.count(ring[i]->GetIdx()) &&
                    positions.count(ring[(i + 1) % k]->GetIdx()))) {
    ++i;
  }
  if (i == k) return false;
  const Vec a = At(positions.at(ring[i]->GetIdx()));
  const Vec b = At(positions.at(ring[(i + 1) % k]->GetIdx()));
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length < 1e-6) return false;
  // The turn at each corner of a regular polygon: 60 degrees for k = 6, 72 degrees for k = 5. Its
  // sign decides on which side of the bond, seen in ring order, the polygon lies.
  const double theta = kTwoPi / static_cast<double>(k);
  double angle = theta;
  if (side == QZRingSide::Clockwise) {
    angle = -theta;
  } else if (side == QZRingSide::FewerClashes) {
    const int32_t left = WalkRing(ring, i, theta, positions, false);
    const int32_t right = WalkRing(ring, i, -theta, positions, false);
    // On a tie, the next corner farther from the centre wins. For k = 4, a bond from (0, 0) to (1,
    // 0) and the centre at (0.5, -3), the corners are (1, 1) and (1, -1), about 4.0 and 2.1 away,
    // so the ring goes counterclockwise.
    if (left == right) {
      const Vec u{(b.x - a.x) / length, (b.y - a.y) / length};
      const Vec ul = Turned(u, theta);
      const Vec ur = Turned(u, -theta);
      const double dl = std::hypot(b.x + length * ul.x - centre.x, b.y + length * ul.y - centre.y);
      const double dr = std::hypot(b.x + length * ur.x - centre.x, b.y + length * ur.y - centre.y);
      angle = dl > dr ? theta : -theta;
    } else {
      angle = left < right ? theta : -theta;
    }
  }
  WalkRing(ring, i, angle, positions, true);
  return true;
}

// The table keeps plain pointers to the atoms of mol, so the molecule must outlive it and keep its
// atoms and their indices.
QZAtomsByIndex::QZAtomsByIndex(const QZMolBase& mol) : atoms_(mol.GetMaxAtomIdx(), nullptr) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetIdx() < atoms_.size()) atoms_[atom->GetIdx()] = *atom;
  }
}

bool QZAtomsByIndex::Bonded(uint32_t a, uint32_t b) const {
  const QZAtomBase* first = Find(a);
  const QZAtomBase* second = Find(b);
  return first != nullptr && second != nullptr && first->IsConnected(second);
}

int32_t QZCountPlacedClashes(const QZPlacedPositions& positions, const QZAtomsByIndex& atoms) {
  int32_t clashes = 0;
  for (auto i = positions.begin(); i != positions.end(); ++i) {
    for (auto j = std::next(i); j != positions.end(); ++j) {
      const double dx = j->second.x - i->second.x;
      const double dy = j->second.y - i->second.y;
      if (dx * dx + dy * dy < kClash2 && !atoms.Bonded(i->first, j->first)) ++clashes;
    }
  }
  return clashes;
}

void QZRelaxPlacedPositions(QZPlacedPositions& positions, const QZAtomsByIndex& atoms,
                            const std::vector<bool>& fixed) {
  constexpr int kPasses = 20;
  constexpr double kLongestPush = 0.3;
  constexpr double kShortestPush = 1e-4;
  std::vector<uint32_t> placed;
  std::vector<Vec> points;
  for (const auto& [idx, p] : positions) {
    placed.push_back(idx);
    points.push_back(At(p));
  }
  const size_t count = placed.size();
  // Bonded pairs are asked once; the answers do not change between passes.
  std::vector<std::vector<size_t>> bondedLater(count);
  // j rises, so each list is in ascending order; the single cursor nextBonded in the passes below
  // depends on that.
  for (size_t i = 0; i < count; ++i) {
    for (size_t j = i + 1; j < count; ++j) {
      if (atoms.Bonded(placed[i], placed[j])) bondedLater[i].push_back(j);
    }
  }
  double step = 0.1;
  for (int pass = 0; pass < kPasses; ++pass) {
    // Pushes are summed from unmoved points and applied afterwards, so no atom reacts to a move
    // made in the same pass.
    std::vector<Vec> push(count, Vec{0.0, 0.0});
    for (size_t i = 0; i < count; ++i) {
      size_t nextBonded = 0;
      for (size_t j = i + 1; j < count; ++j) {
        if (nextBonded < bondedLater[i].size() && bondedLater[i][nextBonded] == j) {
          ++nextBonded;
          continue;
        }
        const double dx = points[j].x - points[i].x;
        const double dy = points[j].y - points[i].y;
        const double r2 = dx * dx + dy * dy;
        // Atoms on nearly the same point give no direction to push in and are passed over.
        if (r2 >= 1.0 || r2 < 1e-8) continue;
        const double r = std::sqrt(r2);
        // The push has length 1 - r: at a distance of 0.8, f is 0.25 and the push 0.2, so with the
        // first step of 0.1 each atom moves 0.02.
        const double f = (1.0 - r) / r;
        push[i] = {push[i].x - f * dx, push[i].y - f * dy};
        push[j] = {push[j].x + f * dx, push[j].y + f * dy};
      }
    }
    bool moved = false;
    for (size_t i = 0; i < count; ++i) {
      // A fixed atom stays put but has still pushed its neighbours above. Indices beyond the end
      // of fixed count as movable.
      if (placed[i] < fixed.size() && fixed[placed[i]]) continue;
      Vec p = push[i];
      const double length = std::hypot(p.x, p.y);
      if (length > kLongestPush) p = {p.x * kLongestPush / length, p.y * kLongestPush / length};
      if (length < kShortestPush) continue;
      points[i] = {points[i].x + step * p.x, points[i].y + step * p.y};
      moved = true;
    }
    if (!moved) break;
    step *= 0.95;
  }
  for (size_t i = 0; i < count; ++i) {
    positions[placed[i]] = {static_cast<float>(points[i].x), static_cast<float>(points[i].y)};
  }
}

}  // namespace QZChem
