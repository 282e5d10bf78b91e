// The property keys, value names and scheme names of display styles.
#include "chem/styles/qzstylevocabulary.h"

#include <iterator>  // for std::size
#include <utility>   // for std::pair

namespace QZChem {

namespace {

// One row of the property table: the numeric id and the text key that PropertyKey returns for it.
struct PropertyName {
  uint32_t id;
  const char* key;
};

// The ids have gaps (10 to 32, 33 to 64), so they cannot serve as array indices. PropertyKey
// returns the first match, so each id must occur once.
constexpr PropertyName kProperties[] = {
    {0, "atomstyle"},       {1, "atominteraction"}, {2, "hydrogenvis"},    {3, "proteinstyle"},
    {4, "surfacetype"},     {5, "surfacestyle"},    {6, "surfacealpha"},   {7, "labeltype"},
    {8, "gridtype"},        {9, "contourstyle"},    {10, "labelprecision"}, {32, "labeltext"},
    {33, "labeldatatag"},   {64, "atomcolorer"},    {65, "proteincolorer"}, {66, "surfacecolorer"},
    {67, "contourcolorer"}, {68, "labelcolorer"}};

// One named value of a property; the first member is an id from the property table.
struct NamedValue {
  uint32_t property;
  uint32_t value;
  const char* name;
};

// Names and numbers have a meaning only within their property: "hidden" is 6 under property 0 but
// 0 under property 9. Within one property both must be unique, or a later row replaces an earlier
// one in the lookup maps. Properties without rows, such as 6 and 10, have no value names.
constexpr NamedValue kValueNames[] = {
    {0, 1, "ballandstick"}, {0, 2, "cpk"}, {0, 3, "wireframe"}, {0, 4, "stick"}, {0, 5, "stars"},
    {0, 6, "hidden"},
    {1, 0, "off"}, {1, 1, "interhbonds"}, {1, 2, "intrahbonds"}, {1, 4, "unsathbonds"},
    {1, 8, "bumps"},
    {2, 0, "off"}, {2, 1, "polar"}, {2, 2, "all"},
    {3, 0, "off"}, {3, 1, "ribbons"}, {3, 2, "calpha"}, {3, 3, "backbone"},
    {4, 0, "off"}, {4, 1, "molecular"}, {4, 2, "accessible"}, {4, 3, "vdw"},
    {5, 1, "solid"}, {5, 2, "mesh"}, {5, 3, "points"},
    {7, 0, "off"}, {7, 1, "index"}, {7, 2, "element"}, {7, 3, "isotope"}, {7, 4, "type"},
    {7, 5, "integertype"}, {7, 6, "mmfftype"}, {7, 7, "implicithcount"}, {7, 8, "mapidx"},
    {7, 9, "partialcharge"}, {7, 10, "formalcharge"}, {7, 11, "radius"}, {7, 12, "residueinfo"},
    {7, 13, "residueinfoca"}, {7, 14, "altlocation"}, {7, 15, "bfactor"}, {7, 16, "occupancy"},
    {7, 17, "degree"}, {7, 18, "chiral"}, {7, 19, "chirality"}, {7, 20, "hybridization"},
    {7, 21, "symmetry"}, {7, 22, "stereo"}, {7, 23, "ring"}, {7, 24, "qzchemidx"},
    {7, 25, "genericdata"}, {7, 26, "user"}, {7, 27, "name"}, {7, 28, "moltitle"},
    {8, 1, "electrostatic"},
    {9, 0, "hidden"}, {9, 1, "solid"}, {9, 2, "mesh"}, {9, 3, "cloud"}};

// The name "atomcolor" stands for both 108 and 200, so the order of these rows decides which id
// the name leads to.
constexpr std::pair<int32_t, const char*> kSchemes[] = {
    {1, "solid"},        {2, "genericdata"},        {3, "amino"},
    {4, "bfactor"},      {5, "chain"},              {6, "element"},
    {7, "formalcharge"}, {8, "occupancy"},          {9, "partialcharge"},
    {10, "proteinsequence"}, {11, "residue"},       {12, "shapely"},
    {13, "altlocation"}, {14, "secondarystructure"}, {15, "residuehydrophobicity"},
    {100, "concavity"},  {101, "curvature"},        {102, "distance"},
    {103, "electrostatic"}, {104, "grid"},          {105, "hbondpotential"},
    {106, "hydrophobicity"}, {107, "surfacepotential"}, {108, "atomcolor"},
    {200, "atomcolor"}};

}  // namespace

// Fills a map for each direction from the constant tables, so that names and numbers can both be
// looked up without a scan.
QZStyleVocabulary::QZStyleVocabulary() {
  for (const NamedValue& entry : kValueNames) {
    valueNames_[entry.property][entry.value] = entry.name;
    valuesByName_[entry.property][entry.name] = entry.value;
  }
  // Ascending ids, so that of two ids under one name the later one is found by name.
  for (const auto& [id, name] : kSchemes) {
    // Both ids keep their name, but the assignment by name overwrites: "atomcolor" first leads to
    // 108 and finally to 200. A scheme 108 that is written by name is therefore read back as 200.
    schemeNames_[id] = name;
    schemesByName_[name] = id;
  }
}

// The result points to a string literal and stays valid for the whole run; an unknown id gives
// null, which callers must expect.
const char* QZStyleVocabulary::PropertyKey(uint32_t id) const {
  for (const PropertyName& property : kProperties) {
    if (property.id == id) return property.key;
  }
  return nullptr;
}

// Only exact values are found. Property 1 has names for 1, 2, 4 and 8, so a value of 3 gives null
// instead of two names.
const char* QZStyleVocabulary::ValueName(uint32_t id, uint32_t value) const {
  const auto names = valueNames_.find(id);
  if (names == valueNames_.end()) return nullptr;
  const auto name = names->second.find(value);
  return name == names->second.end() ? nullptr : name->second.c_str();
}

// On false, value is left untouched, so a caller can preset a fallback before the call.
bool QZStyleVocabulary::ValueOfName(uint32_t id, const std::string& name, uint32_t& value) const {
  const auto values = valuesByName_.find(id);
  if (values == valuesByName_.end()) return false;
  const auto found = values->second.find(name);
  if (found == values->second.end()) return false;
  value = found->second;
  return true;
}

// The pointer refers to text held by the vocabulary and is valid as long as that object lives. Ids
// without a row, such as -1, give null.
const char* QZStyleVocabulary::SchemeName(int32_t scheme) const {
  const auto name = schemeNames_.find(scheme);
  return name == schemeNames_.end() ? nullptr : name->second.c_str();
}

bool QZStyleVocabulary::SchemeOfName(const std::string& name, int32_t& scheme) const {
  const auto found = schemesByName_.find(name);
  if (found == schemesByName_.end()) return false;
  scheme = found->second;
  return true;
}

// Built on the first call and kept until the program ends, so pointers from the name lookups can
// be held. The language guarantees a single initialisation even when threads make the first call
// together.
const QZStyleVocabulary& QZGetStyleVocabulary() {
  static const QZStyleVocabulary vocabulary;
  return vocabulary;
}

}  // namespace QZChem
