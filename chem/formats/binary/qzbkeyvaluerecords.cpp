/*
 * Stores a molecule's annotations as key, length and value entries, and adds them back on reading.
 * One entry loop serves the three stores, each of which supplies a small function object that says
 * where an entry goes. The record readers first load their payload by length and run the loop over
 * that, while the entry readers run it straight on the caller's stream. Writing collects the
 * entries in a scratch stream and then frames them as one record.
 */
#include "chem/formats/binary/qzbkeyvaluerecords.h"

#include <string>  // for std::string

#include "chem/formats/binary/qzbframing.h"   // for QZSystem::QZBReadTagName, QZBWriteTag
#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbtags.h"      // for QZSystem::QZBTagBufferSize
#include "chem/formats/qzmolannotations.h"    // for QZChem::QZAddPDBData, QZAppendCIFBlockText
#include "chem/model/qzsddata.h"              // for QZChem::QZAddSDData, QZGetSDDataPairs
#include "chem/model/qztagdata.h"             // for QZChem::QZGetTagDataPairs
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZBReturn;

namespace {

// The body holds no entry count, so only the end of the stream stops the loop: the stream given
// must end where the entries do.
template <class Add>
QZBReturn ReadEntries(QZPlatform::qzistream& body, Add add) {
  while (!QZSystem::QZBAtEnd(body)) {
    char key[QZSystem::QZBTagBufferSize];
    // An empty key is refused even when it was read without error; WriteRecord never writes one.
    if (!QZSystem::QZBReadTagName(body, key) || !*key) return QZBReturn::ReadTagFailed;
    const uint64_t size = QZSystem::QZBReadDataLength(body);
    std::string value;
    // A length of 0 skips the read, and the entry is still added with an empty value.
    if (size > 0 && body.ReadString(value, size) != size) return QZBReturn::IncorrectSize;
    add(key, value);
  }
  return QZBReturn::Success;
}

// Loading the payload first confines the entry loop to this record, so a wrong length inside an
// entry cannot take bytes from the record that follows.
template <class Add>
QZBReturn ReadRecord(QZPlatform::qzistream& stream, uint64_t length, Add add) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  return ReadEntries(*payload.OpenStream(), add);
}

// Takes over pairs, which the caller made.
bool WriteRecord(QZPlatform::qzostream& stream, const char* name,
                 QZSystem::QZIterBase<QZSDDataPair>* pairs) {
  // Entries go to a scratch stream because the record is framed around the finished body; a
  // failure before that point leaves the caller's stream untouched.
  const auto body = QZSystem::QZBScratchStream();
  for (QZSystem::QZIterHandle<QZSDDataPair> pair(pairs); pair; ++pair) {
    // A key too long for a tag cannot travel without losing what its value belongs to.
    if (pair->key.empty() || pair->key.size() > QZSystem::QZBMaxTagLength) continue;
    // Tested before the key is written and before the size is narrowed to 32 bits. Unlike an
    // unusable key, which costs one entry, an oversized value fails the whole record.
    if (pair->value.size() > QZSystem::QZBMaxDataLength) return false;
    QZSystem::QZBWriteTag(*body, pair->key.c_str());
    QZSystem::QZBWriteDataLength(*body, static_cast<uint32_t>(pair->value.size()));
    body->WriteString(pair->value);
  }
  if (body->Failed()) return false;
  return QZSystem::QZBWriteRecord(stream, name, body->Str());
}

// How each store takes one entry read back.
struct AddSD {
  QZMolBase& mol;
  void operator()(const char* key, const std::string& value) const { QZAddSDData(mol, key, value); }
};
struct AddPDB {
  QZMolBase& mol;
  void operator()(const char* key, const std::string& value) const { QZAddPDBData(mol, key, value); }
};
struct AppendCIF {
  QZMolBase& mol;
  void operator()(const char*, const std::string& value) const { QZAppendCIFBlockText(mol, value); }
};

}  // namespace

QZBReturn QZBReadSDDataEntries(QZPlatform::qzistream& stream, QZMolBase& mol) {
  return ReadEntries(stream, AddSD{mol});
}

QZBReturn QZBReadPDBDataEntries(QZPlatform::qzistream& stream, QZMolBase& mol) {
  return ReadEntries(stream, AddPDB{mol});
}

QZBReturn QZBReadCIFBlockEntries(QZPlatform::qzistream& stream, QZMolBase& mol) {
  return ReadEntries(stream, AppendCIF{mol});
}

QZBReturn QZMolSDData::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                            QZSystem::QZBinaryIOHandler&) {
  return ReadRecord(stream, length, AddSD{mol});
}

bool QZMolSDData::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                        QZSystem::QZBinaryIOHandler&) {
  return WriteRecord(stream, Name, QZGetSDDataPairs(mol));
}

QZBReturn QZMolPDBData::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                             QZSystem::QZBinaryIOHandler&) {
  return ReadRecord(stream, length, AddPDB{mol});
}

bool QZMolPDBData::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                         QZSystem::QZBinaryIOHandler&) {
  return WriteRecord(stream, Name, QZGetPDBDataPairs(mol));
}

QZBReturn QZMolCIFBlock::Read(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length,
                              QZSystem::QZBinaryIOHandler&) {
  return ReadRecord(stream, length, AppendCIF{mol});
}

bool QZMolCIFBlock::Write(QZPlatform::qzostream& stream, const QZMolBase& mol,
                          QZSystem::QZBinaryIOHandler&) {
  return WriteRecord(stream, Name, QZGetTagDataPairs(mol, QZCIFBlockDataTag()));
}

}  // namespace QZChem
