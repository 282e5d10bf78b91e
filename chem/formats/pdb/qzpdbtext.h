// Fixed-width fields of PDB output lines, formatted independently of the process locale.
#ifndef QZ_CHEM_FORMATS_PDB_QZPDBTEXT_H
#define QZ_CHEM_FORMATS_PDB_QZPDBTEXT_H

#include <cstddef>      // for size_t
#include <cstdint>      // for int64_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view

namespace QZChem {

// printf's "%<width>d": right-justified, widened when the number needs more.
void QZAppendPDBInt(std::string& line, int64_t value, size_t width);
// One column's character; a control byte is written as a blank, as a reader expands a tab to the
// next column stop, which would move every field after it.
void QZAppendPDBCharacter(std::string& line, char c);
// printf's "%-<width>s", control bytes written as blanks.
void QZAppendPDBLeft(std::string& line, std::string_view text, size_t width);
// printf's "%<width>.<precision>f" when the value fits the width. A value that does not (or is
// not finite) is written as the largest value of the field's shape, all nines ("9999.999" for
// width 8 and precision 3), when positive, else as the most negative ("-999.999"), so that the
// columns after it never move; the result is false then.
bool QZAppendPDBFixed(std::string& line, double value, size_t width, int precision);
// Blanks up to the given length (nothing when the line is longer).
void QZPadPDBLine(std::string& line, size_t length);

}  // namespace QZChem

#endif
