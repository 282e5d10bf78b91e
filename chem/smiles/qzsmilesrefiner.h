// Partition refinement over the order array of a QZSmilesTraversal: the stable grouping merge
// sort, refinement passes with propagation, the atom comparators, the ambiguity tests and the
// tie-break by individualisation.
#ifndef QZ_CHEM_SMILES_QZSMILESREFINER_H
#define QZ_CHEM_SMILES_QZSMILESREFINER_H

#include <cstdint>  // for int32_t, uint32_t, uint8_t, UINT32_MAX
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

// Classes are kept as objects with a start position and an ordered member list; the traversal's
// records (members adjacent in the order array, classIndex the position of the first member, the
// class size at that member) are written when a refinement or individualisation ends. A class
// sort recomputes only the members whose neighbours changed class since the class was last sorted:
// the others still share one key, so the partition and its order are those of sorting every
// member, at the cost of the members that changed.
class QZSmilesRefiner {
 public:
  // Takes the classes from the records of the order array; a record without a class size makes
  // the rest of the array one class. The bond records are read here once: they must be final.
  explicit QZSmilesRefiner(QZSmilesTraversal& traversal);

  // Traversal degrees, then every atom of the order array (as the refiner was made with it) in one
  // class.
  void StartOneClass();
  // Every class of two or more members is sorted once under order; with propagate, the classes
  // next to atoms that changed class are sorted again until the partition is stable.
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
  // A class's member list is the range [begin, end) of memberStore_: atom indices in class order,
  // where a member's slot is its offset from begin and moved-out entries are dead. The members
  // whose key may have changed form a list through nextDirty_; dirty_ keeps an atom on one list.
  struct Class {
    uint32_t start;
    uint32_t size;  // live members
    uint32_t begin;
    uint32_t end;
    uint32_t firstLive;  // slots before it are all dead
    uint32_t dirtyHead;  // the first dirty member, NoClass for none
    bool allDirty;
    bool flagged;
  };
  // One member of a class being sorted with its precomputed key.
  struct Item {
    QZAtomBase* atom;
    uint32_t idx;       // the atom's index
    uint32_t keyBegin;  // into keys_
    uint32_t keyLength;
    int32_t extra;       // comparator-specific code computed once per sort
    uint32_t groupSize;  // at a group head the group's size, else 0
    bool clean;          // stands for every member whose key did not change
  };

  bool Ranked(const QZAtomBase& atom) const { return classOf_[atom.GetIdx()] != NoClass; }
  QZSmilesAtomRecord& Record(const QZAtomBase& atom) { return t_.atoms[atom.GetIdx()]; }
  const QZSmilesAtomRecord& Record(const QZAtomBase& atom) const { return t_.atoms[atom.GetIdx()]; }
  int32_t ClassIndexOf(const QZAtomBase& atom) const {
    return static_cast<int32_t>(classes_[classOf_[atom.GetIdx()]].start);
  }
  bool Live(uint32_t classId, uint32_t slot) const;
  bool InGraph(int32_t fromAtom) const;

  uint32_t MemberCount(const Class& cls) const { return cls.end - cls.begin; }
  uint32_t Member(const Class& cls, uint32_t slot) const { return memberStore_[cls.begin + slot]; }
  // The class at order position start with the members memberStore_[begin, end).
  uint32_t NewClass(uint32_t start, uint32_t begin, uint32_t end);
  // Moves the live members of every class to the front of its list (renumbering their slots) when
  // the store holds mostly dead entries, so that it stays in proportion to the atoms.
  void CompactMembers();
  void Flag(uint32_t classId);
  void GatherNeighbours();
  void GatherInvariants();
  void MarkDirty(uint32_t idx);
  void MarkNeighboursDirty(uint32_t idx);
  void RunPasses(QZSmilesOrder order, bool propagate);
  // Sorts one class; the atoms that moved to new classes are appended to moved_.
  void SortClass(uint32_t classId, QZSmilesOrder order);
  void WriteRecords();
  void PrepareItem(Item& item, QZSmilesOrder order);
  int Compare(const Item& a, const Item& b, QZSmilesOrder order) const;
  int CompareInvariant(const Item& a, const Item& b, bool isotopes) const;
  int CompareCoarseInvariant(const QZAtomBase& a, const QZAtomBase& b) const;
  int CompareKeys(const Item& a, const Item& b) const;
  int CompareRingSignatures(const QZAtomBase& a, const QZAtomBase& b) const;
  const int32_t* RingSignature(const QZAtomBase& atom, uint32_t& length) const;
  int32_t CisTransCode(const QZAtomBase& atom) const;
  int32_t TetrahedralCode(const QZAtomBase& atom) const;

