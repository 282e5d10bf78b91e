// The ring search behind every aromaticity model: given each atom's pi-electron value, find the
// rings whose electrons number 4n+2 and mark their atoms and bonds. The models differ only in the
// electron values they start from.
#ifndef QZ_CHEM_PERCEPTION_QZAROMATICSEARCH_H
#define QZ_CHEM_PERCEPTION_QZAROMATICSEARCH_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// One search at a time over one molecule whose ring flags are perceived. Electron values are
// indexed by atom index (GetMaxAtomIdx entries), 0 to 2 or QZAromaticExcluded; marks by atom and
// bond index. Reset copies the order of the molecule's ring atoms and its ring bonds; later edits
// are not seen. An atom in no ring is in no aromatic ring: atoms without the ring flag stay
// excluded and no walk visits them, so a molecule with a few rings among many atoms costs one
// pass over its atoms and bonds besides its ring atoms. An object may be reset for molecule after
// molecule: its lists keep the capacity they grew to, so that a reader perceiving each record
// allocates only while its largest molecule grows.
class QZAromaticRingSearch {
 public:
  // Every list sized for mol, electrons excluded and marks cleared; the search of mol starts.
  // One walk over the atoms with the ring or the aromatic flag gathers them all.
  void Reset(const QZMolBase& mol);

  // The atoms with the ring flag, in iteration order: the only ones that take electron values
  // and the only ones that can be marked. The search only reads them.
  const std::vector<QZAtomBase*>& RingAtoms() const { return ringAtoms_; }
  // The other atoms with the aromatic flag, which no search marks (those without the ring flag,
  // and any whose index lies past the lists), for a caller that replaces the flags.
  const std::vector<QZAtomBase*>& AromaticAtomsOutsideRings() const {
    return aromaticOutsideRings_;
  }
  // The electron value of RingAtoms()[position].
  void SetElectrons(size_t position, uint8_t electrons) {
    electrons_[ringAtomOrder_[position]] = electrons;
  }
  const std::vector<uint8_t>& AtomMarks() const { return atomMarks_; }
  const std::vector<uint8_t>& BondMarks() const { return bondMarks_; }

  // Excludes, in atom order, every atom with fewer than two ring neighbours that are not excluded,
  // then its one remaining neighbour in turn, so chains hanging off the ring systems peel away.
  void Prune();
  // Clears marks and states, then marks the 4n+2 rings: all rings of up to 6 atoms through the
  // atoms where a depth-first walk closes a cycle, then from seed atoms the first ring of up to 10
  // and of up to maxRingSize atoms through each unmarked ring bond.
  void Search(uint32_t maxRingSize);
  // Excludes every unmarked atom and every marked atom with an unmarked double bond; true when an
  // atom of the second kind was found, so that another search may give a different answer.
  bool ExcludeAtomsWithOuterDoubleBonds();

 private:
  struct RingEdge {
    uint32_t neighbour;
    uint32_t bond;
  };
  struct RingBond {
    uint32_t begin;
    uint32_t end;
    uint32_t bond;
  };
  // Where an atom's ring edges lie in edges_; empty for an atom without the ring flag.
  struct EdgeRange {
    uint32_t begin;
    uint32_t end;
  };
  // Atom search states; Seed lasts only for one pass of a seed search.
  enum State : uint8_t { Unseen = 0, Seen = 1, Closure = 2, Seed = 3 };
  enum class Paths { All, First };

  const RingEdge* EdgesBegin(uint32_t atom) const {
    return edges_.data() + edgeRanges_[atom].begin;
  }
  const RingEdge* EdgesEnd(uint32_t atom) const { return edges_.data() + edgeRanges_[atom].end; }
  bool Excluded(uint32_t atom) const;

  void MarkClosures();
  void MarkClosuresFrom(uint32_t root);
  void SearchSmallRings();
  // One seed step and the searches from its seeds, repeated while they find rings; false when a
  // seed step found no seed.
  bool SearchFromSeeds(uint32_t maxAtoms);
  bool MakeSeeds();
  // Paths from start along first back to start with at most maxAtoms atoms; true when one had
  // 4n+2 electrons.
  bool SearchPaths(uint32_t start, const RingEdge& first, uint32_t maxAtoms, Paths paths);
  // For every atom within maxDepth bonds of start over atoms that are not excluded, and every
  // bond budget up to maxDepth: which electron sums mod 4 some walk back to start within that
  // budget can add. Walks may repeat atoms, so a path without such a walk can never close as
  // 4n+2 and is cut; the cut keeps every path that could, so results do not change. Repeated
  // calls for the same start and depth within one search reuse the table.
  void MeasureWaysBack(uint32_t start, uint32_t maxDepth);
  // Whether entering far with electrons so far (far's included) leaves a way back within budget
  // bonds that makes the ring 4n+2.
  bool CanClose(uint32_t far, uint32_t electrons, uint32_t budget) const;
  void MarkPath(uint32_t closingBond);

  std::vector<QZAtomBase*> ringAtoms_;   // live ring atoms in iteration order
  std::vector<QZAtomBase*> aromaticOutsideRings_;
  std::vector<uint32_t> ringAtomOrder_;  // their indices
  std::vector<RingBond> ringBonds_;      // in bond iteration order
  std::vector<EdgeRange> edgeRanges_;    // per atom index
  std::vector<RingEdge> edges_;          // ring bonds of each ring atom in its bond order
  std::vector<RingBond> doubleBonds_;    // every live order-2 bond, ring or not

  std::vector<uint8_t> electrons_;
  std::vector<uint8_t> atomMarks_;
  std::vector<uint8_t> bondMarks_;
  std::vector<uint8_t> states_;
  std::vector<uint8_t> onPath_;
  // The ways-back table of the last measurement: atoms in reach in breadth-first order, their
  // positions in it (NotInReach for the others), and for each atom in reach and each sum r mod 4
  // the fewest bonds of a walk back to start that adds r (0xFFFFFFFF: none within the depth), at
  // index 4 * position + r.
  std::vector<uint32_t> inReach_;
  std::vector<uint32_t> reachPosition_;
  std::vector<uint32_t> shortestBack_;
  uint32_t measuredStart_ = 0;
  uint32_t measuredDepth_ = 0;  // 0: no valid table
  // Scratch of a measurement, kept so that each one does not allocate: the depth of each atom in
  // reach and the queue of (atom, sum) states.
  std::vector<uint32_t> reachDepth_;
  std::vector<uint32_t> backStates_;

  // The path of the running path search: atoms from the start and the bond entering each.
  struct PathStep {
    uint32_t atom;
    uint32_t enteredBy;
    const RingEdge* next;
  };
  std::vector<PathStep> path_;
};

}  // namespace QZChem

#endif
