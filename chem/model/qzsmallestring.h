// The size of the smallest ring through an atom or a bond, over the ring flags as they stand (run
// QZPerceiveRings first); QZSmallestRingMemo keeps the atom answers for a caller that asks them of
// one molecule again and again.
#ifndef QZ_CHEM_MODEL_QZSMALLESTRING_H
#define QZ_CHEM_MODEL_QZSMALLESTRING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// The number of atoms of the smallest simple cycle of ring bonds through the atom (bond); 0 when
// the atom (bond) is null or not flagged in a ring. Two bonds between the same two atoms make no
// ring. When the flags claim a ring that the ring bonds do not close, the answer is NumAtoms of the
// molecule, the largest size a ring could have.
uint32_t QZAtomGetSmallestRingSize(const QZAtomBase* atom);
uint32_t QZBondGetSmallestRingSize(const QZBondBase* bond);

// While it lives, QZAtomGetSmallestRingSize on this thread answers for the molecule's atoms from
// sizes, by atom index (0: not asked yet, else the answer + 1), and stores there what it works
// out. The caller owns sizes and may hand it to the next memo of the molecule for as long as the
// molecule stays unchanged; sizes is made as long as the atom indices when first used, emptied
// when it has another length.
class QZSmallestRingMemo {
 public:
  QZSmallestRingMemo(const QZMolBase& mol, std::vector<uint32_t>& sizes);
  QZSmallestRingMemo(const QZSmallestRingMemo&) = delete;
  QZSmallestRingMemo& operator=(const QZSmallestRingMemo&) = delete;
  ~QZSmallestRingMemo();

 private:
  friend uint32_t QZAtomGetSmallestRingSize(const QZAtomBase* atom);
  const QZMolBase* mol_;
  std::vector<uint32_t>* sizes_;
  QZSmallestRingMemo* previous_;
};

}  // namespace QZChem

#endif
