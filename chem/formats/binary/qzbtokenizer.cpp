#include "chem/formats/binary/qzbtokenizer.h"

#include <algorithm>  // for std::min

#include "chem/formats/binary/qzbconfdatarecords.h"  // for QZChem::QZMCMolConfPODReadFxn
#include "chem/formats/binary/qzbconfrecords.h"      // for QZChem::QZBActivateConf
#include "chem/formats/binary/qzbframing.h"          // for QZSystem::QZBReadTag, QZBAtEnd
#include "chem/formats/binary/qzbgroupfxn.h"         // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"   // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbmcmolgroup.h"       // for QZChem::QZMCMolBaseReadFxn
#include "chem/formats/binary/qzbmcmolrecords.h"     // for QZChem::QZBConfRecordNames
#include "chem/formats/binary/qzbmoldispatch.h"      // for QZChem::QZBReadMCMolRecord
#include "chem/formats/binary/qzbmolgroup.h"         // for QZChem::QZMolBaseReadFxn
#include "chem/formats/binary/qzbmolrecords.h"       // for QZChem::QZMolTitleReadFxn
#include "chem/formats/binary/qzbtags.h"             // for QZSystem::QZBTagBufferSize
#include "chem/model/qzmcmolecule.h"                 // for QZChem::QZFloatMCMol
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler
#include "foundation/qzhalffloat.h"                  // for QZPlatform::QZHalfFloat

namespace QZChem {

using QZSystem::QZBReturn;
using QZSystem::QZErrorHandler;

namespace {

constexpr uint64_t kCopyBlock = 16384;

// A record whose content the title does not depend on: its payload is passed over.
template <class T>
class SkipRecordReadFxn final : public QZSystem::QZReadFxn<T> {
 public:
  // name is a text that outlives the function (a literal): it is not copied.
  explicit SkipRecordReadFxn(const char* name) : name_(name) {}

  const char* TagName() const override { return name_; }
  SkipRecordReadFxn* Clone() const override { return new SkipRecordReadFxn(*this); }
  QZBReturn Read(QZPlatform::qzistream& stream, T&, uint64_t length,
                 QZSystem::QZBinaryIOHandler&) const override {
    return stream.Skip(static_cast<int64_t>(length)) ? QZBReturn::Success
                                                     : QZBReturn::IncorrectSize;
  }

 private:
  const char* name_;
};

// A conformer record read only for its number of conformers, which become empty conformers, so
// that the per-conformer data that follow (a conformer's own title among them) find theirs. The
// Cartesian and compressed torsion records start with the count (the Cartesian ones then give
// the active conformer); the plain torsion records put a marker byte before it.
class ConfCountReadFxn final : public QZSystem::QZReadFxn<QZMCMolBase> {
 public:
  enum class Layout { CountThenActive, Count, MarkerThenCount };

  // name is a text that outlives the function (a literal): it is not copied.
  ConfCountReadFxn(const char* name, Layout layout) : name_(name), layout_(layout) {}

  const char* TagName() const override { return name_; }
  ConfCountReadFxn* Clone() const override { return new ConfCountReadFxn(*this); }
  QZBReturn Read(QZPlatform::qzistream& stream, QZMCMolBase& mol, uint64_t length,
                 QZSystem::QZBinaryIOHandler&) const override {
    QZSystem::QZBPayload payload;
    if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
    const auto body = payload.OpenStream();
    if (layout_ == Layout::MarkerThenCount && body->GetChar() < 0) return QZBReturn::IncorrectSize;
    uint64_t count = 0;
    // Every conformer takes at least one byte of the record, so the count cannot outrun it.
    if (!QZSystem::QZBReadDataLengthChecked(*body, payload.Size(), count) || count == 0) {
      return QZBReturn::IncorrectSize;
    }
    uint64_t active = 0;
    if (layout_ == Layout::CountThenActive &&
        !QZSystem::QZBReadDataLengthChecked(*body, count, active)) {
      active = 0;
    }
    mol.ClearConfs();
    for (uint64_t i = 0; i < count; ++i) mol.NewConf();
    QZBActivateConf(mol, active < count ? active : 0);
    return QZBReturn::Success;
  }

