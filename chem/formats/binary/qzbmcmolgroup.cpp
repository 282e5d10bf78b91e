#include "chem/formats/binary/qzbmcmolgroup.h"

#include <cstring>  // for std::strcmp
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string

#include "chem/formats/binary/qzbconfdatarecords.h"  // for QZChem::QZMCMolConfSDDataWriteFxn
#include "chem/formats/binary/qzbframing.h"          // for QZSystem::QZBAtEnd
#include "chem/formats/binary/qzbmcmolrecords.h"     // for QZChem::QZMCMolCartConfWriteFxn
#include "chem/formats/binary/qzbmoldispatch.h"      // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbmolsequence.h"      // for QZChem::QZBSequenceCache
#include "chem/formats/binary/qzbrecordio.h"         // for QZSystem::QZBPayload
#include "chem/formats/binary/qzbstylerecord.h"      // for QZChem::QZMCMolStyleWriteFxn
#include "foundation/qzcompress.h"                   // for QZPlatform::QZDecompressZstd
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler
#include "foundation/qzsstream.h"                    // for QZPlatform::qzisstream

using QZSystem::QZBReturn;

namespace QZChem {

namespace {

// The method that packs the payload of a group record of this name; null for the plain form.
const char* CompressionOf(const char* name) {
  if (std::strcmp(name, QZMCMolZstdRecordName) == 0) return "zstd";
  if (std::strcmp(name, QZMCMolGzipRecordName) == 0) return "gz";
  return nullptr;
}

// The gzip reader passes data without the gzip magic through unchanged; a record that says it is
// gzip must be gzip.
bool StartsAsGzip(const QZSystem::QZBPayload& payload) {
  return payload.Size() >= 2 && static_cast<unsigned char>(payload.Data()[0]) == 0x1F &&
         static_cast<unsigned char>(payload.Data()[1]) == 0x8B;
}

QZBReturn ReadChildren(QZPlatform::qzistream& children, QZMCMolBase& mol,
                       QZSystem::QZBinaryIOHandler& handler) {
  QZBReturn result = QZBReturn::Success;
  while (result == QZBReturn::Success && !QZSystem::QZBAtEnd(children)) {
    result = QZBReadMCMolRecord(children, mol, handler);
  }
  return result;
}

}  // namespace

bool QZBIsMCMolRecordName(const char* name) {
  return name && (std::strcmp(name, QZMCMolRecordName) == 0 || CompressionOf(name) != nullptr);
}

QZBReturn QZMCMolBaseReadFxn::Read(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                   uint64_t length, QZSystem::QZBinaryIOHandler& handler) const {
  const int64_t start = stream.Tell();
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) {
    const int64_t got = stream.Tell() - start;
    QZSystem::QZErrorHandler::Warning(
        "Missing data for QZMCMolBase record, %lu bytes read, expected %lu bytes",
        static_cast<unsigned long>(got > 0 ? got : 0), static_cast<unsigned long>(length));
    return QZBReturn::IncorrectSize;
  }
  if (!QZBIsMCMolRecordName(name_)) return QZBReturn::Success;
  const char* method = CompressionOf(name_);
  if (!method) return ReadChildren(*payload.OpenStream(), mol, handler);
  std::string children;
  const bool unpacked =
      (std::strcmp(method, "gz") != 0 || StartsAsGzip(payload)) &&
      QZPlatform::QZDecompressZstd(children, payload.Data(), payload.Size(), method,
                                   QZSystem::QZBMaxUncompressedLength);
  // No writer packs an empty payload, so nothing unpacked is as corrupt as a broken frame.
  if (!unpacked || children.empty()) {
    QZSystem::QZErrorHandler::Warning(
        "%s record could not be decompressed (corrupt data, or more than %lu bytes)", name_,
        static_cast<unsigned long>(QZSystem::QZBMaxUncompressedLength));
    return QZBReturn::CorruptHeader;
  }
  // Records nest, and streams carry a 64 KB buffer: on the heap, not the stack.
  const std::unique_ptr<QZPlatform::qzisstream> in(new QZPlatform::qzisstream);
  in->OpenBuffer(children.data(), children.size(), false);
  return ReadChildren(*in, mol, handler);
}

QZBReturn QZMCMolBaseGroupReadFxn::Read(QZPlatform::qzistream& stream, QZMCMolBase& mol,
                                        uint64_t length,
                                        QZSystem::QZBinaryIOHandler& handler) const {
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto children = payload.OpenStream();
  QZBSequenceCache sequence(mol);
  QZBReturn result = QZBReturn::Success;
  while (result == QZBReturn::Success && !QZSystem::QZBAtEnd(*children)) {
    sequence.NextRecord();
    result = QZBReadMolRecord(*children, mol, handler);
    // A multi-conformer molecule always keeps a conformer.
    if (mol.NumConfs() == 0) {
      mol.NewConf();
      return QZBReturn::CorruptHeader;
    }
  }
  return result;
}

std::unique_ptr<QZSystem::QZCollectWriteFxn<QZMCMolBase>> QZBMakeMCMolWriter(
    bool gzip, bool zstd, bool compressedTorsions) {
  std::unique_ptr<QZSystem::QZCollectWriteFxn<QZMCMolBase>> writer;
  if (zstd) {
    writer = std::make_unique<QZSystem::QZCollectWriteFxn<QZMCMolBase>>(QZMCMolZstdRecordName,
                                                                        "zstd");
  } else if (gzip) {
    writer =
        std::make_unique<QZSystem::QZCollectWriteFxn<QZMCMolBase>>(QZMCMolGzipRecordName, "gz");
  } else {
    writer = std::make_unique<QZSystem::QZCollectWriteFxn<QZMCMolBase>>(QZMCMolRecordName);
  }
  writer->Add(QZSystem::QZTransmogWriteFxn<QZMCMolBase, QZMolBase>());
  // The first candidate that writes anything holds the conformers; the float Cartesian record
  // serves every molecule.
  QZSystem::QZWriteOneFxn<QZMCMolBase> conformers;
  conformers.Add(QZMCMolConfTorsionsDoubleCompressedWriteFxn());
  conformers.Add(QZMCMolConfTorsionsDoubleWriteFxn());
  conformers.Add(QZMCMolConfTorsionsHalfFloatCompressedWriteFxn());
  conformers.Add(QZMCMolConfTorsionsHalfFloatWriteFxn());
  if (compressedTorsions) conformers.Add(QZMCMolConfTorsionsCompressedWriteFxn());
  conformers.Add(QZMCMolConfTorsionsWriteFxn());
  conformers.Add(QZMCMolCartConfHalfFloatWriteFxn());
  conformers.Add(QZMCMolCartConfDoubleWriteFxn());
  conformers.Add(QZMCMolCartConfWriteFxn());
  writer->Add(conformers);
  writer->Add(QZMCMolConfSDDataWriteFxn());
  writer->Add(QZMCMolConfPDBDataWriteFxn());
  writer->Add(QZMCMolConfCIFBlockWriteFxn());
  writer->Add(QZMCMolConfPODWriteFxn());
  writer->Add(QZMCMolConfEnergyWriteFxn());
  writer->Add(QZMCMolConfDimensionWriteFxn());
  writer->Add(QZMCMolStyleWriteFxn());
  writer->Add(QZMCMolQZGroupBaseWriteFxn());
  writer->Add(QZMCMolQZGroupPODWriteFxn());
  writer->Add(QZMCMolRxnComponentWriteFxn());
  writer->Add(QZSystem::QZUnknownDataWriteFxn<QZMCMolBase>());
  return writer;
}

}  // namespace QZChem
