// Bridge finding by an iterative depth-first search with depth numbers and low values over the
// bonds laid out by atom index; the frame stack replaces recursion, so chains of 10^5 atoms need
// no call-stack depth.
#include "chem/model/qzringperception.h"

#include <algorithm>  // for std::min, std::fill_n
#include <cstddef>    // for size_t
#include <cstdint>    // for uint8_t, uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzflagwriter.h"  // for QZChem::QZFlagWriter
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZPerceived
#include "foundation/qzfunctors.h"    // for QZSystem::QZUnaryPredicate
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qzscratch.h"     // for QZSystem::QZScratchArray

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;
using QZSystem::QZScratchArray;

constexpr uint32_t NoBond = 0xFFFFFFFFu;
constexpr uint32_t NoEdge = 0xFFFFFFFFu;

// The molecule's bonds between atoms of an index below the limit, read once through the virtual
// interface into lists by atom index, so that the search walks plain arrays instead of making a
// bond iterator per atom and calling through it per bond. Each atom's edges are chained from
// First through each edge's next, in no particular order (the verdicts do not depend on it); a
// bond between two atoms is an edge of each, a bond to the atom itself two edges of it. Only the
// chain heads cost a word per atom, so a molecule with few bonds among many atoms pays little
// beyond its bonds.
class BondGraph {
 public:
  struct Edge {
    QZAtomBase* far;
    uint32_t farIndex;
    uint32_t bond;  // position in the bond list
    uint32_t next;  // the next edge of the same atom, or NoEdge
  };

  BondGraph(const QZMolBase& mol, uint32_t maxAtomIdx)
      : first_(maxAtomIdx), bonds_(mol.NumBonds()), edges_(2 * size_t{mol.NumBonds()}) {
    std::fill_n(first_.Data(), first_.Size(), NoEdge);
    uint32_t count = 0;
    for (QZIterHandle<QZBondBase> iter(mol.GetBonds()); iter && count < bonds_.Size(); ++iter) {
      QZBondBase* bond = *iter;
      QZAtomBase* begin = bond->GetBgn();
      QZAtomBase* end = bond->GetEnd();
      if (!begin || !end) continue;
      const uint32_t beginIndex = begin->GetIdx();
      const uint32_t endIndex = end->GetIdx();
      if (beginIndex >= maxAtomIdx || endIndex >= maxAtomIdx) continue;
      bonds_[count] = bond;
      Chain(beginIndex, Edge{end, endIndex, count, NoEdge}, 2 * count);
      Chain(endIndex, Edge{begin, beginIndex, count, NoEdge}, 2 * count + 1);
      ++count;
    }
  }

  uint32_t First(uint32_t atom) const { return first_[atom]; }
  const Edge& At(uint32_t edge) const { return edges_[edge]; }
  QZBondBase& Bond(uint32_t bond) const { return *bonds_[bond]; }

 private:
  void Chain(uint32_t atom, Edge edge, uint32_t slot) {
    edge.next = first_[atom];
    edges_[slot] = edge;
    first_[atom] = slot;
  }

  QZScratchArray<uint32_t> first_;  // per atom index
  QZScratchArray<QZBondBase*> bonds_;
  QZScratchArray<Edge> edges_;
};

// One level of the search. The depth number of its atom is its position in the stack plus one.
struct SearchFrame {
  QZAtomBase* atom;
  uint32_t next;   // the atom's next edge to follow, or NoEdge
  uint32_t low;    // smallest depth number reachable from the atom's subtree
  uint32_t entry;  // the tree bond from the parent; NoBond for a search's start atom
};

// Walks one connected component from start, which already has depth number 1, and hands each
// atom and each bond it reaches, with whether it lies on a ring, to verdicts (Atom and Bond).
// frames has room for one frame per atom.
template <class Verdicts>
void SearchComponent(QZAtomBase* start, uint32_t startIndex, const BondGraph& graph,
                     uint32_t* depth, SearchFrame* frames, Verdicts& verdicts) {
  uint32_t size = 0;
  frames[size++] = SearchFrame{start, graph.First(startIndex), 2, NoBond};
  while (size > 0) {
    SearchFrame& frame = frames[size - 1];
    const uint32_t d = size;
    if (frame.next != NoEdge) {
      const BondGraph::Edge& edge = graph.At(frame.next);
      frame.next = edge.next;
      // Only the entering bond itself is skipped: a second bond to the parent closes a ring.
      if (edge.bond == frame.entry) continue;
      const uint32_t farDepth = depth[edge.farIndex];
      if (farDepth == 0) {
        depth[edge.farIndex] = d + 1;
        frames[size++] = SearchFrame{edge.far, graph.First(edge.farIndex), d + 2, edge.bond};
      } else if (farDepth <= d) {
        // A bond back to the path towards the start closes a ring; one to a finished atom below
        // was settled from that atom's side.
        verdicts.Bond(graph.Bond(edge.bond), true);
        frame.low = std::min(frame.low, farDepth);
      }
      continue;
    }
    verdicts.Atom(*frame.atom, frame.low <= d);
    const uint32_t low = frame.low;
    const uint32_t entry = frame.entry;
    if (--size == 0) break;
    SearchFrame& parent = frames[size - 1];
    if (low <= d - 1) {
      verdicts.Bond(graph.Bond(entry), true);
      parent.low = std::min(parent.low, low);
    } else {
      verdicts.Bond(graph.Bond(entry), false);
    }
  }
}

