#include "chem/formats/pdb/qzpdbcolumns.h"

#include <fast_float/fast_float.h>  // for fast_float::from_chars

#include <charconv>  // for std::from_chars
#include <cmath>     // for std::isfinite

namespace QZChem {

namespace {

constexpr size_t kMaxLineLength = 80;

// The field's text from its first non-blank character, without a leading '+' (which neither
// from_chars reads).
std::string_view NumberText(std::string_view text, size_t first, size_t last) {
  if (first < 1 || first > text.size() || last < first) return {};
  std::string_view field = text.substr(first - 1, last - first + 1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  return field;
}

}  // namespace

std::string QZPDBLine::Columns(size_t first, size_t last) const {
  std::string columns;
  for (size_t column = first; column <= last; ++column) columns += At(column);
  return columns;
}

std::string_view QZPDBLine::From(size_t first) const {
  if (first < 1 || first > text_.size()) return {};
  return text_.substr(first - 1);
}

int QZPDBLine::Int(size_t first, size_t last) const {
  const std::string_view field = NumberText(text_, first, last);
  int value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  return result.ec == std::errc() ? value : 0;
}

double QZPDBLine::Real(size_t first, size_t last) const {
  const std::string_view field = NumberText(text_, first, last);
  double value = 0.0;
  const auto result = fast_float::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

std::string QZExpandPDBTabs(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return std::string(line.substr(0, kMaxLineLength));
  std::string expanded(line.substr(0, tab));
  for (size_t i = tab; i < line.size() && expanded.size() < kMaxLineLength; ++i) {
    if (line[i] != '\t') {
      expanded += line[i];
      continue;
    }
    do {
      expanded += ' ';
    } while (expanded.size() % 8 != 0);
  }
  if (expanded.size() > kMaxLineLength) expanded.resize(kMaxLineLength);
  return expanded;
}

}  // namespace QZChem
