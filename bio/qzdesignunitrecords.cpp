/*
 * Turns a design unit into named binary records and back. When writing, the payload is built in a
 * scratch stream first and becomes a record only once it is complete. When reading, the payload's
 * bytes are taken off the stream as one block and decoded from there. The functions for whole
 * units go through a handler, which finds readers and writers by the registrations made here, so
 * registration has to come before any of them.
 */
#include "bio/qzdesignunitrecords.h"

#include "bio/qzdesignunitpayload.h"                // for QZBio::QZReadDesignUnitPayload
#include "bio/qzreceptorrecord.h"                   // for QZBio::QZReadReceptorFxn
#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBMaxDataLength
#include "chem/formats/binary/qzbgroupfxn.h"        // for QZSystem::QZCollectWriteFxn, QZGroupReadFxn
#include "chem/formats/binary/qzbmolstream.h"       // for QZChem::QZGetBinaryHandler
#include "chem/formats/binary/qzbobjectdata.h"      // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBPayload, QZBScratchStream
#include "chem/io/qzmolstream.h"                    // for QZChem::qzmolostream
#include "foundation/qzbase.h"                      // for QZSystem::QZBase
#include "foundation/qzerrorhandler.h"              // for QZSystem::QZErrorHandler
#include "foundation/qzsstream.h"                   // for QZPlatform::qzosstream

namespace QZBio {

namespace {

using QZSystem::QZBReturn;

// The comma expression makes the call for its effect and yields true, so initialising this
// constant is what adds the registration to the handler defaults.
[[maybe_unused]] const bool kRecordsRegistered =
    (QZSystem::QZBAddDefaultInitializer(&QZRegisterDesignUnitBinaryFunctions), true);

}  // namespace

bool QZDesignUnitWriteFxn::Write(QZPlatform::qzostream& stream, const QZDesignUnit& unit,
                                 QZSystem::QZBinaryIOHandler& handler) const {
  const auto payload = QZSystem::QZBScratchStream();
  // Both tests are needed: the writer reports values it could not write, Failed() a stream that
  // went bad. Either way nothing has reached the caller's stream yet.
  if (!QZWriteDesignUnitPayload(*payload, unit, handler) || payload->Failed()) return false;
  return QZSystem::QZBWriteRecord(stream, TagName(), payload->Str());
}

QZBReturn QZDesignUnitReadFxn::Read(QZPlatform::qzistream& stream, QZDesignUnit& unit,
                                    uint64_t length, QZSystem::QZBinaryIOHandler& handler) const {
  QZSystem::QZBPayload payload;
  // The length is tested before the read, so an oversized record is refused without fetching its
  // bytes. The narrowing cast below relies on this bound.
  if (length > QZSystem::QZBMaxDataLength || !payload.Read(stream, length)) {
    return QZBReturn::CheckFailed;
  }
  const auto in = payload.OpenStream();
  // Decoding from the payload's own stream keeps the parser inside this record. The outer stream
  // already stands behind the record, even if decoding fails or leaves bytes over.
  return QZReadDesignUnitPayload(*in, static_cast<uint32_t>(length), unit, handler);
}

QZBReturn QZBReadDesignUnitRecord(QZPlatform::qzistream& stream, QZDesignUnit& unit,
                                  QZSystem::QZBinaryIOHandler& handler) {
  return QZSystem::QZBReadRecord<QZDesignUnit>(stream, unit, handler);
}

bool QZRegisterDesignUnitBinaryFunctions(QZSystem::QZBinaryIOHandler& handler) {
  handler.AddReader(QZDesignUnitReadOuterFxn(), false);
  handler.AddReader(QZDesignUnitReadFxn(), false);
  handler.AddReader(QZSystem::QZGroupReadFxn<QZDesignUnit, QZSystem::QZBase>("QZBase"), false);
  handler.AddReader(QZReadReceptorFxn(), false);
  QZSystem::QZCollectWriteFxn<QZDesignUnit> group("QZDesignUnit");
  // The order of the three Add calls is the order of the records inside the group.
  group.Add(QZSystem::QZTransmogWriteFxn<QZDesignUnit, QZSystem::QZBase>());
  group.Add(QZDesignUnitWriteFxn());
  group.Add(QZSystem::QZUnknownDataWriteFxn<QZDesignUnit>());
  handler.AddWriter(group, false);
  handler.AddWriter(QZWriteReceptorFxn(), false);
  QZBRegisterBaseDataFunctions(handler, "QZBaseQZDesignUnit");
  return true;
}

bool QZBRegisterBaseDataFunctions(QZSystem::QZBinaryIOHandler& handler, const char* name) {
  return QZSystem::QZBAddObjectDataFunctions<QZDesignUnit>(handler, name);
}

bool QZWriteDesignUnitRecord(QZPlatform::qzostream& out, const QZDesignUnit& unit) {
  // The molecule stream is here to supply the binary handler; the record itself goes directly to
  // out.
  QZChem::qzmolostream stream(&out, false);
  return QZSystem::QZBWriteAs<QZDesignUnit>(out, unit, QZChem::QZGetBinaryHandler(stream));
}

std::string QZDesignUnitToString(const QZDesignUnit& unit) {
  const auto out = QZSystem::QZBScratchStream();
  if (QZWriteDesignUnitRecord(*out, unit) && !out->Failed()) return out->Str();
  QZSystem::QZErrorHandler::Warning("Unable to write DU: %s to string", unit.GetTitle().c_str());
  return std::string();
}

}  // namespace QZBio
