// SD data: the key-value texts that molecules (and conformers) read from SD files and similar
// formats carry, kept in QZTagData holders under the SD tag, and the operations over them.
#ifndef QZ_CHEM_MODEL_QZSDDATA_H
#define QZ_CHEM_MODEL_QZSDDATA_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/model/qzsddatapair.h"  // for QZChem::QZSDDataPair
#include "foundation/qzbase.h"        // for QZSystem::QZBase
#include "foundation/qzbasedata.h"    // for QZSystem::QZBaseData
#include "foundation/qziter.h"        // for QZSystem::QZIterBase

namespace QZChem {

class QZMCMolBase;

// Tag ids interned on first use: "SDTagData", under which the SD holders are kept, and
// "MDLParity", the MDL parity data.
uint32_t QZGetSDDataTag();
uint32_t QZMDLParityTag();

// The owner is any object with generic data: a molecule or a conformer. A store may be spread over
// several holders under its tag, which are read in entry order; keys may repeat within a store.
// A holder is attached with QZSetTagData (chem/model/qztagdata.h).

// Appends the pair to the last holder of the tag, or attaches a new holder with it when there is
// none. False when the attach fails (the first entry of the tag holds another type). The value is
// taken by value and moved into the store, so that a caller's temporary is not copied again.
bool QZAddTagDataValue(QZSystem::QZBase& owner, uint32_t key, std::string value, uint32_t tag);
// QZAddTagDataValue under the SD tag: an existing value of the key stays, before the new one.
bool QZAddSDData(QZSystem::QZBase& owner, const char* key, const std::string& value);

// The text of the key's first entry, holder by holder in order; an empty text (that lives as long
// as the process) when no holder has the key.
const std::string& QZGetSDData(const QZSystem::QZBase& owner, uint32_t key, uint32_t tag);

// Overwrites the first value of the key in the first holder that has it, or appends the pair to the
// last holder (attaching one when there is none). When that passed over two or more holders
// without the key, the store is merged into one holder afterwards. False when the store fails: the
// key's first entry holds no text, or the first entry of the tag is not a holder.
bool QZSetSDData(QZSystem::QZBase& owner, uint32_t key, const std::string& value, uint32_t tag);
// QZSetSDData under the SD tag, with the key given by name.
bool QZSetSDDataString(QZSystem::QZBase& owner, const char* key, const std::string& value);

// Destroys every entry of the SD tag of the owner itself (of a multi-conformer molecule: not those
// of its conformers); true when one was removed.
bool QZDeleteSDData(QZSystem::QZBase& owner);
// Destroys the SD data of the molecule and of each live conformer, which keep most of them (a first
// record's go to its conformer); true when anything was removed.
bool QZDeleteMCMolSDData(QZMCMolBase& mol);

// Appends copies of the source's SD pairs to the destination's last SD holder, attaching one when
// needed. True when the source has no SD holder or every pair was appended; false, changing
// nothing, when destination and source are one object.
bool QZCopySDData(QZSystem::QZBase& destination, const QZSystem::QZBase& source);

// The caller owns both iterators. The entries iterator reads the live holders and must not outlive
// a change of them; the pairs are copies.
QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetSDDataIter(const QZSystem::QZBase& owner);
QZSystem::QZIterBase<QZSDDataPair>* QZGetSDDataPairs(const QZSystem::QZBase& owner);

// True when an SD holder holds at least one pair.
bool QZHasSDData(const QZSystem::QZBase& owner);

}  // namespace QZChem

#endif