 private:
  const char* name_;
  Layout layout_;
};

template <typename T>
void AddConfCounters(QZSystem::QZBinaryIOHandler& handler) {
  using Names = QZBConfRecordNames<T>;
  handler.AddReader(ConfCountReadFxn(Names::Cart, ConfCountReadFxn::Layout::CountThenActive),
                    false);
  handler.AddReader(ConfCountReadFxn(Names::Torsion, ConfCountReadFxn::Layout::MarkerThenCount),
                    false);
  handler.AddReader(ConfCountReadFxn(Names::Compressed, ConfCountReadFxn::Layout::Count), false);
}

// The molecule, group and title readers, conformer counters and skip readers for everything
// else that a molecule record holds: a title costs no connection table and no coordinates.
std::unique_ptr<QZSystem::QZBinaryIOHandler> MakeTitleHandler() {
  auto handler = std::make_unique<QZSystem::QZBinaryIOHandler>();
  QZSystem::QZBinaryIOHandler& h = *handler;
  h.AddReader(QZMolBaseReadFxn(), false);
  h.AddReader(QZMolTitleReadFxn(), false);
  for (const char* name : {QZMCMolRecordName, QZMCMolGzipRecordName, QZMCMolZstdRecordName}) {
    h.AddReader(QZMCMolBaseReadFxn(name), false);
  }
  h.AddReader(QZMCMolConfPODReadFxn(), false);
  h.AddReader(QZSystem::QZGroupReadFxn<QZMCMolBase, QZMolBase>("QZMolBase"), false);
  AddConfCounters<float>(h);
  AddConfCounters<double>(h);
  AddConfCounters<QZPlatform::QZHalfFloat>(h);
  for (const char* name :
       {"QZMolCT", "QZMolFloatCoord", "QZMolAtomNames", "QZMolAtomTypes", "QZMolAtomIntType",
        "QZMolBondIntType", "QZMolResidue", "QZMolResidueV2", "QZMolResidueV3",
        "QZMolPartialCharge", "QZMolRadii", "QZMolEnergy", "QZMolDimension", "QZMolRotor",
        "QZBasePOD", "QZMolSDData", "QZMolPDBData", "QZMolCIFBlock", "QZAtomPOD", "QZBondPOD",
        "QZBase", "QZStyleList2", "QZGroup", "QZGroupPOD", "QZMolRxnComponent",
        "QZPrimarySubSearchScreen"}) {
    h.AddReader(SkipRecordReadFxn<QZMolBase>(name), false);
  }
  h.AddReader(SkipRecordReadFxn<QZSystem::QZBase>("QZBasePOD"), false);
  for (const char* name : {"QZConfSDData", "QZConfPDBData", "QZConfCIFBlock", "QZConfEnergy",
                           "QZConfDimension", "QZStyleList2", "QZGroup", "QZGroupPOD",
                           "QZMolRxnComponent"}) {
    h.AddReader(SkipRecordReadFxn<QZMCMolBase>(name), false);
  }
  return handler;
}

// Made once for the process (function-local statics start thread-safely) and only read after
// that, so that any thread may ask for titles.
QZSystem::QZBinaryIOHandler& TitleHandler() {
  static const std::unique_ptr<QZSystem::QZBinaryIOHandler> handler = MakeTitleHandler();
  return *handler;
}

// Copies count bytes from in to out in blocks, so that a length that the input cannot back
// allocates nothing; false when the input ends first or out refuses a block.
bool CopyBytes(QZPlatform::qzistream& in, QZPlatform::qzostream& out, uint64_t count,
               bool& readFailed) {
  char block[kCopyBlock];
  while (count > 0) {
    const uint64_t wanted = std::min(count, kCopyBlock);
    const uint64_t got = in.Read(block, wanted);
    if (got != wanted) {
      readFailed = true;
      return false;
    }
    if (out.Write(block, got) != got) return false;
    count -= got;
  }
  return true;
}

}  // namespace

// Not make_unique, which would clear the stream's 64 KB buffer first.
QZQZBTokenizer::QZQZBTokenizer() : out_(new QZPlatform::qzosstream) {}

QZQZBTokenizer::~QZQZBTokenizer() = default;

std::unique_ptr<std::string> QZQZBTokenizer::ReadRecord(QZPlatform::qzistream& in) {
  if (QZSystem::QZBAtEnd(in)) return nullptr;
  out_->Clear();
  char name[QZSystem::QZBTagBufferSize];
  uint8_t code = 0;
  if (!QZSystem::QZBReadTag(in, name, code)) {
    // A tag cut short by the end of the input is a damaged file, not its end.
    QZErrorHandler::Warning("QZBReadTag failed in QZQZBTokenizer");
    return nullptr;
  }
  if (!QZSystem::QZBWriteTagWithCode(*out_, name, code)) {
    QZErrorHandler::Warning("QZBWriteTag failed in QZQZBTokenizer");
    return nullptr;
  }
  uint64_t length = 0;
  if (!QZSystem::QZBReadDataLengthChecked(in, QZSystem::QZBMaxDataLength, length) || length == 0) {
    QZErrorHandler::Warning("QZBReadDataLength failed in QZQZBTokenizer");
    return nullptr;
  }
  if (!QZSystem::QZBWriteDataLength64(*out_, length)) {
    QZErrorHandler::Warning("QZBWriteDataLength failed in QZQZBTokenizer");
    return nullptr;
  }
  bool readFailed = false;
  if (!CopyBytes(in, *out_, length, readFailed)) {
    QZErrorHandler::Warning(readFailed ? "Failed to read the required number of bytes"
                                       : "Failed to write the required number of bytes");
    return nullptr;
  }
  return std::make_unique<std::string>(out_->Str());
}

std::string QZQZBTokenizer::GetTitle(const std::string& record) const {
  // On the heap: streams carry a 64 KB buffer.
  const std::unique_ptr<QZPlatform::qzisstream> in(new QZPlatform::qzisstream);
  if (!in->OpenBuffer(record.data(), record.size(), false)) return std::string();
  QZFloatMCMol mol;
  if (QZBReadMCMolRecord(*in, mol, TitleHandler()) != QZBReturn::Success) return std::string();
  return mol.GetTitle();
}

}  // namespace QZChem
