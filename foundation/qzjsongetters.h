// Typed lookups of the members of a JSON object: each fills a result record saying whether the
// member was found and whether it was in error, and warns about required members that are missing
// and members of the wrong type.
#ifndef QZ_FOUNDATION_QZJSONGETTERS_H
#define QZ_FOUNDATION_QZJSONGETTERS_H

#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string

#include <rapidjson/fwd.h>  // for rapidjson::Value

namespace QZSystem {

// Whether a missing member is an error.
enum class QZJSONPresence { Optional, Required };

template <class T>
struct QZJSONResult {
  bool found = false;  // the object has a member with the key
  bool error = false;  // the member is required and missing, or has the wrong type
  T value{};           // the member's value when found with the right type, else the zero value
};

// All getters look the key (a NUL-terminated text) up with the JSON library's member search, so
// with duplicate keys the first member wins. A value that is not an object has no members. A
// missing required member gives the warning "JSON: missing required attribute, key: <key>"; a
// missing optional one gives no message. Getters never convert between kinds: "5" is no
// integer, 5.0 and 5e0 are no integers either, and -1 is no unsigned. A member of the wrong type
// gives a warning and error = true; the document stays usable.

// Strings, copied with any embedded NUL bytes. Wrong type: "JSON: expects type of: string, key:
// <key>".
QZJSONResult<std::string> QZJSONGetString(const rapidjson::Value& object, const char* key,
                                          QZJSONPresence presence);
// true and false. Wrong type: "JSON: expects type of: boolean, key: <key>".
QZJSONResult<bool> QZJSONGetBool(const rapidjson::Value& object, const char* key,
                                 QZJSONPresence presence);
// Integers from -2^31 to 2^31 - 1. Wrong type: "JSON: expects type of: integer, key: <key>".
QZJSONResult<int32_t> QZJSONGetInt(const rapidjson::Value& object, const char* key,
                                   QZJSONPresence presence);
// Integers from 0 to 2^32 - 1. Wrong type: "JSON: expects type of: unsigned, key: <key>".
QZJSONResult<uint32_t> QZJSONGetUInt(const rapidjson::Value& object, const char* key,
                                     QZJSONPresence presence);
// Any number; integers are converted to the nearest double. Wrong type: "JSON: expects type of:
// Double, key: <key>".
QZJSONResult<double> QZJSONGetDouble(const rapidjson::Value& object, const char* key,
                                     QZJSONPresence presence);
// The array inside the document, valid as long as the document. Wrong type: "JSON: must be an array
// type, key: <key>".
QZJSONResult<const rapidjson::Value*> QZJSONGetArray(const rapidjson::Value& object,
                                                     const char* key, QZJSONPresence presence);
// The object inside the document, valid as long as the document. Wrong type: "JSON: must be an
// object type, key: <key>".
QZJSONResult<const rapidjson::Value*> QZJSONGetObject(const rapidjson::Value& object,
                                                      const char* key, QZJSONPresence presence);

}  // namespace QZSystem

#endif
