// The function-object templates out of which whole objects are read and written: group readers,
// collect writers (a group record of what their children write), write-one writers (the first
// alternative that writes), transmog writers (an object written as its base class) and the writers
// of the records kept as unknown data.
#ifndef QZ_CHEM_FORMATS_BINARY_QZBGROUPFXN_H
#define QZ_CHEM_FORMATS_BINARY_QZBGROUPFXN_H

#include <cstdint>  // for uint64_t
#include <memory>   // for std::unique_ptr, std::shared_ptr
#include <string>   // for std::string
#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "chem/formats/binary/qzbframing.h"         // for QZSystem::QZBWriteTagWithCode, QZBMaxUncompressedLength
#include "chem/formats/binary/qzbfxn.h"             // for QZSystem::QZReadFxn, QZSystem::QZWriteFxn
#include "chem/formats/binary/qzbinaryiohandler.h"  // for QZSystem::QZBinaryIOHandler
#include "chem/formats/binary/qzbreadrecord.h"      // for QZSystem::QZBReadRecord, QZBWriteAs
#include "chem/formats/binary/qzbrecordio.h"        // for QZSystem::QZBPayload, QZBWriteRecord
#include "chem/formats/binary/qzbunknown.h"         // for QZSystem::QZUnknownQZBData
#include "foundation/qzbase.h"                      // for QZSystem::QZBase
#include "foundation/qzbasedata.h"                  // for QZSystem::QZBaseDataT
#include "foundation/qzcompress.h"                  // for QZPlatform::QZCompressZstd
#include "foundation/qzsstream.h"                   // for QZPlatform::qzosstream

namespace QZSystem {

// Reads a group record, whose payload is a sequence of records, into a T: each child is dispatched
// as a record of the parent class P (QZBReadRecord<P>), not of T. Returns IncorrectSize for a short
// payload, else the first child result that is not Success (the children before it stay read).
template <class T, class P>
class QZGroupReadFxn : public QZReadFxn<T> {
 public:
  // name is a text that outlives the function (a literal): it is not copied.
  explicit QZGroupReadFxn(const char* name) : name_(name) {}

  const char* TagName() const override { return name_; }
  QZGroupReadFxn* Clone() const override { return new QZGroupReadFxn(*this); }

  QZBReturn Read(QZPlatform::qzistream& stream, T& target, uint64_t length,
                 QZBinaryIOHandler& handler) const override {
    QZBPayload payload;
    if (!payload.Read(stream, length)) return QZBReturn::IncorrectSize;
    const auto children = payload.OpenStream();
    QZBReturn result = QZBReturn::Success;
    while (result == QZBReturn::Success && !QZBAtEnd(*children)) {
      result = QZBReadRecord<P>(*children, static_cast<P&>(target), handler);
    }
    return result;
  }

 private:
  const char* name_;
};

// Runs its children into a scratch stream; when all succeed and wrote something, writes the group
// record: tag, length and the bytes, compressed whole when a compression method ("gz" or "zstd")
// is given. Writes nothing when a child fails (false) or none wrote anything (true). A compression
// failure, or a payload too long for a reader to unpack (QZBMaxUncompressedLength), writes nothing
// and answers false.
template <class T>
class QZCollectWriteFxn : public QZWriteFxn<T> {
 public:
  // An empty compression writes the bytes as they are.
  explicit QZCollectWriteFxn(std::string name, std::string compression = "")
      : name_(std::move(name)), compression_(std::move(compression)) {}
  QZCollectWriteFxn(const QZCollectWriteFxn& other)
      : QZWriteFxn<T>(other), name_(other.name_), compression_(other.compression_) {
    children_.reserve(other.children_.size());
    for (const auto& child : other.children_) children_.emplace_back(child->Clone());
  }
  QZCollectWriteFxn& operator=(const QZCollectWriteFxn&) = delete;

  // Appends a copy of child; the children run in the order they were added.
  void Add(const QZWriteFxn<T>& child) { children_.emplace_back(child.Clone()); }

  const char* TagName() const override { return name_.c_str(); }
  QZCollectWriteFxn* Clone() const override { return new QZCollectWriteFxn(*this); }

  bool Write(QZPlatform::qzostream& stream, const T& object,
             QZBinaryIOHandler& handler) const override {
    const auto scratch = QZBScratchStream();
    for (const auto& child : children_) {
      if (!child->Write(*scratch, object, handler)) return false;
    }
    if (scratch->Failed()) return false;
    std::string payload = scratch->Str();
    if (!compression_.empty() && !payload.empty()) {
      if (payload.size() > QZBMaxUncompressedLength) return false;
      std::string packed;
      if (!QZPlatform::QZCompressZstd(packed, payload.data(), payload.size(),
                                      compression_.c_str())) {
        return false;
      }
      payload.swap(packed);
    }
    return QZBWriteRecord(stream, name_.c_str(), payload);
  }

