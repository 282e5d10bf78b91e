// CIF names and value texts: which category and attribute names are acceptable, how a data-item tag
// divides into them, how a plain value or a number becomes a token a CIF text can hold unchanged,
// and how a stored token becomes a plain value again.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFVALUES_H
#define QZ_CHEM_FORMATS_CIF_QZCIFVALUES_H

#include <cstddef>  // for size_t
#include <string>   // for std::string
#include <vector>   // for std::vector

namespace QZChem {

// A category name runs up to and including the first period of a tag, with the leading underscore
// ("_entity."); an attribute name is the rest ("id"). False, with a debug message, otherwise.
bool QZIsValidCIFCategoryName(const std::string& name);
// At most one piece between periods (leading and repeated periods ignored): "id", "id." and ".id"
// pass, "a.b" does not. No message.
bool QZIsValidCIFAttributeName(const std::string& name);
// The pieces of a tag between its periods; false, with a debug message naming the tag, for fewer
// than two.
bool QZSplitCIFTag(const std::string& tag, std::vector<std::string>& pieces);
// The category ("_entity.", empty when it is not a valid category name) and the attribute of a tag;
// pieces after the second are dropped. False, leaving both as they were, when the tag does not
// split.
bool QZGetCIFTagParts(const std::string& tag, std::string& category, std::string& attribute);
// The category part alone, by the same rule.
bool QZGetCIFTagCategory(const std::string& tag, std::string& category);
// An item name that is longer than the category name and begins with it, without that prefix
// ("_entity.id" in "_entity." gives "id"); any other name unchanged.
std::string QZRemoveCIFCategoryPrefix(const std::string& itemName, const std::string& category);

// A number with three decimals, as component files give weights, coordinates and distances;
// locale-independent.
std::string QZCIFThousandths(double value);

// gemmi's quoting of a value for the tables the mmCIF writer makes; "?" for an empty one.
std::string QZQuoteOrMissing(const std::string& value);

// A text field: ';' first and last, at least four characters, a newline before the last.
bool QZIsCIFTextField(const std::string& value);

// Makes value a token a CIF text holds unchanged: "?" for nothing, quotes around values with
// blanks or a leading underscore, "." for quoted blanks, a text field for multi-line values and for
// values longer than width (a long quoted value keeps its quotes inside the field, a long word is
// broken every width characters). A value already in one of these forms passes unchanged, except a
// quoted one longer than width, so that formatting a formatted value again changes nothing.
void QZFormatCIFValue(std::string& value, size_t width);
// Stored tokens back to plain texts: "?", "." and ";" become empty; text-field semicolons and
// newlines go, then one pair of matching enclosing quotes, then the blanks and tabs around.
void QZCleanCIFValues(std::vector<std::string>& values);

}  // namespace QZChem

#endif
