// Generic data as JSON: the data of one object written as members of a JSON object, with the
// "qzhint" member that records how numbers must be read back, and such members read back into
// generic data. Values of rich types go through their JSON handlers (foundation/qzjsonhandler.h);
// values that cannot be read as typed data are kept as raw JSON text (JSONString).
#ifndef QZ_FOUNDATION_QZJSONDATA_H
#define QZ_FOUNDATION_QZJSONDATA_H

#include <cstdint>  // for uint32_t
#include <string>   // for std::string

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "foundation/qzjsonwriter.h"  // for QZSystem::QZJSONWriter
#include "foundation/qztypeid.h"      // for QZSystem::QZNameText

namespace QZSystem {

class QZBase;

// Raw JSON text (an object, an array or any value), kept as it was read and written back verbatim.
struct JSONString {
  static constexpr auto QZTypeNameText = QZNameText("class QZSystem::JSONString");
  std::string text;
};

// The flag bit of the writers' flag words that writes every '<' as "&lt;" and '>' as "&gt;" in
// keys and texts.
inline constexpr uint32_t QZJSONEscapeAngleBracketsFlag = 0x800;

// The member keys that belong to the caller's own format, never to data: a list sorted in
// ascending byte order (it is searched by bisection) that always holds "qzhint".
struct QZJSONReservedKeys {
  const char* const* keys;
  uint32_t count;
};

// Tags never written as JSON: the empty name, the key-value stores and style lists that have JSON
// forms of their own, data that only make sense in memory or in the binary format, and every
// well-known record name of the binary format (foundation/qzrecordnames.h).
bool QZIsInternalDataTag(const char* name);
// False for an empty list or a key of underscores only; otherwise whether the key without its
// leading underscores is in the list.
bool QZIsReservedJSONKey(const QZJSONReservedKeys& reserved, const std::string& key);

// Writes every non-internal datum of object as members of the JSON object writer has open, grouped
// by tag in ascending tag-id order (the data of one tag in their stored order). A tag whose name
// is reserved is written with one more leading underscore; several data of one tag become one
// array. Then "qzhint" when any number needs it. Only flags bit QZJSONEscapeAngleBracketsFlag is
// used here; nested values are written with their handler's own flag word. A datum of a type with
// no JSON form and no handler is left out with the warning "JSON: Can not write object with key:
// <key>, no handler for internal generic data type: <type id>".
void QZWriteJSONData(QZJSONWriter& writer, const QZBase& object, const QZJSONReservedKeys& reserved,
                     uint32_t flags);

// The deepest nesting of objects and arrays that the readers take: nested values are read by
// recursion (containers in containers, molecules in generic data), so a deeper document is refused
// before it could exhaust the stack.
inline constexpr int QZJSONMaxNesting = 128;

// The nesting depth of value (1 for a scalar), or limit when it is at least that deep; the
// measure itself recurses no deeper than limit.
int QZJSONNestingDepth(const rapidjson::Value& value, int limit);

// Reads the members of the JSON object value into object's generic data as QZWriteJSONData writes
// them, skipping the reserved keys. False when a member could not be stored or was malformed ("qzhint"
// not an object, a hint or a "type" that is no text, a mixed array, a type clash under a tag); the
// data stored from earlier members stay. A value nested deeper than QZJSONMaxNesting is refused
// with the warning "JSON: nesting deeper than 128 levels refused".
bool QZReadJSONData(QZBase& object, const rapidjson::Value& value,
                    const QZJSONReservedKeys& reserved);

// The compact text of any JSON value.
std::string QZJSONValueToText(const rapidjson::Value& value);

// The readers of one array member into generic data of owner under the tag named key: one vector
// datum, or with multiple one datum per element. An element of another kind than the reader's
// gives "JSON: Heterogenous array of data found, key: <key>, expected type: <kind>" and false
// (with multiple the elements before it stay stored). The integer reader reads the whole array as
// doubles, with the warning "JSON: Numeric value out of range for integer, key: <key>, ignoring
// hint", when an element lies outside the 32-bit range.
bool QZReadJSONStringArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                           bool multiple);
bool QZReadJSONBoolArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                         bool multiple);
bool QZReadJSONIntArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                        bool multiple);
bool QZReadJSONFloatArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                          bool multiple);
bool QZReadJSONDoubleArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                           bool multiple);

}  // namespace QZSystem

#endif