 private:
  std::string name_;
  std::string compression_;
  std::vector<std::unique_ptr<QZWriteFxn<T>>> children_;
};

// Alternatives: the first child that writes anything has its bytes copied out, and the later ones
// are not run; a child that fails ends it with false. Writes no tag of its own, so it only ever
// stands inside a collect writer. Copies share the children.
template <class T>
class QZWriteOneFxn : public QZWriteFxn<T> {
 public:
  bool Add(const QZWriteFxn<T>& child) {
    children_.emplace_back(child.Clone());
    return true;
  }

  const char* TagName() const override { return "This tag should never end up in a file"; }
  QZWriteOneFxn* Clone() const override { return new QZWriteOneFxn(*this); }

  bool Write(QZPlatform::qzostream& stream, const T& object,
             QZBinaryIOHandler& handler) const override {
    for (const auto& child : children_) {
      const auto scratch = QZBScratchStream();
      if (!child->Write(*scratch, object, handler) || scratch->Failed()) return false;
      const std::string bytes = scratch->Str();
      if (!bytes.empty()) return stream.WriteString(bytes) == bytes.size();
    }
    return true;
  }

 private:
  std::vector<std::shared_ptr<const QZWriteFxn<T>>> children_;
};

// Writes a T through the writers registered for its base class U.
template <class T, class U>
class QZTransmogWriteFxn : public QZWriteFxn<T> {
 public:
  const char* TagName() const override { return ""; }
  QZTransmogWriteFxn* Clone() const override { return new QZTransmogWriteFxn(*this); }

  bool Write(QZPlatform::qzostream& stream, const T& object,
             QZBinaryIOHandler& handler) const override {
    return QZBWriteAs<U>(stream, static_cast<const U&>(object), handler);
  }
};

// Reads a record into a T through the reader registered for its base class U under the same name:
// the twin of QZTransmogWriteFxn. NoParentClass, with nothing read, when U has no such reader.
template <class T, class U>
class QZTransmogReadFxn : public QZReadFxn<T> {
 public:
  // name is a text that outlives the function (a literal): it is not copied.
  explicit QZTransmogReadFxn(const char* name) : name_(name) {}

  const char* TagName() const override { return name_; }
  QZTransmogReadFxn* Clone() const override { return new QZTransmogReadFxn(*this); }

  QZBReturn Read(QZPlatform::qzistream& stream, T& target, uint64_t length,
                 QZBinaryIOHandler& handler) const override {
    const auto* reader = dynamic_cast<const QZReadFxn<U>*>(handler.FindReader(name_, QZTypeId<U>));
    if (!reader) return QZBReturn::NoParentClass;
    return reader->Read(stream, static_cast<U&>(target), length, handler);
  }

 private:
  const char* name_;
};

// Writes back the records kept when the object was read as a T: each with the code byte (or name)
// it came with, its length in the shortest form and its payload unchanged. Records kept for another
// class are left to that class's writer. False when one could not be written whole (the others
// are still written).
template <class T>
class QZUnknownDataWriteFxn : public QZWriteFxn<T> {
 public:
  const char* TagName() const override { return ""; }
  QZUnknownDataWriteFxn* Clone() const override { return new QZUnknownDataWriteFxn(*this); }

  bool Write(QZPlatform::qzostream& stream, const T& object,
             QZBinaryIOHandler&) const override {
    const QZBaseImpl* store = static_cast<const QZBase&>(object).GetImpl();
    if (!store) return true;
    bool whole = true;
    for (const QZBaseData* entry : store->GetEntries()) {
      if (entry->GetTag() != QZBUnknownDataTag()) continue;
      if (entry->GetDataType() != QZTypeId<QZUnknownQZBData>) continue;
      const auto& record = static_cast<const QZBaseDataT<QZUnknownQZBData>*>(entry)->GetValue();
      if (record.targetType != QZTypeId<T> || !record.IsValid()) continue;
      whole = QZBWriteTagWithCode(stream, record.tagName.c_str(), record.tagCode) &&
              QZBWriteDataLength64(stream, record.payload.size()) &&
              stream.WriteString(record.payload) == record.payload.size() && whole;
    }
    return whole;
  }
};

}  // namespace QZSystem

#endif
