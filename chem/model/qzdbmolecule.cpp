/*
 * Moves a molecule between an expanded graph record and packed bytes, a null record_ meaning
 * packed. Compress encodes through the installed codec and then sheds the named data and the
 * record; UnCompress creates a record and lets the codec fill it through the owner. Changing slots
 * go through Edit, which expands and marks, and the mark decides whether the next Compress encodes
 * again.
 */
#include "chem/model/qzdbmolecule.h"

#include <vector>  // for std::vector

#include "chem/model/qzdbmolcodec.h"  // for QZChem::QZGetDBMolCodec
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle
#include "foundation/qztags.h"        // for QZSystem::QZGetTagName

namespace QZChem {

void QZDropPackedData(QZMolBase& mol) {
  // Tags are gathered first, so that no entry is deleted while the iterator still walks the data.
  std::vector<uint32_t> named;
  for (QZSystem::QZIterHandle<QZSystem::QZBaseData> entry(mol.GetAllDataIter()); entry; ++entry) {
    const char* name = QZSystem::QZGetTagName(entry->GetTag());
    if (name && *name) named.push_back(entry->GetTag());
  }
  for (const uint32_t tag : named) mol.DeleteData(tag);
}

QZMolBaseDBImpl::QZMolBaseDBImpl(QZMolBase* owner)
    : owner_(owner), record_(std::make_unique<QZGraphMolRecord>(owner)) {}

QZMolBaseDBImpl::~QZMolBaseDBImpl() = default;

QZGraphMolRecord& QZMolBaseDBImpl::Edit() {
  // UnCompress installs a record before it decodes, so the dereference below holds even when
  // decoding fails.
  if (!record_) UnCompress();
  modified_ = true;
  return *record_;
}

const QZMolBaseImplCore& QZMolBaseDBImpl::View() const {
  if (record_) return *record_;
  static const QZGraphMolRecord empty(nullptr);
  return empty;
}

bool QZMolBaseDBImpl::Compress() {
  if (!record_) return true;
  if (bytes_.empty() || modified_) {
    const QZDBMolCodec& codec = QZGetDBMolCodec();
    std::string fresh;
    // Encoding into a separate string keeps the old bytes_ intact on failure. The mark stays set
    // after a success; UnCompress clears it.
    if (!codec.encode || !codec.encode(*owner_, fresh)) return false;
    bytes_.swap(fresh);
  }
  // Must precede the reset, since the group list points into the graph.
  QZDropPackedData(*owner_);
  record_.reset();
  return true;
}

bool QZMolBaseDBImpl::UnCompress() {
  if (record_) return true;
  // Has to exist before decoding: the codec's slot calls reach Edit, which would otherwise call
  // UnCompress again.
  record_ = std::make_unique<QZGraphMolRecord>(owner_);
  if (bytes_.empty()) return true;
  const bool wasModified = modified_;
  const QZDBMolCodec& codec = QZGetDBMolCodec();
  // Reading builds the molecule through its own slots, which mark it.
  if (!codec.decode || !codec.decode(bytes_, *owner_)) {
    modified_ = wasModified;
    return false;
  }
  modified_ = false;
  return true;
}

void QZMolBaseDBImpl::Clear() {
  bytes_.clear();
  if (record_) {
    record_->Clear();
  } else {
    record_ = std::make_unique<QZGraphMolRecord>(owner_);
  }
  modified_ = true;
}

void QZMolBaseDBImpl::CopyStateOf(const QZMolBaseDBImpl& other) {
  // An expanded source leaves this record in place for CopyFrom to fill.
  if (!other.record_) record_.reset();
  bytes_ = other.bytes_;
  modified_ = other.modified_;
}

QZMolTmplt<QZMolBaseDBImpl>::QZMolTmplt(const QZMolBase& source) {
  CopyFrom(source);
}

QZMolTmplt<QZMolBaseDBImpl>::QZMolTmplt(const QZMolTmplt& other) {
  Record().CopyStateOf(other.Record());
  if (other.IsCompressed()) {
    static_cast<QZSystem::QZBase&>(*this) = other;
  } else {
    CopyFrom(other);
  }
}

uint64_t QZMolTmplt<QZMolBaseDBImpl>::GetDataType() const {
  return QZSystem::QZTypeId<QZMolTmplt>;
}

bool QZMolTmplt<QZMolBaseDBImpl>::IsDataType(uint64_t id) const {
  return id == QZSystem::QZTypeId<QZMolTmplt> || QZMolBase::IsDataType(id);
}

QZMolTmplt<QZMolBaseDBImpl>* QZMolTmplt<QZMolBaseDBImpl>::CreateCopy() const {
  return new QZMolTmplt(*this);
}

void QZMolTmplt<QZMolBaseDBImpl>::Clear() {
  Record().Clear();
  QZMolBase::ClearData();
}

void QZMolTmplt<QZMolBaseDBImpl>::ClearData() {
  Record().Mark();
  QZMolBase::ClearData();
}

bool QZMolTmplt<QZMolBaseDBImpl>::Compress() { return Record().Compress(); }

bool QZMolTmplt<QZMolBaseDBImpl>::UnCompress() { return Record().UnCompress(); }

}  // namespace QZChem
