/*
 * Decides whether the polygon placement draws a ring system acceptably, and draws by stress layout
 * those it does not. The check runs a trial layout and measures its bond lengths and atom spacing.
 * The stress layout turns graph distances into target distances, takes a first drawing from
 * classical scaling, refines it atom by atom and scales it to a mean bond length of 1 before
 * writing it to the molecule. Both entry points respect the same atom limit, so a larger system is
 * left to the polygons.
 */
#include "chem/depict/qzringsystemstress.h"

#include <cmath>   // for std::sqrt, std::fabs, std::cos, std::sin
#include <vector>  // for std::vector

#include "chem/depict/qzlayoutangles.h"  // for QZChem::QZAssignLayoutAngles
#include "chem/depict/qzlayoutbonds.h"   // for QZChem::QZInitLayoutBonds, ...
#include "chem/depict/qzlayoutbuild.h"   // for QZChem::QZBuildLayoutCoordinates
#include "chem/depict/qzlayoutrings.h"   // for QZChem::QZPlaceLayoutRings
#include "chem/depict/qzlayoutwork.h"    // for QZChem::QZLayoutWork
#include "chem/model/qzatombase.h"       // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"       // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"        // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

constexpr double kBondTolerance = 0.1;   // a polygon drawing's bonds stay within 1 +- this
constexpr double kOnTop = 0.5;           // closer non-bonded atoms are a failed drawing
constexpr int kStressRounds = 400;
// Compared with the mean movement per atom in one round, in units where a bond's target length is
// 1.
constexpr double kSettled = 1e-5;

// Graph distances between the atoms, by position in atom order.
std::vector<std::vector<double>> GraphDistances(const QZMolBase& mol,
                                                const std::vector<QZAtomBase*>& atoms) {
  const size_t n = atoms.size();
  // Atom indices can run past the atom count, so they are mapped to dense positions that serve as
  // matrix rows.
  std::vector<uint32_t> position(mol.GetMaxAtomIdx(), 0);
  for (size_t i = 0; i < n; ++i) position[atoms[i]->GetIdx()] = static_cast<uint32_t>(i);
  // -1 marks an atom not reached yet. The later steps need a real distance for each pair, so the
  // molecule has to be connected.
  std::vector<std::vector<double>> distance(n, std::vector<double>(n, -1.0));
  std::vector<uint32_t> queue;
  for (size_t start = 0; start < n; ++start) {
    std::vector<double>& row = distance[start];
    row[start] = 0.0;
    queue.assign(1, static_cast<uint32_t>(start));
    // Breadth-first search: the queue grows while it is read, and the first visit to an atom is
    // along a shortest path. Round a six-membered ring the row becomes 0, 1, 2, 3, 2, 1.
    for (size_t head = 0; head < queue.size(); ++head) {
      const uint32_t at = queue[head];
      for (QZIterHandle<QZAtomBase> nbr(atoms[at]->GetAtoms()); nbr; ++nbr) {
        const uint32_t next = position[nbr->GetIdx()];
        if (row[next] >= 0.0) continue;
        row[next] = row[at] + 1.0;
        queue.push_back(next);
      }
    }
  }
  return distance;
}

// The two leading eigenvectors of the double-centred squared distances (classical scaling), by
// power iteration from fixed start vectors, as the start of the stress iteration.
std::vector<double> ClassicalScaling(const std::vector<std::vector<double>>& distance) {
  const size_t n = distance.size();
  std::vector<std::vector<double>> b(n, std::vector<double>(n, 0.0));
  std::vector<double> rowMean(n, 0.0);
  double allMean = 0.0;
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) rowMean[i] += distance[i][j] * distance[i][j] / n;
    allMean += rowMean[i] / n;
  }
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      // For distances that fit a plane exactly, this gives the dot products of the centred
      // positions. Two points at distance 1 have row means and overall mean 0.5, so the diagonal
      // is 0.25 and the other entries -0.25, matching positions 0.5 and -0.5.
      b[i][j] = -0.5 * (distance[i][j] * distance[i][j] - rowMean[i] - rowMean[j] + allMean);
    }
  }
  std::vector<double> xy(2 * n, 0.0);
  std::vector<std::vector<double>> found;
  for (int axis = 0; axis < 2; ++axis) {
    std::vector<double> v(n);
    // Fixed start values make the drawing repeatable. They must not be all equal, since the
    // centred matrix maps a constant vector to zero.
    for (size_t i = 0; i < n; ++i) v[i] = axis == 0 ? std::cos(1.0 + i) : std::sin(2.0 + 3.0 * i);
    double value = 0.0;
    for (int round = 0; round < 200; ++round) {
      // Taking out the axis already found keeps the second pass from converging to the first one
      // again; it is repeated each round because rounding brings a trace of it back.
      for (const std::vector<double>& earlier : found) {
        double dot = 0.0;
        for (size_t i = 0; i < n; ++i) dot += v[i] * earlier[i];
        for (size_t i = 0; i < n; ++i) v[i] -= dot * earlier[i];
      }
      std::vector<double> next(n, 0.0);
      for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j) next[i] += b[i][j] * v[j];
      }
      double norm = 0.0;
      for (const double x : next) norm += x * x;
      norm = std::sqrt(norm);
      // Nothing is left along this axis; if this happens in the first round, value stays 0 and the
      // fallback spacing below applies.
      if (norm < 1e-12) break;
      for (size_t i = 0; i < n; ++i) v[i] = next[i] / norm;
      // Once v has unit length, the norm of its product with the matrix approaches the size of the
      // eigenvalue, without its sign.
      value = norm;
    }
    found.push_back(v);
    const double scale = std::sqrt(value > 0.0 ? value : 0.0);
    // An axis with no extent gets steps of 0.1 by atom position (0, 0.1, 0.2), so that atoms do
    // not all share one coordinate.
    for (size_t i = 0; i < n; ++i) xy[2 * i + axis] = v[i] * scale + (scale > 0.0 ? 0.0 : 0.1 * i);
  }
  return xy;
}

