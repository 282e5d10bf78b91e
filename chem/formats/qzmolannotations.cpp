// Comments, PDB data and CIF block data: each accessor names its tag and forwards to the generic
// data of the object or to the tag-data store operations.
#include "chem/formats/qzmolannotations.h"

#include <string>   // for std::string
#include <utility>  // for std::move

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"   // for QZChem::QZMolBase
#include "chem/model/qzsddata.h"    // for QZChem::QZAddTagDataValue, QZGetSDData, QZSetSDData
#include "chem/model/qztagdata.h"   // for QZChem::QZCopyTagData and the store operations
#include "foundation/qztags.h"      // for QZSystem::QZGetTag, QZSystem::QZGetTagFromStdString

namespace QZChem {

using QZSystem::QZBase;

uint32_t QZMolCommentTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZMolComment");
  return tag;
}

uint32_t QZAtomCommentTag() {
  static const uint32_t tag = QZSystem::QZGetTag("QZAtomComment");
  return tag;
}

uint32_t QZPDBDataTag() {
  static const uint32_t tag = QZSystem::QZGetTag("PDBTagData");
  return tag;
}

uint32_t QZCIFBlockDataTag() {
  static const uint32_t tag = QZSystem::QZGetTag("CIFBlockTagData");
  return tag;
}

namespace {

bool SetComment(QZBase& owner, uint32_t tag, const std::string& text) {
  if (text.empty()) {
    owner.DeleteData(tag);
    return true;
  }
  return owner.SetStringData(tag, text);
}

// Copying a store into itself would double it; refused instead.
bool CopyStore(QZMolBase& destination, const QZMolBase& source, uint32_t tag) {
  if (&destination == &source) return false;
  return QZCopyTagData(destination, source, tag);
}

}  // namespace

const char* QZGetMolComment(const QZMolBase& mol) {
  return mol.GetStringDataById(QZMolCommentTag()).c_str();
}

bool QZSetMolComment(QZMolBase& mol, const std::string& text) {
  return SetComment(mol, QZMolCommentTag(), text);
}

bool QZSetMolComment(QZMolBase& mol, const char* text) {
  return SetComment(mol, QZMolCommentTag(), text ? std::string(text) : std::string());
}

const char* QZGetAtomComment(const QZAtomBase* atom) {
  if (!atom) return "";
  return atom->GetStringDataById(QZAtomCommentTag()).c_str();
}

bool QZSetAtomComment(QZAtomBase* atom, const std::string& text) {
  if (!atom) return false;
  return SetComment(*atom, QZAtomCommentTag(), text);
}

bool QZSetAtomCommentText(QZAtomBase* atom, const char* text) {
  if (!atom) return false;
  return SetComment(*atom, QZAtomCommentTag(), text ? std::string(text) : std::string());
}

bool QZAddPDBData(QZMolBase& mol, const std::string& key, const std::string& value) {
  return QZAddPDBDataById(mol, QZSystem::QZGetTagFromStdString(key), value);
}

bool QZAddPDBDataById(QZMolBase& mol, uint32_t key, std::string value) {
  return QZAddTagDataValue(mol, key, std::move(value), QZPDBDataTag());
}

bool QZDeletePDBData(QZMolBase& mol) { return QZDeleteTagData(mol, QZPDBDataTag()); }

bool QZCopyPDBData(QZMolBase& destination, const QZMolBase& source) {
  return CopyStore(destination, source, QZPDBDataTag());
}

QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetPDBDataEntries(const QZMolBase& mol) {
  return QZGetTagDataEntries(mol, QZPDBDataTag());
}

QZSystem::QZIterBase<QZSDDataPair>* QZGetPDBDataPairs(const QZMolBase& mol) {
  return QZGetTagDataPairs(mol, QZPDBDataTag());
}

bool QZHasPDBData(const QZMolBase& mol) { return QZHasTagData(mol, QZPDBDataTag()); }

// The text sits under the store's own tag as key, inside a holder of that tag.
const std::string& QZGetCIFBlockText(const QZMolBase& mol) {
  return QZGetSDData(mol, QZCIFBlockDataTag(), QZCIFBlockDataTag());
}

bool QZSetCIFBlockText(QZMolBase& mol, const std::string& text) {
  return QZSetSDData(mol, QZCIFBlockDataTag(), text, QZCIFBlockDataTag());
}

bool QZAppendCIFBlockText(QZMolBase& mol, const std::string& text) {
  return QZSetCIFBlockText(mol, QZGetCIFBlockText(mol) + text);
}

bool QZHasCIFBlockData(const QZMolBase& mol) { return QZHasTagData(mol, QZCIFBlockDataTag()); }

bool QZDeleteCIFBlockData(QZMolBase& mol) { return QZDeleteTagData(mol, QZCIFBlockDataTag()); }

bool QZCopyCIFBlockData(QZMolBase& destination, const QZMolBase& source) {
  return CopyStore(destination, source, QZCIFBlockDataTag());
}

QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetCIFBlockDataEntries(const QZMolBase& mol) {
  return QZGetTagDataEntries(mol, QZCIFBlockDataTag());
}

}  // namespace QZChem
