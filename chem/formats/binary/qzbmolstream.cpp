#include "chem/formats/binary/qzbmolstream.h"

#include <memory>  // for std::unique_ptr, std::make_unique

#include "chem/formats/binary/qzbframing.h"      // for QZSystem::QZBAtEnd, QZBPeekTag
#include "chem/formats/binary/qzbmcmolgroup.h"   // for QZChem::QZBIsMCMolRecordName
#include "chem/formats/binary/qzbmoldispatch.h"  // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbqmolrecords.h"  // for QZChem::QZBWriteMolOrQuery
#include "chem/formats/binary/qzbtags.h"         // for QZSystem::QZBTagBufferSize
#include "chem/formats/binary/qzbunknown.h"      // for QZSystem::QZBUnknownDataTag
#include "chem/io/qzbinaryhandlersource.h"       // for QZChem::QZSetBinaryHandlerSource
#include "chem/io/qzformat.h"                    // for QZChem::QZFormat
#include "chem/model/qzconfbase.h"               // for QZChem::QZConfBase
#include "chem/model/qzmolfactory.h"             // for QZChem::QZMCMolFactory, QZNewMolBase, ...
#include "foundation/qzerrorhandler.h"           // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                   // for QZSystem::QZGetTag

namespace QZChem {

namespace {

// The rest of a record that failed is not where the next one starts.
void SkipRest(QZPlatform::qzistream& stream) {
  char skipped[4096];
  while (stream.Read(skipped, sizeof(skipped)) == sizeof(skipped)) {
  }
}

void WarnFailedRecord(QZSystem::QZBReturn result) {
  QZSystem::QZErrorHandler::Warning("Error reading from QZBinary v2, return value was \"%s\"",
                                    QZSystem::QZBReturnName(result));
}

// One conformer of record as a single molecule: the graph, the conformer's coordinates, generic
// data and title.
void TakeConformer(QZMolBase& mol, QZMCMolBase& record, QZConfBase& conf) {
  record.SetActive(&conf);
  mol.CopyFrom(record);
  mol.AddDataFrom(conf);
  static const uint32_t titleTag = QZSystem::QZGetTag("QZConfTitle");
  if (mol.HasData(titleTag)) {
    mol.SetTitle(mol.GetStringDataById(titleTag));
    mol.DeleteData(titleTag);
  }
}

// A multi-conformer record read into a single molecule: its first conformer now, the others
// queued as molecules of their own that the next reads deliver.
bool ReadMCRecordAsMolecules(qzmolistream& ims, QZMolBase& mol) {
  QZPlatform::qzistream& stream = ims.GetStream();
  const int64_t start = ims.CurrentPosition();
  const std::unique_ptr<QZMCMolBase> record(QZMCMolFactory(QZMCMolType::Float));
  const QZSystem::QZBReturn result =
      QZBReadMCMolRecord(stream, *record, QZGetBinaryHandler(ims));
  std::vector<QZConfBase*> confs;
  for (QZSystem::QZIterHandle<QZConfBase> conf(record->GetConfs()); conf; ++conf) {
    confs.push_back(conf.operator->());
  }
  if (result != QZSystem::QZBReturn::Success) {
    WarnFailedRecord(result);
    if (record->NumAtoms() != 0 && !confs.empty()) TakeConformer(mol, *record, *confs.front());
    SkipRest(stream);
    return false;
  }
  if (confs.empty()) return true;
  TakeConformer(mol, *record, *confs.front());
  for (size_t i = 1; i < confs.size(); ++i) {
    std::unique_ptr<QZMolBase> next(QZNewMolBase(QZMolType::Graph));
    TakeConformer(*next, *record, *confs[i]);
    ims.QueueRecord(std::move(next), start);
  }
  return true;
}

std::unique_ptr<QZSystem::QZBinaryIOHandler> MakeHandler(uint32_t format) {
  auto handler = std::make_unique<QZSystem::QZBinaryIOHandler>();
  // Lookups take the first match, so the compressed writers registered first win on format 25.
  if (format == QZFormat::QZZ) handler->RegisterDefaults(true, true);
  QZSystem::QZBinaryIOHandler::RunDefaultInitializers(*handler);
  return handler;
}

std::unique_ptr<QZSystem::QZBase> MakeStreamHandler(uint32_t format) { return MakeHandler(format); }

// The streams stand below this layer and rebuild their handlers through it.
[[maybe_unused]] const bool kHandlerSourceRegistered = [] {
  QZSetBinaryHandlerSource({&MakeStreamHandler, &QZSystem::QZBGetInitializerCount});
  return true;
}();

}  // namespace

QZSystem::QZBinaryIOHandler& QZGetBinaryHandler(qzmolstreambase& stream) {
  if (auto* handler = dynamic_cast<QZSystem::QZBinaryIOHandler*>(stream.GetBinaryHandler())) {
    return *handler;
  }
  std::unique_ptr<QZSystem::QZBinaryIOHandler> handler = MakeHandler(stream.GetFormat());
  QZSystem::QZBinaryIOHandler& kept = *handler;
  stream.SetBinaryHandler(std::move(handler));
  return kept;
}

bool QZNextQZBRecordIsMCMol(qzmolistream& ims) {
  char name[QZSystem::QZBTagBufferSize];
  return QZSystem::QZBPeekTag(ims.GetStream(), name) && QZBIsMCMolRecordName(name);
}

bool QZReadQZBMolecule(qzmolistream& ims, QZMolBase& mol) {
  if (!ims.IsReadable()) return false;
  QZPlatform::qzistream& stream = ims.GetStream();
  if (QZSystem::QZBAtEnd(stream)) return false;
  if (QZNextQZBRecordIsMCMol(ims)) return ReadMCRecordAsMolecules(ims, mol);
  const int64_t start = stream.Tell();
  const QZSystem::QZBReturn result = QZBReadMolRecord(stream, mol, QZGetBinaryHandler(ims));
  if (result == QZSystem::QZBReturn::Success) {
    // A record that no molecule reader takes is kept as unknown data of the empty molecule, which
    // the read loop would drop without a word: a damaged tag looks just like that.
    if (mol.NumAtoms() == 0 && mol.HasData(QZSystem::QZBUnknownDataTag())) {
      QZSystem::QZErrorHandler::Warning(
          "QZB record at byte %lld is no molecule record; skipped", static_cast<long long>(start));
      return false;
    }
    return true;
  }
  if (!QZSystem::QZBAtEnd(stream) || result != QZSystem::QZBReturn::EndOfFile) {
    WarnFailedRecord(result);
  }
  SkipRest(stream);
  return false;
}

bool QZReadQZBMCMolecule(qzmolistream& ims, QZMCMolBase& mol) {
  QZPlatform::qzistream& stream = ims.GetStream();
  while (ims.IsReadable() && !QZSystem::QZBAtEnd(stream)) {
    mol.Clear();
    const QZSystem::QZBReturn result = QZBReadMCMolRecord(stream, mol, QZGetBinaryHandler(ims));
    if (result == QZSystem::QZBReturn::Success) {
      if (mol) return true;
      continue;
    }
    if (!QZSystem::QZBAtEnd(stream) || result != QZSystem::QZBReturn::EndOfFile || mol) {
      QZSystem::QZErrorHandler::Warning(
          "Error reading multi-conformer mol \"%s\" from %s.\nReturn value was \"%s\"",
          mol.GetTitle(), QZGetFormatName(ims.GetFormat()), QZSystem::QZBReturnName(result));
      ims.CountError();
    }
    SkipRest(stream);
  }
  // A record that failed part way leaves no half molecule behind.
  mol.Clear();
  return false;
}

bool QZWriteQZBMolecule(qzmolostream& oms, const QZMolBase& mol) {
  if (!oms.HasStream()) return false;
  QZPlatform::qzostream& stream = oms.GetStream();
  QZSystem::QZBinaryIOHandler& handler = QZGetBinaryHandler(oms);
  const bool written =
      mol.IsDataType(QZSystem::QZTypeId<QZMCMolBase>)
          ? QZSystem::QZBWriteAs<QZMCMolBase>(stream, static_cast<const QZMCMolBase&>(mol), handler)
          : QZBWriteMolOrQuery(stream, mol, handler);
  return written && !stream.HasError();
}

}  // namespace QZChem
