// QZPDBElementCache: the element decisions of one read, kept by what decides them, since a protein
// repeats a few hundred atom and residue names over all its atoms.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBELEMENTCACHE_H
#define QZ_CHEM_FORMATS_PDB_QZPDBELEMENTCACHE_H

#include <cstddef>        // for size_t
#include <cstdint>        // for uint32_t, uint64_t
#include <unordered_map>  // for std::unordered_map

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
  size_t Size() const { return decisions_.size(); }
  void Forget() { decisions_ = Decisions(); }

 private:
  // Everything QZDecidePDBElement reads: the atom name (columns 13-16), the residue name (18-20)
  // and column 77 in head; columns 78-79 and whether the line reaches column 78 in tail.
  struct Key {
    uint64_t head;
    uint32_t tail;
    bool operator==(const Key& other) const { return head == other.head && tail == other.tail; }
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };

  using Decisions = std::unordered_map<Key, QZPDBElement, KeyHash>;

  Decisions decisions_;
};

}  // namespace QZChem

#endif
