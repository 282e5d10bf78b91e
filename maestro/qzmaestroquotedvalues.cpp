// Placeholders for string values that maeparser would leave unquoted, and their quoted text.
#include "maestro/qzmaestroquotedvalues.h"

#include <cstddef>  // for size_t

#include "foundation/qzcharclass.h"  // for QZSystem::QZIsDigit

namespace QZMaestro {

namespace {

using QZSystem::QZIsDigit;

bool IsControlWhiteSpace(char c) {
  return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool MaestroQuotedValues::NeedsQuotes(const std::string& value) {
  // A bare value starting with '#' would read as a comment.
  bool control = !value.empty() && value[0] == '#';
  for (char c : value) {
    if (c == ' ' || c == '"' || c == '\\') return false;  // maeparser quotes it itself
    control = control || IsControlWhiteSpace(c);
  }
  return control;
}

std::string MaestroQuotedValues::Hold(const std::string& value) {
  std::string placeholder(1, marker_);
  placeholder += std::to_string(values_.size());
  placeholder += marker_;
  values_.push_back(value);
  return placeholder;
}

bool MaestroQuotedValues::Restore(std::string& text) const {
  std::string result;
  std::vector<bool> used(values_.size(), false);
  size_t from = 0;
  for (size_t at = text.find(marker_); at != std::string::npos; at = text.find(marker_, from)) {
    const size_t end = text.find(marker_, at + 1);
    if (end == std::string::npos || end == at + 1) return false;
    size_t index = 0;
    for (size_t i = at + 1; i < end; ++i) {
      if (!QZIsDigit(text[i]) || index >= values_.size()) return false;
      index = index * 10 + static_cast<size_t>(text[i] - '0');
    }
    if (index >= values_.size() || used[index]) return false;
    used[index] = true;
    result.append(text, from, at - from);
    // NeedsQuotes let through no quote mark or backslash, so nothing inside needs escaping.
    result += '"';
    result += values_[index];
    result += '"';
    from = end + 1;
  }
  for (bool seen : used)
    if (!seen) return false;
  result.append(text, from, std::string::npos);
  text.swap(result);
  return true;
}

char FindUnusedMarker(const std::string& text) {
  bool present[32] = {};
  for (char c : text)
    if (static_cast<unsigned char>(c) < 32) present[static_cast<unsigned char>(c)] = true;
  for (int c = 1; c < 32; ++c)
    if (!present[c] && !IsControlWhiteSpace(static_cast<char>(c))) return static_cast<char>(c);
  return '\0';
}

}  // namespace QZMaestro
