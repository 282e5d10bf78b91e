/*
 * Stores the four ring dictionary flags as one record of four bytes, 't' or 'f', and reads them
 * back by position, so writer and reader have to keep the same flag order. A start-up initialiser
 * hands the registration function to the handler code, and that function adds the record's writer
 * and reader and the generic-data pair to the handler it is given.
 */
#include "chem/formats/binary/qzbringdictionaryoptions.h"

#include <string>  // for std::string

#include "chem/formats/binary/qzbobjectdata.h"  // for QZSystem::QZBAddObjectDataFunctions
#include "chem/formats/binary/qzbrecordio.h"    // for QZSystem::QZBPayload, QZBWriteRecord

namespace QZChem {

using QZSystem::QZBReturn;

namespace {

// The constant exists for its initialiser: the comma expression makes the call and then yields
// true.
[[maybe_unused]] const bool kRegistered =
    (QZSystem::QZBAddDefaultInitializer(&QZRegisterRingDictionaryOptionsFunctions), true);

}  // namespace

bool QZ2DRingDictionaryCreatorOptionsWriteFxn::Write(
    QZPlatform::qzostream& stream, const QZ2DRingDictionaryCreatorOptions& options,
    QZSystem::QZBinaryIOHandler&) const {
  std::string payload;
  for (const bool flag : {options.flag1, options.flag2, options.flag3, options.flag4}) {
    payload.push_back(flag ? 't' : 'f');
  }
  return QZSystem::QZBWriteRecord(stream, TagName(), payload);
}

QZBReturn QZ2DRingDictionaryCreatorOptionsReadFxn::Read(QZPlatform::qzistream& stream,
                                                        QZ2DRingDictionaryCreatorOptions& options,
                                                        uint64_t length,
                                                        QZSystem::QZBinaryIOHandler&) const {
  // The whole payload is taken, so that the record after it is read from its own start.
  QZSystem::QZBPayload payload;
  if (length > 0 && !payload.Read(stream, length)) return QZBReturn::IncorrectSize;
  const auto flag = [&payload](uint64_t i) {
    // The bounds test comes first so that a short payload is not overrun: "tf" gives true, false,
    // false, false.
    return i < payload.Size() && payload.Data()[i] == 't';
  };
  options.flag1 = flag(0);
  options.flag2 = flag(1);
  options.flag3 = flag(2);
  options.flag4 = flag(3);
  return QZBReturn::Success;
}

bool QZRegisterRingDictionaryOptionsFunctions(QZSystem::QZBinaryIOHandler& handler) {
  handler.AddWriter(QZ2DRingDictionaryCreatorOptionsWriteFxn(), false);
  handler.AddReader(QZ2DRingDictionaryCreatorOptionsReadFxn(), false);
  QZSystem::QZBAddObjectDataFunctions<QZ2DRingDictionaryCreatorOptions>(
      handler, "QZBaseQZ2DRingDictionaryCreatorOptions");
  return true;
}

}  // namespace QZChem
