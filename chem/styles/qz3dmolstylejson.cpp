// The JSON object of one display style: integer values by name or as unsigned decimal text,
// texts as they are, colorers as objects.
#include <string>  // for std::string

#include <rapidjson/document.h>  // for rapidjson::Value

#include "chem/styles/qz3dmolstyle.h"
#include "chem/styles/qzstylevocabulary.h"  // for QZChem::QZGetStyleVocabulary
#include "foundation/qzerrorhandler.h"      // for QZSystem::QZErrorHandler
#include "foundation/qzjsongetters.h"       // for QZSystem::QZJSONGetString
#include "foundation/qznumbertext.h"        // for QZSystem::QZUIntToString
#include "foundation/qzparse.h"             // for QZSystem::QZParseUnsigned

namespace QZChem {

using QZSystem::QZJSONPresence;
using QZSystem::QZJSONResult;
using rapidjson::Value;

namespace {

namespace Property = QZStyleProperty;

// The largest uint32_t, which would turn into -1 in the style's signed storage; ReadInteger
// rejects it whether it came from a name or from digits.
constexpr uint32_t kRefusedValue = 4294967295u;

// The length goes along with the text, so it is not taken from the first null character.
void WriteText(QZSystem::QZJSONWriter& writer, const std::string& text) {
  writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Reported as a warning: a style read from a file must never end the process.
void InvalidValue(const char* key) {
  QZSystem::QZErrorHandler::Warning("%s.%s has an invalid value", "stylelist", key);
}

// A missing member is no error and leaves the property unset; false means a member was there but
// could not be used.
bool ReadInteger(QZ3DMolStyle& style, const Value& object, uint32_t id, const char* key) {
  const QZJSONResult<std::string> text =
      QZSystem::QZJSONGetString(object, key, QZJSONPresence::Optional);
  if (text.error) return false;
  if (!text.found) return true;
  uint32_t value = 0;
  // The vocabulary is asked first, and only a text it does not know as a value of this property is
  // parsed as a decimal number.
  if (!QZGetStyleVocabulary().ValueOfName(id, text.value, value) &&
      !QZSystem::QZParseUnsigned(text.value, value, 10)) {
    InvalidValue(key);
    return false;
  }
  if (value == kRefusedValue) {
    InvalidValue(key);
    return false;
  }
  // The cast mirrors the one in QZ3DMolStyleToJSON: a stored -2 without a name is written as
  // 4294967294 and becomes -2 again here.
  style.SetInt(id, static_cast<int32_t>(value));
  return true;
}

bool ReadText(QZ3DMolStyle& style, const Value& object, uint32_t id, const char* key) {
  const QZJSONResult<std::string> text =
      QZSystem::QZJSONGetString(object, key, QZJSONPresence::Optional);
  if (text.error) return false;
  if (text.found) style.SetText(id, text.value);
  return true;
}

bool ReadColorer(QZ3DMolStyle& style, const Value& object, uint32_t id, const char* key) {
  const QZJSONResult<const Value*> member =
      QZSystem::QZJSONGetObject(object, key, QZJSONPresence::Optional);
  if (member.error) return false;
  if (!member.found) return true;
  // Parsed into a local, so a colorer that fails halfway never reaches the style.
  QZStyleColorer colorer;
  if (!QZStyleColorerFromJSON(*member.value, key, colorer)) return false;
  style.SetColorer(id, colorer);
  return true;
}

}  // namespace

void QZ3DMolStyleToJSON(const QZ3DMolStyle& style, QZSystem::QZJSONWriter& writer) {
  const QZStyleVocabulary& vocabulary = QZGetStyleVocabulary();
  writer.StartObject();
  for (uint32_t id = 0; id < Property::Slots; ++id) {
    const char* key = vocabulary.PropertyKey(id);
    // The loop runs over all 96 slots, so it passes ids that name nothing; a property without a
    // key in the vocabulary is left out.
    if (!style.IsSet(id) || !key) continue;
    writer.Key(key);
    if (id < Property::IntegerCount) {
      const auto value = static_cast<uint32_t>(style.GetInt(id));
      const char* name = vocabulary.ValueName(id, value);
      WriteText(writer, name ? std::string(name) : QZSystem::QZUIntToString(value, 10));
    } else if (id < Property::FirstColorer) {
      WriteText(writer, style.GetText(id));
    } else {
      QZStyleColorerToJSON(style.GetColorer(id), writer);
    }
  }
  writer.EndObject();
}

bool QZ3DMolStyleFromJSON(QZ3DMolStyle& style, const Value& object) {
  const QZStyleVocabulary& vocabulary = QZGetStyleVocabulary();
  // Everything is read into a fresh style and assigned at the end, so the caller's style stays as
  // it was when a value is invalid. On success it is replaced whole: properties it had before and
  // the object lacks end up unset. Members with unknown keys are never looked at.
  QZ3DMolStyle read;
  for (uint32_t id = 0; id < Property::IntegerCount; ++id) {
    if (!ReadInteger(read, object, id, vocabulary.PropertyKey(id))) return false;
  }
  for (uint32_t id = Property::FirstText; id < Property::FirstText + Property::TextCount; ++id) {
    if (!ReadText(read, object, id, vocabulary.PropertyKey(id))) return false;
  }
  for (uint32_t id = Property::FirstColorer; id < Property::FirstColorer + Property::ColorerCount;
       ++id) {
    if (!ReadColorer(read, object, id, vocabulary.PropertyKey(id))) return false;
  }
  style = read;
  return true;
}

}  // namespace QZChem
