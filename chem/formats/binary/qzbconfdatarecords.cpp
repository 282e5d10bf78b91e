/*
 * Moves data kept on single conformers through records that begin with the conformer's position.
 * Writing has the molecule-level writer of the same data put a complete record on a scratch
 * stream, strips that record's header and stores the bare payload behind the position under the
 * conformer record's own name. Reading takes the position, finds the conformer and hands the
 * remaining bytes to the molecule-level reader. A body whose MolRecord is void goes through the
 * generic-data functions on both paths.
 */
#include "chem/formats/binary/qzbconfdatarecords.h"

#include <memory>       // for std::unique_ptr
#include <string>       // for std::string
#include <type_traits>  // for std::is_void_v

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBReadDataLengthChecked
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBReadPODData, QZBWritePODData
#include "chem/formats/binary/qzbmolsequence.h"  // for QZChem::QZBLengthBytes
#include "chem/formats/binary/qzbrecordio.h"     // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/model/qzconfbase.h"               // for QZChem::QZConfBase
#include "chem/model/qzhasidx.h"                 // for QZChem::QZHasIdx
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle
#include "foundation/qzsstream.h"                // for QZPlatform::qzisstream

using QZSystem::QZBReturn;

namespace QZChem {

namespace {

// The payload of the one record that write put on a scratch stream; empty when it wrote none.
template <class Write>
bool PayloadOfRecord(std::string& payload, Write write) {
  // The caller reuses one string for all conformers. Without this, a conformer that has no data
  // would be written with the body of the one before it.
  payload.clear();
  const auto scratch = QZSystem::QZBScratchStream();
  if (!write(*scratch) || scratch->Failed()) return false;
  const std::string record = scratch->Str();
  if (record.empty()) return true;
  // Streams carry a 64 KB buffer: on the heap, not the stack.
  const std::unique_ptr<QZPlatform::qzisstream> in(new QZPlatform::qzisstream);
  in->OpenBuffer(record.data(), record.size(), false);
  QZSystem::QZBRecordHeader header;
  if (QZSystem::QZBReadRecordHeader(*in, header) != QZBReturn::Success) return false;
  // The payload is the tail of the record, so the header's size need not be known: a 30-byte
  // record with length 20 is cut at offset 10.
  payload = record.substr(record.size() - header.length);
  return true;
}

template <class Body>
bool WriteBody(std::string& payload, const QZConfBase& conf, QZSystem::QZBinaryIOHandler& handler) {
  using MolRecord = typename Body::MolRecord;
  return PayloadOfRecord(payload, [&](QZPlatform::qzostream& out) {
    if constexpr (std::is_void_v<MolRecord>) {
      // Written as a record so that the body comes back without its header, as for the others.
      return QZSystem::QZBWritePODData(out, conf, Body::Name, handler);
    } else {
      return MolRecord::Write(out, conf, handler);
    }
  });
}

}  // namespace

template <class Body>
QZBReturn QZMCMolConfDataRecord<Body>::Read(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                            uint64_t length, QZSystem::QZBinaryIOHandler& handler) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto body = payload.OpenStream();
  uint64_t index = 0;
  if (!QZSystem::QZBReadDataLengthChecked(*body, QZSystem::QZBMaxDataLength, index)) {
    return QZBReturn::IncorrectSize;
  }
  QZConfBase* conf = mol.GetConf(QZHasIdx<QZConfBase>(static_cast<uint32_t>(index)));
  if (!conf) return QZBReturn::NoParentClass;
  // The body reader needs the length of its own part, so the bytes the position took up must not
  // be counted.
  const uint64_t left = QZSystem::QZBRemaining(*body);
  if constexpr (std::is_void_v<typename Body::MolRecord>) {
    return QZSystem::QZBReadPODData(*body, *conf, left, handler);
  } else {
    return Body::MolRecord::Read(*body, *conf, left, handler);
  }
}

template <class Body>
bool QZMCMolConfDataRecord<Body>::Write(QZPlatform::qzostream& stream, const QZMCMolBase& mol,
                                        QZSystem::QZBinaryIOHandler& handler) {
  uint64_t position = 0;
  std::string body;
  for (QZSystem::QZIterHandle<QZConfBase> conf(mol.GetConfs()); conf; ++conf, ++position) {
    if (!WriteBody<Body>(body, **conf, handler)) return false;
    // The position still advances for a skipped conformer: when only the third one has data, a
    // single record with position 2 is written.
    if (body.empty()) continue;
    if (!QZSystem::QZBWriteRecord(stream, Name, QZBLengthBytes(position) + body)) return false;
  }
  return true;
}

// The member definitions are visible only in this source, so a new body type needs its line here
// as well.
template struct QZMCMolConfDataRecord<QZConfSDDataBody>;
template struct QZMCMolConfDataRecord<QZConfPDBDataBody>;
template struct QZMCMolConfDataRecord<QZConfCIFBlockBody>;
template struct QZMCMolConfDataRecord<QZConfPODBody>;
template struct QZMCMolConfDataRecord<QZConfGroupBody>;
template struct QZMCMolConfDataRecord<QZConfGroupPODBody>;
template struct QZMCMolConfDataRecord<QZConfRxnComponentBody>;

}  // namespace QZChem
