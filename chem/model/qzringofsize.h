// Rings of exactly a given size: whether an atom or a bond lies on one, and the atoms of one such
// ring through an atom. They read the ring flags as they stand (run QZPerceiveRings first).
// QZRingSizeMemo keeps the atom answers while many questions are asked of one molecule.
#ifndef QZ_CHEM_MODEL_QZRINGOFSIZE_H
#define QZ_CHEM_MODEL_QZRINGOFSIZE_H

#include <cstdint>        // for uint8_t, uint32_t
#include <unordered_map>  // for std::unordered_map
#include <vector>         // for std::vector

namespace QZChem {

class QZAtomBase;
class QZBondBase;
class QZMolBase;

// True when the atom (bond) lies on a simple cycle of exactly size ring bonds. False for null, for
// an atom (bond) not flagged in a ring, and for sizes below 3.
bool QZAtomIsInRingSize(const QZAtomBase* atom, uint32_t size);
bool QZBondIsInRingSize(const QZBondBase* bond, uint32_t size);

// On success ring holds size atoms in ring order: the atom first, then the far atom of the first of
// its ring bonds that starts such a ring, each later atom bonded to the one before and the last to
// the first. Otherwise ring is emptied and the result is false (also for null, an atom not flagged
// in a ring, sizes below 3 and sizes above the molecule's atom count).
bool QZAtomGetRingOfSize(QZAtomBase* atom, uint32_t size, std::vector<QZAtomBase*>& ring);

// Opened by a caller that asks the same ring sizes of one molecule's atoms again and again (each
// pattern of a molecule's screen asks them anew): while it lives, QZAtomIsInRingSize on this thread
// remembers its answer per atom and size for that molecule, so each ring search runs once. The
// molecule must stay unchanged while the memo is open.
class QZRingSizeMemo {
 public:
  explicit QZRingSizeMemo(const QZMolBase& mol);
  QZRingSizeMemo(const QZRingSizeMemo&) = delete;
  QZRingSizeMemo& operator=(const QZRingSizeMemo&) = delete;
  ~QZRingSizeMemo();

  // Gives the innermost open memo of the molecule, if there is one, the answers of every atom for
  // the size at once: onRing, by atom index, is nonzero for the atoms on some simple cycle of
  // exactly size ring bonds. For a caller that has listed every such cycle by other means; atom
  // indices past onRing are left to the search.
  static void Learn(const QZMolBase& mol, uint32_t size, const std::vector<uint8_t>& onRing);

 private:
  friend bool QZAtomIsInRingSize(const QZAtomBase* atom, uint32_t size);
  const QZMolBase* mol_;
  QZRingSizeMemo* previous_;
  // By ring size, by atom index: 0 not asked yet, 1 false, 2 true.
  std::unordered_map<uint32_t, std::vector<uint8_t>> answers_;
};

}  // namespace QZChem

#endif