  static constexpr uint32_t NoClass = UINT32_MAX;

  QZSmilesTraversal& t_;
  std::vector<Class> classes_;
  std::vector<uint32_t> classAt_;  // per order position: the class starting there, else NoClass
  std::vector<uint32_t> classOf_;  // per atom index; NoClass for atoms not ranked
  std::vector<uint32_t> slot_;     // per atom index: entry in its class's member list
  std::vector<uint8_t> dirty_;     // per atom index: listed in its class's dirty members
  std::vector<uint32_t> nextDirty_;  // per atom index: the dirty member after it, or NoClass
  // The member lists of all classes, one allocation for the whole refinement instead of one per
  // class: most classes end as a single atom.
  std::vector<uint32_t> memberStore_;
  std::vector<uint32_t> compactedStore_;  // scratch of CompactMembers
  std::vector<QZAtomBase*> byIdx_;
  // The bonds of the ranked atoms as the sorts read them, gathered once in atom order: the atoms
  // and bonds of a large molecule lie scattered in memory, and sorts that went to them for every
  // key would spend their time waiting on it.
  struct Neighbour {
    uint32_t idx;      // the neighbour's atom index
    int32_t bondCode;  // BondCode, not coarse
    bool inGraph;      // the bond takes part in the SMILES graph
    const QZAtomBase* atom;  // the neighbour, for the ring-signature walk
  };
  std::vector<Neighbour> neighbours_;
  std::vector<uint32_t> neighbourStart_;  // per atom index and one more: its first entry
  std::vector<int32_t> graphDegree_;      // per atom index: its bonds in the SMILES graph
  // What the invariant orders compare of each ranked atom, by atom index, read in atom order when
  // such a refinement starts, for the same reason.
  struct Invariant {
    uint32_t atomicNum;
    uint32_t mapIdx;
    uint32_t isotope;
    uint32_t hydrogenCount;
    uint32_t rxnRole;  // for reactions only
    int32_t formalCharge;
    int32_t traversalDegree;
    bool inRing;
    bool aromatic;
    bool stereo;  // tetrahedral stereo specified, when the flavor writes it
  };
  std::vector<Invariant> invariants_;
  // Classes waiting for a sort in the current pass and in the next one, by start position.
  std::vector<uint32_t> flaggedNow_;
  std::vector<uint32_t> flaggedNext_;
  uint32_t passEnd_ = 0;  // starts below it belong to the next pass
  std::vector<uint32_t> moved_;
  std::vector<Item> items_;
  std::vector<Item> mergeBuffer_;
  // Scratch of SortClass, kept across its calls so that a sort does not allocate: the slots of the
  // members to key afresh, the groups of equal keys ((begin, end) into items_) and one group's
  // (slot, atom index) pairs.
  std::vector<uint32_t> changed_;
  std::vector<std::pair<uint32_t, uint32_t>> groups_;
  std::vector<std::pair<uint32_t, uint32_t>> bySlot_;
  std::vector<std::pair<int32_t, int32_t>> keys_;  // (neighbour class, bond code) runs
  // Breadth-first scratch of the ring signatures, mutable because signatures are cached lazily.
  mutable std::vector<int32_t> depth_;
  mutable std::vector<const QZAtomBase*> queue_;
  mutable std::vector<int32_t> levelCounts_;
};

}  // namespace QZChem

#endif
