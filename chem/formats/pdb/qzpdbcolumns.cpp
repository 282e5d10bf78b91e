#include "chem/formats/pdb/qzpdbcolumns.h"

#include <fast_float/fast_float.h>  // for fast_float::from_chars

#include <algorithm>  // for std::max
#include <charconv>   // for std::from_chars
#include <cmath>      // for std::isfinite
#include <cstring>    // for std::memcpy, std::memset

#include "chem/formats/pdb/qzpdbdecimal.h"  // for QZChem::QZScanPDBDecimal, QZScanPDBInteger, ...
#include "foundation/qzstream.h"            // for QZPlatform::qzistream

namespace QZChem {

namespace {

// The field's text from its first non-blank character, without a leading '+' (which neither
// from_chars reads).
std::string_view NumberText(std::string_view field) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  return field;
}

bool OnlyBlanks(const char* first, const char* last) {
  while (first != last && *first == ' ') ++first;
  return first == last;
}

// The general readings of the rare fields that are no plain decimals. Functions of their own, so
// that the plain readings before them save none of the registers these need.
[[gnu::noinline]] int GeneralInt(std::string_view columns) {
  const std::string_view field = NumberText(columns);
  int value = 0;
  const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
  return result.ec == std::errc() ? value : 0;
}

[[gnu::noinline]] double GeneralReal(std::string_view columns) {
  const std::string_view field = NumberText(columns);
  double value = 0.0;
  const auto result = fast_float::from_chars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}

[[gnu::noinline]] bool GeneralFiniteReal(std::string_view columns, double& value) {
  std::string_view field = NumberText(columns);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.empty()) return false;
  double parsed = 0.0;
  const auto result = fast_float::from_chars(field.data(), field.data() + field.size(), parsed);
  if (result.ec != std::errc() || result.ptr != field.data() + field.size() ||
      !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

// Serials and residue numbers, by the width of their columns, in one step; false (value
// untouched) for every other field.
bool IntegerField(const char* field, size_t width, int& value) {
  switch (width) {
    case 5:
      return QZScanPDBIntegerField<5>(field, value);
    case 4:
      return QZScanPDBIntegerField<4>(field, value);
    default:
      return false;
  }
}

}  // namespace

QZPDBLine::QZPDBLine() : length_(0), hasTab_(false) {
  std::memset(text_, ' ', QZPDBLineColumns);
}

QZPDBLine::QZPDBLine(std::string_view text)
    : length_(text.size() < QZPDBLineColumns ? text.size() : QZPDBLineColumns) {
  std::memcpy(text_, text.data(), length_);
  std::memset(text_ + length_, ' ', QZPDBLineColumns - length_);
  hasTab_ = Text().find('\t') != std::string_view::npos;
}

bool QZPDBLine::ReadLine(QZPlatform::qzistream& input) {
  const size_t previousLength = length_;
  // The line reader drops control bytes, so the text holds no zero before its end.
  QZPlatform::qzistream::StoredLine stored;
  const bool read = input.GetLineBuffer(text_, sizeof text_, stored);
  length_ = stored.length;
  hasTab_ = stored.hasTab;
  // The stream wrote the text and its zero, nothing after them: the columns past both the old
  // and the new text are blanks still, and a file of full lines needs no blanks at all.
  if (length_ < QZPDBLineColumns) {
    const size_t written = std::max(previousLength, length_ + 1);
    std::memset(text_ + length_, ' ', written - length_);
  }
  return read;
}

std::string_view QZPDBLine::From(size_t first) const {
  if (first < 1 || first > length_) return {};
  return std::string_view(text_ + first - 1, length_ - first + 1);
}

// Nearly every numeric field of a PDB file is a plain decimal: the fields of the atom and CONECT
// records in the forms their writers print are read as one word (FixedFormReal, IntegerField),
// other plain decimals digit by digit, and only the rest go through the general parsers, to the
// same values.
int QZPDBLine::Int(size_t first, size_t last) const {
  const char* const field = text_ + first - 1;
  int plain = 0;
  if (IntegerField(field, last - first + 1, plain) ||
      QZScanPDBInteger(field, text_ + last, plain)) {
    return plain;
  }
  return GeneralInt(Columns(first, last));
}

double QZPDBLine::AnyFormReal(size_t first, size_t last) const {
  double plain = 0.0;
  if (QZScanPDBDecimal(text_ + first - 1, text_ + last, plain)) return plain;
  return GeneralReal(Columns(first, last));
}

bool QZPDBLine::AnyFormFiniteReal(size_t first, size_t last, double& value) const {
  const char* const fieldEnd = text_ + last;
  double plain = 0.0;
  const char* const plainEnd = QZScanPDBDecimal(text_ + first - 1, fieldEnd, plain);
  if (plainEnd && OnlyBlanks(plainEnd, fieldEnd)) {
    value = plain;
    return true;
  }
  return GeneralFiniteReal(Columns(first, last), value);
}

std::string QZExpandPDBTabs(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return std::string(line.substr(0, QZPDBLineColumns));
  std::string expanded(line.substr(0, tab));
  for (size_t i = tab; i < line.size() && expanded.size() < QZPDBLineColumns; ++i) {
    if (line[i] != '\t') {
      expanded += line[i];
      continue;
    }
    do {
      expanded += ' ';
    } while (expanded.size() % 8 != 0);
  }
  if (expanded.size() > QZPDBLineColumns) expanded.resize(QZPDBLineColumns);
  return expanded;
}

}  // namespace QZChem
