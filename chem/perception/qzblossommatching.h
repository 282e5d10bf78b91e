// Maximum matchings of general graphs by augmenting paths with blossom shrinking, and the step that
// keeps a perfect matching while edges are fixed one at a time, as Kekule assignment needs.
#ifndef QZ_CHEM_PERCEPTION_QZBLOSSOMMATCHING_H
#define QZ_CHEM_PERCEPTION_QZBLOSSOMMATCHING_H

#include <cstdint>  // for uint32_t, UINT32_MAX
#include <utility>  // for std::pair
#include <vector>   // for std::vector

namespace QZChem {

// A graph of vertices 0..n-1 and edges numbered by their position in the list given, with a
// matching on it. Fixing takes vertices and edges out of the live graph; searches see only what is
// live. Every search is a breadth-first walk over a work list, so no graph size deepens the stack,
// and it resets only the vertices it touched, so its cost follows the part of the graph it reaches.
class QZBlossomMatching {
 public:
  static constexpr uint32_t NoVertex = UINT32_MAX;
  using Edge = std::pair<uint32_t, uint32_t>;

  // Edges whose ends are out of range or equal are kept dead from the start.
  QZBlossomMatching(uint32_t vertexCount, std::vector<Edge> edges);

  // Makes the matching maximum over the live graph: first greedily in edge order, then by one
  // augmenting search from each unmatched vertex in vertex order.
  void Maximize();

  // Requires a matching that covers every live vertex of the edge's connected part. Keeps such a
  // matching and decides the edge: when some perfect matching of the live part contains it, the
  // matching is changed to one that does, its two ends leave the live graph and the result is true;
  // otherwise the matching is left as it was, the edge leaves the live graph and the result is
  // false. An edge that is not live gives false and changes nothing.
  bool FixEdge(uint32_t edge);

  // The vertex matched to vertex, or NoVertex.
  uint32_t Mate(uint32_t vertex) const { return mate_[vertex]; }
  bool IsLive(uint32_t edge) const;

 private:
  uint32_t FindAugmentingPath(uint32_t root);
  void Augment(uint32_t end);
  uint32_t CommonBase(uint32_t a, uint32_t b);
  void MarkBlossomPath(uint32_t vertex, uint32_t base, uint32_t child);
  void Touch(uint32_t vertex);
  void ResetSearch();

  std::vector<Edge> edges_;
  std::vector<uint32_t> firstArc_;  // arcs of vertex v: firstArc_[v] .. firstArc_[v + 1] - 1
  std::vector<uint32_t> arcVertex_;
  std::vector<uint32_t> arcEdge_;
  std::vector<uint8_t> deadEdge_;
  std::vector<uint8_t> deadVertex_;
  std::vector<uint32_t> mate_;
  // Search state: the tree parent of odd vertices, the base of each vertex's blossom, whether a
  // vertex is an even tree vertex, stamps that stand for cleared mark arrays, the touched vertices.
  std::vector<uint32_t> parent_;
  std::vector<uint32_t> base_;
  std::vector<uint8_t> even_;
  std::vector<uint32_t> pathStamp_;
  std::vector<uint32_t> blossomStamp_;
  uint32_t stamp_ = 0;
  std::vector<uint32_t> touched_;
  std::vector<uint8_t> isTouched_;
  std::vector<uint32_t> queue_;
};

}  // namespace QZChem

#endif
