// The version code is compared with the one stored beside a screen, so it is computed in 16-bit
// arithmetic exactly as the stored codes were.
#include "chem/search/screenbase/qzscreentype.h"

#include <cstddef>  // for size_t

namespace QZChem {

namespace {

// The unsigned decimal value of a piece, wrapped to 16 bits; 0 when the piece is not a number.
uint16_t PieceValue(std::string_view piece) {
  uint16_t value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return 0;
    value = static_cast<uint16_t>(value * 10 + (c - '0'));
  }
  return value;
}

}  // namespace

uint16_t QZScreenVersionCode(std::string_view text) {
  uint16_t pieces[3] = {0, 0, 0};
  size_t count = 0;
  size_t position = 0;
  while (count < 3 && position < text.size()) {
    if (text[position] == '.') {
      ++position;
      continue;
    }
    size_t end = text.find('.', position);
    if (end == std::string_view::npos) end = text.size();
    pieces[count++] = PieceValue(text.substr(position, end - position));
    position = end;
  }
  return static_cast<uint16_t>((pieces[0] * 256u + pieces[1]) * 16u + pieces[2]);
}

}  // namespace QZChem
