/*
 * Replaces line-break characters one for one, so CR LF becomes two blanks and the length stays.
 */
#include "chem/formats/qzoutputline.h"

namespace QZChem {

std::string QZOneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

}  // namespace QZChem
