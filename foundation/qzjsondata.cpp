/*
 * Carries the tagged data of an object to and from the members of a JSON object. For writing,
 * QZWriteJSONData lets PlanEntries pick and order the data, writes data that share a tag as one
 * array, and ends with a "qzhint" member for what JSON can not tell apart: int, float or double,
 * and one vector or several data. For reading, QZReadJSONData limits the nesting, fetches those
 * hints and sends each member through ReadMember by its JSON type. Objects that no handler takes
 * are kept as JSON text. Both directions need the same reserved keys, since a clashing name gains
 * an underscore on writing and loses it on reading.
 */
#include "foundation/qzjsondata.h"

#include <algorithm>  // for std::stable_sort, std::binary_search, std::max
#include <cstring>    // for std::strcmp, std::strlen
#include <map>        // for std::map
#include <vector>     // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Value

#include "foundation/qzbase.h"          // for QZSystem::QZBase
#include "foundation/qzcontainer.h"     // for QZSystem::QZContainer
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetObject, QZJSONGetString
#include "foundation/qzjsonhandler.h"   // for QZSystem::QZFindJSONHandler
#include "foundation/qzjsonwriting.h"   // for QZSystem::QZEscapeAngleBrackets
#include "foundation/qzrecordnames.h"   // for QZSystem::QZBTagCodeFromName
#include "foundation/qztags.h"          // for QZSystem::QZGetTagName

