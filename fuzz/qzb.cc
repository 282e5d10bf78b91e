// libFuzzer target over the QZB record reader: the input is read record after record into a
// container (through group, generic-data, typed-data, annotation and bit-vector readers), into
// a molecule (through the molecule record readers; the others kept as unknown data) and into a
// query molecule (through the query-molecule and expression readers as well) and into a
// multi-conformer molecule (its group in the three forms, conformer and per-conformer records)
// and into a substructure screen, then everything read is written back, the multi-conformer molecule also compressed, and the
// written bytes read again. The last bytes also drive the bit reader. A crash, a hang, a
// sanitizer report or a huge allocation is a finding; refused records are the expected answer to
// most inputs.
#include <cstddef>  // for size_t
#include <cstdint>  // for uint8_t
#include <memory>   // for std::unique_ptr

#include "chem/formats/binary/qzannotation.h"          // for QZSystem::QZAnnotation
#include "chem/formats/binary/qzbgenericdata.h"        // for QZSystem::QZBasePODReadFxn
#include "chem/formats/binary/qzbgroupfxn.h"           // for QZSystem::QZGroupReadFxn
#include "chem/formats/binary/qzbinaryiohandler.h"     // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbitstream.h"           // for QZSystem::QZBitIStream
#include "chem/formats/binary/qzbmcmolgroup.h"         // for QZChem::QZBMakeMCMolWriter
#include "chem/formats/binary/qzbmoldispatch.h"        // for QZChem::QZBReadMolRecord
#include "chem/formats/binary/qzbobjectdata.h"         // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbqmolrecords.h"        // for QZChem::QZBWriteMolOrQuery
#include "chem/formats/binary/qzbreadrecord.h"         // for QZSystem::QZBReadRecord
#include "chem/formats/binary/qzbscreenrecords.h"      // for QZChem::QZSubSearchScreenWriteFxn
#include "chem/model/qzgraphmolecule.h"                // for QZChem::QZGraphMolecule
#include "chem/model/qzmcmolecule.h"                   // for QZChem::QZFloatMCMol
#include "chem/model/qzqmol.h"                         // for QZChem::QZQueryMolecule
#include "chem/search/screenbase/qzsubsearchscreen.h"  // for QZChem::QZSubSearchScreen
#include "foundation/qzbitvector.h"                    // for QZSystem::QZBitVector
#include "foundation/qzcontainer.h"                    // for QZSystem::QZContainer
#include "foundation/qzerrorhandler.h"                 // for QZSystem::QZErrorHandler
#include "foundation/qzerrorhandlerimpl.h"             // for QZSystem::QZErrorLevel
#include "foundation/qzsstream.h"                      // for QZPlatform::qzisstream, qzosstream

using QZSystem::QZBinaryIOHandler;
using QZSystem::QZBReturn;
using QZSystem::QZContainer;