// Moves each atom in turn to where its weighted distances to all others best match the graph
// distances (weights 1 / d^2), until the drawing settles.
void MajorizeStress(const std::vector<std::vector<double>>& distance, std::vector<double>& xy) {
  const size_t n = distance.size();
  for (int round = 0; round < kStressRounds; ++round) {
    double moved = 0.0;
    for (size_t i = 0; i < n; ++i) {
      double sx = 0.0, sy = 0.0, sw = 0.0;
      for (size_t j = 0; j < n; ++j) {
        if (j == i) continue;
        const double d = distance[i][j];
        // Near pairs dominate: a bonded pair weighs 1, a pair three bonds apart 1/9.
        const double w = 1.0 / (d * d);
        const double dx = xy[2 * i] - xy[2 * j];
        const double dy = xy[2 * i + 1] - xy[2 * j + 1];
        double length = std::sqrt(dx * dx + dy * dy);
        // Avoids dividing by zero when two atoms coincide; the offset is then 0 and the term pulls
        // towards atom j itself.
        if (length < 1e-9) length = 1e-9;
        // Each other atom votes for the point at distance d from itself in the present direction
        // of atom i. With j at 0, i at 3 and d = 1, the vote is 1.
        sx += w * (xy[2 * j] + d * dx / length);
        sy += w * (xy[2 * j + 1] + d * dy / length);
        sw += w;
      }
      const double nx = sx / sw;
      const double ny = sy / sw;
      moved += std::fabs(nx - xy[2 * i]) + std::fabs(ny - xy[2 * i + 1]);
      // Stored at once, so the atoms that follow in the same round already work with the new
      // position.
      xy[2 * i] = nx;
      xy[2 * i + 1] = ny;
    }
    if (moved / n < kSettled) break;
  }
}

}  // namespace

bool QZPolygonsDrawRingSystem(QZMolBase& ringSystem) {
  // Too large for the stress layout, so it is reported as drawable without a trial, which also
  // spares the pairwise check below.
  if (ringSystem.NumAtoms() > QZMaxStressLayoutAtoms) return true;
  QZLayoutWork work(ringSystem);
  QZInitLayoutBonds(work);
  QZAssignLayoutGroups(work);
  QZPlaceLayoutRings(work);
  QZAssignLayoutAngles(work, nullptr);
  QZBuildLayoutCoordinates(work);
  const std::vector<uint32_t>& order = work.AtomOrder();
  for (QZIterHandle<QZBondBase> bond(ringSystem.GetBonds()); bond; ++bond) {
    const QZLayoutAtom& a = work.atoms[bond->GetBgnIdx()];
    const QZLayoutAtom& b = work.atoms[bond->GetEndIdx()];
    const double length = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
    if (std::fabs(length - 1.0) > kBondTolerance) return false;
  }
  for (size_t i = 0; i < order.size(); ++i) {
    for (size_t j = i + 1; j < order.size(); ++j) {
      const QZLayoutAtom& a = work.atoms[order[i]];
      const QZLayoutAtom& b = work.atoms[order[j]];
      const double d2 = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
      // Squared distances are compared: non-bonded atoms 0.4 apart give 0.16, below 0.25, and fail
      // the drawing.
      if (d2 < kOnTop * kOnTop && !work.Bonded(order[i], order[j])) return false;
    }
  }
  return true;
}

bool QZStressLayoutRingSystem(QZMolBase& ringSystem) {
  std::vector<QZAtomBase*> atoms;
  for (QZIterHandle<QZAtomBase> atom(ringSystem.GetAtoms()); atom; ++atom) {
    atoms.push_back(atom.operator->());
  }
  // Leaves before any coordinate is written. The lower bound also ensures that each atom has
  // others to be weighed against, without which the weight sum would be 0.
  if (atoms.size() > QZMaxStressLayoutAtoms || atoms.size() < 3) return false;
  const std::vector<std::vector<double>> distance = GraphDistances(ringSystem, atoms);
  std::vector<double> xy = ClassicalScaling(distance);
  MajorizeStress(distance, xy);
  std::vector<uint32_t> position(ringSystem.GetMaxAtomIdx(), 0);
  for (size_t i = 0; i < atoms.size(); ++i) position[atoms[i]->GetIdx()] = static_cast<uint32_t>(i);
  double total = 0.0;
  for (QZIterHandle<QZBondBase> bond(ringSystem.GetBonds()); bond; ++bond) {
    const uint32_t a = position[bond->GetBgnIdx()];
    const uint32_t b = position[bond->GetEndIdx()];
    total += std::hypot(xy[2 * a] - xy[2 * b], xy[2 * a + 1] - xy[2 * b + 1]);
  }
  // Brings the mean bond length to 1, though single bonds may still differ: 6 bonds totalling 5.4
  // are scaled by about 1.11. The ring-system layout takes its bond length factors from these
  // coordinates.
  const double scale = total > 0.0 ? ringSystem.NumBonds() / total : 1.0;
  for (size_t i = 0; i < atoms.size(); ++i) {
    const float point[3] = {static_cast<float>(xy[2 * i] * scale),
                            static_cast<float>(xy[2 * i + 1] * scale), 0.0f};
    ringSystem.SetCoords(atoms[i], point);
  }
  return true;
}

}  // namespace QZChem
