// CIP ranking of a centre's neighbours. The digraph grows one sphere at a time while root
// neighbours are still tied; subtrees under a neighbour whose rank is fixed ("settled") are neither
// expanded nor re-sorted. Nodes live in one array and refer to each other by position, and every
// walk over the tree uses explicit lists, so ring systems that make deep digraphs are safe.
#include "chem/model/qzatomicnumbers.h"    // for QZChem::QZAtomicNum
#include "chem/perception/qzcipranking.h"

#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for int32_t, uint32_t
#include <new>        // for std::bad_alloc
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "chem/model/qzelements.h"      // for QZChem::QZGetDefaultIsotopeMass
#include "chem/model/qzmoltags.h"       // for QZChem::QZStereo
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

namespace {

// The count of nodes created, tested before each new sphere, bounds memory for large ring systems.
constexpr uint32_t NodeLimit = 131072;
constexpr int32_t NoNode = -1;

enum class CompareMode { AtomicNumber, AtomicNumberThenMass };

struct CIPNode {
  const QZAtomBase* atom;  // null for an implicit hydrogen
  int32_t atomIndex;       // -1 for an implicit hydrogen
  uint32_t atomicNumber;
  int32_t parent;
  int32_t firstChild;  // children in descending rank after each sort
  int32_t nextSibling;
  bool settled;  // only children of the root, once their rank is fixed
};

bool IsEligibleCentre(const QZAtomBase& atom) {
  const uint32_t element = atom.GetAtomicNum();
  uint32_t substituents = atom.GetExplicitDegree();
  if (element == QZAtomicNum::Nitrogen || element == QZAtomicNum::Phosphorus) {
    substituents += atom.GetImplicitHCount();
  }
  return substituents == 3 || substituents == 4;
}

class CIPDigraph {
 public:
  explicit CIPDigraph(const QZAtomBase& centre)
      : rootIndex_(static_cast<int32_t>(centre.GetIdx())) {}

  bool AddRoot(const QZAtomBase& centre) {
    try {
      AddNode(&centre, NoNode);
      return true;
    } catch (const std::bad_alloc&) {
      QZErrorHandler::Warning("Internal CIP error: Root tree cannot be allocated.");
      return false;
    }
  }

  // Grows and ranks the digraph until the root's children are untied; false on a lasting tie or
  // when the node limit is reached.
  bool BuildAndRank() {
    std::vector<int32_t> frontier{Root};
    uint32_t counted = 1;
    for (;;) {
      if (counted > NodeLimit) {
        QZErrorHandler::Warning(
            "Internal CIP error: node limit reached for atom IDX: %d, NODES: %d", rootIndex_,
            static_cast<int>(counted));
        return false;
      }
      const std::vector<int32_t> sphere = std::move(frontier);
      frontier.clear();
      const size_t before = nodes_.size();
      try {
        for (int32_t node : sphere) {
          if (!IsUnderSettled(node)) Expand(node, frontier);
        }
      } catch (const std::bad_alloc&) {
        QZErrorHandler::Warning(
            "Internal CIP error: node cannot be allocated for atom IDX: %d, NODES: %d", rootIndex_,
            static_cast<int>(nodes_.size()));
        return false;
      }
      const size_t added = nodes_.size() - before;
      if (added == 0) break;
      Sort(CompareMode::AtomicNumber);
      if (!CheckTies(CompareMode::AtomicNumber)) return true;
      counted += static_cast<uint32_t>(added);
    }
    Sort(CompareMode::AtomicNumberThenMass);
    return !CheckTies(CompareMode::AtomicNumberThenMass);
  }

  // The root's children in ranked order.
  std::vector<int32_t> RankedChildren() const {
    std::vector<int32_t> ranked;
    for (int32_t child = nodes_[Root].firstChild; child != NoNode;
         child = nodes_[child].nextSibling) {
      ranked.push_back(child);
    }
    return ranked;
  }

  const CIPNode& Node(int32_t index) const { return nodes_[index]; }

 private:
  static constexpr int32_t Root = 0;

