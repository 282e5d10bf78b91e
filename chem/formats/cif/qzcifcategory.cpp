/*
 * Holds one CIF category as a prefix, a list of attribute names and one flat list of values stored
 * row after row, so the value at a row and column sits at row * columns + column. Single items and
 * loops share this layout; an item is simply a category of one row. Constructors and editing
 * methods strip the prefix from item names and pass new values through QZFormatCIFValue, so the
 * stored text is already in written form. Edits that change the shape must leave whole rows
 * behind, which IsConsistent checks.
 */
#include "chem/formats/cif/qzcifcategory.h"

#include <algorithm>  // for std::all_of, std::find, std::is_sorted, std::stable_sort
#include <cerrno>     // for errno, ERANGE
#include <cstdlib>    // for std::strtof
#include <numeric>    // for std::iota
#include <utility>    // for std::move

#include "chem/formats/cif/qzcifvalues.h"  // for QZFormatCIFValue, QZCleanCIFValues
#include "foundation/qzerrorhandler.h"     // for QZSystem::QZErrorHandler

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;

// Wraps the in-place formatter so that it can be used inside initialisers and expressions.
std::string Formatted(std::string value) {
  QZFormatCIFValue(value, kQZCIFValueWidth);
  return value;
}

// The number the text begins with, as strtof reads it; false when it begins with none or the
// number lies outside the float range.
bool NumericPrefix(const std::string& text, float& number) {
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
  // otherwise reject a good number. Text after the number is ignored: "12A" gives 12, while "A12"
  // gives none.
  errno = 0;
  number = std::strtof(begin, &end);
  return end != begin && errno != ERANGE;
}

}  // namespace

QZCIFCategory::QZCIFCategory(const std::string& name, const std::string& itemName,
                             const std::string& value)
    : name_(name),
      attributes_{QZRemoveCIFCategoryPrefix(itemName, name)},
      values_{Formatted(value)} {
  KeepIfValid();
}

QZCIFCategory::QZCIFCategory(const std::string& name, const std::vector<std::string>& tags,
                             std::vector<std::string> values)
    : name_(name), values_(std::move(values)) {
  attributes_.reserve(tags.size());
  for (const std::string& tag : tags) attributes_.push_back(QZRemoveCIFCategoryPrefix(tag, name));
  for (std::string& value : values_) QZFormatCIFValue(value, kQZCIFValueWidth);
  KeepIfValid();
}

// An invalid category is replaced by a default-constructed one, so after a failed construction the
// given attributes and values are gone, not partly kept.
void QZCIFCategory::KeepIfValid() {
  if (HasValidAttributes() && IsConsistent()) return;
  QZErrorHandler::Warning("Invalid content for CIF metadata for %s, skipping", name_.c_str());
  *this = QZCIFCategory();
}

// Returns the number of attributes when the name is absent; callers compare with that before using
// the result as a column.
size_t QZCIFCategory::IndexOf(const std::string& attribute) const {
  return static_cast<size_t>(std::find(attributes_.begin(), attributes_.end(), attribute) -
                             attributes_.begin());
}

bool QZCIFCategory::AddItem(const std::string& itemName, std::string value) {
  QZFormatCIFValue(value, kQZCIFValueWidth);
  // With two or more rows the value is repeated for each of them. Below that, appending to the
  // flat list is enough, because the end of the list is the end of the only row.
  if (NumRows() >= 2) {
    return AddLoopColumn(itemName, std::vector<std::string>(NumRows(), value));
  }
  const std::string attribute = QZRemoveCIFCategoryPrefix(itemName, name_);
  if (!QZIsValidCIFAttributeName(attribute) || HasAttribute(attribute)) return false;
  attributes_.push_back(attribute);
  values_.push_back(std::move(value));
  return IsConsistent();
}

bool QZCIFCategory::AddLoopColumn(const std::string& itemName, std::vector<std::string> values) {
  const std::string attribute = QZRemoveCIFCategoryPrefix(itemName, name_);
  if (attributes_.empty() || !QZIsValidCIFAttributeName(attribute) || HasAttribute(attribute)) {
    return false;
  }
  const size_t rows = NumRows();
  // This check comes before any value is moved, so a refused column leaves the category as it was.
  if (values.size() != rows) {
    QZErrorHandler::Warning(
        "When adding data item %s, number of input values does not match the size of the "
        "existing data.",
        attribute.c_str());
    return false;
  }
  const size_t columns = attributes_.size();
  std::vector<std::string> merged;
  merged.reserve(values_.size() + rows);
  // The new value goes in at the end of each row: a1 b1 a2 b2 with the column c1 c2 becomes a1 b1
  // c1 a2 b2 c2.
  for (size_t row = 0; row < rows; ++row) {
    for (size_t column = 0; column < columns; ++column) {
      merged.push_back(std::move(values_[row * columns + column]));
    }
    merged.push_back(Formatted(std::move(values[row])));
  }
  values_.swap(merged);
  attributes_.push_back(attribute);
  return IsConsistent();
}

bool QZCIFCategory::AddRow(std::vector<std::string> values) {
  // A row of the wrong length would shift the columns of all rows added after it.
  if (values.size() != attributes_.size()) {
    QZErrorHandler::Warning("Number of row values do not match number of attributes (%i).",
                            static_cast<int>(attributes_.size()));
    return false;
  }
  for (std::string& value : values) values_.push_back(Formatted(std::move(value)));
  return IsConsistent();
}

bool QZCIFCategory::AddFilledRow(std::string value) {
  return AddRow(std::vector<std::string>(attributes_.size(), value));
}

