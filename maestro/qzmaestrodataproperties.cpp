// Generic data of molecules and atoms back to Maestro property texts.
#include "maestro/qzmaestrodataproperties.h"

#include <utility>  // for std::move

#include "foundation/qzbase.h"           // for QZSystem::QZBase
#include "foundation/qzbasedata.h"       // for QZSystem::QZBaseData, QZBaseDataT, QZDataTypeId
#include "foundation/qziterhandle.h"     // for QZSystem::QZIterHandle
#include "foundation/qztags.h"           // for QZSystem::QZGetTagName
#include "maestro/qzmaestrovaluetext.h"  // for QZMaestro::MaestroIntText, MaestroShortestRealText

namespace QZMaestro {

namespace {

using QZSystem::QZBaseData;
using QZSystem::QZBaseDataT;

// The key letters that can carry a value of the type letter: ConvertToQZ stores "b" keys as int.
bool LetterFits(char key_letter, char type) {
  return key_letter == type || (type == 'i' && key_letter == 'b');
}

template <class T>
const T& ValueOf(const QZBaseData& entry) {
  return static_cast<const QZBaseDataT<T>&>(entry).GetValue();
}

// The type letter and text of an int, double or text entry; false for any other type.
bool TypedText(const QZBaseData& entry, char& type, std::string& text) {
  const uint64_t id = entry.GetDataType();
  if (id == QZSystem::QZDataTypeId<int>) {
    type = 'i';
    text = MaestroIntText(ValueOf<int>(entry));
  } else if (id == QZSystem::QZDataTypeId<double>) {
    type = 'r';
    text = MaestroShortestRealText(ValueOf<double>(entry));
  } else if (id == QZSystem::QZDataTypeId<std::string>) {
    type = 's';
    text = ValueOf<std::string>(entry);
  } else {
    return false;
  }
  return true;
}

}  // namespace

const std::string& MaestroDataProperties::Key(uint32_t tag, char type) {
  const uint64_t slot = static_cast<uint64_t>(tag) << 8 | static_cast<unsigned char>(type);
  auto found = keys_.find(slot);
  if (found != keys_.end()) return found->second;
  const std::string name = QZSystem::QZGetTagName(tag);
  std::string key;
  if (!name.empty() && name.compare(0, 2, "__") != 0) {
    key = tags_.ToMaestroTag(name, type);
    if (!LetterFits(key[0], type) || tags_.ToFormatted(key) != name) key.clear();
  }
  return keys_.emplace(slot, std::move(key)).first->second;
}

void MaestroDataProperties::Add(const QZSystem::QZBase& object,
                                bool (*taken)(const std::string& key),
                                MaestroPropertyMap& properties) {
  if (!object.GetImpl()) return;
  char type = 0;
  std::string text;
  for (QZSystem::QZIterHandle<QZBaseData> iter(object.GetAllDataIter()); iter; ++iter) {
    const QZBaseData& entry = **iter;
    if (!TypedText(entry, type, text)) continue;
    const std::string& key = Key(entry.GetTag(), type);
    if (key.empty() || taken(key)) continue;
    properties.emplace(key, std::move(text));
  }
}

}  // namespace QZMaestro
