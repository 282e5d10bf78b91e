/*
 * Converts containers held as typed data of an owner to JSON and back, singly or as vectors. A
 * handler registered during static initialisation does the work: writing unwraps the datum and
 * emits type, version and then the generic data, while reading checks the version before it fills
 * a fresh container and stores that in the owner under the tag of its key. Both directions pass
 * the same reserved key list to the generic data functions.
 */
#include "foundation/qzcontainerjson.h"

#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Value

#include "foundation/qzcontainer.h"     // for QZSystem::QZContainer
#include "foundation/qzjsondata.h"      // for QZSystem::QZWriteJSONData
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONCheckVersion
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetString
#include "foundation/qztags.h"          // for QZSystem::QZGetTagFromStdString

namespace QZSystem {

namespace {

constexpr const char* kReserved[] = {"qzhint", "type", "version"};
// The count must match the number of entries in kReserved.
constexpr QZJSONReservedKeys kContainerKeys = {kReserved, 3};

void WriteContainer(const QZContainer& container, QZJSONWriter& writer, uint32_t flags) {
  writer.StartObject();
  writer.Key("type");
  writer.String("container");
  writer.Key("version");
  writer.String(QZJSONReaderVersion.data(),
                static_cast<rapidjson::SizeType>(QZJSONReaderVersion.size()));
  QZWriteJSONData(writer, container, kContainerKeys, flags);
  writer.EndObject();
}

// Only the side effect of this initialiser matters: it registers the handler without an explicit
// call.
const bool kRegistered = QZRegisterJSONHandler(QZContainerJSONHandler::Create());

}  // namespace

bool QZReadJSONObject(QZBase& object, const rapidjson::Value& value) {
  const QZJSONResult<std::string> version =
      QZJSONGetString(value, "version", QZJSONPresence::Required);
  // A missing, unreadable or refused version ends the read before any data reaches object.
  if (!version.found || version.error || !QZJSONCheckVersion(version.value)) return false;
  return QZReadJSONData(object, value, kContainerKeys);
}

uint64_t QZContainerJSONHandler::GetTypeID() const { return QZDataTypeId<QZContainer>; }

uint64_t QZContainerJSONHandler::GetVectorTypeID() const {
  return QZDataTypeId<std::vector<QZContainer>>;
}

bool QZContainerJSONHandler::Read(QZBase& owner, const std::string& key,
                                  const rapidjson::Value& object) {
  // Reading into a local first leaves owner untouched when the object is refused.
  QZContainer container;
  if (!QZReadJSONObject(container, object)) return false;
  return owner.SetTypedData(QZGetTagFromStdString(key), container);
}

bool QZContainerJSONHandler::VRead(QZBase& owner, const std::string& key,
                                   const rapidjson::Value& array, bool separate) {
  const uint32_t tag = QZGetTagFromStdString(key);
  std::vector<QZContainer> containers;
  // The value must already be an array. For three separate elements the first is set and the next
  // two are added under the same tag; those stored before a refused element stay in owner.
  for (const rapidjson::Value& element : array.GetArray()) {
    QZContainer container;
    if (!QZReadJSONObject(container, element)) return false;
    if (!separate) {
      containers.push_back(std::move(container));
    } else if (&element == array.Begin()) {
      owner.SetTypedData(tag, container);
    } else {
      owner.AddTypedData(tag, std::move(container));
    }
  }
  // The vector is stored only after every element was read; an empty array stores an empty vector
  // here, but nothing when separate.
  if (!separate) owner.SetTypedData(tag, containers);
  return true;
}

void QZContainerJSONHandler::Write(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) {
  // The cast is unchecked, so datum must hold the type that GetTypeID reports.
  WriteContainer(static_cast<const QZBaseDataT<QZContainer>&>(datum).GetValue(), writer, flags);
}

void QZContainerJSONHandler::VWrite(const QZBaseData& datum, QZJSONWriter& writer,
                                    uint32_t flags) {
  writer.StartArray();
  for (const QZContainer& container :
       static_cast<const QZBaseDataT<std::vector<QZContainer>>&>(datum).GetValue()) {
    WriteContainer(container, writer, flags);
  }
  writer.EndArray();
}

}  // namespace QZSystem