  int32_t AddNode(const QZAtomBase* atom, int32_t parent) {
    CIPNode node{atom,
                 atom ? static_cast<int32_t>(atom->GetIdx()) : -1,
                 atom ? atom->GetAtomicNum() : 1,
                 parent,
                 NoNode,
                 NoNode,
                 false};
    nodes_.push_back(node);
    const int32_t index = static_cast<int32_t>(nodes_.size() - 1);
    if (parent != NoNode) {
      nodes_[index].nextSibling = nodes_[parent].firstChild;
      nodes_[parent].firstChild = index;
    }
    return index;
  }

  bool IsUnderSettled(int32_t node) const {
    for (; node != NoNode; node = nodes_[node].parent) {
      if (nodes_[node].settled) return true;
    }
    return false;
  }

  bool IsOnPath(int32_t node, int32_t atomIndex) const {
    for (; node != NoNode; node = nodes_[node].parent) {
      if (nodes_[node].atomIndex == atomIndex) return true;
    }
    return false;
  }

  // Children of one node: its implicit hydrogens, then per bond the neighbour and the duplicates
  // that stand for the bond's extra order. The bond a node was reached by contributes only its
  // duplicates, and none when it leads back to the root. Ring closures stay leaves.
  void Expand(int32_t p, std::vector<int32_t>& frontier) {
    const QZAtomBase* g = nodes_[p].atom;
    if (!g) return;
    for (uint32_t h = g->GetImplicitHCount(); h > 0; --h) AddNode(nullptr, p);
    const int32_t parent = nodes_[p].parent;
    const QZAtomBase* parentAtom = parent == NoNode ? nullptr : nodes_[parent].atom;
    for (QZIterHandle<QZBondBase> bond(g->GetBonds()); bond; ++bond) {
      const QZAtomBase* n = bond->GetNbr(g);
      if (!n) continue;
      const uint32_t order = bond->GetOrder();
      uint32_t duplicates = 0;
      bool addsNeighbour = true;
      if (p == Root) {
        // One child per neighbour: the bond order is ignored at the root.
      } else if (n == parentAtom) {
        addsNeighbour = false;
        duplicates = parent == Root || order == 0 ? 0 : order - 1;
      } else if (order < 1) {
        addsNeighbour = false;
      } else {
        duplicates = order - 1;
      }
      if (addsNeighbour) {
        const int32_t child = AddNode(n, p);
        if (!IsOnPath(p, nodes_[child].atomIndex)) frontier.push_back(child);
      }
      for (; duplicates > 0; --duplicates) AddNode(n, p);
    }
  }

  static uint32_t MassOf(const CIPNode& node) {
    if (!node.atom) return 1;
    const uint32_t isotope = node.atom->GetIsotope();
    return isotope != 0 ? isotope : QZGetDefaultIsotopeMass(node.atomicNumber);
  }

  // Positive when a ranks higher; a missing node ranks below any node.
  int CompareNodes(int32_t a, int32_t b, CompareMode mode) const {
    if (a == NoNode || b == NoNode) return (a != NoNode) - (b != NoNode);
    const CIPNode& first = nodes_[a];
    const CIPNode& second = nodes_[b];
    if (first.atomicNumber != second.atomicNumber) {
      return first.atomicNumber > second.atomicNumber ? 1 : -1;
    }
    if (mode == CompareMode::AtomicNumberThenMass) {
      const uint32_t firstMass = MassOf(first);
      const uint32_t secondMass = MassOf(second);
      if (firstMass != secondMass) return firstMass > secondMass ? 1 : -1;
    }
    return 0;
  }

  // Sphere by sphere below two nodes: a difference at a shallower sphere wins over any deeper
  // one, and within a sphere the first differing pair in list order decides.
  int CompareSubtrees(int32_t a, int32_t b, CompareMode mode) const {
    std::vector<std::pair<int32_t, int32_t>> pairs{{a, b}};
    std::vector<std::pair<int32_t, int32_t>> deeper;
    while (!pairs.empty()) {
      deeper.clear();
      for (const auto& pair : pairs) {
        int32_t x = nodes_[pair.first].firstChild;
        int32_t y = nodes_[pair.second].firstChild;
        while (x != NoNode || y != NoNode) {
          const int order = CompareNodes(x, y, mode);
          if (order != 0) return order;
          deeper.emplace_back(x, y);
          x = nodes_[x].nextSibling;
          y = nodes_[y].nextSibling;
        }
      }
      pairs.swap(deeper);
    }
    return 0;
  }

  int Compare(int32_t a, int32_t b, CompareMode mode) const {
    const int order = CompareNodes(a, b, mode);
    return order != 0 ? order : CompareSubtrees(a, b, mode);
  }

