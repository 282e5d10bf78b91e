// The fixed columns of MDL V2000 lines and the number rules of their fields: TAB expansion, fixed
// and token integers, and ten-column coordinates. Shared by the readers and the writer.
#ifndef QZ_CHEM_FORMATS_MDL_QZMDLCOLUMNS_H
#define QZ_CHEM_FORMATS_MDL_QZMDLCOLUMNS_H

#include <cstddef>      // for size_t
#include <string_view>  // for std::string_view

namespace QZChem {

// Counts, atom and bond lines are kept to 80 characters; the buffer holds them with their NUL.
constexpr size_t QZMDLLineBufferSize = 81;
constexpr size_t QZMDLMaxLineLength = QZMDLLineBufferSize - 1;

// Copies line into out with every TAB replaced by blanks up to the next multiple of eight columns
// (counted from 0), cut to 80 characters and NUL-terminated; returns the expanded length.
size_t QZExpandMDLTabs(std::string_view line, char (&out)[QZMDLLineBufferSize]);

// The field of width characters at 1-based column (cut where the line ends; empty past its end).
std::string_view QZMDLField(std::string_view line, size_t column, size_t width);

// The digit rule: digits accumulate left to right, a '-' anywhere makes the result negative and
// every other byte is skipped, so "  3", "3  " and " 3 " read 3, "1 2" reads 12 and "" reads 0.
// Values too large for an int stop growing at 999999999.
int QZMDLDigitInt(std::string_view text);

// The next field of text from cursor on, fields separated by runs of blanks, TABs, CRs and LFs;
// the cursor moves past it. Empty at the end of text.
std::string_view QZMDLNextToken(std::string_view text, size_t& cursor);

// QZMDLDigitInt of the field when the line holds all of it, else 0.
int QZMDLFixedInt(std::string_view line, size_t column, size_t width);

// A counts-line count: the field of width characters at column holds blanks, one run of digits and
// blanks; false for a blank field, a sign or any other byte, and for a line that ends before the
// field does.
bool QZMDLCountField(std::string_view line, size_t column, size_t width, int& value);

// Whether a coordinate field is a number at all (a finite decimal number between blanks), which
// QZParseMDLCoordinate does not tell: it reads 0.0 for every layout it does not take.
bool QZMDLCoordinateIsNumber(std::string_view field);

// A ten-column coordinate: four decimal digits after a '.', up to five digits before it read from
// right to left until a blank or a '-' (which negates); any other layout reads 0.0.
float QZParseMDLCoordinate(std::string_view field);

}  // namespace QZChem

#endif
