// The JSON handlers of rich generic-data values (molecules, grids, containers) and the process-wide
// registry in which they are entered at start-up: the generic-data JSON writer finds a value's
// handler by its type identifier, the reader by the "type" text of a nested object.
#ifndef QZ_FOUNDATION_QZJSONHANDLER_H
#define QZ_FOUNDATION_QZJSONHANDLER_H

#include <cstdint>  // for uint32_t, uint64_t
#include <map>      // for std::map
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "foundation/qzjsonwriter.h"  // for QZSystem::QZJSONWriter

namespace QZSystem {

class QZBase;
class QZBaseData;

class QZJSONHandlerBase {
 public:
  virtual ~QZJSONHandlerBase() = default;
  // One value of the handled type from the object, stored on owner under the tag named key.
  virtual bool Read(QZBase& owner, const std::string& key, const rapidjson::Value& object) = 0;
  // One value per element of the array: with separate each becomes its own datum under key,
  // otherwise one datum holds the vector of them.
  virtual bool VRead(QZBase& owner, const std::string& key, const rapidjson::Value& array,
                     bool separate) = 0;
  // The datum's one value as one JSON object.
  virtual void Write(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) = 0;
  // The datum's vector as a JSON array of objects.
  virtual void VWrite(const QZBaseData& datum, QZJSONWriter& writer, uint32_t flags) = 0;
  // The "type" text of the objects this handler reads; one that begins with "unused_" is never
  // asked to read, and its objects carry the "type" of the handler that reads them.
  virtual std::string GetKeyName() const = 0;
  // The identifiers of the entries of one value and of a vector of values; 0 for none.
  virtual uint64_t GetTypeID() const = 0;
  virtual uint64_t GetVectorTypeID() const = 0;
  // The flag word the generic-data writer passes to Write and VWrite.
  virtual uint32_t GetWriteFlags() const = 0;
};

// Filled while the module loads, only read afterwards: lookups take no lock.
class QZJSONHandlerRegistry {
 public:
  QZJSONHandlerRegistry() = default;
  QZJSONHandlerRegistry(const QZJSONHandlerRegistry&) = delete;
  QZJSONHandlerRegistry& operator=(const QZJSONHandlerRegistry&) = delete;

  // Takes ownership. A later handler with the same key name wins the name lookups; the earlier one
  // stays reachable through its own type identifiers and lives as long as the registry.
  void Add(QZJSONHandlerBase* handler);
  // Null when none; the text is registered as a tag name when it is new.
  QZJSONHandlerBase* FindByName(const std::string& typeText) const;
  QZJSONHandlerBase* FindByType(uint64_t id) const;
  QZJSONHandlerBase* FindByVectorType(uint64_t id) const;

 private:
  std::vector<std::unique_ptr<QZJSONHandlerBase>> owned_;
  std::map<uint32_t, QZJSONHandlerBase*> byName_;
  std::map<uint64_t, QZJSONHandlerBase*> byType_;
  std::map<uint64_t, QZJSONHandlerBase*> byVectorType_;
};

// The registry, created on first use.
QZJSONHandlerRegistry& QZGetJSONHandlerRegistry();
// Enters a handler made with new; always true, so that a static boolean can be initialised with it.
bool QZRegisterJSONHandler(QZJSONHandlerBase* handler);
QZJSONHandlerBase* QZFindJSONHandler(const std::string& typeText);
QZJSONHandlerBase* QZFindJSONHandlerForType(uint64_t id);
QZJSONHandlerBase* QZFindJSONHandlerForVectorType(uint64_t id);

}  // namespace QZSystem

#endif
