// QZContainerJSONHandler: generic-data containers, and vectors of them, as nested JSON objects
// of "type" "container" that carry the container's own generic data, to any depth.
#ifndef QZ_FOUNDATION_QZCONTAINERJSON_H
#define QZ_FOUNDATION_QZCONTAINERJSON_H

#include <cstdint>  // for uint32_t, uint64_t
#include <string>   // for std::string

#include "foundation/qzjsonhandler.h"  // for QZSystem::QZJSONHandlerBase

namespace QZSystem {

class QZBase;

// The data of a JSON object of the container form into object: a "version" text that the reader
// accepts (else the getter's or the version check's warning and false), then every member but
// "qzhint", "type" and "version".
bool QZReadJSONObject(QZBase& object, const rapidjson::Value& value);

// Registered once at start-up. Writes {"type":"container","version":"0.91", data..., "qzhint"}
// with the flag word 0, so nested texts are never angle-bracket escaped. A container object
// without an accepted "version" text is refused, and the generic-data reader keeps it as text.
class QZContainerJSONHandler : public QZJSONHandlerBase {
 public:
  static QZContainerJSONHandler* Create() { return new QZContainerJSONHandler; }

  bool Read(QZBase& owner, const std::string& key, const rapidjson::Value& object) override;
  bool VRead(QZBase& owner, const std::string& key, const rapidjson::Value& array,
             bool separate) override;
  void Write(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) override;
  void VWrite(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) override;
  std::string GetKeyName() const override { return "container"; }
  uint64_t GetTypeID() const override;
  uint64_t GetVectorTypeID() const override;
  uint32_t GetWriteFlags() const override { return 0; }
};

}  // namespace QZSystem

#endif
