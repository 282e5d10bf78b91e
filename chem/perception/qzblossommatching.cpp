// Edmonds' matching: an alternating tree grown breadth-first from one unmatched root, odd cycles
// shrunk into their base vertex, and the path to an unmatched vertex flipped.
#include "chem/perception/qzblossommatching.h"

#include <algorithm>  // for std::fill
#include <utility>    // for std::move

namespace QZChem {

QZBlossomMatching::QZBlossomMatching(uint32_t vertexCount, std::vector<Edge> edges)
    : edges_(std::move(edges)),
      firstArc_(vertexCount + 1, 0),
      deadEdge_(edges_.size(), 0),
      deadVertex_(vertexCount, 0),
      mate_(vertexCount, NoVertex),
      parent_(vertexCount, NoVertex),
      base_(vertexCount),
      even_(vertexCount, 0),
      pathStamp_(vertexCount, 0),
      blossomStamp_(vertexCount, 0),
      isTouched_(vertexCount, 0) {
  for (uint32_t v = 0; v < vertexCount; ++v) base_[v] = v;
  for (uint32_t e = 0; e < edges_.size(); ++e) {
    const auto [u, v] = edges_[e];
    if (u >= vertexCount || v >= vertexCount || u == v) {
      deadEdge_[e] = 1;
      continue;
    }
    ++firstArc_[u + 1];
    ++firstArc_[v + 1];
  }
  for (uint32_t v = 0; v < vertexCount; ++v) firstArc_[v + 1] += firstArc_[v];
  arcVertex_.resize(firstArc_[vertexCount]);
  arcEdge_.resize(firstArc_[vertexCount]);
  std::vector<uint32_t> next(firstArc_.begin(), firstArc_.end() - 1);
  for (uint32_t e = 0; e < edges_.size(); ++e) {
    if (deadEdge_[e]) continue;
    const auto [u, v] = edges_[e];
    arcVertex_[next[u]] = v;
    arcEdge_[next[u]++] = e;
    arcVertex_[next[v]] = u;
    arcEdge_[next[v]++] = e;
  }
}

bool QZBlossomMatching::IsLive(uint32_t edge) const {
  if (edge >= edges_.size() || deadEdge_[edge]) return false;
  return !deadVertex_[edges_[edge].first] && !deadVertex_[edges_[edge].second];
}

void QZBlossomMatching::Maximize() {
  for (uint32_t e = 0; e < edges_.size(); ++e) {
    const auto [u, v] = edges_[e];
    if (IsLive(e) && mate_[u] == NoVertex && mate_[v] == NoVertex) {
      mate_[u] = v;
      mate_[v] = u;
    }
  }
  // A vertex without an augmenting path now never gets one from later augmentations, so one
  // search per vertex gives a maximum matching.
  for (uint32_t v = 0; v < mate_.size(); ++v) {
    if (deadVertex_[v] || mate_[v] != NoVertex) continue;
    const uint32_t end = FindAugmentingPath(v);
    if (end != NoVertex) Augment(end);
  }
}

bool QZBlossomMatching::FixEdge(uint32_t edge) {
  if (!IsLive(edge)) return false;
  const auto [u, v] = edges_[edge];
  if (mate_[u] != v) {
    const uint32_t a = mate_[u];
    const uint32_t b = mate_[v];
    if (a == NoVertex || b == NoVertex) {
      deadEdge_[edge] = 1;
      return false;
    }
    // Pair u with v and look for a path that rematches their old partners with each other.
    mate_[a] = NoVertex;
    mate_[b] = NoVertex;
    deadVertex_[u] = deadVertex_[v] = 1;
    const uint32_t end = FindAugmentingPath(a);
    if (end == NoVertex) {
      deadVertex_[u] = deadVertex_[v] = 0;
      mate_[a] = u;
      mate_[b] = v;
      deadEdge_[edge] = 1;
      return false;
    }
    Augment(end);
    mate_[u] = v;
    mate_[v] = u;
  }
  deadVertex_[u] = deadVertex_[v] = 1;
  return true;
}

void QZBlossomMatching::Touch(uint32_t vertex) {
  if (isTouched_[vertex]) return;
  isTouched_[vertex] = 1;
  touched_.push_back(vertex);
}

void QZBlossomMatching::ResetSearch() {
  for (uint32_t v : touched_) {
    isTouched_[v] = 0;
    parent_[v] = NoVertex;
    base_[v] = v;
    even_[v] = 0;
  }
  touched_.clear();
  queue_.clear();
  // Two stamps per shrinking; clear the mark arrays before the counter could repeat an old value.
  if (uint64_t{stamp_} + 2 * uint64_t{mate_.size()} + 2 > UINT32_MAX) {
    std::fill(pathStamp_.begin(), pathStamp_.end(), 0);
    std::fill(blossomStamp_.begin(), blossomStamp_.end(), 0);
    stamp_ = 0;
  }
}

uint32_t QZBlossomMatching::CommonBase(uint32_t a, uint32_t b) {
  const uint32_t stamp = ++stamp_;
  for (;;) {
    a = base_[a];
    pathStamp_[a] = stamp;
    if (mate_[a] == NoVertex) break;  // the root
    a = parent_[mate_[a]];
  }
  for (;;) {
    b = base_[b];
    if (pathStamp_[b] == stamp) return b;
    b = parent_[mate_[b]];
  }
}

void QZBlossomMatching::MarkBlossomPath(uint32_t vertex, uint32_t base, uint32_t child) {
  while (base_[vertex] != base) {
    blossomStamp_[base_[vertex]] = stamp_;
    blossomStamp_[base_[mate_[vertex]]] = stamp_;
    parent_[vertex] = child;
    child = mate_[vertex];
    vertex = parent_[mate_[vertex]];
  }
}

uint32_t QZBlossomMatching::FindAugmentingPath(uint32_t root) {
  ResetSearch();
  Touch(root);
  even_[root] = 1;
  queue_.push_back(root);
  for (size_t head = 0; head < queue_.size(); ++head) {
    const uint32_t v = queue_[head];
    for (uint32_t arc = firstArc_[v]; arc < firstArc_[v + 1]; ++arc) {
      const uint32_t to = arcVertex_[arc];
      if (deadEdge_[arcEdge_[arc]] || deadVertex_[to]) continue;
      if (base_[v] == base_[to] || mate_[v] == to) continue;
      if (to == root || (mate_[to] != NoVertex && parent_[mate_[to]] != NoVertex)) {
        // Both ends are even: the edge closes an odd cycle, shrunk into its base.
        const uint32_t base = CommonBase(v, to);
        ++stamp_;
        MarkBlossomPath(v, base, to);
        MarkBlossomPath(to, base, v);
        // Only tree vertices can lie in the cycle, and every tree vertex has been touched.
        for (size_t i = 0; i < touched_.size(); ++i) {
          const uint32_t w = touched_[i];
          if (blossomStamp_[base_[w]] != stamp_) continue;
          base_[w] = base;
          if (!even_[w]) {
            even_[w] = 1;
            queue_.push_back(w);
          }
        }
      } else if (parent_[to] == NoVertex) {
        Touch(to);
        parent_[to] = v;
        if (mate_[to] == NoVertex) return to;
        const uint32_t next = mate_[to];
        Touch(next);
        even_[next] = 1;
        queue_.push_back(next);
      }
    }
  }
  return NoVertex;
}

void QZBlossomMatching::Augment(uint32_t end) {
  for (uint32_t v = end; v != NoVertex;) {
    const uint32_t previous = parent_[v];
    const uint32_t next = mate_[previous];
    mate_[v] = previous;
    mate_[previous] = v;
    v = next;
  }
}

}  // namespace QZChem
