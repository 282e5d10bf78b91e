#include "chem/model/qztitlelength.h"

namespace QZChem {

namespace {

// A UTF-8 character is a lead byte and at most 3 continuation bytes of the form 10xxxxxx.
constexpr size_t MaxContinuationBytes = 3;

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the character that lead starts, as its high bits tell; 1 for a byte that starts
// none.
size_t CharacterBytes(unsigned char lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

size_t QZKeptTitleLength(const char* title, size_t length) {
  if (length <= QZMaxTitleBytes) return length;
  const auto byte = [title](size_t at) { return static_cast<unsigned char>(title[at]); };
  if (!IsContinuationByte(byte(QZMaxTitleBytes))) return QZMaxTitleBytes;
  // The first byte cut off continues a character; find where that began.
  for (size_t back = 1; back <= MaxContinuationBytes; ++back) {
    const size_t start = QZMaxTitleBytes - back;
    if (IsContinuationByte(byte(start))) continue;
    return start + CharacterBytes(byte(start)) > QZMaxTitleBytes ? start : QZMaxTitleBytes;
  }
  return QZMaxTitleBytes;  // not UTF-8 here: no character to keep whole
}

}  // namespace QZChem
