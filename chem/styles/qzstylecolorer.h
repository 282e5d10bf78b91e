// QZStyleColorer: how a display style colours atoms, the protein trace, surfaces, contours or
// labels: a colour scheme, the property tag of the generic-data scheme, a default colour and maps
// from integer, floating-point or text values to colours. A value type; copies are deep.
#ifndef QZ_CHEM_STYLES_QZSTYLECOLORER_H
#define QZ_CHEM_STYLES_QZSTYLECOLORER_H

#include <cstdint>  // for int32_t, uint32_t
#include <map>      // for std::map
#include <string>   // for std::string

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "foundation/qzcolor.h"       // for QZSystem::QZColor
#include "foundation/qzjsonwriter.h"  // for QZSystem::QZJSONWriter

namespace QZChem {

// The kinds of map keys a colorer takes.
namespace QZStyleValueKind {
constexpr uint32_t Integer = 1;
constexpr uint32_t Double = 2;
constexpr uint32_t Text = 4;
constexpr uint32_t All = 7;
}  // namespace QZStyleValueKind

class QZStyleColorer {
 public:
  // Scheme -1, no property tag, black, every value kind, no entries: the colorer of a style slot
  // that is not set.
  QZStyleColorer() = default;
  // A colorer of the scheme with the scheme's predefined colour map and default colour, and the
  // value kinds the scheme admits.
  explicit QZStyleColorer(int32_t scheme);

  // Insert or overwrite; false without change when the colorer's value kinds exclude the key's.
  bool AddColor(const std::string& key, const QZSystem::QZColor& color);
  bool AddColor(int32_t key, const QZSystem::QZColor& color);
  bool AddColor(double key, const QZSystem::QZColor& color);
  void SetDefaultColor(const QZSystem::QZColor& color) { defaultColor_ = color; }
  void SetPropertyTag(const std::string& tag) { propertyTag_ = tag; }
  // The value kinds the scheme admits.
  void UpdateValueKinds();

  int32_t GetScheme() const { return scheme_; }
  const std::string& GetPropertyTag() const { return propertyTag_; }
  const QZSystem::QZColor& GetDefaultColor() const { return defaultColor_; }
  uint32_t GetValueKinds() const { return valueKinds_; }
  const std::map<int32_t, QZSystem::QZColor>& GetIntMap() const { return intMap_; }
  const std::map<double, QZSystem::QZColor>& GetDoubleMap() const { return doubleMap_; }
  const std::map<std::string, QZSystem::QZColor>& GetTextMap() const { return textMap_; }

  // The same scheme, property tag, default colour and value kinds, and no entries of its own:
  // a colorer that only names the other's scheme.
  bool IsPlainVariantOf(const QZStyleColorer& other) const;

  // Scheme, property tag, default colour, the int, double and text maps (size, then entries),
  // last the value kinds.
  bool operator<(const QZStyleColorer& other) const;
  bool operator==(const QZStyleColorer& other) const {
    return !(*this < other) && !(other < *this);
  }
  bool operator!=(const QZStyleColorer& other) const { return !(*this == other); }

 private:
  int32_t scheme_ = -1;
  std::string propertyTag_;
  QZSystem::QZColor defaultColor_{0, 0, 0};
  uint32_t valueKinds_ = QZStyleValueKind::All;
  std::map<double, QZSystem::QZColor> doubleMap_;
  std::map<int32_t, QZSystem::QZColor> intMap_;
  std::map<std::string, QZSystem::QZColor> textMap_;
};

// One JSON object: "colorscheme", "propertytag" (generic-data scheme only), "defaultcolor" and,
// when any map holds an entry, "colormap".
void QZStyleColorerToJSON(const QZStyleColorer& colorer, QZSystem::QZJSONWriter& writer);
// Reads a colorer object standing under key (used in messages). On success colorer becomes the one
// read; on failure (with a warning) it is left as it was.
bool QZStyleColorerFromJSON(const rapidjson::Value& object, const char* key,
                            QZStyleColorer& colorer);

}  // namespace QZChem

#endif