namespace QZSystem {

namespace {

// How one datum is written, chosen by its value type.
enum class Form {
  Int, Float, Double, Text, Bool, Raw,
  IntVector, FloatVector, DoubleVector, TextVector, BoolVector,
  Handler, VectorHandler, None
};

// The handler is set for the forms Handler and VectorHandler and null for the rest; it is
// borrowed, not owned.
struct Plan {
  Form form = Form::None;
  QZJSONHandlerBase* handler = nullptr;
};

// Matches the exact type id, the built-in types before the registered handlers, and a handler for
// the single type before one for its vector. A type that nothing matches gives Form::None, which
// PlanEntries drops with a warning.
Plan PlanFor(const QZBaseData& entry) {
  const uint64_t type = entry.GetDataType();
  if (type == QZDataTypeId<int>) return {Form::Int};
  if (type == QZDataTypeId<float>) return {Form::Float};
  if (type == QZDataTypeId<double>) return {Form::Double};
  if (type == QZDataTypeId<std::string>) return {Form::Text};
  if (type == QZDataTypeId<bool>) return {Form::Bool};
  if (type == QZDataTypeId<JSONString>) return {Form::Raw};
  if (type == QZDataTypeId<std::vector<int>>) return {Form::IntVector};
  if (type == QZDataTypeId<std::vector<float>>) return {Form::FloatVector};
  if (type == QZDataTypeId<std::vector<double>>) return {Form::DoubleVector};
  if (type == QZDataTypeId<std::vector<std::string>>) return {Form::TextVector};
  if (type == QZDataTypeId<std::vector<bool>>) return {Form::BoolVector};
  if (QZJSONHandlerBase* handler = QZFindJSONHandlerForType(type)) return {Form::Handler, handler};
  if (QZJSONHandlerBase* handler = QZFindJSONHandlerForVectorType(type)) {
    return {Form::VectorHandler, handler};
  }
  return {};
}

// The hint of a single datum, and of the second and later data of a run; null for none.
const char* HintFor(Form form, bool laterInRun) {
  // The letters are what the reader looks for: "i" int, "f" float, "m" one datum per array
  // element. Without a letter a number is read as double and an array as one vector, so a double
  // or a vector of doubles needs no hint.
  switch (form) {
    case Form::Int: return laterInRun ? "mi" : "i";
    case Form::Float: return laterInRun ? "mf" : "f";
    case Form::Double: case Form::Text: case Form::Bool: case Form::Handler:
      return laterInRun ? "m" : nullptr;
    case Form::IntVector: return "i";
    case Form::FloatVector: return "f";
    default: return nullptr;
  }
}

// The cast is unchecked: T must be the type whose id PlanFor matched for this very entry.
template <class T>
const T& ValueOf(const QZBaseData& entry) {
  return static_cast<const QZBaseDataT<T>&>(entry).GetValue();
}

// Takes the text by value, so the escaping changes this copy and not the stored datum. The
// explicit length keeps null characters inside the text.
void WriteText(QZJSONWriter& writer, std::string text, uint32_t flags) {
  if (flags & QZJSONEscapeAngleBracketsFlag) QZEscapeAngleBrackets(text);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void WriteValue(QZJSONWriter& writer, const QZBaseData& entry, const Plan& plan, uint32_t flags) {
  switch (plan.form) {
    case Form::Int: writer.Int(ValueOf<int>(entry)); break;
    // Widening a float to double loses nothing; the "f" hint makes the reader narrow it again.
    case Form::Float: writer.Double(ValueOf<float>(entry)); break;
    case Form::Double: writer.Double(ValueOf<double>(entry)); break;
    case Form::Text: WriteText(writer, ValueOf<std::string>(entry), flags); break;
    case Form::Bool: writer.Bool(ValueOf<bool>(entry)); break;
    case Form::Raw: {
      // The text goes out unchanged, without the angle bracket step, so it must be one complete
      // JSON value already. KeepAsText stores arrays in this form as well as objects.
      const std::string& text = ValueOf<JSONString>(entry).text;
      writer.RawValue(text.data(), text.size(), rapidjson::kObjectType);
      break;
    }
    case Form::IntVector:
      writer.StartArray();
      for (const int value : ValueOf<std::vector<int>>(entry)) writer.Int(value);
      writer.EndArray();
      break;
    case Form::FloatVector:
      writer.StartArray();
      for (const float value : ValueOf<std::vector<float>>(entry)) writer.Double(value);
      writer.EndArray();
      break;
    case Form::DoubleVector:
      writer.StartArray();
      for (const double value : ValueOf<std::vector<double>>(entry)) writer.Double(value);
      writer.EndArray();
      break;
    case Form::TextVector:
      writer.StartArray();
      for (const std::string& text : ValueOf<std::vector<std::string>>(entry)) {
        WriteText(writer, text, flags);
      }
      writer.EndArray();
      break;
    case Form::BoolVector:
      writer.StartArray();
      for (const bool value : ValueOf<std::vector<bool>>(entry)) writer.Bool(value);
      writer.EndArray();
      break;
    case Form::Handler:
      // Handlers get their own write flags here, not the flags passed to this function.
      plan.handler->Write(entry, writer, plan.handler->GetWriteFlags());
      break;
    case Form::VectorHandler:
      plan.handler->VWrite(entry, writer, plan.handler->GetWriteFlags());
      break;
    // Writes nothing, which would leave a key without a value; PlanEntries keeps such data from
    // getting here.
    case Form::None:
      break;
  }
}

// Points into the object's data, so the object must stay unchanged until the plan has been
// written.
struct Planned {
  const QZBaseData* entry;
  Plan plan;
};

// The writable data in ascending tag order, the data of one tag in stored order. Data without a
// JSON form are dropped here, before any key is written, so the output stays a JSON object.
std::vector<Planned> PlanEntries(const QZBase& object) {
  std::vector<Planned> planned;
  for (QZIterHandle<QZBaseData> entry(object.GetAllDataIter()); entry; ++entry) {
    const char* name = QZGetTagName(entry->GetTag());
    // Also drops data whose tag has no name, so QZWriteJSONData can build a std::string from the
    // name without meeting null.
    if (QZIsInternalDataTag(name)) continue;
    const Plan plan = PlanFor(**entry);
    if (plan.form == Form::None) {
      QZErrorHandler::Warning(
          "JSON: Can not write object with key: %s, no handler for internal generic data type: "
          "0x%016llx",
          name, static_cast<unsigned long long>(entry->GetDataType()));
      continue;
    }
    planned.push_back({*entry, plan});
  }
  // QZWriteJSONData finds the data of one tag by comparing neighbours only. Without this order a
  // tag with scattered data would get its key written more than once.
  std::stable_sort(planned.begin(), planned.end(), [](const Planned& a, const Planned& b) {
    return a.entry->GetTag() < b.entry->GetTag();
  });
  return planned;
}

void WriteKey(QZJSONWriter& writer, const std::string& key) {
  writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
}

}  // namespace

// True for data that must not be written as JSON data; a null or empty name counts as internal
// too.
bool QZIsInternalDataTag(const char* name) {
  // Sorted for the bisection; a test checks the order.
  static const char* const kInternal[] = {
      "CDXAtomNumHydrogens", "CIFBlockTagData", "Gaussian Grid", "MiniMolAtomCoordsTag",
      "MiniMolDimensionTag", "MiniMolEnergyTag", "MiniMolTagDataTag", "PDBTagData",
      "PLP Annotation", "QZGroup", "QZStyleList2", "QZUnknownQZBData", "QZ_unit_cell",
      "ReceptorData", "SDTagData", "SMARTSExpr", "__TEMPORARY_PTR_TAG__", "__rotorTag__",
      "snark"};
  if (!name || !*name) return true;
  // The well-known record names of the binary format: the model keeps data under some of them
  // ("QZBondStereo", "QZConfTitle") that the JSON document carries in its own members, so writing
  // them as data too would give every value twice. The MDL chiral flag and the molecule comment
  // have no member of their own: as data they are the only way through JSON.
  static const char* const kCarriedAsData[] = {"MDLParity", "QZMolComment"};
  // Has to come before the two checks below, since a match in either of them would hold these
  // names back.
  for (const char* carried : kCarriedAsData) {
    if (std::strcmp(name, carried) == 0) return false;
  }
  if (QZBTagCodeFromName(name, std::strlen(name)) != 0) return true;
  // The order is that of strcmp, by character code: capitals, then the underscore, then small
  // letters. So "QZUnknownQZBData" stands before "QZ_unit_cell", and a name put in the wrong place
  // may not be found.
  return std::binary_search(std::begin(kInternal), std::end(kInternal), name,
                            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Leading underscores do not count: with "atoms" reserved, "_atoms" and "__atoms" are reserved
// too. That keeps the added underscore reversible: "atoms" is written as "_atoms" and "_atoms" as
// "__atoms", and the reader takes one off each. A key of underscores alone is not reserved. The
// reserved keys must be sorted by strcmp, as they are bisected.
bool QZIsReservedJSONKey(const QZJSONReservedKeys& reserved, const std::string& key) {
  if (!reserved.keys || reserved.count == 0) return false;
  const size_t start = key.find_first_not_of('_');
  if (start == std::string::npos) return false;
  const char* bare = key.c_str() + start;
  return std::binary_search(reserved.keys, reserved.keys + reserved.count, bare,
                            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

// Writes members only, so the caller must have started the JSON object and must end it. Two ints 1
// and 2 under the tag name "n" give "n":[1,2] with the hint "mi"; a lone 1 gives "n":1 with the
// hint "i".
void QZWriteJSONData(QZJSONWriter& writer, const QZBase& object, const QZJSONReservedKeys& reserved,
                     uint32_t flags) {
  const std::vector<Planned> planned = PlanEntries(object);
  std::map<std::string, const char*> hints;
  bool inRun = false;
  for (size_t i = 0; i < planned.size(); ++i) {
    const QZBaseData& entry = *planned[i].entry;
    const bool sameNext = i + 1 < planned.size() && planned[i + 1].entry->GetTag() == entry.GetTag();
    std::string key = QZGetTagName(entry.GetTag());
    // The reserved test needs the plain name, so it comes before the escaping.
    if (QZIsReservedJSONKey(reserved, key)) key.insert(0, 1, '_');
    if (flags & QZJSONEscapeAngleBracketsFlag) QZEscapeAngleBrackets(key);
    // Taken before inRun changes below, so the first datum of a run still counts as a single one.
    const bool laterInRun = inRun;
    if (!inRun) {
      WriteKey(writer, key);
      if (sameNext) {
        writer.StartArray();
        inRun = true;
      }
    }
    // Filed under the key as written, underscore and escaping included, because the reader looks
    // hints up by the key it finds in the document. In a run the later data overwrite the first
    // one's hint: "i" becomes "mi" at the second int.
    if (const char* hint = HintFor(planned[i].plan.form, laterInRun)) hints[key] = hint;
    WriteValue(writer, entry, planned[i].plan, flags);
    if (!sameNext && inRun) {
      writer.EndArray();
      inRun = false;
    }
  }
  // Data that need no hint leave no "qzhint" member behind.
  if (hints.empty()) return;
  WriteKey(writer, "qzhint");
  writer.StartObject();
  for (const auto& [key, hint] : hints) {
    WriteKey(writer, key);
    writer.String(hint);
  }
  writer.EndObject();
}

std::string QZJSONValueToText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer(nullptr, 256);
  QZJSONWriter writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

namespace {

// The range of doubles that IntOf may cast. Casting truncates, so the upper bound lets in
// fractions such as 2147483647.5, which become 2147483647, while 2147483648 is refused.
constexpr double kIntLow = -2147483648.0;
constexpr double kIntHigh = 2147483647.999;

// The value must be a JSON number. A NaN fails both comparisons and so does not fit.
bool FitsInt(const rapidjson::Value& number) {
  if (number.IsInt()) return true;
  const double value = number.GetDouble();
  return value >= kIntLow && value <= kIntHigh;
}

// Call only after FitsInt has agreed, as casting a double outside the int range is undefined.
// Fractions are cut off: 7.9 gives 7.
int IntOf(const rapidjson::Value& number) {
  return number.IsInt() ? number.GetInt() : static_cast<int>(number.GetDouble());
}

// Stores the values under the key: one vector datum, or with multiple one datum each.
template <class T>
void StoreValues(QZBase& owner, const std::string& key, std::vector<T> values, bool multiple) {
  // The key is the name to store under, with any added underscore already removed.
  const uint32_t tag = QZGetTagFromStdString(key);
  if (!multiple) {
    owner.SetTypedData(tag, values);
    return;
  }
  for (size_t i = 0; i < values.size(); ++i) {
    if (i == 0) {
      // T is spelled out because an element of std::vector<bool> is a proxy object, from which the
      // wrong type would be deduced.
      owner.SetTypedData<T>(tag, values[i]);
    } else {
      owner.AddTypedData<T>(tag, values[i]);
    }
  }
}

// The elements through convert, all of which must pass test; on the first that does not, the
// elements before it are stored when multiple is set.
template <class T, class Test, class Convert>
bool ReadArray(QZBase& owner, const rapidjson::Value& array, const std::string& key, bool multiple,
               const char* kind, Test test, Convert convert) {
  std::vector<T> values;
  values.reserve(array.Size());
  for (const rapidjson::Value& element : array.GetArray()) {
    if (!test(element)) {
      QZErrorHandler::Warning("JSON: Heterogenous array of data found, key: %s, expected type: %s",
                              key.c_str(), kind);
      // Without multiple nothing is stored at all. For [1, 2, "x"] with multiple, 1 and 2 stay in
      // the owner although the result is false.
      if (multiple) StoreValues(owner, key, std::move(values), true);
      return false;
    }
    values.push_back(convert(element));
  }
  StoreValues(owner, key, std::move(values), multiple);
  return true;
}

bool IsNumber(const rapidjson::Value& v) { return v.IsNumber(); }

}  // namespace

bool QZReadJSONStringArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                           bool multiple) {
  return ReadArray<std::string>(
      owner, array, key, multiple, "string", [](const rapidjson::Value& v) { return v.IsString(); },
      [](const rapidjson::Value& v) { return std::string(v.GetString(), v.GetStringLength()); });
}

bool QZReadJSONBoolArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                         bool multiple) {
  return ReadArray<bool>(
      owner, array, key, multiple, "boolean", [](const rapidjson::Value& v) { return v.IsBool(); },
      [](const rapidjson::Value& v) { return v.GetBool(); });
}

// One number out of range turns the whole array into doubles: [1, 3000000000] is stored as two
// doubles, never as a mix of types. The scan runs before anything is stored, and it passes over
// elements that are not numbers, which ReadArray then reports.
bool QZReadJSONIntArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                        bool multiple) {
  for (const rapidjson::Value& element : array.GetArray()) {
    if (element.IsNumber() && !FitsInt(element)) {
      QZErrorHandler::Warning("JSON: Numeric value out of range for integer, key: %s, ignoring hint",
                              key.c_str());
      return QZReadJSONDoubleArray(owner, array, key, multiple);
    }
  }
  return ReadArray<int>(owner, array, key, multiple, "number", IsNumber, IntOf);
}

bool QZReadJSONFloatArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                          bool multiple) {
  return ReadArray<float>(owner, array, key, multiple, "number", IsNumber,
                          [](const rapidjson::Value& v) { return static_cast<float>(v.GetDouble()); });
}

bool QZReadJSONDoubleArray(QZBase& owner, const rapidjson::Value& array, const std::string& key,
                           bool multiple) {
  return ReadArray<double>(owner, array, key, multiple, "number", IsNumber,
                           [](const rapidjson::Value& v) { return v.GetDouble(); });
}

namespace {

// The hint of a key: found false without hint object or hint; error when it is no text.
QZJSONResult<std::string> HintOf(const rapidjson::Value* hints, const std::string& key) {
  if (!hints) return {};
  return QZJSONGetString(*hints, key.c_str(), QZJSONPresence::Optional);
}

// Finds the letter anywhere in the hint, so "mi" answers to both 'm' and 'i'.
bool Contains(const QZJSONResult<std::string>& hint, char code) {
  return hint.found && hint.value.find(code) != std::string::npos;
}

// Stored as a JSONString, which PlanFor maps to Form::Raw, so the next write gives the same JSON
// value back instead of a quoted string.
void KeepAsText(QZBase& owner, const std::string& name, const rapidjson::Value& value) {
  owner.SetTypedData(QZGetTagFromStdString(name), JSONString{QZJSONValueToText(value)});
}

// With the hint "i", 5 is stored as an int, while 3000000000 brings a warning and is stored as a
// double. Without a hint 5 becomes the double 5.0. A broken hint fails the read instead of being
// ignored.
bool ReadNumber(QZBase& owner, const std::string& name, const std::string& key,
                const rapidjson::Value& value, const rapidjson::Value* hints) {
  const QZJSONResult<std::string> hint = HintOf(hints, key);
  if (hint.error) return false;
  const uint32_t tag = QZGetTagFromStdString(name);
  if (Contains(hint, 'i')) {
    if (FitsInt(value) && owner.SetIntData(tag, IntOf(value))) return true;
    QZErrorHandler::Warning("JSON: Numeric value out of range for integer, key: %s, ignoring hint",
                            key.c_str());
  } else if (Contains(hint, 'f')) {
    if (owner.SetFloatData(tag, static_cast<float>(value.GetDouble()))) return true;
  }
  // Also reached when the hinted int or float could not be stored.
  return owner.SetDoubleData(tag, value.GetDouble());
}

// The common "type" text of an array whose elements are all objects; found false otherwise.
QZJSONResult<std::string> CommonType(const rapidjson::Value& array) {
  QZJSONResult<std::string> common;
  for (const rapidjson::Value& element : array.GetArray()) {
    if (!element.IsObject()) return {};
    const QZJSONResult<std::string> type = QZJSONGetString(element, "type", QZJSONPresence::Optional);
    if (type.error) return type;
    // One element without a type, or with another type than those before it, means that no single
    // handler can take the array.
    if (!type.found || (common.found && type.value != common.value)) return {};
    common = type;
  }
  return common;
}

// The first element decides the kind, and ReadArray checks that the others agree. For [1, 2] no
// hint gives one vector of doubles, "i" one vector of ints, "m" two doubles and "mi" two ints.
bool ReadArrayMember(QZBase& owner, const std::string& name, const std::string& key,
                     const rapidjson::Value& array, const rapidjson::Value* hints) {
  // No element is there to tell the type, so nothing is stored, but the read goes on. This also
  // keeps array[0] below valid.
  if (array.Empty()) {
    QZErrorHandler::Warning("JSON: Empty array ignored, key: %s", key.c_str());
    return true;
  }
  const QZJSONResult<std::string> hint = HintOf(hints, key);
  if (hint.error) return false;
  const bool multiple = Contains(hint, 'm');
  const rapidjson::Value& first = array[0];
  if (first.IsString()) return QZReadJSONStringArray(owner, array, name, multiple);
  if (first.IsNumber()) {
    if (Contains(hint, 'i')) return QZReadJSONIntArray(owner, array, name, multiple);
    if (Contains(hint, 'f')) return QZReadJSONFloatArray(owner, array, name, multiple);
    return QZReadJSONDoubleArray(owner, array, name, multiple);
  }
  if (first.IsBool()) return QZReadJSONBoolArray(owner, array, name, multiple);
  if (first.IsObject()) {
    const QZJSONResult<std::string> type = CommonType(array);
    // A "type" that can not be read fails the whole read; a missing or unknown type only leads to
    // the text form below.
    if (type.error) return false;
    QZJSONHandlerBase* handler = type.found ? QZFindJSONHandler(type.value) : nullptr;
    if (handler && handler->VRead(owner, name, array, multiple)) return true;
    QZErrorHandler::Warning("JSON: Can not read JSON array of objects with key: %s, stored as "
                            "JSONString", key.c_str());
    KeepAsText(owner, name, array);
    return true;
  }
  // Reached when the first element is itself an array or is null.
  QZErrorHandler::Warning("JSON: Can not read JSON array with key: %s, stored as JSONString",
                          key.c_str());
  KeepAsText(owner, name, array);
  return true;
}

// Read by the handler that the "type" text names. Without a type or a handler, or when the handler
// declines, the object is kept as text and still counts as read.
bool ReadObjectMember(QZBase& owner, const std::string& name, const std::string& key,
                      const rapidjson::Value& object) {
  const QZJSONResult<std::string> type = QZJSONGetString(object, "type", QZJSONPresence::Optional);
  if (type.error) return false;
  if (type.found) {
    QZJSONHandlerBase* handler = QZFindJSONHandler(type.value);
    if (handler && handler->Read(owner, name, object)) return true;
  }
  QZErrorHandler::Warning("JSON: Can not read JSON object with key: %s, stored as JSONString",
                          key.c_str());
  KeepAsText(owner, name, object);
  return true;
}

// The name is what the datum is stored under. The key is the spelling in the document, used for
// hints and warnings; the two differ when an added underscore was removed.
bool ReadMember(QZBase& owner, const std::string& name, const std::string& key,
                const rapidjson::Value& value, const rapidjson::Value* hints) {
  switch (value.GetType()) {
    case rapidjson::kNullType:
      QZErrorHandler::Warning("JSON: Null value ignored, key: %s", key.c_str());
      return true;
    case rapidjson::kTrueType: case rapidjson::kFalseType:
      return owner.SetBoolData(QZGetTagFromStdString(name), value.GetBool());
    case rapidjson::kStringType:
      return owner.SetStringData(QZGetTagFromStdString(name),
                                 std::string(value.GetString(), value.GetStringLength()));
    case rapidjson::kNumberType:
      return ReadNumber(owner, name, key, value, hints);
    case rapidjson::kObjectType:
      return ReadObjectMember(owner, name, key, value);
    case rapidjson::kArrayType:
      return ReadArrayMember(owner, name, key, value, hints);
  }
  return false;
}

// Unlike QZIsReservedJSONKey this takes underscores into account, so "_atoms" does not pass for
// the reserved "atoms" and is read as data.
bool HoldsExactly(const QZJSONReservedKeys& reserved, const char* key) {
  if (!reserved.keys) return false;
  return std::binary_search(reserved.keys, reserved.keys + reserved.count, key,
                            [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

}  // namespace

namespace {

// The depth of value, but no more than limit: the recursion never goes deeper than limit levels,
// so it is safe on any document, and it allocates nothing.
int DepthUpTo(const rapidjson::Value& value, int limit) {
  // A plain value or an empty array has depth 1, [1] has 2 and [[1]] has 3; with limit 2, [[1]]
  // gives 2.
  if (limit <= 1 || (!value.IsArray() && !value.IsObject())) return 1;
  int deepest = 0;
  if (value.IsArray()) {
    for (const rapidjson::Value& element : value.GetArray()) {
      deepest = std::max(deepest, DepthUpTo(element, limit - 1));
    }
  } else {
    for (const auto& member : value.GetObject()) {
      deepest = std::max(deepest, DepthUpTo(member.value, limit - 1));
    }
  }
  return deepest + 1;
}

}  // namespace

int QZJSONNestingDepth(const rapidjson::Value& value, int limit) { return DepthUpTo(value, limit); }

namespace {

// The nested reads under way on this thread; the outermost one measures the nesting once.
thread_local int nestedReads = 0;

// Counts in the constructor and destructor, so the count is right again after an early return or
// an exception as well.
class NestedRead {
 public:
  NestedRead() { ++nestedReads; }
  ~NestedRead() { --nestedReads; }
  NestedRead(const NestedRead&) = delete;
  NestedRead& operator=(const NestedRead&) = delete;
};

}  // namespace

// Reads each member that is not one of the reserved keys. On the first failure it returns false
// and leaves the data stored so far in the object.
bool QZReadJSONData(QZBase& object, const rapidjson::Value& value,
                    const QZJSONReservedKeys& reserved) {
  if (!value.IsObject()) return false;
  // The limit is one above the maximum, so a result above the maximum shows that the value is too
  // deep without measuring the rest. Were the maximum 3, the count would stop at 4. Nested reads
  // skip this, since their values lie inside one already measured.
  if (nestedReads == 0 && QZJSONNestingDepth(value, QZJSONMaxNesting + 1) > QZJSONMaxNesting) {
    QZErrorHandler::Warning("JSON: nesting deeper than %d levels refused", QZJSONMaxNesting);
    return false;
  }
  // Needs a name: an unnamed object would be destroyed at once, and the reads that handlers start
  // below would measure the nesting again.
  const NestedRead nested;
  const QZJSONResult<const rapidjson::Value*> hints =
      QZJSONGetObject(value, "qzhint", QZJSONPresence::Optional);
  if (hints.error) return false;
  for (const auto& member : value.GetObject()) {
    const std::string key(member.name.GetString(), member.name.GetStringLength());
    // These members are left to the caller.
    if (HoldsExactly(reserved, key.c_str())) continue;
    std::string name = key;
    // Only an underscore that the writer would have added comes off. With "atoms" reserved,
    // "_atoms" is stored as "atoms", but "_other" keeps its underscore.
    if (!key.empty() && key[0] == '_' && QZIsReservedJSONKey(reserved, key.substr(1))) {
      name.erase(0, 1);
    }
    if (!ReadMember(object, name, key, member.value, hints.found ? hints.value : nullptr)) {
      return false;
    }
  }
  return true;
}

}  // namespace QZSystem
