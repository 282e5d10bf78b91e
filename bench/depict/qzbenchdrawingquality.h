// The quality figures that the depiction benches print for every side alike, from the heavy atoms
// of each drawing scaled to mean bond length 1: the spread (standard deviation) of the bond
// lengths, and the clashes, pairs of atoms not bonded to each other closer than half a bond (found
// through a grid of half-bond cells, so large molecules cost linear time).
#ifndef QZ_BENCH_DEPICT_QZBENCHDRAWINGQUALITY_H
#define QZ_BENCH_DEPICT_QZBENCHDRAWINGQUALITY_H

#include <algorithm>      // for std::min, std::max
#include <cmath>          // for std::floor, std::sqrt
#include <cstdint>        // for int64_t, uint32_t, uint64_t
#include <cstdio>         // for std::printf
#include <unordered_map>  // for std::unordered_map
#include <unordered_set>  // for std::unordered_set
#include <utility>        // for std::pair
#include <vector>         // for std::vector

namespace QZBench {

struct DrawingPoint {
  double x;
  double y;
};

// Sums over the drawings of one run.
struct DrawingQuality {
  double spreadSum = 0.0;  // of each drawing's spread
  size_t drawings = 0;     // with at least one bond
  size_t uneven = 0;       // drawings with a spread above 0.1
  uint64_t clashes = 0;
  size_t clashed = 0;  // drawings with a clash
  uint64_t atoms = 0;  // heavy atoms of the drawings

  // points by heavy atom, bonds as pairs of indices into points.
  void Add(const std::vector<DrawingPoint>& points,
           const std::vector<std::pair<uint32_t, uint32_t>>& bonds) {
    atoms += points.size();
    if (bonds.empty()) return;
    double sum = 0.0, squares = 0.0;
    for (const auto& [a, b] : bonds) {
      const double d = Distance(points[a], points[b]);
      sum += d;
      squares += d * d;
    }
    const double n = static_cast<double>(bonds.size());
    const double mean = sum / n;
    if (mean <= 0.0) return;
    const double spread = std::sqrt(std::max(0.0, squares / n - mean * mean)) / mean;
    ++drawings;
    spreadSum += spread;
    uneven += spread > 0.1;
    const uint64_t found = Clashes(points, bonds, 0.5 * mean);
    clashes += found;
    clashed += found > 0;
  }

  // ',"quality":{...}': one JSON member, to follow at least one other.
  void Print() const {
    std::printf(",\"quality\":{\"mean_spread\":%.5f,\"uneven\":%zu,\"clashes\":%llu,"
                "\"clashed\":%zu,\"atoms\":%llu}",
                drawings ? spreadSum / static_cast<double>(drawings) : 0.0, uneven,
                static_cast<unsigned long long>(clashes), clashed,
                static_cast<unsigned long long>(atoms));
  }

 private:
  static double Distance(const DrawingPoint& p, const DrawingPoint& q) {
    return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
  }

  static uint64_t Clashes(const std::vector<DrawingPoint>& points,
                          const std::vector<std::pair<uint32_t, uint32_t>>& bonds, double limit) {
    const auto cellOf = [limit](double v) { return static_cast<int64_t>(std::floor(v / limit)); };
    const auto keyOf = [](int64_t cx, int64_t cy) {
      return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
    };
    std::unordered_map<uint64_t, std::vector<uint32_t>> cells;
    for (uint32_t i = 0; i < points.size(); ++i) {
      cells[keyOf(cellOf(points[i].x), cellOf(points[i].y))].push_back(i);
    }
    std::unordered_set<uint64_t> bonded;
    for (const auto& [a, b] : bonds) {
      bonded.insert(uint64_t{std::min(a, b)} << 32 | std::max(a, b));
    }
    uint64_t found = 0;
    for (uint32_t i = 0; i < points.size(); ++i) {
      const int64_t cx = cellOf(points[i].x), cy = cellOf(points[i].y);
      for (int64_t dx = -1; dx <= 1; ++dx) {
        for (int64_t dy = -1; dy <= 1; ++dy) {
          const auto cell = cells.find(keyOf(cx + dx, cy + dy));
          if (cell == cells.end()) continue;
          for (const uint32_t j : cell->second) {
            if (j <= i || cellOf(points[j].x) != cx + dx) continue;
            if (cellOf(points[j].y) != cy + dy) continue;
            if (Distance(points[i], points[j]) >= limit) continue;
            found += bonded.count(uint64_t{i} << 32 | j) == 0;
          }
        }
      }
    }
    return found;
  }
};

}  // namespace QZBench

#endif
