/*
 * Carries a molecule's style list to and from its record as JSON text. Reading takes in the whole
 * payload before it parses, so a record that ends early is refused before the molecule is touched.
 */
#include "chem/formats/binary/qzbstylerecord.h"

#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/styles/qzstylelist.h"          // for QZChem::QZStyleListToJSONText

namespace QZChem {

using QZSystem::QZBReturn;

QZBReturn QZBReadStyleListRecord(QZPlatform::qzistream& stream, QZMolBase& mol, uint64_t length) {
  if (length == 0) return QZBReturn::Success;
  QZSystem::QZBPayload payload;
  if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  // The view borrows the bytes of payload, which must stay alive until the text is parsed.
  const std::string_view text(payload.Data(), payload.Size());
  return QZStyleListFromJSONText(mol, text, false) ? QZBReturn::Success : QZBReturn::CheckFailed;
}

bool QZBWriteStyleListRecord(QZPlatform::qzostream& stream, const QZMolBase& mol) {
  if (!QZHasStyleList(mol)) return true;
  return QZSystem::QZBWriteRecord(stream, QZStyleListRecordName, QZStyleListToJSONText(mol));
}

}  // namespace QZChem
