/*
 * Turns Gaussians and their containers into tagged binary records and back. A writer gathers its
 * items in a scratch stream, and FinishRecord adds the generic data and sends the finished payload
 * to the real stream in one step. A reader first takes in the whole payload of the declared
 * length, then decodes the items in the order the writer used, and treats anything left over as
 * generic data. Container records nest a complete Gaussian record per element after the count. One
 * status variable runs through the item calls of a record and decides its result.
 */
#include "grid/qzgaussianrecords.h"

#include <memory>  // for std::unique_ptr
#include <string>  // for std::string

#include "chem/formats/binary/qzbframing.h"     // for QZSystem::QZBAtEnd
#include "chem/formats/binary/qzbgenericdata.h"  // for QZSystem::QZBReadBaseRecord
#include "chem/formats/binary/qzbreadrecord.h"  // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"    // for QZSystem::QZBPayload, QZBScratchStream
#include "grid/qzbitem.h"                       // for QZSystem::QZBReadIntItem, QZBWriteItem
#include "grid/qzgridrecordbounds.h"            // for QZSystem::QZBGridRecordFits

namespace QZSystem {

namespace {

// The six values in payload order.
struct GaussianValues {
  float parameter1 = 0;
  float parameter2 = 0;
  int intParameter = 0;
  float x = 0, y = 0, z = 0;
};

// Any failure other than a wrong item kind counts as a size problem.
QZBReturn ResultOf(uint32_t status) {
  if (status == QZBItemStatus::Ok) return QZBReturn::Success;
  return status == QZBItemStatus::WrongKind ? QZBReturn::CheckFailed : QZBReturn::IncorrectSize;
}

// The payload so far, the generic data of object after it, and the whole as the named record.
bool FinishRecord(QZPlatform::qzostream& stream, const char* name, QZPlatform::qzosstream& payload,
                  uint32_t status, const QZBase& object, QZBinaryIOHandler& handler) {
  // The target stream is first touched by QZBWriteRecord below, so a failure found here leaves it
  // as it was.
  if (status != QZBItemStatus::Ok || !QZBWriteBaseData(payload, object, handler) ||
      payload.Failed()) {
    return false;
  }
  return QZBWriteRecord(stream, name, payload.Str());
}

}  // namespace

bool QZGaussianWriteFxn::Write(QZPlatform::qzostream& stream, const QZGaussianBase& gaussian,
                               QZBinaryIOHandler& handler) const {
  const float parameter1 = gaussian.GetParameter1();
  const float parameter2 = gaussian.GetParameter2();
  const int intParameter = gaussian.GetIntParameter();
  float center[3];
  gaussian.GetCenter(center);
  // This order is the file layout: the reader must fetch the items in the same sequence, with the
  // int third.
  const void* items[] = {&parameter1, &parameter2, &intParameter, &center[0], &center[1],
                         &center[2]};
  const auto payload = QZBScratchStream();
  uint32_t status = QZBItemStatus::Ok;
  for (const void* item : items) QZBWriteItem(*payload, item, &status, 0);
  return FinishRecord(stream, TagName(), *payload, status, gaussian, handler);
}

QZBReturn QZGaussianReadFxn::Read(QZPlatform::qzistream& stream, QZGaussianBase& gaussian,
                                  uint64_t length, QZBinaryIOHandler& handler) const {
  QZBPayload payload;
  // The declared length is tested against the input before the payload is read, so an overlong
  // record is refused first.
  if (!QZBGridRecordFits(stream, TagName(), length) || !payload.Read(stream, length)) {
    return QZBReturn::IncorrectSize;
  }
  const auto in = payload.OpenStream();
  GaussianValues values;
  uint32_t status = QZBItemStatus::Ok;
  // The item readers count down in 32 bits. Clamping keeps a length of 4294967304 from wrapping to
  // 8; it becomes 4294967295 instead.
  uint32_t remaining = length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
  QZBReadFloatItem(*in, &values.parameter1, &status, &remaining);
  QZBReadFloatItem(*in, &values.parameter2, &status, &remaining);
  QZBReadIntItem(*in, &values.intParameter, &status, &remaining);
  QZBReadFloatItem(*in, &values.x, &status, &remaining);
  QZBReadFloatItem(*in, &values.y, &status, &remaining);
  QZBReadFloatItem(*in, &values.z, &status, &remaining);
  if (status != QZBItemStatus::Ok) return ResultOf(status);
  // Generic data is optional: a payload that ends after the six items is complete.
  if (!QZBAtEnd(*in)) {
    const QZBReturn result = QZBReadBaseRecord(*in, gaussian, handler);
    if (result != QZBReturn::Success) return result;
  }
  // The setters come after the last failure return. The generic data has by then already been read
  // straight into the Gaussian.
  gaussian.SetParameter1(values.parameter1);
  gaussian.SetParameter2(values.parameter2);
  gaussian.SetIntParameter(values.intParameter);
  gaussian.SetX(values.x);
  gaussian.SetY(values.y);
  gaussian.SetZ(values.z);
  return QZBReturn::Success;
}

bool QZGaussianContainerWriteFxn::Write(QZPlatform::qzostream& stream,
                                        const QZGaussianContainerBase& container,
                                        QZBinaryIOHandler& handler) const {
  const auto payload = QZBScratchStream();
  uint32_t status = QZBItemStatus::Ok;
  // The reader loops by this number, so it must agree with what the iterator below yields.
  const uint32_t count = container.NumGaussians();
  QZBWriteItem(*payload, &count, &status, 0);
  const std::unique_ptr<QZIterBase<QZGaussianBase>> gaussians(container.GetGaussians());
  for (; gaussians->IsValid(); ++*gaussians) {
    // Nested records go into the scratch payload, so returning here leaves the target stream
    // untouched.
    if (!QZBWriteAs<QZGaussianBase>(*payload, *gaussians->Current(), handler)) return false;
  }
  return FinishRecord(stream, TagName(), *payload, status, container, handler);
}

QZBReturn QZGaussianContainerReadFxn::Read(QZPlatform::qzistream& stream,
                                           QZGaussianContainerBase& container, uint64_t length,
                                           QZBinaryIOHandler& handler) const {
  QZBPayload payload;
  if (!QZBGridRecordFits(stream, TagName(), length) || !payload.Read(stream, length)) {
    return QZBReturn::IncorrectSize;
  }
  const auto in = payload.OpenStream();
  uint32_t count = 0;
  uint32_t status = QZBItemStatus::Ok;
  uint32_t remaining = length > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(length);
  QZBReadIntItem(*in, &count, &status, &remaining);
  if (status != QZBItemStatus::Ok) return QZBReturn::CheckFailed;
  for (uint32_t i = 0; i < count; ++i) {
    // A fresh object for each record keeps values and generic data from carrying over to the next.
    // AddGaussian stores a copy, so the local may go out of scope. The container is not emptied
    // first: the Gaussians read are added to those it already holds.
    QZGaussian gaussian;
    const QZBReturn result = QZBReadRecord<QZGaussianBase>(*in, gaussian, handler);
    if (result != QZBReturn::Success) return result;
    container.AddGaussian(gaussian);
  }
  if (QZBAtEnd(*in)) return QZBReturn::Success;
  return QZBReadBaseRecord(*in, container, handler);
}

}  // namespace QZSystem
