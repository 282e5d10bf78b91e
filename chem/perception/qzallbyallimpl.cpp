// The all-by-all neighbour search.
#include "chem/perception/qzallbyallimpl.h"

#include <cstddef>  // for size_t

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorCacheIter

namespace QZChem {

// Finds neighbours by testing distances against a flat list of atom points, without a spatial
// index. The constructor gathers the list once; both searches walk it in order and leave the
// cutoff to IsWithin.
QZAllByAllImpl::QZAllByAllImpl(const QZMolBase& mol, const float* coords, double maxdist)
    : QZNearestNbrsQueryImpl(maxdist), points_(QZCollectAtomPoints(mol, coords)) {}

// Appends to hits without clearing it; query is just copied into each hit and plays no part in the
// test.
void QZAllByAllImpl::CollectNbrs(const float* point, QZAtomBase* query,
                                 std::vector<QZNbrs>& hits) const {
  double dist2 = 0.0;
  for (const QZAtomPoint& candidate : points_) {
    if (IsWithin(point, candidate.xyz, dist2)) hits.push_back({candidate.atom, query, dist2});
  }
}

QZSystem::QZIterBase<QZNbrs>* QZAllByAllImpl::GetPairs() const {
  auto* pairs = new std::vector<QZNbrs>;
  double dist2 = 0.0;
  for (size_t p = 0; p < points_.size(); ++p) {
    // Starting after p meets each pair once and never pairs a point with itself: 4 points take 3 +
    // 2 + 1 = 6 tests.
    for (size_t q = p + 1; q < points_.size(); ++q) {
      if (IsWithin(points_[p].xyz, points_[q].xyz, dist2)) {
        pairs->push_back({points_[p].atom, points_[q].atom, dist2});
      }
    }
  }
  return new QZSystem::QZVectorCacheIter<QZNbrs>(pairs, true);
}

}  // namespace QZChem