bool QZCIFCategory::SetItem(const std::string& attribute, std::string value) {
  if (NumRows() >= 2) {
    QZErrorHandler::Warning("Edit to Loop data for %s without row value.",
                            (name_ + attribute).c_str());
    return false;
  }
  const size_t column = IndexOf(attribute);
  if (column == attributes_.size()) {
    AddItem(attribute, std::move(value));
    return true;
  }
  // With a single row the index of the column is also its place in the flat list.
  values_[column] = Formatted(std::move(value));
  return IsConsistent();
}

void QZCIFCategory::SetValue(const std::string& attribute, unsigned row, std::string value) {
  const size_t column = IndexOf(attribute);
  const size_t at = static_cast<size_t>(row) * attributes_.size() + column;
  // An absent attribute must be caught separately: its index equals the column count and would
  // point at the first value of the next row. Rows beyond the end are ignored silently; with 3
  // columns, row 1 and column 2 give place 5, which needs at least 6 values.
  if (column == attributes_.size() || at >= values_.size()) return;
  values_[at] = Formatted(std::move(value));
}

// Grows the table as needed before setting the value: a missing column is added with the filler,
// then filler rows follow until the row exists. With one row present, a value for row 3 adds three
// rows.
bool QZCIFCategory::SetLoopValue(const std::string& attribute, unsigned row, std::string value,
                                 std::string filler) {
  if (!HasAttribute(attribute)) AddItem(attribute, filler);
  // Without attributes a filled row is empty and adds nothing, yet counts as a success, so the
  // loop would not end; the second condition prevents that.
  while (NumRows() < static_cast<size_t>(row) + 1 && !attributes_.empty()) {
    if (!AddFilledRow(filler)) break;
  }
  SetValue(attribute, row, std::move(value));
  return IsConsistent();
}

bool QZCIFCategory::RemoveAttribute(const std::string& attribute) {
  if (!QZIsValidCIFAttributeName(attribute)) return false;
  const size_t column = IndexOf(attribute);
  const size_t columns = attributes_.size();
  if (column == columns) return false;
  // Going from the last row to the first keeps the places still to be erased valid. With 3 columns
  // and 2 rows, removing column 1 erases place 4 and then place 1; the other way round, place 4
  // would by then hold the value from place 5.
  for (size_t row = NumRows(); row-- > 0;) {
    values_.erase(values_.begin() + static_cast<std::ptrdiff_t>(row * columns + column));
  }
  attributes_.erase(attributes_.begin() + static_cast<std::ptrdiff_t>(column));
  return IsConsistent();
}

// With raw the values come back as stored; otherwise the copies, not the stored values, go through
// QZCleanCIFValues. An unknown or malformed attribute gives an empty list.
std::vector<std::string> QZCIFCategory::GetValues(const std::string& attribute, bool raw) const {
  const size_t column = IndexOf(attribute);
  if (!QZIsValidCIFAttributeName(attribute) || column == attributes_.size()) {
    QZErrorHandler::Debug("Attribute %s formatted incorrectly or does not exist.",
                          attribute.c_str());
    return {};
  }
  std::vector<std::string> values;
  const size_t rows = NumRows();
  values.reserve(rows);
  for (size_t row = 0; row < rows; ++row) values.push_back(values_[row * attributes_.size() + column]);
  if (!raw) QZCleanCIFValues(values);
  return values;
}

std::vector<std::string> QZCIFCategory::GetTags() const {
  std::vector<std::string> tags;
  tags.reserve(attributes_.size());
  for (const std::string& attribute : attributes_) tags.push_back(name_ + attribute);
  return tags;
}

bool QZCIFCategory::HasAttribute(const std::string& attribute) const {
  return IndexOf(attribute) != attributes_.size();
}

bool QZCIFCategory::HasValidAttributes() const {
  return std::all_of(attributes_.begin(), attributes_.end(), QZIsValidCIFAttributeName);
}

// A category is either entirely empty or has at least one complete row; attributes without values
// are not accepted.
bool QZCIFCategory::IsConsistent() const {
  if (attributes_.empty()) return values_.empty();
  return values_.size() % attributes_.size() == 0 && NumRows() >= 1;
}

// Reorders whole rows by the leading number of one column. An absent attribute yields no texts and
// leaves the rows alone, as does a table with fewer than two rows.
void QZCIFCategory::SortRowsByNumber(const std::string& attribute) {
  const size_t rows = NumRows();
  const std::vector<std::string> texts = GetValues(attribute, false);
  if (texts.size() != rows || rows < 2) return;
  std::vector<float> keys(rows);
  // Rows without a number get the keys rows + 1, rows + 2 and so on, which keeps them in their own
  // order. For "3", "x", "1", "y" the keys are 3, 5, 1, 6 and the rows come out as "1", "3", "x",
  // "y"; a row numbered 10 would sort behind both texts.
  float fallback = static_cast<float>(rows + 1);
  bool anyNumeric = false;
  for (size_t row = 0; row < rows; ++row) {
    if (NumericPrefix(texts[row], keys[row])) {
      anyNumeric = true;
    } else {
      keys[row] = fallback;
      fallback += 1.0f;
    }
  }
  if (!anyNumeric || std::is_sorted(keys.begin(), keys.end())) return;
  std::vector<size_t> order(rows);
  std::iota(order.begin(), order.end(), size_t{0});
  // Sorting indices leaves the values in place until the final order is known, and the stable sort
  // keeps rows with equal numbers in their former order.
  std::stable_sort(order.begin(), order.end(),
                   [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  // The stored values move as they are, so "." stays "." and text fields keep their lines.
  const size_t columns = attributes_.size();
  std::vector<std::string> sorted;
  sorted.reserve(values_.size());
  for (const size_t row : order) {
    for (size_t column = 0; column < columns; ++column) {
      sorted.push_back(std::move(values_[row * columns + column]));
    }
  }
  values_.swap(sorted);
}

}  // namespace QZChem
