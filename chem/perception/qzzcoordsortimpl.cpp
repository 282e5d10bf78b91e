// The z-sorted neighbour search: a bisection into the slab of the query, then a scan down and up.
#include "chem/perception/qzzcoordsortimpl.h"

#include <algorithm>  // for std::stable_sort
#include <cstddef>    // for size_t

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorCacheIter

namespace QZChem {

namespace {

double ZOf(const QZAtomPoint& point) {
  return point.xyz[2];
}

// The position of some record whose z lies in [low, high], or size when there is none. The range
// [first, last) is halved; a middle record below the slab moves first to it (stopping when it is
// there already), one above moves last to it.
size_t FindInSlab(const std::vector<QZAtomPoint>& sorted, double low, double high) {
  size_t first = 0, last = sorted.size();
  while (first < last) {
    const size_t middle = first + (last - first) / 2;
    const double z = ZOf(sorted[middle]);
    if (z < low) {
      if (first == middle) break;
      first = middle;
    } else if (z > high) {
      last = middle;
    } else {
      return middle;
    }
  }
  return sorted.size();
}

}  // namespace

QZZCoordSortImpl::QZZCoordSortImpl(const QZMolBase& mol, const float* coords, double maxdist)
    : QZNearestNbrsQueryImpl(maxdist), sorted_(QZCollectAtomPoints(mol, coords)),
      maxdist_(maxdist) {
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const QZAtomPoint& a, const QZAtomPoint& b) { return a.xyz[2] < b.xyz[2]; });
}

void QZZCoordSortImpl::CollectNbrs(const float* point, QZAtomBase* query,
                                   std::vector<QZNbrs>& hits) const {
  const double low = double(point[2]) - maxdist_;
  const double high = double(point[2]) + maxdist_;
  const size_t found = FindInSlab(sorted_, low, high);
  if (found == sorted_.size()) return;
  double dist2 = 0.0;
  for (size_t i = found + 1; i-- > 0 && ZOf(sorted_[i]) >= low;) {
    if (IsWithin(point, sorted_[i].xyz, dist2)) hits.push_back({sorted_[i].atom, query, dist2});
  }
  for (size_t i = found + 1; i < sorted_.size() && ZOf(sorted_[i]) <= high; ++i) {
    if (IsWithin(point, sorted_[i].xyz, dist2)) hits.push_back({sorted_[i].atom, query, dist2});
  }
}

QZSystem::QZIterBase<QZNbrs>* QZZCoordSortImpl::GetPairs() const {
  auto* pairs = new std::vector<QZNbrs>;
  double dist2 = 0.0;
  for (size_t p = 0; p < sorted_.size(); ++p) {
    const double high = ZOf(sorted_[p]) + maxdist_;
    for (size_t q = p + 1; q < sorted_.size() && ZOf(sorted_[q]) <= high; ++q) {
      if (IsWithin(sorted_[p].xyz, sorted_[q].xyz, dist2)) {
        pairs->push_back({sorted_[p].atom, sorted_[q].atom, dist2});
      }
    }
  }
  return new QZSystem::QZVectorCacheIter<QZNbrs>(pairs, true);
}

}  // namespace QZChem
