// QZConstParameter: named values of an unsigned setting.
#include "foundation/qzconstparameter.h"

#include <utility>  // for std::move
#include <vector>   // for std::vector

#include "foundation/qziterstl.h"     // for QZSystem::QZSTLCacheIter, QZSystem::ConstIterGuts
#include "foundation/qzparamvalue.h"  // for QZSystem::QZReadParamValue, QZFormatParamValue
#include "foundation/qzstringutil.h"  // for QZSystem::QZToLower

namespace QZSystem {

QZIterBase<const std::string>* QZConstParameter::GetLegalValues() const {
  // Once a single name exists only names are listed, so a legal decimal value without a name is
  // left out.
  if (names_.empty()) return QZUIntParameter::GetLegalValues();
  std::vector<std::string> names;
  names.reserve(names_.size());
  for (const auto& entry : names_) names.push_back(entry.first);
  return new QZSTLCacheIter<ConstIterGuts<std::vector<std::string>>>(std::move(names));
}

std::string QZConstParameter::GetDefault(unsigned int index) const {
  unsigned int value = 0;
  if (GetDefault(value, index)) {
    // When several names share the value, the map's order decides: with "low" and "off" both 0,
    // "low" is returned.
    for (const auto& [name, named] : names_) {
      if (named == value) return name;
    }
  }
  return QZUIntParameter::GetDefault(index);
}

bool QZConstParameter::AddLegalValue(const std::string& text) {
  if (IsValidText(text)) return QZUIntParameter::AddLegalValue(text);
  // With legal texts "1" and "2" and "low" naming 1, adding "High" skips 1, stores "high" as 2 and
  // appends "High". Legal texts that do not read as numbers are passed over.
  for (const std::string& legal : GetLegalValueTexts()) {
    unsigned int value = 0;
    if (QZReadParamValue(legal, value) && !HasNameFor(value)) {
      names_[QZToLower(text)] = value;
      AppendLegalValue(text);
      return true;
    }
  }
  return false;
}

bool QZConstParameter::IsLegal(const std::string& text) const {
  unsigned int value = 0;
  // A decimal must pass CheckValue, while a known name is legal by being in the map.
  return (QZReadParamValue(text, value) && CheckValue(value)) || LookupName(text, value);
}

bool QZConstParameter::IsValidText(const std::string& text) const {
  unsigned int value = 0;
  return ParseValue(value, text);
}

bool QZConstParameter::ParseValue(unsigned int& value, const std::string& text) const {
  // Decimal reading comes first, so a name made of digits cannot shadow the number it spells.
  return QZReadParamValue(text, value) || LookupName(text, value);
}

bool QZConstParameter::LookupName(const std::string& text, unsigned int& value) const {
  const auto found = names_.find(QZToLower(text));
  if (found == names_.end()) return false;
  value = found->second;
  return true;
}

bool QZConstParameter::AddLegalValueUInt(unsigned int value, const std::string& name) {
  if (!QZParameter::AddLegalValue(QZFormatParamValue(value))) return false;
  const std::string lowered = QZToLower(name);
  // The name must be in the map before AddLegalValue sees it; otherwise it would count as unknown
  // and go to the first unnamed legal value.
  names_[lowered] = value;
  return AddLegalValue(lowered);
}

bool QZConstParameter::HasNameFor(unsigned int value) const {
  for (const auto& entry : names_) {
    if (entry.second == value) return true;
  }
  return false;
}

}  // namespace QZSystem
