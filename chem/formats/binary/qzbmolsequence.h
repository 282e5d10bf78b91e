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

// The base-128 length coding of value (at most 32 bits) as bytes, for payloads built in memory.
std::string QZBLengthBytes(uint64_t value);

}  // namespace QZChem

#endif