  // Sorts every child list outside settled subtrees, deepest lists first so that subtree
  // comparisons read sorted lists. Settled children of the root keep their places.
  void Sort(CompareMode mode) {
    std::vector<int32_t> order{Root};
    for (size_t next = 0; next < order.size(); ++next) {
      for (int32_t child = nodes_[order[next]].firstChild; child != NoNode;
           child = nodes_[child].nextSibling) {
        if (!nodes_[child].settled && nodes_[child].firstChild != NoNode) order.push_back(child);
      }
    }
    std::vector<int32_t> children;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      children.clear();
      for (int32_t child = nodes_[*it].firstChild; child != NoNode;
           child = nodes_[child].nextSibling) {
        children.push_back(child);
      }
      const auto higher = [this, mode](int32_t a, int32_t b) { return Compare(a, b, mode) > 0; };
      auto begin = children.begin();
      while (begin != children.end()) {
        while (begin != children.end() && nodes_[*begin].settled) ++begin;
        auto end = begin;
        while (end != children.end() && !nodes_[*end].settled) ++end;
        std::stable_sort(begin, end, higher);
        begin = end;
      }
      int32_t* link = &nodes_[*it].firstChild;
      for (int32_t child : children) {
        *link = child;
        link = &nodes_[child].nextSibling;
      }
      *link = NoNode;
    }
  }

  // True when two adjacent children of the root are still equal; settles the children whose rank
  // is fixed on both sides.
  bool CheckTies(CompareMode mode) {
    const std::vector<int32_t> ranked = RankedChildren();
    if (ranked.empty()) {
      QZErrorHandler::Warning("Internal CIP error: Root tree has no kids.");
      return false;
    }
    // above[i]: child i ranks strictly above child i + 1.
    std::vector<bool> above(ranked.size() - 1, false);
    bool tie = false;
    for (size_t i = 0; i + 1 < ranked.size(); ++i) {
      if (nodes_[ranked[i]].settled) {
        above[i] = true;
        continue;
      }
      const int order = Compare(ranked[i], ranked[i + 1], mode);
      if (order > 0) {
        above[i] = true;
      } else if (order < 0) {
        QZErrorHandler::Warning("Internal CIP error: Sorted tree is out of order.");
      } else {
        tie = true;
      }
    }
    const size_t last = ranked.size() - 1;
    for (size_t i = 0; i < ranked.size(); ++i) {
      const bool belowPrevious = i == 0 || above[i - 1];
      const bool aboveNext = i == last || above[i];
      if (belowPrevious && aboveNext) nodes_[ranked[i]].settled = true;
    }
    return tie;
  }

  std::vector<CIPNode> nodes_;
  int32_t rootIndex_;
};

}  // namespace

bool QZRankCIPNeighbours(const QZMolBase&, const QZAtomBase& atom,
                         std::vector<QZAtomBase*>& neighbours, bool& parity) {
  if (!IsEligibleCentre(atom)) return false;
  CIPDigraph digraph(atom);
  if (!digraph.AddRoot(atom) || !digraph.BuildAndRank()) return false;
  neighbours.clear();
  size_t position = 0;
  for (int32_t child : digraph.RankedChildren()) {
    const QZAtomBase* neighbour = digraph.Node(child).atom;
    if (neighbour) {
      // Every child atom came from QZBondBase::GetNbr, which hands out mutable atoms.
      neighbours.push_back(const_cast<QZAtomBase*>(neighbour));
    } else if (position == 0 || position == 2) {
      parity = !parity;
    }
    ++position;
  }
  return true;
}

bool QZSetAtomStereoFromCIP(QZMolBase& mol, QZAtomBase& atom, uint32_t code) {
  uint32_t value = 0;
  if (code == 1) {
    value = QZStereo::Left;
  } else if (code == 2) {
    value = QZStereo::Right;
  } else {
    return false;
  }
  bool parity = false;
  std::vector<QZAtomBase*> ranked;
  if (!QZRankCIPNeighbours(mol, atom, ranked, parity)) return false;
  if (parity) value = value == QZStereo::Left ? QZStereo::Right : QZStereo::Left;
  return atom.SetStereo(ranked, QZStereo::Tetrahedral, value);
}

}  // namespace QZChem
