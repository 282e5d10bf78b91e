/*
 * Packs a record that has no reader into a QZUnknownQZBData and appends it to an object's generic
 * data, by default under one tag interned on first use.
 */
#include "chem/formats/binary/qzbunknown.h"

#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload
#include "foundation/qzbase.h"                // for QZSystem::QZBase
#include "foundation/qztags.h"                // for QZSystem::QZGetTag

namespace QZSystem {

uint32_t QZBUnknownDataTag() {
  static const uint32_t tag = QZGetTag("QZUnknownQZBData");
  return tag;
}

QZUnknownQZBData QZBUnknownRecord(QZPlatform::qzistream& stream, uint64_t targetType,
                                  uint64_t length, const char* tagName, uint8_t tagCode) {
  QZUnknownQZBData record;
  record.targetType = targetType;
  record.tagName = tagName ? tagName : "";
  record.tagCode = tagCode;
  QZBPayload payload;
  // After a short read the target type, name and code are set but the payload is empty, so
  // IsValid() tells whether there is anything to write back.
  if (payload.Read(stream, length)) record.payload.assign(payload.Data(), payload.Size());
  return record;
}

void QZBAddUnknownData(QZBase& object, uint32_t tag, const QZUnknownQZBData& record) {
  object.AddTypedData(tag, record);
}

void QZBAttachUnknownRecord(const QZUnknownQZBData& record, QZBase& target) {
  QZBAddUnknownData(target, QZBUnknownDataTag(), record);
}

}  // namespace QZSystem
