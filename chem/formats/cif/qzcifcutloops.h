// The text of a CIF document without some categories' loops, cut out before parsing: the writer
// replaces the atom sites of a stored block, which are most of its text, and need not parse them.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFCUTLOOPS_H
#define QZ_CHEM_FORMATS_CIF_QZCIFCUTLOOPS_H

#include <cstddef>      // for size_t
#include <cstdint>      // for uint32_t
#include <string>       // for std::string
#include <string_view>  // for std::string_view
#include <vector>       // for std::vector

namespace QZChem {

// A cut loop: its tags (views into the text) and where each value stands in the text, row by row,
// quotes and text field marks included. No tags: the category had no loop.
struct QZCIFCutLoop {
  struct Span {
    uint32_t begin;
    uint32_t end;
  };
  std::vector<std::string_view> tags;
  std::vector<Span> values;
  size_t valuesBegin = 0;  // the offset of the first value (the loop's end when it has none)
};

// Whether text could be read far enough to cut, in its first data block and outside save frames,
// the loop of each category (a lowercase prefix such as "_atom_site.") whose first tag is of that
// category; cut then holds the text with each such loop replaced by its line breaks, so that the
// line numbers of what follows stay. Parsing cut and erasing those categories' tables gives the
// document that parsing text and erasing them gives. False, with cut untouched, when the text
// holds nothing to cut or anything the scan does not follow as the parser would (an unterminated
// quote or text field, a loop whose values do not fill its rows, a reserved word out of place, a
// repeated tag, a second loop of a category or one with tags of another): the caller then parses
// text itself, and meets its errors as before. When loops is given, a cut fills it with each
// category's loop, in the order of categories; a text of 4 GiB or more is then not cut.
bool QZCutCategoryLoops(const std::string& text, const std::vector<std::string>& categories,
                        std::string& cut, std::vector<QZCIFCutLoop>* loops = nullptr);

}  // namespace QZChem

#endif
