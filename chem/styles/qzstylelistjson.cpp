// The JSON object of a molecule's style list: the atom and conformer style maps by position and
// the styles themselves.
#include <map>     // for std::map
#include <vector>  // for std::vector

#include <rapidjson/document.h>  // for rapidjson::Document

#include "chem/model/qzconfbase.h"      // for QZChem::QZConfBase
#include "chem/model/qzmcmolbase.h"     // for QZChem::QZMCMolBase
#include "chem/styles/qzstylelist.h"
#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle
#include "foundation/qzjsondocument.h"  // for QZSystem::QZJSONParseDocument
#include "foundation/qzjsongetters.h"   // for QZSystem::QZJSONGetArray

namespace QZChem {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;
using QZSystem::QZJSONPresence;
using QZSystem::QZJSONResult;
using rapidjson::Value;

namespace {

// Only the lead of warning texts, as in "styles.atomstylemap[2].styleid"; it is not a key that
// this code reads or writes.
constexpr const char* kListName = "styles";

// Style id -> positions of the elements that carry it, for the ids other than 0.
using PositionsByID = std::map<uint32_t, std::vector<uint32_t>>;

// Positions are counted along the iteration, not taken from the elements' own indices; ApplyIDs
// counts the same way, so the two must walk the same order. Ids 0, 2, 2, 1 give {1: [3], 2: [1,
// 2]}.
template <class Element>
PositionsByID GroupByID(QZSystem::QZIterBase<Element>* elements) {
  PositionsByID groups;
  uint32_t position = 0;
  for (QZIterHandle<Element> element(elements); element; ++element, ++position) {
    const uint32_t id = QZGetStyleID(**element);
    // Elements with id 0 are left out, because an element no map mentions has the base style
    // anyway.
    if (id != 0) groups[id].push_back(position);
  }
  return groups;
}

void WriteMap(QZSystem::QZJSONWriter& writer, const char* key, const char* member,
              const PositionsByID& groups) {
  // Without groups the key itself is omitted, which ReadMap takes as an empty map.
  if (groups.empty()) return;
  writer.Key(key);
  writer.StartArray();
  for (const auto& [id, positions] : groups) {
    writer.StartObject();
    writer.Key("styleid");
    writer.Uint(id);
    writer.Key(member);
    writer.StartArray();
    for (uint32_t position : positions) writer.Uint(position);
    writer.EndArray();
    writer.EndObject();
  }
  writer.EndArray();
}

void InvalidEntry(const char* map, rapidjson::SizeType entry, const char* member) {
  // SizeType is unsigned while %d expects an int, hence the cast. The entry number counts from 0.
  QZErrorHandler::Warning("JSON: %s.%s[%d].%s has an invalid value", kListName, map,
                          static_cast<int>(entry), member);
}

// Reads a style map into position -> id; every position must be below limit and every id below
// styleCount. An absent map gives an empty one.
bool ReadMap(const Value& object, const char* key, const char* member, size_t styleCount,
             size_t limit, std::map<uint32_t, uint32_t>& ids) {
  const QZJSONResult<const Value*> map =
      QZSystem::QZJSONGetArray(object, key, QZJSONPresence::Optional);
  // A map in error fails the whole read, but an absent one is valid and leaves ids empty.
  if (map.error) return false;
  if (!map.found) return true;
  for (rapidjson::SizeType i = 0; i < map.value->Size(); ++i) {
    const Value& entry = (*map.value)[i];
    if (!entry.IsObject()) {
      QZErrorHandler::Warning("JSON: %s.%s[%d] must be an object", kListName, key,
                              static_cast<int>(i));
      return false;
    }
    const QZJSONResult<uint32_t> id =
        QZSystem::QZJSONGetUInt(entry, "styleid", QZJSONPresence::Required);
    if (!id.found || id.error) return false;
    // Ids index the style list from 0: with three styles, 2 is the highest id accepted.
    if (id.value >= styleCount) {
      InvalidEntry(key, i, "styleid");
      return false;
    }
    const QZJSONResult<const Value*> positions =
        QZSystem::QZJSONGetArray(entry, member, QZJSONPresence::Required);
    if (!positions.found || positions.error) return false;
    for (const Value& position : positions.value->GetArray()) {
      // IsUint must be asked first, since GetUint may only be called on a value that holds an
      // unsigned integer. This also turns away negative numbers, fractions and texts.
      if (!position.IsUint() || position.GetUint() >= limit) {
        InvalidEntry(key, i, member);
        return false;
      }
      // A position named twice takes the id of its last mention. If a later entry fails, ids stays
      // partly filled, which does no harm because the caller then discards it.
      ids[position.GetUint()] = id.value;
    }
  }
  return true;
}

// Sets ids only at the positions in the map; every other element keeps the id it already has. Old
// ids therefore have to be cleared beforehand if they must not survive.
template <class Element>
void ApplyIDs(QZSystem::QZIterBase<Element>* elements, const std::map<uint32_t, uint32_t>& ids) {
  uint32_t position = 0;
  for (QZIterHandle<Element> element(elements); element; ++element, ++position) {
    const auto found = ids.find(position);
    if (found != ids.end()) QZSetStyleID(**element, found->second);
  }
}

}  // namespace

// Ids are written as stored, and the styles follow in list order with the base first, so a
// "styleid" is the index of its style in "stylelist". The conformer map is written only for a
// multi-conformer molecule.
void QZStyleListToJSON(const QZMolBase& mol, QZSystem::QZJSONWriter& writer) {
  if (!QZHasStyleList(mol)) return;
  writer.StartObject();
  WriteMap(writer, "atomstylemap", "atoms", GroupByID(mol.GetAtoms()));
  if (const auto* multi = dynamic_cast<const QZMCMolBase*>(&mol)) {
    WriteMap(writer, "confstylemap", "conformers", GroupByID(multi->GetConfs()));
  }
  writer.Key("stylelist");
  writer.StartArray();
  for (const QZ3DMolStyle& style : QZGetStyleList(mol)) QZ3DMolStyleToJSON(style, writer);
  writer.EndArray();
  writer.EndObject();
}

// Works in two stages: the styles and both maps are read into local containers, and the molecule
// is changed only after all of them have been accepted. Each return of false therefore leaves it
// as it was.
bool QZStyleListFromJSON(QZMolBase& mol, const Value& object) {
  const QZJSONResult<const Value*> list =
      QZSystem::QZJSONGetArray(object, "stylelist", QZJSONPresence::Required);
  if (!list.found || list.error) return false;
  if (list.value->Empty()) {
    QZErrorHandler::Warning("no styles were defined");
    return false;
  }
  std::vector<QZ3DMolStyle> styles;
  for (rapidjson::SizeType i = 0; i < list.value->Size(); ++i) {
    const Value& element = (*list.value)[i];
    QZ3DMolStyle style;
    if (!element.IsObject()) {
      QZErrorHandler::Warning("JSON: %s.%s[%d] must be an object", kListName, "stylelist",
                              static_cast<int>(i));
    } else if (QZ3DMolStyleFromJSON(style, element)) {
      styles.push_back(style);
    }
  }
  // Null for a molecule that is not multi-conformer; a "confstylemap" in the object is then not
  // looked at.
  auto* multi = dynamic_cast<QZMCMolBase*>(&mol);
  std::map<uint32_t, uint32_t> atomIDs;
  std::map<uint32_t, uint32_t> confIDs;
  // The limits are the atom and conformer counts of this molecule, so it must already have its
  // full structure when the styles are read.
  if (!ReadMap(object, "atomstylemap", "atoms", styles.size(), mol.NumAtoms(), atomIDs) ||
      (multi && !ReadMap(object, "confstylemap", "conformers", styles.size(), multi->NumConfs(),
                         confIDs))) {
    return false;
  }
  // The ids go in before the list. If the list is a single style with nothing set, QZSetStyleList
  // clears everything, including the ids just applied; the other way round they would remain
  // without a list.
  ApplyIDs(mol.GetAtoms(), atomIDs);
  if (multi) ApplyIDs(multi->GetConfs(), confIDs);
  QZSetStyleList(mol, styles);
  return true;
}

std::string QZStyleListToJSONText(const QZMolBase& mol) {
  if (!QZHasStyleList(mol)) return std::string();
  // The 256 bytes are just the starting capacity; the buffer grows as needed. With a null
  // allocator it creates and owns one.
  rapidjson::StringBuffer buffer(nullptr, 256);
  QZSystem::QZJSONWriter writer(buffer);
  QZStyleListToJSON(mol, writer);
  // Built from the buffer's size rather than from a terminating null, and copied because the
  // buffer ends with this function.
  return std::string(buffer.GetString(), buffer.GetSize());
}

bool QZStyleListFromJSONText(QZMolBase& mol, std::string_view text, bool clearFirst) {
  rapidjson::Document document;
  // The style record words its parse error apart from the JSON documents; colour-map values that
  // are not finite are written as NaN or Infinity and must read back.
  QZSystem::QZJSONParseOptions options;
  options.parseErrorLead = "JSON parse error";
  options.nonFiniteNumbers = true;
  if (!QZSystem::QZJSONParseDocument(document, text, options)) return false;
  // Without this step, ids at positions the new maps do not mention would stay and refer to the
  // new list.
  if (clearFirst) QZClearStyles(mol);
  if (!QZStyleListFromJSON(mol, document)) {
    // Applies even when clearFirst is false: an object that was parsed but is no valid list costs
    // the molecule the styles it had before.
    QZClearStyles(mol);
    return false;
  }
  return true;
}

}  // namespace QZChem
