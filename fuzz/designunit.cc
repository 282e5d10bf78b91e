// libFuzzer target over the design-unit and receptor payload readers: the input is read as a
// "QZDesignUnit" record (and whatever records follow) into a design unit, as bare payload bytes
// of the "QZDesignUnitData_v1" record, as a "Receptor" record and as its section contents, and as
// custom-constraint text; what was read is written back and the written bytes read again. A
// crash, a hang, a sanitizer report or a huge allocation is a finding; refused records are the
// expected answer to most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t, uint32_t
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "bio/qzdesignunit.h"                       // for QZBio::QZDesignUnit
#include "bio/qzdesignunitpayload.h"                // for QZBio::QZReadDesignUnitPayload
#include "bio/qzdesignunitrecords.h"                // for QZBio::QZDesignUnitToString
#include "bio/qzmarkedvalue.h"                      // for QZBio::QZMarkedReader
#include "bio/qzreceptor.h"                         // for QZBio::QZReceptorPvt
#include "bio/qzreceptorconstrainttext.h"           // for QZBio::ReadReceptorConstraints
#include "bio/qzreceptorrecord.h"                   // for QZBio::QZReadReceptorFxn
#include "bio/qzreceptorsections.h"                 // for QZBio::QZReadReceptorGrid
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"          // for QZSystem::QZErrorLevel
#include "foundation/qzsstream.h"                   // for QZPlatform::qzisstream, qzosstream

using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;

namespace {

QZBinaryIOHandler& Handler() {
  static QZBinaryIOHandler* handler = [] {
    auto* made = new QZBinaryIOHandler;
    QZBinaryIOHandler::RunDefaultInitializers(*made);
    return made;
  }();
  return *handler;
}

template <class Target>
void ReadRecords(const uint8_t* data, size_t size, Target& target) {
  QZPlatform::qzisstream in;
  if (!in.OpenBuffer(data, size, false)) return;
  while (QZSystem::QZBReadRecord(in, target, Handler()) == QZBReturn::Success && in.Refill()) {
  }
}

void ReadUnit(const std::string& bytes) {
  QZBio::QZDesignUnit again;
  ReadRecords(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), again);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZBio::QZDesignUnit unit;
  ReadRecords(data, size, unit);
  ReadUnit(QZBio::QZDesignUnitToString(unit));

  QZBio::QZDesignUnit bare;
  {
    QZPlatform::qzisstream in;
    if (in.OpenBuffer(data, size, false)) {
      QZBio::QZReadDesignUnitPayload(in, static_cast<uint32_t>(size), bare, Handler());
    }
  }
  ReadUnit(QZBio::QZDesignUnitToString(bare));

  QZBio::QZReceptorPvt receptor;
  ReadRecords(data, size, receptor);
  {
    QZPlatform::qzisstream in;
    if (in.OpenBuffer(data, size, false)) {
      QZBio::QZReadReceptorFxn().Read(in, receptor, size, Handler());
    }
  }
  QZPlatform::qzosstream out;
  QZBio::QZWriteReceptorFxn().Write(out, receptor, Handler());
  const std::string written = out.Str();
  QZBio::QZReceptorPvt receptorAgain;
  ReadRecords(reinterpret_cast<const uint8_t*>(written.data()), written.size(), receptorAgain);

  {
    // The section readers on the whole input as one section.
    QZPlatform::qzisstream in;
    if (in.OpenBuffer(data, size, false)) {
      QZBio::QZMarkedReader reader(in, static_cast<uint32_t>(size));
      QZBio::QZReceptorPvt::Grid grid;
      std::string name;
      QZBio::QZReadReceptorGrid(reader, grid, &name);
      QZBio::QZReadProteinConstraintSection(reader, receptorAgain);
      QZBio::QZSkipLegacyProteinConstraints(reader);
    }
  }
  {
    QZPlatform::qzisstream in;
    if (in.OpenBuffer(data, size, false)) {
      std::vector<QZBio::QZReceptorConstraintFeature> features;
      QZBio::ReadReceptorConstraints(in, features);
    }
  }
  return 0;
}
