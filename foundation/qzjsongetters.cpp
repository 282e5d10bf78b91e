// The typed member getters of JSON objects: one lookup shared by all, with each getter's type test,
// conversion and wrong-type message.
#include "foundation/qzjsongetters.h"

#include <rapidjson/document.h>  // for rapidjson::Value

#include "foundation/qzerrorhandler.h"  // for QZErrorHandler

namespace QZSystem {

namespace {

using rapidjson::Value;

// Selects the wording of the wrong-type warning only. The test itself sits in each getter's read
// function, so the two must be changed together.
enum class Expected { String, Boolean, Integer, Unsigned, Double, Array, Object };

// There is no default case: a kind added without its own case would set the error flag in Lookup
// but print nothing. The key is passed as an argument, never as part of the format, so a '%' in it
// stays plain text.
void ReportWrongType(Expected expected, const char* key) {
  switch (expected) {
    case Expected::String:
      return QZErrorHandler::Warning("JSON: expects type of: %s, key: %s", "string", key);
    case Expected::Boolean:
      return QZErrorHandler::Warning("JSON: expects type of: %s, key: %s", "boolean", key);
    case Expected::Integer:
      return QZErrorHandler::Warning("JSON: expects type of: %s, key: %s", "integer", key);
    case Expected::Unsigned:
      return QZErrorHandler::Warning("JSON: expects type of: %s, key: %s", "unsigned", key);
    case Expected::Double:
      return QZErrorHandler::Warning("JSON: expects type of: Double, key: %s", key);
    case Expected::Array:
      return QZErrorHandler::Warning("JSON: must be an array type, key: %s", key);
    case Expected::Object:
      return QZErrorHandler::Warning("JSON: must be an object type, key: %s", key);
  }
}

// The member's value, or null when there is none; the library's member search requires an object.
const Value* FindMemberValue(const Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  const Value::ConstMemberIterator member = object.FindMember(key);
  // Points into the document instead of copying, so the result holds only while the enclosing
  // object is neither changed nor destroyed.
  return member == object.MemberEnd() ? nullptr : &member->value;
}

// read stores the member's value and returns true when the member has an accepted type.
template <class T, class Read>
QZJSONResult<T> Lookup(const Value& object, const char* key, QZJSONPresence presence,
                       Expected expected, Read read) {
  // Value-initialised, so every path that stores nothing hands back zero, an empty string or a
  // null pointer.
  QZJSONResult<T> result;
  const Value* member = FindMemberValue(object, key);
  if (!member) {
    // An absent optional member leaves both flags false, so a caller must test found, not just
    // error, before relying on value.
    if (presence == QZJSONPresence::Required) {
      QZErrorHandler::Warning("JSON: missing required attribute, key: %s", key);
      result.error = true;
    }
    return result;
  }
  // Set before the type test: a member of the wrong type ends with found and error both true,
  // while a missing required one has error alone. JSON null counts as present, so {"k": null} is a
  // type error even for an optional key.
  result.found = true;
  // A read function must leave its output untouched when it returns false; that keeps the zero
  // value. For the text "5" the integer getter thus returns found, error and 0.
  if (!read(*member, result.value)) {
    ReportWrongType(expected, key);
    result.error = true;
  }
  return result;
}

}  // namespace

QZJSONResult<std::string> QZJSONGetString(const Value& object, const char* key,
                                          QZJSONPresence presence) {
  return Lookup<std::string>(object, key, presence, Expected::String,
                             [](const Value& value, std::string& out) {
                               if (!value.IsString()) return false;
                               out.assign(value.GetString(), value.GetStringLength());
                               return true;
                             });
}

QZJSONResult<bool> QZJSONGetBool(const Value& object, const char* key, QZJSONPresence presence) {
  return Lookup<bool>(object, key, presence, Expected::Boolean, [](const Value& value, bool& out) {
    if (!value.IsBool()) return false;
    out = value.GetBool();
    return true;
  });
}

QZJSONResult<int32_t> QZJSONGetInt(const Value& object, const char* key, QZJSONPresence presence) {
  return Lookup<int32_t>(object, key, presence, Expected::Integer,
                         [](const Value& value, int32_t& out) {
                           // The test goes by value as well as kind: 2147483647 passes, while
                           // 2147483648 is stored as an integer but does not fit and is refused.
                           if (!value.IsInt()) return false;
                           out = value.GetInt();
                           return true;
                         });
}

QZJSONResult<uint32_t> QZJSONGetUInt(const Value& object, const char* key,
                                     QZJSONPresence presence) {
  return Lookup<uint32_t>(object, key, presence, Expected::Unsigned,
                          [](const Value& value, uint32_t& out) {
                            // 3000000000 passes here though QZJSONGetInt refuses it; 4294967296
                            // fails in both.
                            if (!value.IsUint()) return false;
                            out = value.GetUint();
                            return true;
                          });
}

QZJSONResult<double> QZJSONGetDouble(const Value& object, const char* key,
                                     QZJSONPresence presence) {
  return Lookup<double>(object, key, presence, Expected::Double,
                        [](const Value& value, double& out) {
                          // Accepts every number kind, so 5 reads as 5.0, and integers above 2^53
                          // may be rounded: 9007199254740993 becomes 9007199254740992. In a
                          // document parsed with nonFiniteNumbers, NaN and the infinities pass
                          // too, so callers needing finite values must check.
                          if (!value.IsNumber()) return false;
                          out = value.GetDouble();
                          return true;
                        });
}

QZJSONResult<const Value*> QZJSONGetArray(const Value& object, const char* key,
                                          QZJSONPresence presence) {
  return Lookup<const Value*>(object, key, presence, Expected::Array,
                              [](const Value& value, const Value*& out) {
                                if (!value.IsArray()) return false;
                                // An empty array is accepted and gives a non-null pointer; null
                                // means missing or of the wrong type.
                                out = &value;
                                return true;
                              });
}

QZJSONResult<const Value*> QZJSONGetObject(const Value& object, const char* key,
                                           QZJSONPresence presence) {
  return Lookup<const Value*>(object, key, presence, Expected::Object,
                              [](const Value& value, const Value*& out) {
                                if (!value.IsObject()) return false;
                                // The pointer can be dereferenced and passed to these getters
                                // again to read nested members, once it is known not to be null.
                                out = &value;
                                return true;
                              });
}

}  // namespace QZSystem
