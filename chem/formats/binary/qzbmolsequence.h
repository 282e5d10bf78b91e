// What the molecule child records share: the atoms and bonds in sequence order (their position in
// the molecule's iteration, by which every record refers to them) and a length as its bytes.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBMOLSEQUENCE_H
#define QZ_CHEM_FORMATS_BINARY_QZBMOLSEQUENCE_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"  // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase

namespace QZChem {

std::vector<QZAtomBase*> QZBAtomsInSequence(const QZMolBase& mol);
std::vector<QZBondBase*> QZBBondsInSequence(const QZMolBase& mol);

// Opened around the loop over one molecule's child records. The per-atom and per-bond data
// records, one for each object that carries data, look their object up by position; listing the
// sequence for each would make a molecule whose atoms all carry data quadratic to read. While
// open, this is the thread's cache for mol: a list is kept from one record to the next as long as
// every record in between looked an object up, since those records attach data and leave the
// atoms and bonds as they are; any other record (which may create or reorder them) drops it.
class QZBSequenceCache {
 public:
  explicit QZBSequenceCache(const QZMolBase& mol);
  QZBSequenceCache(const QZBSequenceCache&) = delete;
  QZBSequenceCache& operator=(const QZBSequenceCache&) = delete;
  // Makes the cache that was open before current again.
  ~QZBSequenceCache();

  // Called before each child record.
  void NextRecord() { ++record_; }

 private:
  friend QZAtomBase* QZBAtomAtPosition(const QZMolBase& mol, uint64_t position);
  friend QZBondBase* QZBBondAtPosition(const QZMolBase& mol, uint64_t position);

  template <class Object>
  struct List {
    std::vector<Object*> objects;
    bool valid = false;
  };
  // The current cache when it is mol's, else null.
  static QZBSequenceCache* For(const QZMolBase& mol);
  // The list, dropped first when a record since the last look-up had none, listed anew if need be.
  template <class Object>
  const std::vector<Object*>& Use(List<Object>& list,
                                  std::vector<Object*> (*inSequence)(const QZMolBase&));

  const QZMolBase& mol_;
  QZBSequenceCache* previous_;
  uint64_t record_ = 0;      // the child record being read, from 1
  uint64_t lastLookUp_ = 0;  // the record of the last look-up; 0: none yet
  List<QZAtomBase> atoms_;
  List<QZBondBase> bonds_;
};

// The atom (bond) at position in the molecule's sequence, or null past its end; through the open
// cache of mol when there is one.
QZAtomBase* QZBAtomAtPosition(const QZMolBase& mol, uint64_t position);
QZBondBase* QZBBondAtPosition(const QZMolBase& mol, uint64_t position);

// The base-128 length coding of value (at most 32 bits) as bytes, for payloads built in memory.
std::string QZBLengthBytes(uint64_t value);

}  // namespace QZChem

#endif
