/*
 * Compares the length a record declares with the bytes its stream can still deliver, and warns
 * when the record claims more.
 */
#include "grid/qzgridrecordbounds.h"

#include "chem/formats/binary/qzbrecordio.h"  // for QZSystem::QZBRemaining
#include "foundation/qzerrorhandler.h"        // for QZSystem::QZErrorHandler
#include "foundation/qzsstream.h"             // for QZPlatform::qzisstream

namespace QZSystem {

uint64_t QZBGridBytesLeft(QZPlatform::qzistream& stream) {
  // Another class of stream gives a null pointer here and so UINT64_MAX, with which every length
  // passes QZBGridRecordFits.
  auto* memory = dynamic_cast<QZPlatform::qzisstream*>(&stream);
  return memory ? QZBRemaining(*memory) : UINT64_MAX;
}

bool QZBGridRecordFits(QZPlatform::qzistream& stream, const char* record, uint64_t length) {
  const uint64_t left = QZBGridBytesLeft(stream);
  if (length <= left) return true;
  QZErrorHandler::Warning("QZB record \"%s\" declares %llu bytes, but only %llu are left", record,
                          static_cast<unsigned long long>(length),
                          static_cast<unsigned long long>(left));
  return false;
}

}  // namespace QZSystem
