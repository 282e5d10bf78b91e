// The generic data of any QZBase in the QZB format: the body (two byte-order markers, then entries
// of tag, kind byte and value) written as one "QZBasePOD" record or embedded bare, its reader, the
// dispatch of the records nested in it (kind 96), and the function objects of "QZBasePOD".
#ifndef QZ_CHEM_FORMATS_BINARY_QZBGENERICDATA_H
#define QZ_CHEM_FORMATS_BINARY_QZBGENERICDATA_H

#include <cstdint>  // for uint64_t

#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord
#include "chem/formats/binary/qzbreturn.h"          // for QZSystem::QZBReturn
#include "foundation/qzbase.h"                      // for QZSystem::QZBase
#include "foundation/qzstream.h"                    // for QZPlatform::qzistream, qzostream

namespace QZSystem {

// Entries are written in stored order. Plain values (numbers, true bools, texts, owned arrays and
// vectors of numbers) go inline by kind; a value of another type is written as a nested record by
// the first data writer of the handler for its type (kind 96), and skipped without one. False
// bools are skipped too, except the MDL chiral flag "MDLParity", whose presence says something. Entries under "UnknownQZB<n>" go back under the one-byte code n; a number whose low
// byte is above 127 abandons the whole write (false, nothing written). With a recordName the body
// is written as that record, with an empty one bare; nothing at all without entries. False when
// the stream refused a byte.
bool QZBWriteGenericData(QZPlatform::qzostream& stream, const QZBase& object,
                         const char* recordName, QZBinaryIOHandler& handler);

// Reads a body of length bytes into object, appending every entry (existing entries of a tag
// stay). Results: IncorrectSize for a short body, missing kind bytes or values, lengths that do
// not fit what is left or their element size; ReadTagFailed for unreadable tags, unnamed codes of
// 128 and above and a nested record without its 'Q'; CheckFailed for a kind outside the table
// (entries carry no length, so nothing after it can be read); a nested record's own result. The
// entries read before an error stay.
QZBReturn QZBReadGenericData(QZPlatform::qzistream& stream, QZBase& object, uint64_t length,
                             QZBinaryIOHandler& handler);
// The same through an empty handler: every nested record is passed through.
QZBReturn QZBReadGenericDataWithoutHandler(QZPlatform::qzistream& stream, QZBase& object,
                                           uint64_t length);

// One record into a QZBase (a nested record of a body): the first reader of the record's name
// whose TargetType is QZBase's identifier reads it. Without one the record is kept whole, as a
// QZUnknownQZBData under the entry name its payload starts with, and written back as it came;
// IncorrectHandlerType when no entry name can be read.
inline QZBReturn QZBReadBaseRecord(QZPlatform::qzistream& stream, QZBase& object,
                                   QZBinaryIOHandler& handler) {
  return QZBReadRecord<QZBase>(stream, object, handler);
}

// The names the molecule record readers use for the same operations.
inline QZBReturn QZBReadPODData(QZPlatform::qzistream& stream, QZBase& object, uint64_t length,
                                QZBinaryIOHandler& handler) {
  return QZBReadGenericData(stream, object, length, handler);
}
inline bool QZBWritePODData(QZPlatform::qzostream& stream, const QZBase& object,
                            const char* recordName, QZBinaryIOHandler& handler) {
  return QZBWriteGenericData(stream, object, recordName, handler);
}

// Reads the "QZBasePOD" record of a T.
template <class T>
class QZBasePODReadFxn : public QZReadFxn<T> {
 public:
  const char* TagName() const override { return "QZBasePOD"; }
  QZBasePODReadFxn* Clone() const override { return new QZBasePODReadFxn; }
  QZBReturn Read(QZPlatform::qzistream& stream, T& target, uint64_t length,
                 QZBinaryIOHandler& handler) const override {
    return QZBReadGenericData(stream, target, length, handler);
  }
};

// Writes the generic data of a T as its "QZBasePOD" record.
template <class T>
class QZBaseWriteFxn : public QZWriteFxn<T> {
 public:
  const char* TagName() const override { return "QZBasePOD"; }
  QZBaseWriteFxn* Clone() const override { return new QZBaseWriteFxn; }
  bool Write(QZPlatform::qzostream& stream, const T& object,
             QZBinaryIOHandler& handler) const override {
    return QZBWriteGenericData(stream, object, TagName(), handler);
  }
};

using QZBasePODWriteFxn = QZBaseWriteFxn<QZBase>;

}  // namespace QZSystem

#endif
