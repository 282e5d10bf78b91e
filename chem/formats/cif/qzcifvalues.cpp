#include "chem/formats/cif/qzcifvalues.h"

#include <charconv>  // for std::to_chars

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::quote

#include "foundation/qzerrorhandler.h"  // for QZSystem::QZErrorHandler
#include "foundation/qzsplit.h"         // for QZSystem::QZSplit
#include "foundation/qzstringutil.h"    // for QZSystem::QZTrim, QZEqualsNoCase, QZStartsWith

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// A lone quote character encloses nothing.
bool Encloses(const std::string& value, char quote) {
  return value.size() >= 2 && value.front() == quote && value.back() == quote;
}

bool HasBlank(const std::string& value) { return value.find_first_of(" \t") != std::string::npos; }

bool HasNewline(const std::string& value) { return value.find('\n') != std::string::npos; }

// Besides a leading underscore (a tag), a bare token may not begin with the characters that open a
// comment, a quote, a text field or a reserved CIF construct, nor be a reserved word: written as it
// is, the text would not read back.
bool CannotStandBare(const std::string& value, bool quoted) {
  if (value.empty()) return false;
  const char first = value.front();
  if (first == '_' || first == '#' || first == '$' || first == '[' || first == ']') return true;
  if (first == ';' && !QZIsCIFTextField(value)) return true;
  if ((first == '\'' || first == '"') && !quoted) return true;
  using QZSystem::QZEqualsNoCase;
  if (QZEqualsNoCase(value, "loop_") || QZEqualsNoCase(value, "stop_") ||
      QZEqualsNoCase(value, "global_")) {
    return true;
  }
  const std::string prefix = value.substr(0, 5);
  return QZEqualsNoCase(prefix, "data_") || QZEqualsNoCase(prefix, "save_");
}

// The leading and the trailing runs of newlines of a multi-line value.
void TrimOuterNewlines(std::string& value) {
  const size_t first = value.find_first_not_of('\n');
  if (first == std::string::npos) {
    value.clear();
    return;
  }
  value.erase(0, first);
  value.erase(value.find_last_not_of('\n') + 1);
}

// A newline at every multiple of width of an unbroken word, counted from its start.
void BreakEvery(std::string& value, size_t width) {
  for (size_t at = value.size() / width * width; at >= width; at -= width) value.insert(at, "\n");
}

void WrapAsTextField(std::string& value) {
  const size_t first = value.find_first_not_of(';');
  value.erase(0, first == std::string::npos ? value.size() : first);
  while (!value.empty() && value.back() == ';') value.pop_back();
  while (!value.empty() && value.back() == '\n') value.pop_back();
  value = ";" + value + "\n;";
}

}  // namespace

bool QZIsValidCIFCategoryName(const std::string& name) {
  if (!name.empty() && name.front() == '_' && name.back() == '.') return true;
  QZErrorHandler::Debug(
      "Category name is formatted incorrectly. Must start with underscore and end with a peroid.");
  return false;
}

bool QZIsValidCIFAttributeName(const std::string& name) {
  std::vector<std::string> pieces;
  QZSystem::QZSplit(pieces, name, ".", QZSystem::QZDelimiterRuns::Collapse);
  return pieces.size() <= 1;
}

bool QZSplitCIFTag(const std::string& tag, std::vector<std::string>& pieces) {
  QZSystem::QZSplit(pieces, tag, ".", QZSystem::QZDelimiterRuns::Collapse);
  if (pieces.size() >= 2) return true;
  QZErrorHandler::Debug("Data item is in incorrect format: %s. Category name may be missing.",
                        tag.c_str());
  return false;
}

bool QZGetCIFTagParts(const std::string& tag, std::string& category, std::string& attribute) {
  std::vector<std::string> pieces;
  if (!QZSplitCIFTag(tag, pieces)) return false;
  category = pieces[0] + ".";
  if (!QZIsValidCIFCategoryName(category)) category.clear();
  attribute = pieces[1];
  return true;
}

bool QZGetCIFTagCategory(const std::string& tag, std::string& category) {
  std::string attribute;
  std::string found;
  if (!QZGetCIFTagParts(tag, found, attribute)) return false;
  category = found;
  return true;
}

std::string QZRemoveCIFCategoryPrefix(const std::string& itemName, const std::string& category) {
  if (itemName.size() > category.size() && QZSystem::QZStartsWith(itemName, category)) {
    return itemName.substr(category.size());
  }
  return itemName;
}

std::string QZCIFThousandths(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
  return std::string(text, result.ptr);
}

std::string QZQuoteOrMissing(const std::string& value) {
  return value.empty() ? std::string("?") : gemmi::cif::quote(value);
}

bool QZIsCIFTextField(const std::string& value) {
  return value.size() >= 4 && value.front() == ';' && value.back() == ';' &&
         value[value.size() - 2] == '\n';
}

void QZFormatCIFValue(std::string& value, size_t width) {
  if (value.empty() || value == " ") {
    value = "?";
    return;
  }
  bool apostrophes = Encloses(value, '\'');
  bool doubleQuotes = Encloses(value, '"');
  const bool bareProblem = CannotStandBare(value, apostrophes || doubleQuotes);
  const bool blank = HasBlank(value);
  bool newline = HasNewline(value);
  bool textField = QZIsCIFTextField(value);

  if (newline && (value.front() == '\n' || value.back() == '\n')) {
    TrimOuterNewlines(value);
    if (value.empty()) {
      value = "?";
      return;
    }
    newline = HasNewline(value);
  }
  if (value.size() > width) {
    if (apostrophes || doubleQuotes) {
      value = ";" + value + "\n;";
      newline = true;
      textField = true;
    } else if (!blank && !newline) {
      BreakEvery(value, width);
      newline = true;
    }
  }
  // A quoted line longer than the width would become a text field holding its quotes when it is
  // formatted again (as every value read back is): it is one from the start.
  if (blank && !newline && !apostrophes && !doubleQuotes && value.size() + 2 > width) {
    newline = true;
  }
  if ((blank && !newline && !apostrophes && !doubleQuotes) || (bareProblem && !newline)) {
    const char quote = value.find('\'') != std::string::npos ? '"' : '\'';
    value = quote + value + quote;
    apostrophes = Encloses(value, '\'');
    doubleQuotes = Encloses(value, '"');
  }
  if (blank && (apostrophes || doubleQuotes) &&
      value.find_first_not_of(' ', 1) == value.size() - 1) {
    value = ".";
  }
  if (newline && value.size() > 3 && !textField) WrapAsTextField(value);
}

void QZCleanCIFValues(std::vector<std::string>& values) {
  for (std::string& value : values) {
    if (value == "?" || value == "." || value == ";") {
      value.clear();
      continue;
    }
    if (!value.empty() && value.front() == ';') value.erase(0, 1);
    if (!value.empty() && value.back() == ';') value.pop_back();
    std::string joined;
    joined.reserve(value.size());
    for (const char c : value) {
      if (c != '\n') joined += c;
    }
    value.swap(joined);
    // Only a matching pair encloses: the prime of O5' or C1' is part of the name.
    if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    if (!value.empty()) value = QZSystem::QZTrim(value);
  }
}

}  // namespace QZChem
