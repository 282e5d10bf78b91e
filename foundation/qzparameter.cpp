// QZParameter: the text lists of a setting, the name rule and the pattern rule of text-only
// parameters.
#include "foundation/qzparameter.h"

#include "foundation/qziterstl.h"      // for QZSystem::QZSTLCacheIter, QZSystem::ConstIterGuts
#include "foundation/qzsplit.h"        // for QZSystem::QZSplit
#include "foundation/qzstringmatch.h"  // for QZSystem::QZStringMatch
#include "foundation/qzstringutil.h"   // for QZSystem::QZToLower

namespace QZSystem {

QZParameter::QZParameter(const std::string& name) { SetName(name); }

QZIterBase<const std::string>* QZParameter::GetLegalValues() const {
  return new QZSTLCacheIter<ConstIterGuts<std::vector<std::string>>>(legal_);
}

std::string QZParameter::GetDefault(unsigned int index) const {
  return index < defaults_.size() ? defaults_[index] : std::string();
}

// The text is stored as written, not normalized. An unsigned subclass accepts " 12 ", and HasValue
// here, comparing exactly, then finds " 12 " but not "12".
bool QZParameter::SetValue(const std::string& text) {
  if (!IsValidText(text)) return false;
  values_.assign(1, text);
  return true;
}

bool QZParameter::SetDefault(const std::string& text) {
  if (!IsValidText(text)) return false;
  defaults_.assign(1, text);
  return true;
}

bool QZParameter::AddValue(const std::string& text) {
  if (!IsValidText(text)) return false;
  values_.push_back(text);
  return true;
}

bool QZParameter::AddDefault(const std::string& text) {
  if (!IsValidText(text)) return false;
  defaults_.push_back(text);
  return true;
}

// With no values left, the defaults become effective: with value "3" and default "7",
// HasValue("7") turns true after this call.
bool QZParameter::ClearValues() {
  values_.clear();
  return true;
}

bool QZParameter::ClearDefaults() {
  defaults_.clear();
  return true;
}

bool QZParameter::SetValuesFromText(const std::string&) { return false; }

// IsValidText judges the form of the text only; the entry is not compared with the illegal values
// or ranges. A pattern such as "1*" is refused where the subclass reads plain numbers.
bool QZParameter::AddLegalValue(const std::string& text) {
  if (!IsValidText(text)) return false;
  legal_.push_back(text);
  return true;
}

bool QZParameter::AddIllegalValue(const std::string& text) {
  if (!IsValidText(text)) return false;
  illegal_.push_back(text);
  return true;
}

bool QZParameter::AddLegalRange(const std::string& low, const std::string& high) {
  // An end that cannot be read surfaces only later, when QZPODParameter::CheckValue evaluates the
  // range, reports it and refuses the value.
  legalRanges_.emplace_back(low, high);
  return true;
}

bool QZParameter::AddIllegalRange(const std::string& low, const std::string& high) {
  if (!IsValidText(low) || !IsValidText(high)) return false;
  // The ends may come in either order, since QZEvaluateRange sorts them: ("9", "3") excludes 3 to
  // 9.
  illegalRanges_.emplace_back(low, high);
  return true;
}

bool QZParameter::IsLegal(const std::string& text) const {
  const std::string lowered = QZToLower(text);
  // Illegal patterns go first so that they win over legal ones: with legal "a*" and illegal "ab*",
  // "ABC" is refused and "ACD" accepted. Ranges play no part here.
  for (const std::string& pattern : illegal_) {
    if (QZStringMatch(lowered, QZToLower(pattern))) return false;
  }
  if (legal_.empty()) return true;
  for (const std::string& pattern : legal_) {
    if (QZStringMatch(lowered, QZToLower(pattern))) return true;
  }
  return false;
}

bool QZParameter::HasValue(const std::string& text) const {
  for (const std::string& value : values_.empty() ? defaults_ : values_) {
    if (value == text) return true;
  }
  return false;
}

// When the defaults fail, the values step has already run and is not undone.
bool QZParameter::UpdateTypedLists() { return UpdateTypedValues() && UpdateTypedDefaults(); }

bool QZParameter::HasEntry(unsigned int index) const {
  return HasDefaultAt(index) || HasValueAt(index);
}

bool QZParameter::SetName(const std::string& text) {
  std::vector<std::string> words;
  // A carriage return is no delimiter, so one at the end of the text becomes part of the name.
  QZSplit(words, text, " \t\n", QZDelimiterRuns::Collapse);
  if (words.size() != 1) return false;
  name_ = words.front();
  return true;
}

bool QZParameter::SetBrief(const std::string& brief) {
  brief_ = brief;
  return true;
}

}  // namespace QZSystem
