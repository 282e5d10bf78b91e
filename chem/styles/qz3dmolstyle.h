// QZ3DMolStyle: one sparse 3D display style. Every property may be set or unset; an unset property
// shows what the base style of the molecule says. A value type; copies are deep.
#ifndef QZ_CHEM_STYLES_QZ3DMOLSTYLE_H
#define QZ_CHEM_STYLES_QZ3DMOLSTYLE_H

#include <array>    // for std::array
#include <bitset>   // for std::bitset
#include <cstdint>  // for int32_t, uint32_t
#include <string>   // for std::string

#include <rapidjson/fwd.h>  // for rapidjson::Value

#include "chem/styles/qzstylecolorer.h"  // for QZChem::QZStyleColorer
#include "foundation/qzjsonwriter.h"     // for QZSystem::QZJSONWriter
#include "foundation/qztypeid.h"         // for QZSystem::QZNameText

namespace QZChem {

// Property ids: integers 0 to 10, texts 32 and 33, colorers 64 to 68; the others name nothing.
namespace QZStyleProperty {
constexpr uint32_t AtomStyle = 0;
constexpr uint32_t AtomInteraction = 1;
constexpr uint32_t HydrogenVisibility = 2;
constexpr uint32_t ProteinStyle = 3;
constexpr uint32_t SurfaceType = 4;
constexpr uint32_t SurfaceStyle = 5;
constexpr uint32_t SurfaceAlpha = 6;
constexpr uint32_t LabelType = 7;
constexpr uint32_t GridType = 8;
constexpr uint32_t ContourStyle = 9;
constexpr uint32_t LabelPrecision = 10;
constexpr uint32_t IntegerCount = 11;
constexpr uint32_t LabelText = 32;
constexpr uint32_t LabelDataTag = 33;
constexpr uint32_t FirstText = 32;
constexpr uint32_t TextCount = 2;
constexpr uint32_t AtomColorer = 64;
constexpr uint32_t ProteinColorer = 65;
constexpr uint32_t SurfaceColorer = 66;
constexpr uint32_t ContourColorer = 67;
constexpr uint32_t LabelColorer = 68;
constexpr uint32_t FirstColorer = 64;
constexpr uint32_t ColorerCount = 5;
constexpr uint32_t Slots = 96;
}  // namespace QZStyleProperty

class QZ3DMolStyle {
 public:
  static constexpr auto QZTypeNameText = QZSystem::QZNameText("class QZChem::QZ3DMolStyle");

  bool IsSet(uint32_t id) const { return id < QZStyleProperty::Slots && set_[id]; }
  bool HasAnySet() const { return set_.any(); }

  // Setters set the property's bit; false for an id of another kind.
  bool SetInt(uint32_t id, int32_t value);
  bool SetText(uint32_t id, const std::string& value);
  bool SetColorer(uint32_t id, const QZStyleColorer& value);
  // The stored value; 0, the empty text or a default colorer when unset or of another kind.
  int32_t GetInt(uint32_t id) const;
  const std::string& GetText(uint32_t id) const;
  const QZStyleColorer& GetColorer(uint32_t id) const;

  // Unset in both, or set in both with equal values.
  bool PropertyEquals(uint32_t id, const QZ3DMolStyle& other) const;
  // The other's value and set bit for one property.
  void CopyProperty(uint32_t id, const QZ3DMolStyle& other);
  // Every property set in other.
  void CopySetFrom(const QZ3DMolStyle& other);
  // Every property set in base that is unset here, or is a colorer here that only names base's
  // scheme.
  void FillUnsetFrom(const QZ3DMolStyle& base);
  void Unset(uint32_t id);
  // Unsets what base sets: everything when all, else what equals base's or only names its scheme.
  void UnsetEqualTo(const QZ3DMolStyle& base, bool all);

  bool operator==(const QZ3DMolStyle& other) const;
  bool operator!=(const QZ3DMolStyle& other) const { return !(*this == other); }

 private:
  std::bitset<QZStyleProperty::Slots> set_;
  std::array<int32_t, QZStyleProperty::IntegerCount> ints_{};
  std::array<std::string, QZStyleProperty::TextCount> texts_;
  std::array<QZStyleColorer, QZStyleProperty::ColorerCount> colorers_;
};

// One JSON object with a member per set property, in ascending id order.
void QZ3DMolStyleToJSON(const QZ3DMolStyle& style, QZSystem::QZJSONWriter& writer);
// Fills style (a new one) from one JSON object; false with a warning when a value is invalid.
bool QZ3DMolStyleFromJSON(QZ3DMolStyle& style, const rapidjson::Value& object);

}  // namespace QZChem

#endif
