// QZPDBElementCache: the element decisions of one read, kept by what decides them, since a protein
// repeats a few hundred atom and residue names over all its atoms.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBELEMENTCACHE_H
#define QZ_CHEM_FORMATS_PDB_QZPDBELEMENTCACHE_H

#include <cstddef>  // for size_t
#include <cstdint>  // for uint32_t, uint64_t
#include <vector>   // for std::vector

#include "chem/formats/pdb/qzpdbelement.h"  // for QZChem::QZPDBElement

namespace QZChem {

class QZAtomBase;
class QZPDBLine;

// Holds one decision per distinct key, at most one per atom read. A decision follows from its key
// alone, so one cache may serve any number of reads.
class QZPDBElementCache {
 public:
  // As QZAssignPDBElement, deciding only for a key not met before.
  void Assign(const QZPDBLine& line, QZAtomBase& atom);
  // The decisions kept, one per key met; Forget drops them all and gives back their memory.
  size_t Size() const { return size_; }
  void Forget();

 private:
  // Everything QZDecidePDBElement reads: columns 13-20 (the atom name, the alternate location and
  // the residue name) with column 77 in place of the alternate location in head; columns 78-79,
  // whether the line reaches column 78 and a mark that the slot is taken in tail.
  struct Slot {
    uint64_t head = 0;
    uint32_t tail = 0;  // 0: a free slot
    QZPDBElement decision;
  };

  // A table of open addressing, its size a power of two and at most half of it taken, so that a
  // key is found in a step or two, with no division for the bucket.
  std::vector<Slot> slots_;
  size_t size_ = 0;
  unsigned hashShift_ = 64;

  // The slot of the key, or the free one where it belongs.
  Slot& Find(uint64_t head, uint32_t tail);
  void Grow();
};

}  // namespace QZChem

#endif
