// Annotations that the molecule model has no field for, kept as generic data under named tags:
// the molecule and atom comments, the PDB header records and the CIF block text, with their
// accessors.
#ifndef QZ_CHEM_FORMATS_QZMOLANNOTATIONS_H
#define QZ_CHEM_FORMATS_QZMOLANNOTATIONS_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include "chem/model/qzsddatapair.h"  // for QZChem::QZSDDataPair
#include "foundation/qzbasedata.h"    // for QZSystem::QZBaseData
#include "foundation/qziter.h"        // for QZSystem::QZIterBase

namespace QZChem {

class QZAtomBase;
class QZMolBase;

// The tag ids of "QZMolComment", "QZAtomComment", "PDBTagData" and "CIFBlockTagData", interned on
// the first call and cached for the life of the process.
uint32_t QZMolCommentTag();
uint32_t QZAtomCommentTag();
uint32_t QZPDBDataTag();
uint32_t QZCIFBlockDataTag();

// Comments are one text datum each; an empty comment and no comment are the same, so setting an
// empty (or null) text deletes the datum. The setters return false when the text was not stored:
// the tag already holds a datum of another type (reported as a generic-data type mismatch), or the
// atom is null.

// The stored comment, or an empty text; valid until the molecule's generic data change.
const char* QZGetMolComment(const QZMolBase& mol);
bool QZSetMolComment(QZMolBase& mol, const std::string& text);
bool QZSetMolComment(QZMolBase& mol, const char* text);

// An empty text for a null atom or an atom without comment.
const char* QZGetAtomComment(const QZAtomBase* atom);
bool QZSetAtomComment(QZAtomBase* atom, const std::string& text);
bool QZSetAtomCommentText(QZAtomBase* atom, const char* text);

// PDB data: header records as key/value texts in QZTagData holders under "PDBTagData"; a key may
// occur several times, and every operation covers all holders of the tag in entry order.

// Appends the pair to the last holder, attaching one when there is none; an earlier value of the
// key stays. False when the first entry of the tag is not a holder.
bool QZAddPDBData(QZMolBase& mol, const std::string& key, const std::string& value);
// As QZAddPDBData, the key given by its tag id: a reader whose record names repeat interns each
// name once rather than for every record. The value is moved into the store.
bool QZAddPDBDataById(QZMolBase& mol, uint32_t key, std::string value);
// True when something was removed.
bool QZDeletePDBData(QZMolBase& mol);
// Appends copies of the source's pairs to the destination's, keeping what the destination held.
// False, changing nothing, when both are one molecule, or when a pair could not be appended.
bool QZCopyPDBData(QZMolBase& destination, const QZMolBase& source);
// The caller owns both iterators. The entries iterator reads the live holders and must not outlive
// a change of them; the pairs are copies.
QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetPDBDataEntries(const QZMolBase& mol);
QZSystem::QZIterBase<QZSDDataPair>* QZGetPDBDataPairs(const QZMolBase& mol);
// True when a holder holds at least one pair.
bool QZHasPDBData(const QZMolBase& mol);

// CIF block data: the non-coordinate content of an mmCIF or chemical-component block, one CIF text
// (a data_ line and its items) stored under the key "CIFBlockTagData" in a holder of the same tag.

// The stored text, valid until the molecule's CIF block data changes (a large entry's text is
// megabytes, which a writer only reads); empty when there is none.
const std::string& QZGetCIFBlockText(const QZMolBase& mol);
// Replaces the stored text (or stores it in the last holder, or in a new one). False when the
// store fails on a datum of another type.
bool QZSetCIFBlockText(QZMolBase& mol, const std::string& text);
// Stores the stored text followed by text.
bool QZAppendCIFBlockText(QZMolBase& mol, const std::string& text);
// True when a holder holds at least one entry.
bool QZHasCIFBlockData(const QZMolBase& mol);
// True when something was removed.
bool QZDeleteCIFBlockData(QZMolBase& mol);
// As QZCopyPDBData for the CIF block entries.
bool QZCopyCIFBlockData(QZMolBase& destination, const QZMolBase& source);
// The caller owns the iterator; it reads the live holders.
QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetCIFBlockDataEntries(const QZMolBase& mol);

}  // namespace QZChem

#endif
