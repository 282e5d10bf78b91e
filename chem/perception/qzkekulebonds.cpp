// The Kekule core as perfect matching: the atoms that need a double bond are the vertices, the
// candidate bonds between them the edges. A maximum matching tells which sets can be solved; fixing
// the edges of a solvable set in bond-index order, each double whenever a perfect matching still
// allows it, gives the form with the lowest-index double bonds without any backtracking.
#include "chem/perception/qzkekulebonds.h"

#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/perception/qzblossommatching.h"  // for QZChem::QZBlossomMatching

namespace QZChem {

namespace {

constexpr uint32_t NoIndex = UINT32_MAX;

uint32_t AtomIndex(const QZAtomBase* atom) { return atom ? atom->GetIdx() : NoIndex; }

// Disjoint sets of vertices, for the connected sets of candidates.
class VertexSets {
 public:
  explicit VertexSets(uint32_t count) : parent_(count) {
    for (uint32_t v = 0; v < count; ++v) parent_[v] = v;
  }
  uint32_t Find(uint32_t v) {
    while (parent_[v] != v) v = parent_[v] = parent_[parent_[v]];
    return v;
  }
  void Join(uint32_t a, uint32_t b) { parent_[Find(a)] = Find(b); }

 private:
  std::vector<uint32_t> parent_;
};

}  // namespace

bool QZSolveKekuleBonds(QZBondBase* const* candidates, int32_t* need, uint32_t atomCount,
                        int32_t* settled, uint32_t bondCount, uint8_t* orders) {
  std::vector<uint32_t> vertexOfAtom(atomCount, NoIndex);
  std::vector<uint32_t> atomOfVertex;
  auto vertexFor = [&](uint32_t atom) {
    if (vertexOfAtom[atom] == NoIndex) {
      vertexOfAtom[atom] = static_cast<uint32_t>(atomOfVertex.size());
      atomOfVertex.push_back(atom);
    }
    return vertexOfAtom[atom];
  };

  // Edges in bond-index order, one per pair of atoms: of two bonds between the same atoms only the
  // lower-index one can be the double one.
  std::vector<QZBlossomMatching::Edge> edges;
  std::vector<uint32_t> bondOfEdge;
  std::unordered_set<uint64_t> pairs;
  for (uint32_t i = 0; i < bondCount; ++i) {
    const QZBondBase* bond = candidates[i];
    if (!bond || settled[i] != 0) continue;
    settled[i] = 1;
    orders[i] = 1;
    const uint32_t a = AtomIndex(bond->GetBgn());
    const uint32_t b = AtomIndex(bond->GetEnd());
    if (a >= atomCount || b >= atomCount || a == b || need[a] != 0 || need[b] != 0) continue;
    const uint64_t pair = a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
    if (!pairs.insert(pair).second) continue;
    edges.emplace_back(vertexFor(a), vertexFor(b));
    bondOfEdge.push_back(i);
  }

  const uint32_t vertexCount = static_cast<uint32_t>(atomOfVertex.size());
  VertexSets sets(vertexCount);
  for (const auto& [u, v] : edges) sets.Join(u, v);

  QZBlossomMatching matching(vertexCount, edges);
  matching.Maximize();
  std::vector<uint8_t> solvable(vertexCount, 1);
  bool allSolvable = true;
  for (uint32_t v = 0; v < vertexCount; ++v) {
    if (matching.Mate(v) != QZBlossomMatching::NoVertex) continue;
    solvable[sets.Find(v)] = 0;
    allSolvable = false;
  }

  for (uint32_t e = 0; e < edges.size(); ++e) {
    if (solvable[sets.Find(edges[e].first)]) matching.FixEdge(e);
  }
  for (uint32_t e = 0; e < edges.size(); ++e) {
    const auto [u, v] = edges[e];
    if (matching.Mate(u) != v) continue;
    orders[bondOfEdge[e]] = 2;
    need[atomOfVertex[u]] = 1;
    need[atomOfVertex[v]] = 1;
  }
  return allSolvable;
}

}  // namespace QZChem