namespace {

QZBinaryIOHandler& Handler() {
  static QZBinaryIOHandler* handler = [] {
    auto* made = new QZBinaryIOHandler;
    // Bit 8: the torsion readers keep the torsion form, so that the torsion writers run on what
    // was read.
    made->RegisterDefaultsByMask("0000FF7E", "0000FF7E");
    QZSystem::QZBAddObjectDataFunctions<QZSystem::QZBitVector>(*made, "QZBaseQZBitVector");
    return made;
  }();
  return *handler;
}

template <class Target, class ReadOne>
void ReadAll(const uint8_t* data, size_t size, Target& target, ReadOne readOne) {
  QZPlatform::qzisstream in;
  if (!in.OpenBuffer(data, size, false)) return;
  while (readOne(in, target) == QZBReturn::Success && in.Refill()) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QZSystem::QZErrorHandler::GetImpl().SetErrorsFatal(false);
  QZSystem::QZErrorHandler::SetLevel(QZSystem::QZErrorLevel::Silent);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QZBinaryIOHandler& handler = Handler();
  QZContainer container;
  ReadAll(data, size, container, [&](QZPlatform::qzistream& in, QZContainer& target) {
    return QZSystem::QZBReadContainerRecord(in, target, handler);
  });
  QZChem::QZGraphMolecule mol;
  ReadAll(data, size, mol, [&](QZPlatform::qzistream& in, QZChem::QZMolBase& target) {
    return QZChem::QZBReadMolRecord(in, target, handler);
  });
  QZChem::QZQueryMolecule query;
  ReadAll(data, size, query, [&](QZPlatform::qzistream& in, QZChem::QZMolBase& target) {
    return QZChem::QZBReadMolRecord(in, target, handler);
  });
  {
    // A body of the whole input, as the atom and bond records embed them.
    QZPlatform::qzisstream in;
    if (in.OpenBuffer(data, size, false)) QZSystem::QZBReadGenericData(in, container, size, handler);
  }

  QZChem::QZFloatMCMol multi;
  ReadAll(data, size, multi, [&](QZPlatform::qzistream& in, QZChem::QZMCMolBase& target) {
    return QZChem::QZBReadMCMolRecord(in, target, handler);
  });

  QZChem::QZSubSearchScreen screen;
  ReadAll(data, size, screen, [&](QZPlatform::qzistream& in, QZChem::QZSubSearchScreen& target) {
    return QZSystem::QZBReadRecord<QZChem::QZSubSearchScreen>(in, target, handler);
  });

  QZPlatform::qzosstream out;
  QZSystem::QZBWriteGenericData(out, container, "QZBasePOD", handler);
  QZSystem::QZUnknownDataWriteFxn<QZContainer>().Write(out, container, handler);
  QZChem::QZBWriteAsMolBase(out, mol, handler);
  QZChem::QZBWriteMolOrQuery(out, query, handler);
  QZSystem::QZBWriteAs<QZChem::QZMCMolBase>(out, multi, handler);
  QZChem::QZSubSearchScreenWriteFxn().Write(out, screen, handler);
  static const auto packed = QZChem::QZBMakeMCMolWriter(false, true, true);
  packed->Write(out, multi, handler);
  const std::string written = out.Str();
  QZContainer again;
  ReadAll(reinterpret_cast<const uint8_t*>(written.data()), written.size(), again,
          [&](QZPlatform::qzistream& in, QZContainer& target) {
            return QZSystem::QZBReadContainerRecord(in, target, handler);
          });
  QZChem::QZGraphMolecule molAgain;
  ReadAll(reinterpret_cast<const uint8_t*>(written.data()), written.size(), molAgain,
          [&](QZPlatform::qzistream& in, QZChem::QZMolBase& target) {
            return QZChem::QZBReadMolRecord(in, target, handler);
          });
  QZChem::QZFloatMCMol multiAgain;
  ReadAll(reinterpret_cast<const uint8_t*>(written.data()), written.size(), multiAgain,
          [&](QZPlatform::qzistream& in, QZChem::QZMCMolBase& target) {
            return QZChem::QZBReadMCMolRecord(in, target, handler);
          });
  QZChem::QZSubSearchScreen screenAgain;
  ReadAll(reinterpret_cast<const uint8_t*>(written.data()), written.size(), screenAgain,
          [&](QZPlatform::qzistream& in, QZChem::QZSubSearchScreen& target) {
            return QZSystem::QZBReadRecord<QZChem::QZSubSearchScreen>(in, target, handler);
          });
  QZChem::QZQueryMolecule queryAgain;
  ReadAll(reinterpret_cast<const uint8_t*>(written.data()), written.size(), queryAgain,
          [&](QZPlatform::qzistream& in, QZChem::QZMolBase& target) {
            return QZChem::QZBReadMolRecord(in, target, handler);
          });

  QZPlatform::qzisstream bitsIn;
  if (bitsIn.OpenBuffer(data, size, false)) {
    QZSystem::QZBitIStream bits(bitsIn);
    uint64_t value = 0;
    for (size_t i = 0; i < size && i < 64; ++i) {
      if (bits.ReadBits(value, data[i] % 60) == 0 && data[i] % 60 != 0) break;
    }
  }
  return 0;
}
