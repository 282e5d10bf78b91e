// Smallest-ring queries bounded by a ring size, for the rules that only ask whether a bond lies on
// a small ring (the rigid double bonds of stereo perception and of the SMILES writer).
#ifndef QZ_CHEM_MODEL_QZSMALLRINGSEARCH_H
#define QZ_CHEM_MODEL_QZSMALLRINGSEARCH_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// One object serves any number of queries on one molecule, reading the ring flags as they stand
// (run QZPerceiveRings first). Its arrays are made once, at the first query, and each query touches
// only the atoms within the bound of its bond, so asking for every bond of a large ring costs time
// linear in the molecule's size, where QZBondGetSmallestRingSize walks the whole ring each time.
class QZSmallRingSearch {
 public:
  explicit QZSmallRingSearch(const QZMolBase& mol);
  QZSmallRingSearch(const QZSmallRingSearch&) = delete;
  QZSmallRingSearch& operator=(const QZSmallRingSearch&) = delete;

  // QZBondGetSmallestRingSize(bond) when that is at most limit, else 0 (also for a bond that is
  // not flagged in a ring or belongs to another molecule).
  uint32_t BondRingSizeUpTo(const QZBondBase& bond, uint32_t limit);

 private:
  // Breadth-first from the bond's end back to its begin, at most limit atoms deep; 0 when the
  // walk does not get back. Leaves every depth Unreached again.
  uint32_t ShortestCycleUpTo(const QZBondBase& ringBond, uint32_t limit);

  static constexpr uint32_t Unreached = 0xFFFFFFFF;

  const QZMolBase& mol_;
  std::vector<uint32_t> depth_;  // by atom index; Unreached between queries
  std::vector<const QZAtomBase*> queue_;
};

}  // namespace QZChem

#endif
