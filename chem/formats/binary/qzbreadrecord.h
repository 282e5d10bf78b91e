// The record dispatch: QZBReadRecord<T> reads one whole record into a T through the first
// registered reader of its name and of T's identifier, keeping (or dropping) the records no reader
// takes, for T or for the class QZBReadRecordKeepingAs names; QZBWriteAs<U> writes an object
// through the first writer registered for U.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBREADRECORD_H
#define QZ_CHEM_FORMATS_BINARY_QZBREADRECORD_H

#include <cstdint>      // for uint64_t
#include <type_traits>  // for std::is_base_of_v

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBReadRecordHeader
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "chem/formats/binary/qzbunknown.h"         // for QZSystem::QZBAttachUnknownRecord
#include "foundation/qzbase.h"                      // for QZSystem::QZBase
#include "foundation/qzbitvector.h"                 // for QZSystem::QZBitVector
#include "foundation/qzcontainer.h"                 // for QZSystem::QZContainer
#include "foundation/qzheader.h"                    // for QZSystem::QZHeader
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream
#include "foundation/qztypeid.h"                    // for QZSystem::QZTypeId

namespace QZSystem {

// Results: ReadTagFailed, EndOfFile and ReadLengthFailed from the header; otherwise the reader's
// own result. A record with no reader is read whole and kept (Success) as a record of keptAs, the
// class whose writer writes it back, or ReadLengthFailed when its payload could not be read;
// IncorrectSize when memory ran out; a reader registered under the name and identifier but for
// another C++ class counts as none. CheckFailed past QZBNestingGuard::MaxDepth nested records.
template <class T>
QZBReturn QZBReadRecordKeepingAs(QZPlatform::qzistream& stream, T& target,
                                 QZBinaryIOHandler& handler, uint64_t keptAs) {
  QZBRecordHeader header;
  const QZBReturn result = QZBReadRecordHeader(stream, header);
  if (result != QZBReturn::Success) return result;
  const QZBNestingGuard guard;
  if (!guard.Allowed()) return QZBReturn::CheckFailed;
  return QZBReadWithoutThrowing([&] {
    const auto* reader =
        dynamic_cast<const QZReadFxn<T>*>(handler.FindReader(header.name, QZTypeId<T>));
    if (reader) return reader->Read(stream, target, header.length, handler);
    const QZUnknownQZBData record =
        QZBUnknownRecord(stream, keptAs, header.length, header.name, header.code);
    if (!record.IsValid()) return QZBReturn::ReadLengthFailed;
    if constexpr (std::is_base_of_v<QZBase, T>) {
      QZBAttachUnknownRecord(record, target);
    } else {
      QZBDropUnknownRecord(record, target);
    }
    return QZBReturn::Success;
  });
}

// The same with the records no reader takes kept as records of T.
// QZBase targets have a dispatch of their own (QZBReadBaseRecord, qzbgenericdata.h).
template <class T>
QZBReturn QZBReadRecord(QZPlatform::qzistream& stream, T& target, QZBinaryIOHandler& handler) {
  return QZBReadRecordKeepingAs(stream, target, handler, QZTypeId<T>);
}

template <>
QZBReturn QZBReadRecord<QZBase>(QZPlatform::qzistream& stream, QZBase& target,
                                QZBinaryIOHandler& handler);

inline QZBReturn QZBReadContainerRecord(QZPlatform::qzistream& stream, QZContainer& target,
                                        QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZContainer>(stream, target, handler);
}

inline QZBReturn QZBReadHeaderRecord(QZPlatform::qzistream& stream, QZHeader& target,
                                     QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZHeader>(stream, target, handler);
}

inline QZBReturn QZBReadBitVectorRecord(QZPlatform::qzistream& stream, QZBitVector& target,
                                        QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZBitVector>(stream, target, handler);
}

// The first writer whose TargetType is U's identifier writes object, else the handler's default
// writer (which writes nothing and answers true unless replaced).
template <class U>
bool QZBWriteAs(QZPlatform::qzostream& stream, const U& object, QZBinaryIOHandler& handler) {
  const QZWriteFxnBase* writer = handler.FindWriter(QZTypeId<U>);
  if (!writer) writer = &handler.GetDefaultWriter();
  const auto* typed = dynamic_cast<const QZWriteFxn<U>*>(writer);
  return typed ? typed->Write(stream, object, handler) : true;
}

inline bool QZBWriteBaseData(QZPlatform::qzostream& stream, const QZBase& object,
                             QZBinaryIOHandler& handler) {
  return QZBWriteAs<QZBase>(stream, object, handler);
}

}  // namespace QZSystem

#endif
