// QZSDDataPair: one key-value pair of a text store (SD data items, PDB records kept as data), as a
// copy taken from the store, and the iterator kind that hands out a list of them.
#ifndef QZ_CHEM_MODEL_QZSDDATAPAIR_H
#define QZ_CHEM_MODEL_QZSDDATAPAIR_H

#include <string>  // for std::string

#include "foundation/qzitercache.h"  // for QZSystem::QZVectorCacheIter

namespace QZChem {

// Later changes of the store do not reach a pair already taken.
struct QZSDDataPair {
  std::string key;    // the name of the entry's tag id
  std::string value;  // the entry's text
};

// Owns the vector it walks, so it keeps listing the pairs of the moment it was made; its copies own
// copies of the vector.
using QZSDDataPairIter = QZSystem::QZVectorCacheIter<QZSDDataPair>;

}  // namespace QZChem

#endif
