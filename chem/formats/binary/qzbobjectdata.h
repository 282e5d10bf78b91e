// Whole objects kept as generic data: the typed data records "QZBase" + class name that carry one
// such value inside a generic-data body, their reader and writer, and their registration.
//
// A value type T takes part by registration alone: QZBAddObjectDataFunctions<T>(handler, name).
// Its value is written through the first writer registered for QZBObjectData<T>::Inner and read
// back with QZBReadRecord of that class; a class whose value is a handle to another object (the
// molecule handles) specialises QZBObjectData.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBOBJECTDATA_H
#define QZ_CHEM_FORMATS_BINARY_QZBOBJECTDATA_H

#include <cstdint>  // for uint64_t
#include <string>   // for std::string
#include <utility>  // for std::move

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTag, QZBReadWholeTag
#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZDataWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbtags.h"            // for QZSystem::QZBTagBufferSize
#include "foundation/qzbase.h"                      // for QZSystem::QZBase
#include "foundation/qzbasedata.h"                  // for QZSystem::QZBaseDataT
#include "foundation/qzsstream.h"                   // for QZPlatform::qzosstream
#include "foundation/qztags.h"                      // for QZSystem::QZGetTag, QZGetTagName

namespace QZSystem {

// How a value of type T travels: the object written for it, the value a record is read into
// before it is attached, and how that value is filled from the record.
template <class T>
struct QZBObjectData {
  using Inner = T;
  static const Inner& InnerOf(const T& value) { return value; }
  static T Fresh() { return T(); }
  static QZBReturn ReadInner(QZPlatform::qzistream& stream, T& value, QZBinaryIOHandler& handler) {
    return QZBReadRecord<Inner>(stream, value, handler);
  }
};

// Reads a typed data record into any object: its payload is the entry's tag name and then the
// value's record. A payload that ends after the name attaches a fresh value (an empty value's
// writer writes nothing); an inner record that fails attaches nothing and gives its result; a
// name that cannot be read gives ReadTagFailed. Bytes after the inner record are ignored.
template <class T>
class QZBaseQZBReadFxn : public QZReadFxn<QZBase> {
 public:
  explicit QZBaseQZBReadFxn(std::string name) : name_(std::move(name)) {}

  const char* TagName() const override { return name_.c_str(); }
  QZBaseQZBReadFxn* Clone() const override { return new QZBaseQZBReadFxn(*this); }

  QZBReturn Read(QZPlatform::qzistream& stream, QZBase& target, uint64_t length,
                 QZBinaryIOHandler& handler) const override {
    if (length == 0) return QZBReturn::Success;
    QZBPayload payload;
    if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
    const auto in = payload.OpenStream();
    char name[QZBTagBufferSize];
    uint8_t code = 0;
    if (!QZBReadWholeTag(*in, name, code) || !name[0]) return QZBReturn::ReadTagFailed;
    T value = QZBObjectData<T>::Fresh();
    if (!QZBAtEnd(*in)) {
      const QZBReturn result = QZBObjectData<T>::ReadInner(*in, value, handler);
      if (result != QZBReturn::Success) return result;
    }
    target.AddTypedData(QZGetTag(name), std::move(value));
    return QZBReturn::Success;
  }

 private:
  std::string name_;
};

// The data writer of T values: writes the record only when the value's writer succeeded; an entry
// of another type is not its to write (true, nothing written).
template <class T>
class QZBaseQZBWriteFxn : public QZDataWriteFxn {
 public:
  explicit QZBaseQZBWriteFxn(std::string name) : name_(std::move(name)) {}

  const char* TagName() const override { return name_.c_str(); }
  uint64_t TargetType() const override { return QZTypeId<T>; }
  QZBaseQZBWriteFxn* Clone() const override { return new QZBaseQZBWriteFxn(*this); }

  bool Write(QZPlatform::qzostream& stream, const QZBaseData& entry,
             QZBinaryIOHandler& handler) const override {
    if (entry.GetDataType() != QZTypeId<T>) return true;
    const T& value = static_cast<const QZBaseDataT<T>&>(entry).GetValue();
    const auto scratch = QZBScratchStream();
    if (!QZBWriteTag(*scratch, QZGetTagName(entry.GetTag()))) return false;
    using Inner = typename QZBObjectData<T>::Inner;
    if (!QZBWriteAs<Inner>(*scratch, QZBObjectData<T>::InnerOf(value), handler)) return false;
    if (scratch->Failed()) return false;
    return QZBWriteRecord(stream, name_.c_str(), scratch->Str());
  }

 private:
  std::string name_;
};

// Registers the writer (as a data writer) and then the reader under one record name.
template <class T>
bool QZBAddObjectDataFunctions(QZBinaryIOHandler& handler, const char* name) {
  return handler.AddDataWriter(QZBaseQZBWriteFxn<T>(name)) &&
         handler.AddReader(QZBaseQZBReadFxn<T>(name), false);
}

}  // namespace QZSystem

#endif