// Atoms that may need a verdict other than the false their flag holds, or start a search.
class HasBondsOrRingFlag final : public QZSystem::QZUnaryPredicate<QZAtomBase> {
 public:
  bool operator()(const QZAtomBase& atom) const override {
    return atom.GetExplicitDegree() != 0 || atom.IsInRing();
  }
  HasBondsOrRingFlag* CreateCopy() const override { return new HasBondsOrRingFlag(*this); }
};

template <class Verdicts>
void SearchMolecule(const QZMolBase& mol, Verdicts& verdicts) {
  const uint32_t maxAtomIdx = mol.GetMaxAtomIdx();
  const uint32_t bonds = mol.NumBonds();
  // Only atoms with bonds are searched, so a molecule without any needs no per-atom lists.
  const uint32_t graphAtoms = bonds == 0 ? 0 : maxAtomIdx;
  const BondGraph graph(mol, graphAtoms);
  QZScratchArray<uint32_t> depth(graphAtoms);
  std::fill_n(depth.Data(), graphAtoms, 0u);
  QZScratchArray<SearchFrame> frames(graphAtoms);
  auto visit = [&](QZAtomBase* atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= maxAtomIdx || (bonds != 0 && depth[index] != 0)) return;
    // An atom without bonds (to atoms of the graph) is in no ring and no search reaches it; a
    // second verdict, which the first atom may get, writes nothing.
    if (bonds == 0 || graph.First(index) == NoEdge) {
      verdicts.Atom(*atom, false);
      return;
    }
    depth[index] = 1;
    SearchComponent(atom, index, graph, depth.Data(), frames.Data(), verdicts);
  };
  // An atom without bonds whose flag is false needs nothing. Where bonds number at most a quarter
  // of the atoms, so that at least half the atoms have none (every atom of a PDB file read
  // without connectivity), a filtered walk passes over those inside the iterator; it tests each
  // atom it stops at twice, so other molecules walk all. The first atom is visited either way,
  // so that its verdict is the first write of a pass.
  QZIterHandle<QZAtomBase> first(mol.GetAtoms());
  if (!first) return;
  visit(*first);
  const bool mostlyBondless = 4 * uint64_t{bonds} <= mol.NumAtoms();
  QZIterHandle<QZAtomBase> rest(mostlyBondless ? mol.GetAtoms(HasBondsOrRingFlag())
                                               : first.Release());
  for (; rest; ++rest) visit(*rest);
}

// Most flags of a freshly read molecule already hold their verdict: false for every atom of a
// PDB file read without connectivity.
struct RingFlags {
  QZFlagWriter writer;
  void Atom(QZAtomBase& atom, bool inRing) { writer.SetInRing(atom, inRing); }
  void Bond(QZBondBase& bond, bool inRing) { writer.SetInRing(bond, inRing); }
};

struct RingBondList {
  std::vector<uint8_t>& inRing;
  void Atom(QZAtomBase&, bool) {}
  void Bond(QZBondBase& bond, bool ring) {
    if (bond.GetIdx() < inRing.size()) inRing[bond.GetIdx()] = ring;
  }
};

}  // namespace

void QZPerceiveRings(QZMolBase& mol) {
  if (mol.HasPerceived(QZPerceived::Rings)) return;
  mol.SetPerceived(QZPerceived::Rings, true);
  RingFlags flags;
  SearchMolecule(mol, flags);
}

std::vector<uint8_t> QZFindRingBonds(const QZMolBase& mol) {
  std::vector<uint8_t> inRing(mol.GetMaxBondIdx(), 0);
  RingBondList list{inRing};
  SearchMolecule(mol, list);
  return inRing;
}

}  // namespace QZChem
