/*
 * Fits a macrocycle onto the outline of shapes built of hexagon cells. QZScoreShapes walks the
 * shapes and tries rotations t of each outline: two yes/no tests come first, and a rotation that
 * passes both is scored. Tests and score all look up path position p at boundary vertex t + p,
 * wrapped round, so boundary and counts must run in parallel.
 */
#include "chem/depict/qzmacrocycleshapes.h"

#include <algorithm>  // for std::find
#include <map>        // for std::map

namespace QZChem {

namespace {

// The smallest p >= 1 by which the counts repeat; their length when they do not.
size_t CountPeriod(const std::vector<uint32_t>& counts) {
  const size_t n = counts.size();
  for (size_t p = 1; p < n; ++p) {
    // Counts 1 2 1 2 give 2: shifted by 1 they differ, shifted by 2 they match throughout. Turning
    // by the period meets the same counts again.
    bool repeats = true;
    for (size_t k = 0; k < n && repeats; ++k) repeats = counts[(p + k) % n] == counts[k];
    if (repeats) return p;
  }
  return n;
}

size_t Wrap(int64_t value, size_t n) {
  // The second modulo lifts a negative remainder: -1 with n = 18 gives -1, then 17. n must not be
  // 0.
  const int64_t size = static_cast<int64_t>(n);
  return static_cast<size_t>(((value % size) + size) % size);
}

}  // namespace

bool QZFusedRingsFit(const std::vector<QZSharedAtomRecord>& records, const QZHexShape& shape,
                     const std::vector<QZHexVertex>& boundary, const std::vector<uint32_t>& counts,
                     int32_t t) {
  std::map<int32_t, std::vector<QZHexCell>> candidates;  // by ring number
  for (const QZSharedAtomRecord& record : records) {
    const size_t k = Wrap(int64_t{t} + record.position, boundary.size());
    if (record.leaves && counts[k] != 1) return false;
    const std::vector<QZHexCell> empty = shape.EmptyCellsAtVertex(boundary[k]);
    const auto found = candidates.find(record.ring);
    if (found == candidates.end()) {
      if (empty.empty()) return false;
      candidates.emplace(record.ring, empty);
      continue;
    }
    // Keeps the cells that are empty at this atom and at the ring's earlier ones: {A, B} followed
    // by {B, C} leaves {B}.
    std::vector<QZHexCell> kept;
    for (const QZHexCell& cell : found->second) {
      if (std::find(empty.begin(), empty.end(), cell) != empty.end()) kept.push_back(cell);
    }
    if (kept.empty()) return false;
    found->second = kept;
  }
  return true;
}

bool QZRingBondStereoFits(const std::vector<QZRingBondStereo>& stereo,
                          const std::vector<uint32_t>& counts, int32_t t) {
  const size_t n = counts.size();
  for (const QZRingBondStereo& bond : stereo) {
    const size_t k = Wrap(int64_t{t} + bond.position, n);
    // Equal counts mean that the path turns the same way at both ends of the bond, which puts the
    // ring atoms beyond it on one side.
    const bool drawnCis = counts[k] == counts[(k + 1) % n];
    if (drawnCis != bond.cis) return false;
  }
  return true;
}

int32_t QZScoreShapeRotation(const QZMacrocycleSites& sites, const QZHexShape& shape,
                             const std::vector<QZHexVertex>& boundary,
                             const std::vector<uint32_t>& counts, int32_t t) {
  const size_t n = counts.size();
  int32_t score = 0;
  for (const int32_t h : sites.hetero) {
    if (counts[Wrap(int64_t{t} + h, n)] == 1) score -= 1;
  }
  std::vector<QZHexVertex> met;
  for (const QZMacrocycleSite& site : sites.sites) {
    const size_t k = Wrap(int64_t{t} + site.position, n);
    if (counts[k] != 2) continue;
    const QZHexVertex inner = shape.OffBoundaryNeighbour(boundary[k]);
    score -= 10 * site.weight;
    // The vertex is noted after this test, so the first site pays for its weight alone: weights 3
    // and 1 at one inner vertex give -30 - 10 - 200 = -240.
    if (std::find(met.begin(), met.end(), inner) != met.end()) score -= 200;
    met.push_back(inner);
    if (std::find(boundary.begin(), boundary.end(), inner) != boundary.end()) score -= 400;
  }
  return score;
}

bool QZScoreShapes(const QZHexShapeList& generation, const QZMacrocycleNeeds& needs,
                   int32_t& counter, QZShapeChoice& best) {
  best = QZShapeChoice();
  bool scored = false;
  for (size_t index = 0; index < generation.size(); ++index) {
    const QZHexShape& shape = generation[index];
    const std::vector<QZHexVertex> boundary = shape.Boundary();
    if (!boundary.empty()) {
      const std::vector<uint32_t> counts = QZVertexCellCounts(shape, boundary);
      const size_t period = CountPeriod(counts);
      int32_t shapeScore = QZNoShapeScore;
      int32_t shapeRotation = 0;
      for (size_t rotation = 0; rotation < period; ++rotation) {
        const int32_t t = static_cast<int32_t>(rotation);
        const bool fits = QZFusedRingsFit(needs.records, shape, boundary, counts, t) &&
                          QZRingBondStereoFits(needs.stereo, counts, t);
        const int32_t score =
            fits ? QZScoreShapeRotation(needs.sites, shape, boundary, counts, t) : QZNoShapeScore;
        // Strictly greater, so the earliest of equal rotations wins, and a score of QZNoShapeScore
        // or lower counts as no fit.
        if (score > shapeScore) {
          shapeScore = score;
          shapeRotation = t;
        }
        if (score == 0) break;
      }
      if (shapeScore > QZNoShapeScore) {
        scored = true;
        if (shapeScore > best.score) {
          best.shape = index;
          best.rotation = shapeRotation;
          best.score = shapeScore;
        }
        if (best.score == 0) return true;
      }
    }
    // The counter runs on across calls and also counts shapes without a boundary.
    if (++counter > QZMaxScoredShapes) return scored;
  }
  return scored;
}

}  // namespace QZChem
