// QZCIFCategory: one category of CIF metadata, a table of attribute names and rows of value texts
// kept in the form a CIF text holds them (every value entering passes QZFormatCIFValue).
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFCATEGORY_H
#define QZ_CHEM_FORMATS_CIF_QZCIFCATEGORY_H

#include <cstddef>  // for size_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

// The width every stored value is formatted to.
constexpr size_t kQZCIFValueWidth = 80;

// A category of fewer than two rows is a set of data items (written as pairs), one of two or more a
// loop. The value of column c in row r is values[r * attributes + c]. Changes that report a result
// return IsConsistent afterwards; a change that would break consistency is refused. An emptied
// category (what refused content leaves) has no name, attributes or values.
class QZCIFCategory {
 public:
  QZCIFCategory() = default;
  // One data item: the item name loses the category prefix, the value is formatted. Invalid content
  // warns "Invalid content for CIF metadata for <name>, skipping" and leaves the category emptied.
  QZCIFCategory(const std::string& name, const std::string& itemName, const std::string& value);
  // A loop read from a text: tags lose the prefix, values are formatted. Invalid content warns as
  // above and leaves the category emptied.
  QZCIFCategory(const std::string& name, const std::vector<std::string>& tags,
                std::vector<std::string> values);

  const std::string& GetName() const { return name_; }
  const std::vector<std::string>& GetAttributes() const { return attributes_; }
  const std::vector<std::string>& GetRawValues() const { return values_; }
  size_t NumRows() const { return attributes_.empty() ? 0 : values_.size() / attributes_.size(); }

  // A data item; on a loop a column holding the value in every row.
  bool AddItem(const std::string& itemName, std::string value);
  // A column of one value per row.
  bool AddLoopColumn(const std::string& itemName, std::vector<std::string> values);
  // One value per attribute.
  bool AddRow(std::vector<std::string> values);
  bool AddFilledRow(std::string value);
  // Replaces or adds a data item; refused on a loop.
  bool SetItem(const std::string& attribute, std::string value);
  // The attribute and the row must exist.
  void SetValue(const std::string& attribute, unsigned row, std::string value);
  // Adds the attribute (filled with filler) and filler rows as needed, then sets the value.
  bool SetLoopValue(const std::string& attribute, unsigned row, std::string value,
                    std::string filler);
  bool RemoveAttribute(const std::string& attribute);
  // The attribute's values in row order, as stored (raw) or as plain texts; empty, with a debug
  // message, for an invalid or absent attribute.
  std::vector<std::string> GetValues(const std::string& attribute, bool raw) const;
  // The full tags ("_entity.id") in attribute order.
  std::vector<std::string> GetTags() const;
  bool HasAttribute(const std::string& attribute) const;
  bool HasValidAttributes() const;
  bool IsConsistent() const;
  // Orders the rows by the attribute's numeric values (non-numeric ones last, in their order); the
  // stored values move as they are.
  void SortRowsByNumber(const std::string& attribute);

 private:
  // The column of an attribute, or the attribute count when absent.
  size_t IndexOf(const std::string& attribute) const;
  // Keeps a valid table, else warns and empties the category.
  void KeepIfValid();

  std::string name_;
  std::vector<std::string> attributes_;
  std::vector<std::string> values_;
};

}  // namespace QZChem

#endif
