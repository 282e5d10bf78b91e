// The read and write function objects of the QZB format: the interfaces every record function
// implements, their typed layers, and the fallback reader and writer a handler starts with.
//
// To add a record kind, derive a reader from QZReadFxn<T> and a writer from QZWriteFxn<T> (T the
// class of object it reads into or writes), give both the record name as TagName, and register
// copies in a QZBinaryIOHandler (qzbinaryiohandler.h), usually from a default initialiser callback.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBFXN_H
#define QZ_CHEM_FORMATS_BINARY_QZBFXN_H

#include <cstdint>      // for uint64_t
#include <type_traits>  // for std::is_same_v

#include "chem/formats/binary/qzbreturn.h"  // for QZSystem::QZBReturn
#include "foundation/qzbase.h"              // for QZSystem::QZBase
#include "foundation/qzbasedata.h"          // for QZSystem::QZBaseData
#include "foundation/qzstream.h"            // for QZPlatform::qzistream, QZPlatform::qzostream
#include "foundation/qztypeid.h"            // for QZSystem::QZTypeId

namespace QZSystem {

class QZBinaryIOHandler;

// Function objects keep no state between calls and are not changed once registered; the handler
// holds its own Clone of each.
class QZReadFxnBase {
 public:
  virtual ~QZReadFxnBase() = default;
  // The record name read (1 to 1023 bytes for a function registered under its own name).
  virtual const char* TagName() const = 0;
  // The identifier of the class read into; the dispatch compares it for equality only.
  virtual uint64_t TargetType() const = 0;
  // A new independent copy; the caller owns it.
  virtual QZReadFxnBase* Clone() const = 0;

 protected:
  QZReadFxnBase() = default;
  QZReadFxnBase(const QZReadFxnBase&) = default;
  QZReadFxnBase& operator=(const QZReadFxnBase&) = default;
};

class QZWriteFxnBase {
 public:
  virtual ~QZWriteFxnBase() = default;
  virtual const char* TagName() const = 0;
  virtual uint64_t TargetType() const = 0;
  virtual QZWriteFxnBase* Clone() const = 0;

 protected:
  QZWriteFxnBase() = default;
  QZWriteFxnBase(const QZWriteFxnBase&) = default;
  QZWriteFxnBase& operator=(const QZWriteFxnBase&) = default;
};

// Read is called after the tag and the length were consumed. On Success it has consumed exactly
// length bytes, so the caller goes on with the next record; after any other result the caller
// stops and the stream position no longer matters.
template <class T>
class QZReadFxn : public QZReadFxnBase {
 public:
  using Target = T;

  uint64_t TargetType() const override { return QZTypeId<T>; }
  QZReadFxn* Clone() const override = 0;
  virtual QZBReturn Read(QZPlatform::qzistream& stream, T& target, uint64_t length,
                         QZBinaryIOHandler& handler) const = 0;
};

// Write writes whole records (tag, length and payload) and may write none; true is also the answer
// of a writer with nothing to write, false means the record could not be written whole.
template <class T>
class QZWriteFxn : public QZWriteFxnBase {
 public:
  using Source = T;

  // The data writers name the value type they write themselves.
  uint64_t TargetType() const override {
    if constexpr (std::is_same_v<T, QZBaseData>) {
      return 0;
    } else {
      return QZTypeId<T>;
    }
  }
  QZWriteFxn* Clone() const override = 0;
  virtual bool Write(QZPlatform::qzostream& stream, const T& object,
                     QZBinaryIOHandler& handler) const = 0;
};

// The data writers: each writes one generic-data entry, and its TargetType is the identifier of the
// entry's value type, not of QZBaseData.
using QZDataWriteFxn = QZWriteFxn<QZBaseData>;

// What a handler holds before anything else is registered: an empty name and identifier 0. The
// reader skips the payload; the writer writes nothing. The dispatch never consults the reader.
class QZDefaultReadFxn : public QZReadFxn<QZBase> {
 public:
  const char* TagName() const override { return ""; }
  uint64_t TargetType() const override { return 0; }
  QZBReturn Read(QZPlatform::qzistream& stream, QZBase& target, uint64_t length,
                 QZBinaryIOHandler& handler) const override;
};

class QZDefaultReader final : public QZDefaultReadFxn {
 public:
  QZDefaultReader* Clone() const override { return new QZDefaultReader; }
};

class QZDefaultWriteFxn : public QZWriteFxn<QZBase> {
 public:
  const char* TagName() const override { return ""; }
  uint64_t TargetType() const override { return 0; }
  bool Write(QZPlatform::qzostream& stream, const QZBase& object,
             QZBinaryIOHandler& handler) const override;
};

class QZDefaultWriter final : public QZDefaultWriteFxn {
 public:
  QZDefaultWriter* Clone() const override { return new QZDefaultWriter; }
};

}  // namespace QZSystem

#endif
