// Colorer values: the value kinds of each scheme, the schemes' predefined colour maps, ordering.
#include "chem/styles/qzstylecolorer.h"

#include <initializer_list>  // for std::initializer_list

namespace QZChem {

using QZSystem::QZColor;

namespace {

// The two schemes that share the table in AddShapely; kResidue adds five more keys to it and is
// the one scheme with its own default colour.
constexpr int32_t kResidue = 11;
constexpr int32_t kShapely = 12;
constexpr QZColor kDefaultColor{255, 0, 128};
constexpr QZColor kResidueDefaultColor{255, 0, 255};

// The result is the mask that AddColor tests its key type against. Schemes with 0 refuse every
// key, and a number not listed here, negative ones included, falls to Double. A scheme given
// predefined colours in AddPredefined must allow their key type here, or its map would hold keys
// that AddColor no longer accepts.
uint32_t ValueKindsOf(int32_t scheme) {
  switch (scheme) {
    case 1: case 108: case 200:
      return 0;
    case 2:
      return QZStyleValueKind::All;
    case 3: case 6: case 11: case 12: case 14: case 105:
      return QZStyleValueKind::Integer;
    case 5: case 13:
      return QZStyleValueKind::Text;
    default:
      return QZStyleValueKind::Double;
  }
}

template <class Key>
struct Entry {
  Key key;
  QZColor color;
};

// Callers name Key explicitly because it selects the AddColor overload, and with it the map that
// is filled: AddAll<double> stores the literal 0 as 0.0 in the double map, while a plain integer
// would go to the integer map. The result of AddColor is dropped, so a refused key leaves no
// trace.
template <class Key>
void AddAll(QZStyleColorer& colorer, std::initializer_list<Entry<Key>> entries) {
  for (const Entry<Key>& entry : entries) colorer.AddColor(entry.key, entry.color);
}

void AddRange(QZStyleColorer& colorer, std::initializer_list<int32_t> keys, QZColor color) {
  for (int32_t key : keys) colorer.AddColor(key, color);
}

void AddShapely(QZStyleColorer& colorer) {
  AddAll<int32_t>(colorer, {{1, {140, 255, 140}}, {2, {0, 0, 128}},    {3, {255, 124, 112}},
                            {4, {160, 0, 66}},    {5, {255, 255, 112}}, {6, {255, 76, 76}},
                            {7, {102, 0, 0}},     {8, {255, 255, 255}}, {9, {112, 112, 255}},
                            {10, {0, 128, 0}},    {11, {69, 94, 69}},   {12, {71, 71, 184}},
                            {13, {184, 160, 66}}, {14, {83, 76, 66}},   {15, {64, 64, 64}},
                            {16, {255, 112, 66}}, {17, {170, 85, 0}},   {18, {79, 70, 0}},
                            {19, {140, 112, 76}}, {20, {255, 140, 255}}});
}

// Keys in none of these groups, such as 2, 10 or 44 to 48, get no entry. The groups do not
// overlap, so their order does not matter; with a repeated key the later colour would win.
void AddElements(QZStyleColorer& colorer) {
  AddAll<int32_t>(colorer, {{0, {255, 140, 255}}, {1, {255, 255, 255}}, {5, {0, 128, 128}},
                            {6, {180, 180, 180}}, {7, {0, 0, 255}},     {8, {255, 0, 0}},
                            {9, {0, 255, 0}},     {15, {192, 0, 192}},  {16, {255, 255, 0}},
                            {17, {170, 255, 0}},  {35, {170, 0, 0}}});
  AddRange(colorer, {3, 11, 19, 37, 55, 87}, {0, 255, 255});
  AddRange(colorer, {4, 12, 20, 38, 56, 88}, {160, 160, 255});
  AddRange(colorer, {13, 14, 31, 32, 33, 49, 50, 51, 52, 81, 82, 83, 84}, {160, 0, 66});
  for (int32_t key = 21; key <= 30; ++key) colorer.AddColor(key, QZColor{170, 0, 255});
  for (int32_t key = 39; key <= 43; ++key) colorer.AddColor(key, QZColor{170, 0, 255});
}

// Schemes that are not listed start with empty maps. The scheme must already be stored, since the
// switch reads it from the colorer.
void AddPredefined(QZStyleColorer& colorer) {
  switch (colorer.GetScheme()) {
    case 2:
      AddAll<double>(colorer, {{0, {255, 0, 0}}, {0.5, {255, 255, 255}}, {1, {0, 0, 255}}});
      break;
    case 3:
      AddAll<int32_t>(colorer, {{1, {200, 200, 200}}, {2, {20, 90, 255}},   {3, {0, 220, 200}},
                                {4, {230, 10, 10}},   {5, {230, 230, 0}},   {6, {0, 220, 200}},
                                {7, {230, 10, 10}},   {8, {235, 235, 235}}, {9, {130, 130, 210}},
                                {10, {15, 130, 15}},  {11, {15, 130, 15}},  {12, {20, 90, 255}},
                                {13, {230, 230, 0}},  {14, {50, 50, 170}},  {15, {220, 150, 130}},
                                {16, {250, 150, 0}},  {17, {250, 150, 0}},  {18, {180, 90, 180}},
                                {19, {50, 50, 170}},  {20, {15, 130, 15}}});
      break;
    case 4:
      AddAll<double>(colorer, {{0, {0, 0, 255}},     {15, {0, 255, 255}}, {30, {255, 255, 255}},
                               {35, {255, 255, 0}},  {40, {255, 0, 0}},   {50, {255, 0, 255}}});
      break;
    case 5:
      // The last key is a single space, which is a different key from the empty string.
      AddAll<std::string>(colorer, {{"A", {183, 227, 192}}, {"B", {248, 240, 135}},
                                    {"C", {104, 208, 221}}, {"D", {219, 186, 229}},
                                    {"E", {230, 136, 115}}, {"F", {217, 191, 138}},
                                    {"G", {196, 137, 140}}, {"H", {140, 116, 134}},
                                    {"I", {101, 106, 120}}, {"J", {198, 217, 159}},
                                    {"K", {222, 185, 146}}, {"L", {217, 214, 158}},
                                    {"M", {164, 189, 157}}, {"N", {136, 179, 161}},
                                    {" ", {0, 255, 255}}});
      break;
    case 6:
      AddElements(colorer);
      break;
    case 7:
      AddAll<double>(colorer, {{-4, {0, 0, 255}}, {0, {255, 255, 255}}, {4, {255, 0, 0}}});
      break;
    case 8:
      AddAll<double>(colorer, {{0, {255, 255, 255}}, {1, {0, 0, 255}}});
      break;
    case 9:
      AddAll<double>(colorer, {{-1, {255, 0, 0}}, {0, {255, 255, 255}}, {1, {0, 0, 255}}});
      break;
    case 10:
      AddAll<double>(colorer, {{0, {0, 0, 255}},     {0.33, {0, 255, 0}},
                               {0.5, {255, 255, 0}}, {1, {255, 0, 0}}});
      break;
    case kResidue:
      AddShapely(colorer);
      // These keys lie above the 1 to 20 of the shared table, so they add to it and replace
      // nothing; 38 has no entry.
      AddAll<int32_t>(colorer, {{35, {160, 160, 255}}, {36, {255, 140, 75}},
                                {37, {255, 112, 112}}, {39, {160, 255, 160}},
                                {40, {160, 255, 160}}});
      break;
    case kShapely:
      AddShapely(colorer);
      break;
    case 13:
      AddAll<std::string>(colorer, {{"A", {255, 0, 0}},     {"B", {0, 255, 0}},
                                    {"C", {0, 0, 255}},     {"D", {255, 255, 0}},
                                    {"E", {192, 0, 192}},   {"F", {0, 255, 255}}});
      break;
    case 14:
      AddAll<int32_t>(colorer, {{8, {255, 0, 0}}, {16, {160, 160, 255}}, {32, {255, 255, 0}}});
      break;
    case 15:
      AddAll<double>(colorer, {{-2.5, {0, 0, 255}}, {0, {255, 255, 255}}, {2.5, {100, 50, 0}}});
      break;
    case 103:
      AddAll<double>(colorer, {{-7, {255, 0, 0}}, {0, {255, 255, 255}}, {10, {0, 0, 255}}});
      break;
    default:
      break;
  }
}

// Orders by size first, then by the first pair that differs, key before colour. A map with two
// entries comes before one with three whatever they hold; with equal sizes, a first key of 1 comes
// before a first key of 2. Equal maps give false in both directions, as a strict ordering needs.
template <class Map>
bool MapLess(const Map& first, const Map& second) {
  // The loop below checks only the first map for its end, so the sizes must be equal by then.
  if (first.size() != second.size()) return first.size() < second.size();
  for (auto a = first.begin(), b = second.begin(); a != first.end(); ++a, ++b) {
    if (a->first < b->first) return true;
    if (b->first < a->first) return false;
    if (a->second.GetPacked() != b->second.GetPacked()) {
      return a->second.GetPacked() < b->second.GetPacked();
    }
  }
  return false;
}

}  // namespace

QZStyleColorer::QZStyleColorer(int32_t scheme) : scheme_(scheme) {
  defaultColor_ = scheme == kResidue ? kResidueDefaultColor : kDefaultColor;
  // This runs before UpdateValueKinds, so AddColor checks these keys against the initial value of
  // valueKinds_. That value has to allow integer, double and text keys, or predefined colours
  // would be dropped silently. Afterwards the mask is narrowed to what the scheme takes.
  AddPredefined(*this);
  propertyTag_.clear();
  UpdateValueKinds();
}

// A key already present gets the new colour. When the scheme does not take text keys, the result
// is false and the map stays unchanged; the integer and double overloads work the same way with
// their own kind and map.
bool QZStyleColorer::AddColor(const std::string& key, const QZColor& color) {
  if (!(valueKinds_ & QZStyleValueKind::Text)) return false;
  textMap_[key] = color;
  return true;
}

bool QZStyleColorer::AddColor(int32_t key, const QZColor& color) {
  if (!(valueKinds_ & QZStyleValueKind::Integer)) return false;
  intMap_[key] = color;
  return true;
}

bool QZStyleColorer::AddColor(double key, const QZColor& color) {
  if (!(valueKinds_ & QZStyleValueKind::Double)) return false;
  doubleMap_[key] = color;
  return true;
}

void QZStyleColorer::UpdateValueKinds() { valueKinds_ = ValueKindsOf(scheme_); }

// True when this colorer agrees with the other in everything but the colour maps and has none of
// its own. The other's maps are not compared, so the relation is one-sided: an empty scheme 7 is a
// plain variant of one holding three colours, but not the reverse. QZ3DMolStyle uses it to let a
// base style supply the colours.
bool QZStyleColorer::IsPlainVariantOf(const QZStyleColorer& other) const {
  return scheme_ == other.scheme_ && propertyTag_ == other.propertyTag_ &&
         defaultColor_ == other.defaultColor_ && valueKinds_ == other.valueKinds_ &&
         intMap_.empty() && doubleMap_.empty() && textMap_.empty();
}

// Compares field by field and lets the first difference decide, so two colorers rank as equivalent
// only when all the fields compared here match.
bool QZStyleColorer::operator<(const QZStyleColorer& other) const {
  if (scheme_ != other.scheme_) return scheme_ < other.scheme_;
  if (propertyTag_ != other.propertyTag_) return propertyTag_ < other.propertyTag_;
  if (defaultColor_ != other.defaultColor_) {
    return defaultColor_.GetPacked() < other.defaultColor_.GetPacked();
  }
  // A false from MapLess can mean equal or greater, so each map is compared in both directions
  // before the next one gets a say.
  if (MapLess(intMap_, other.intMap_)) return true;
  if (MapLess(other.intMap_, intMap_)) return false;
  if (MapLess(doubleMap_, other.doubleMap_)) return true;
  if (MapLess(other.doubleMap_, doubleMap_)) return false;
  if (MapLess(textMap_, other.textMap_)) return true;
  if (MapLess(other.textMap_, textMap_)) return false;
  return valueKinds_ < other.valueKinds_;
}

}  // namespace QZChem
