// The test compares every ring of one size with every ring of the other, and for rings apart
// walks the chains between them, so it gives up (and the pattern's search runs) above a fixed
// number of comparisons or chain atoms: a cage with thousands of rings costs no more than a drug
// molecule with a few. The chain's atoms keep off both rings and each other, as the pattern's
// atoms all map to different atoms; its bonds, like the pattern's, may be of any kind.
#include "chem/search/screencreators/qzscreenringjoins.h"

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t

#include "chem/model/qzatombase.h"                     // for QZChem::QZAtomBase
#include "chem/model/qzatombondset.h"                  // for QZChem::QZAtomBondSet
#include "chem/model/qzmolbase.h"                      // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "chem/search/screencreators/qzscreenpathgraph.h"     // for QZChem::QZScreenPathGraph
#include "chem/search/screencreators/qzscreenrings.h"  // for QZChem::QZScreenCompleteRingsOfSize

namespace QZChem {

namespace {

using RingList = std::vector<QZAtomBondSet>;

// Ring pairs compared at most; the rings of a size rarely number more than a few dozen.
constexpr size_t MaxComparisons = 1u << 16;

// Atom marks by atom index: which ring of the pair an atom lies on, or that the chain passes it.
constexpr uint8_t Free = 0;
constexpr uint8_t OnFirst = 1;
constexpr uint8_t OnSecond = 2;
constexpr uint8_t OnChain = 3;

// Chain atoms tried at most over one pattern's test; a drug molecule's chains of up to four atoms
// between two rings take a few hundred.
constexpr uint32_t MaxChainSteps = 1u << 16;

uint32_t SharedAtoms(const QZAtomBondSet& ring, const std::vector<uint8_t>& marks) {
  uint32_t shared = 0;
  for (const QZAtomBase* atom : ring.Atoms()) shared += marks[atom->GetIdx()] == OnFirst ? 1 : 0;
  return shared;
}

void Mark(const QZAtomBondSet& ring, uint8_t mark, std::vector<uint8_t>& marks) {
  for (const QZAtomBase* atom : ring.Atoms()) marks[atom->GetIdx()] = mark;
}

// Simple chains of chainAtoms free atoms from one ring to the other, walked over the memo's flat
// graph of the molecule. steps counts the atoms tried and stops the walk, which then answers true:
// the pattern's own search decides. A walk that finds no chain tries every atom it may, in
// whatever order the neighbours come, so where it gives up does not hang on that order.
class ChainWalk {
 public:
  ChainWalk(const QZScreenPathGraph& graph, std::vector<uint8_t>& marks, uint32_t chainAtoms)
      : graph_(graph), marks_(marks), chainAtoms_(chainAtoms) {}

  bool Joins(const QZAtomBondSet& first) {
    for (const QZAtomBase* atom : first.Atoms()) {
      if (atom->GetIdx() < graph_.Atoms().size() && Reaches(atom->GetIdx(), 0)) return true;
    }
    return false;
  }
  bool GaveUp() const { return steps_ > MaxChainSteps; }

 private:
  // From the atom of that index, with placed chain atoms already on the chain.
  bool Reaches(uint32_t atom, uint32_t placed) {
    const QZScreenPathGraph::Atom& here = graph_.Atoms()[atom];
    for (uint32_t i = here.firstNeighbour; i < here.endNeighbour; ++i) {
      if (++steps_ > MaxChainSteps) return true;
      const uint32_t index = graph_.Neighbours()[i].atom;
      if (index >= marks_.size()) continue;
      if (placed == chainAtoms_) {
        if (marks_[index] == OnSecond) return true;
        continue;
      }
      if (marks_[index] != Free) continue;
      marks_[index] = OnChain;
      const bool reached = Reaches(index, placed + 1);
      marks_[index] = Free;
      if (reached) return true;
    }
    return false;
  }

  const QZScreenPathGraph& graph_;
  std::vector<uint8_t>& marks_;
  const uint32_t chainAtoms_;
  uint32_t steps_ = 0;
};

bool HasJoinedPair(const QZMolBase& molecule, const QZScreenPathGraph& graph,
                   const RingList& first, const RingList& second, const QZScreenRingPair& pair) {
  // A ring shares all its atoms (three or more) with itself, so one list may serve as both.
  const bool fused = pair.join == QZScreenRingJoin::SharedBond;
  const uint32_t wanted = fused ? 2 : 0;
  std::vector<uint8_t> marks(molecule.GetMaxAtomIdx(), Free);
  ChainWalk chains(graph, marks, pair.chainAtoms);
  for (const QZAtomBondSet& ring : first) {
    Mark(ring, OnFirst, marks);
    for (const QZAtomBondSet& other : second) {
      if (SharedAtoms(other, marks) != wanted) continue;
      if (fused) return true;
      Mark(other, OnSecond, marks);
      const bool joined = chains.Joins(ring);
      Mark(other, Free, marks);
      if (joined || chains.GaveUp()) return true;
    }
    Mark(ring, Free, marks);
  }
  return false;
}

}  // namespace

bool QZScreenMayHoldRingPair(const QZMolBase& molecule, const QZScreenRingPair& pair) {
  const RingList* first = QZScreenCompleteRingsOfSize(molecule, pair.firstSize);
  if (first && first->empty()) return false;
  const RingList* second = QZScreenCompleteRingsOfSize(molecule, pair.secondSize);
  if (!first || !second) return true;
  if (second->empty()) return false;
  if (first->size() * second->size() > MaxComparisons) return true;
  // Complete lists come from an open memo, which keeps the graph too.
  const QZScreenPathGraph* graph = QZScreenMoleculeMemo::FindPathGraph(molecule);
  return !graph || HasJoinedPair(molecule, *graph, *first, *second, pair);
}

void QZScreenRunRingPairPatterns(const QZScreenPatternList& patterns,
                                 const std::vector<QZScreenRingPair>& pairs,
                                 QZSubSearchScreen& screen, const QZMolBase& molecule) {
  for (size_t k = 0; k < patterns.size(); ++k) {
    if (k >= pairs.size() || QZScreenMayHoldRingPair(molecule, pairs[k])) {
      patterns[k]->SetBits(screen, molecule);
    }
  }
}

}  // namespace QZChem
