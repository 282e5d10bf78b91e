// Partition refinement over the order array of a QZSmilesTraversal: the stable grouping merge
// sort, refinement passes with propagation, the atom comparators, the ambiguity tests and the
// tie-break by individualisation.
#ifndef QZ_CHEM_SMILES_QZSMILESREFINER_H
#define QZ_CHEM_SMILES_QZSMILESREFINER_H

#include <cstdint>  // for int32_t, uint32_t, uint8_t
#include <utility>  // for std::pair
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal

namespace QZChem {

// The comparators. A Coarse order counts every non-aromatic bond alike.
enum class QZSmilesOrder {
  Invariant,
  InvariantWithIsotopes,
  CoarseInvariant,
  NeighbourClasses,
  CoarseNeighbourClasses,
  Ring,
  CoarseRing,
  CisTrans,
  Tetrahedral,
};

// Class invariant kept on the traversal's records: members of a class are adjacent in the order
// array, each member's classIndex is the position of the first member, which holds the class size.
class QZSmilesRefiner {
 public:
  explicit QZSmilesRefiner(QZSmilesTraversal& traversal);

  // Traversal degrees, then every atom of the order array in one class.
  void StartOneClass();
  // Every class of two or more members is sorted once under order; with propagate, the classes
  // next to atoms that moved are sorted again until the partition is stable.
  void Refine(QZSmilesOrder order, bool propagate);
  bool AllSingletons() const;
  // Splits remaining ties one atom at a time (the last member of the first tied class), refining
  // under order after each split.
  void Individualise(QZSmilesOrder order);

  bool CisTransAmbiguous() const;
  // Marks stereocentres whose neighbours share a class (or that carry two suppressed hydrogens)
  // with QZSmilesAtomRecord::AmbiguousStereo; returns how many.
  uint32_t MarkAmbiguousStereocentres();

 private:
  // One member of a class being sorted with its precomputed key.
  struct Item {
    QZAtomBase* atom;
    uint32_t keyBegin;  // into keys_
    uint32_t keyLength;
    int32_t extra;       // comparator-specific code computed once per sort
    uint32_t groupSize;  // at a group head the group's size, else 0
  };

  bool Ranked(const QZAtomBase& atom) const { return ranked_[atom.GetIdx()] != 0; }
  QZSmilesAtomRecord& Record(const QZAtomBase& atom) { return t_.atoms[atom.GetIdx()]; }
  const QZSmilesAtomRecord& Record(const QZAtomBase& atom) const {
    return t_.atoms[atom.GetIdx()];
  }
  bool InGraph(int32_t fromAtom) const;

  void FlagClassOf(const QZAtomBase& atom);
  void RunPasses(QZSmilesOrder order, bool propagate);
  // Sorts the class at position start; true when it split.
  bool SortClass(uint32_t start, QZSmilesOrder order);
  void PrepareItem(Item& item, QZSmilesOrder order);
  int Compare(const Item& a, const Item& b, QZSmilesOrder order) const;
  int CompareInvariant(const QZAtomBase& a, const QZAtomBase& b, bool isotopes) const;
  int CompareCoarseInvariant(const QZAtomBase& a, const QZAtomBase& b) const;
  int CompareKeys(const Item& a, const Item& b) const;
  int CompareRingSignatures(const QZAtomBase& a, const QZAtomBase& b) const;
  const int32_t* RingSignature(const QZAtomBase& atom, uint32_t& length) const;
  int32_t CisTransCode(const QZAtomBase& atom) const;
  int32_t TetrahedralCode(const QZAtomBase& atom) const;

  QZSmilesTraversal& t_;
  std::vector<uint8_t> ranked_;  // per atom index: in the order array
  // Classes waiting for a sort in the current pass and in the next one, by start position.
  std::vector<uint32_t> flaggedNow_;
  std::vector<uint32_t> flaggedNext_;
  uint32_t passEnd_ = 0;  // positions below it belong to the next pass
  std::vector<Item> items_;
  std::vector<Item> mergeBuffer_;
  std::vector<std::pair<int32_t, int32_t>> keys_;  // (neighbour class, bond code) runs
  // Breadth-first scratch of the ring signatures, mutable because signatures are cached lazily.
  mutable std::vector<int32_t> depth_;
  mutable std::vector<const QZAtomBase*> queue_;
  mutable std::vector<int32_t> levelCounts_;
};

}  // namespace QZChem

#endif
