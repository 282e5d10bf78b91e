// The text of a CIF document without some categories' loops, cut out before parsing: the writer
// replaces the atom sites of a stored block, which are most of its text, and need not parse them.
#ifndef QZ_CHEM_FORMATS_CIF_QZCIFCUTLOOPS_H
#define QZ_CHEM_FORMATS_CIF_QZCIFCUTLOOPS_H

#include <string>  // for std::string
#include <vector>  // for std::vector

namespace QZChem {

// Whether text could be read far enough to cut, in its first data block and outside save frames,
// the loop of each category (a lowercase prefix such as "_atom_site.") whose first tag is of that
// category; cut then holds the text with each such loop replaced by its line breaks, so that the
// line numbers of what follows stay. Parsing cut and erasing those categories' tables gives the
// document that parsing text and erasing them gives. False, with cut untouched, when the text
// holds nothing to cut or anything the scan does not follow as the parser would (an unterminated
// quote or text field, a loop whose values do not fill its rows, a reserved word out of place, a
// repeated tag, a second loop of a category or one with tags of another): the caller then parses
// text itself, and meets its errors as before.
bool QZCutCategoryLoops(const std::string& text, const std::vector<std::string>& categories,
                        std::string& cut);

}  // namespace QZChem

#endif
