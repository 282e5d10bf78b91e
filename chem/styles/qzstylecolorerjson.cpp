// The JSON object of a colorer.
#include <cctype>  // for std::isxdigit
#include <string>  // for std::string

#include <rapidjson/document.h>  // for rapidjson::Value

#include "chem/styles/qzstylecolorer.h"
#include "chem/styles/qzstylevocabulary.h"  // for QZChem::QZGetStyleVocabulary
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzjsongetters.h"       // for QZSystem::QZJSONGetString

namespace QZChem {

using QZSystem::QZColor;
using QZSystem::QZErrorHandler;
using QZSystem::QZJSONPresence;
using QZSystem::QZJSONResult;
using rapidjson::Value;

namespace {

// The ids must agree with the scheme table of the vocabulary, where 2 is "genericdata" and 6 is
// "element". Changing one side alone would tie the property tag, or the fallback for unknown
// names, to another scheme.
constexpr int32_t kGenericData = 2;
constexpr int32_t kElement = 6;

void Key(QZSystem::QZJSONWriter& writer, const char* key) { writer.Key(key); }

// Alpha is always written, so a colour's transparency is part of the text. IsHexColor admits the
// eight-digit form for the way back.
void WriteColor(QZSystem::QZJSONWriter& writer, const QZColor& color) {
  const std::string text = color.ToHexText(QZSystem::QZHexAlpha::Include);
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Stops right after the key "value". The caller must write exactly one JSON value next and then
// call EndEntry, or the object is malformed.
void StartEntry(QZSystem::QZJSONWriter& writer, const char* valueType) {
  writer.StartObject();
  Key(writer, "valuetype");
  writer.String(valueType);
  Key(writer, "value");
}

void EndEntry(QZSystem::QZJSONWriter& writer, const QZColor& color) {
  Key(writer, "color");
  WriteColor(writer, color);
  writer.EndObject();
}

// Only "#" and six or eight hexadecimal digits: every other text would make the colour parser
// report an error, which must not end the process on input.
bool IsHexColor(const std::string& text) {
  // Seven characters are "#" and six digits, nine are "#" and eight: "#ff8000" goes on to the
  // digit check, while "#f80" and "ff8000" fail here.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  for (size_t i = 1; i < text.size(); ++i) {
    // The cast is needed because isxdigit takes only values of unsigned char or EOF; a negative
    // char, as in non-ASCII text, would be undefined behaviour.
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Leaves color untouched unless the text passes, so SetText is reached only with a well-formed
// text. The warning names the place as key.member.
bool ReadColor(const std::string& text, const char* key, const char* member, QZColor& color) {
  if (!IsHexColor(text)) {
    QZErrorHandler::Warning("%s.%s invalid html hexadecimal color", key, member);
    return false;
  }
  color.SetText(text);
  return true;
}

// Adds one colormap entry to the colorer. The colour is checked before the value, and "valuetype"
// picks both the getter and the AddColor overload, hence the map that receives the entry. An entry
// of a kind the scheme excludes adds nothing and does not fail the read.
bool ReadEntry(const Value& entry, const char* key, QZStyleColorer& colorer) {
  if (!entry.IsObject()) {
    QZErrorHandler::Warning("%s.%s entries must be objects", key, "colormap");
    return false;
  }
  const QZJSONResult<std::string> type =
      QZSystem::QZJSONGetString(entry, "valuetype", QZJSONPresence::Required);
  const QZJSONResult<std::string> colorText =
      QZSystem::QZJSONGetString(entry, "color", QZJSONPresence::Required);
  if (!type.found || type.error || !colorText.found || colorText.error) return false;
  QZColor color;
  if (!ReadColor(colorText.value, key, "color", color)) return false;
  if (type.value == "double") {
    const auto value = QZSystem::QZJSONGetDouble(entry, "value", QZJSONPresence::Required);
    if (!value.found || value.error) return false;
    // AddColor overwrites, so an entry replaces a predefined colour of the scheme under the same
    // key, and the last of two entries with equal keys wins.
    colorer.AddColor(value.value, color);
  } else if (type.value == "integer") {
    // Signed, as the int map is: negative keys read back as they were written.
    const auto value = QZSystem::QZJSONGetInt(entry, "value", QZJSONPresence::Required);
    if (!value.found || value.error) return false;
    colorer.AddColor(value.value, color);
  } else if (type.value == "string") {
    const auto value = QZSystem::QZJSONGetString(entry, "value", QZJSONPresence::Required);
    if (!value.found || value.error) return false;
    colorer.AddColor(value.value, color);
  }
  return true;
}

}  // namespace

void QZStyleColorerToJSON(const QZStyleColorer& colorer, QZSystem::QZJSONWriter& writer) {
  writer.StartObject();
  Key(writer, "colorscheme");
  const char* name = QZGetStyleVocabulary().SchemeName(colorer.GetScheme());
  // SchemeName gives null for an id outside its table, such as the -1 of a default colorer.
  // "Unknown" is no scheme name either, so reading it back gives a warning and the element scheme.
  writer.String(name ? name : "Unknown");
  if (colorer.GetScheme() == kGenericData) {
    Key(writer, "propertytag");
    const std::string& tag = colorer.GetPropertyTag();
    // The length is passed explicitly, so a tag with an embedded null character is written whole.
    writer.String(tag.c_str(), static_cast<rapidjson::SizeType>(tag.size()));
  }
  Key(writer, "defaultcolor");
  WriteColor(writer, colorer.GetDefaultColor());
  const uint32_t kinds = colorer.GetValueKinds();
  // The key is left out when all three maps are empty, because QZStyleColorerFromJSON fails on a
  // colormap without entries.
  if (!colorer.GetDoubleMap().empty() || !colorer.GetIntMap().empty() ||
      !colorer.GetTextMap().empty()) {
    Key(writer, "colormap");
    writer.StartArray();
    // The kinds are bit flags. With 5 (Integer and Text), 5 & 2 is 0 and the double map is
    // skipped, while 5 & 1 and 5 & 4 let the other two through.
    if (kinds & QZStyleValueKind::Double) {
      for (const auto& [value, color] : colorer.GetDoubleMap()) {
        StartEntry(writer, "double");
        writer.Double(value);
        EndEntry(writer, color);
      }
    }
    if (kinds & QZStyleValueKind::Integer) {
      for (const auto& [value, color] : colorer.GetIntMap()) {
        StartEntry(writer, "integer");
        writer.Int(value);
        EndEntry(writer, color);
      }
    }
    if (kinds & QZStyleValueKind::Text) {
      for (const auto& [value, color] : colorer.GetTextMap()) {
        StartEntry(writer, "string");
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        EndEntry(writer, color);
      }
    }
    writer.EndArray();
  }
  writer.EndObject();
}

// Everything is read into a local colorer that is assigned only at the end, which is why each
// early return leaves the caller's colorer as it was.
bool QZStyleColorerFromJSON(const Value& object, const char* key, QZStyleColorer& colorer) {
  const QZJSONResult<std::string> schemeName =
      QZSystem::QZJSONGetString(object, "colorscheme", QZJSONPresence::Required);
  if (!schemeName.found || schemeName.error) return false;
  int32_t scheme = kElement;
  if (!QZGetStyleVocabulary().SchemeOfName(schemeName.value, scheme)) {
    QZErrorHandler::Warning("%s.%s has incorrect value %s, setting to atomcolorer.element", key,
                            "colorscheme", schemeName.value.c_str());
    // An unknown scheme name is not a failure: the read goes on with the element scheme after the
    // warning.
    scheme = kElement;
  }
  // The constructor sets the scheme's predefined colours, default colour and value kinds, so it
  // has to run before the members below, which override them.
  QZStyleColorer read(scheme);
  const QZJSONResult<std::string> tag = QZSystem::QZJSONGetString(
      object, "propertytag",
      scheme == kGenericData ? QZJSONPresence::Required : QZJSONPresence::Optional);
  if (tag.error) return false;
  if (tag.found) read.SetPropertyTag(tag.value);
  const QZJSONResult<std::string> defaultColor =
      QZSystem::QZJSONGetString(object, "defaultcolor", QZJSONPresence::Optional);
  // A member in error ends the read, whereas an absent one keeps the scheme's own default colour.
  if (defaultColor.error) return false;
  if (defaultColor.found) {
    QZColor color;
    if (!ReadColor(defaultColor.value, key, "defaultcolor", color)) return false;
    read.SetDefaultColor(color);
  }
  const QZJSONResult<const Value*> map =
      QZSystem::QZJSONGetArray(object, "colormap", QZJSONPresence::Optional);
  if (map.error) return false;
  if (map.found) {
    if (map.value->Empty()) {
      QZErrorHandler::Warning("%s.%s must have at least one entry", key, "colormap");
      return false;
    }
    for (const Value& entry : map.value->GetArray()) {
      if (!ReadEntry(entry, key, read)) return false;
    }
  }
  colorer = read;
  return true;
}

}  // namespace QZChem
