// The spatial-hash neighbour search: building the chains (with the self lookup) and the 27-cell
// lookup.
#include "chem/perception/qzlocalhashimpl.h"

#include <cstddef>      // for size_t
#include <type_traits>  // for std::is_same_v
#include <utility>      // for std::move

#include "chem/perception/qzcellkey.h"  // for QZChem::QZCellIndex, QZExactCellKey, ...
#include "foundation/qzhighestbit.h"    // for QZSystem::QZHighestBitIndex
#include "foundation/qzitercache.h"     // for QZSystem::QZVectorCacheIter

namespace QZChem {

// Only gathers the atoms; the constructor it delegates to builds the chains, in the order of the
// points.
template <class Lookup>
QZLocalHashImpl<Lookup>::QZLocalHashImpl(const QZMolBase& mol, const float* coords, double maxdist)
    : QZLocalHashImpl(QZCollectAtomPoints(mol, coords), maxdist) {}

// maxdist must be above zero, as its inverse scales every coordinate; the pair searches check that
// first.
template <class Lookup>
QZLocalHashImpl<Lookup>::QZLocalHashImpl(const std::vector<QZAtomPoint>& points, double maxdist)
    : QZNearestNbrsQueryImpl(maxdist), inverse_(1.0 / maxdist) {
  const size_t count = points.size();
  // A power of two lets mask_ select a bucket: 100 points have highest bit 6, giving 64 buckets
  // and mask 63. Fewer than two points take the fixed 2, so zero never reaches the bit search.
  const uint32_t buckets =
      count < 2 ? 2u : 1u << QZSystem::QZHighestBitIndex(static_cast<uint32_t>(count));
  buckets_.assign(buckets, nullptr);
  mask_ = buckets - 1;
  nodes_.reserve(count);
  for (const QZAtomPoint& point : points) {
    // Looking up before inserting means an atom never meets itself, and each pair is found once,
    // by its later atom.
    if constexpr (std::is_same_v<Lookup, DoSelfLookup>) {
      double dist2 = 0.0;
      ForEachNodeNear(point.xyz, [&](const Node& earlier) {
        if (IsWithin(point.xyz, earlier.point.xyz, dist2)) {
          pairs_.push_back({earlier.point.atom, point.atom, dist2});
        }
      });
    }
    const Cell cell = CellOf(point.xyz);
    const uint64_t key = QZExactCellKey(cell.x, cell.y, cell.z);
    // head refers to the bucket slot itself: the new node first takes the old head as its next,
    // then replaces it.
    const Node*& head = buckets_[QZCellBucket(key, mask_)];
    nodes_.push_back({head, point, key});
    head = &nodes_.back();
  }
}

template <class Lookup>
QZSystem::QZIterBase<QZNbrs>* QZLocalHashImpl<Lookup>::TakePairs() {
  // The move leaves pairs_ empty, and the result does not depend on this object, so it can be
  // called on a temporary.
  return new QZSystem::QZVectorCacheIter<QZNbrs>(new std::vector<QZNbrs>(std::move(pairs_)),
                                                 true);
}

template <class Lookup>
typename QZLocalHashImpl<Lookup>::Cell QZLocalHashImpl<Lookup>::CellOf(const float* xyz) const {
  return {QZCellIndex(xyz[0] * inverse_), QZCellIndex(xyz[1] * inverse_),
          QZCellIndex(xyz[2] * inverse_)};
}

template <class Lookup>
template <class Visit>
void QZLocalHashImpl<Lookup>::ForEachNodeNear(const float* point, Visit&& visit) const {
  const Cell cell = CellOf(point);
  QZForEachNeighbourExactCellKey(cell.x, cell.y, cell.z, [&](uint64_t key) {
    for (const Node* node = buckets_[QZCellBucket(key, mask_)]; node; node = node->next) {
      // Different cells can share a bucket, so the key decides. Should two of the 27 cells share
      // one, its chain is walked twice, but each node matches only its own cell's key.
      if (node->key == key) visit(*node);
    }
  });
}

template <class Lookup>
void QZLocalHashImpl<Lookup>::CollectNbrs(const float* point, QZAtomBase* query,
                                          std::vector<QZNbrs>& hits) const {
  double dist2 = 0.0;
  ForEachNodeNear(point, [&](const Node& node) {
    // Points in adjacent cells can be almost two cell widths apart along an axis, so the distance
    // test is still needed.
    if (IsWithin(point, node.point.xyz, dist2)) hits.push_back({node.point.atom, query, dist2});
  });
}

// The member templates are defined only in this file, so a new policy needs its own instantiation
// here.
template class QZLocalHashImpl<NoSelfLookup>;
template class QZLocalHashImpl<DoSelfLookup>;

}  // namespace QZChem
