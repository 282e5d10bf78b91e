// SD data over the tag-data holders: adding, reading, setting with the merge of a scattered store,
// copying and deleting.
#include "chem/model/qzsddata.h"

#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/model/qzconfbase.h"    // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"   // for QZChem::QZMCMolBase
#include "chem/model/qztagdata.h"     // for QZChem::QZTagData and the store operations
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"        // for QZSystem::QZGetTag

namespace QZChem {

using QZSystem::QZBase;

uint32_t QZGetSDDataTag() {
  static const uint32_t tag = QZSystem::QZGetTag("SDTagData");
  return tag;
}

uint32_t QZMDLParityTag() {
  static const uint32_t tag = QZSystem::QZGetTag("MDLParity");
  return tag;
}

bool QZAddTagDataValue(QZBase& owner, uint32_t key, std::string value, uint32_t tag) {
  if (QZTagData* last = QZFindTagData(owner, tag)) return last->AddTypedData(key, std::move(value));
  QZTagData holder;
  holder.AddTypedData(key, std::move(value));
  return QZSetTagData(owner, tag, holder);
}

bool QZAddSDData(QZBase& owner, const char* key, const std::string& value) {
  return QZAddTagDataValue(owner, QZSystem::QZGetTag(key), value, QZGetSDDataTag());
}

const std::string& QZGetSDData(const QZBase& owner, uint32_t key, uint32_t tag) {
  for (const QZTagData* holder : QZGetTagDataHolders(owner, tag)) {
    if (holder->HasData(key)) return holder->GetStringDataById(key);
  }
  // Never destroyed, so a reference handed out stays valid while static objects are torn down.
  static const std::string* const none = new std::string();
  return *none;
}

bool QZSetSDData(QZBase& owner, uint32_t key, const std::string& value, uint32_t tag) {
  const std::vector<QZTagData*> holders = QZGetTagDataHolders(owner, tag);
  size_t passedOver = 0;
  QZTagData* holding = nullptr;
  for (QZTagData* holder : holders) {
    if (holder->HasData(key)) {
      holding = holder;
      break;
    }
    ++passedOver;
  }
  bool stored;
  if (holding) {
    stored = holding->SetStringData(key, value);
  } else if (!holders.empty()) {
    stored = holders.back()->SetStringData(key, value);
  } else {
    QZTagData holder;
    holder.SetStringData(key, value);
    stored = QZSetTagData(owner, tag, holder);
  }
  if (passedOver >= 2) QZMergeTagData(owner, tag);
  return stored;
}

bool QZSetSDDataString(QZBase& owner, const char* key, const std::string& value) {
  return QZSetSDData(owner, QZSystem::QZGetTag(key), value, QZGetSDDataTag());
}

bool QZDeleteSDData(QZBase& owner) { return QZDeleteTagData(owner, QZGetSDDataTag()); }

bool QZDeleteMCMolSDData(QZMCMolBase& mol) {
  bool deleted = QZDeleteSDData(mol);
  // Each conformer is cleared whatever the others held.
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf) {
    deleted = QZDeleteSDData(**conf) || deleted;
  }
  return deleted;
}

bool QZCopySDData(QZBase& destination, const QZBase& source) {
  if (&destination == &source) return false;
  return QZCopyTagData(destination, source, QZGetSDDataTag());
}

QZSystem::QZIterBase<QZSystem::QZBaseData>* QZGetSDDataIter(const QZBase& owner) {
  return QZGetTagDataEntries(owner, QZGetSDDataTag());
}

QZSystem::QZIterBase<QZSDDataPair>* QZGetSDDataPairs(const QZBase& owner) {
  return QZGetTagDataPairs(owner, QZGetSDDataTag());
}

bool QZHasSDData(const QZBase& owner) { return QZHasTagData(owner, QZGetSDDataTag()); }

}  // namespace QZChem
