/*
 * Small lookups on the input and on a record's text that keep no state and report a miss as -1,
 * npos or false.
 */
#include "chem/io/qztokenizertext.h"

#include "foundation/qzcharclass.h"  // for QZSystem::QZIsBlankOrTab, QZIsDigit, QZIsLineEnd
#include "foundation/qzstream.h"     // for QZPlatform::qzistream

namespace QZChem {

int QZPeekInputByte(QZPlatform::qzistream& in) {
  // The cast keeps a 0xFF byte at 255, apart from -1.
  return in.Refill() ? static_cast<unsigned char>(*in.BufferCurrent()) : -1;
}

std::string QZLineAt(const std::string& text, size_t begin) {
  size_t end = begin;
  while (end < text.size() && !QZSystem::QZIsLineEnd(text[end])) ++end;
  return text.substr(begin, end - begin);
}

size_t QZNextLineStart(const std::string& text, size_t position) {
  const size_t lineFeed = text.find('\n', position);
  return lineFeed == std::string::npos ? lineFeed : lineFeed + 1;
}

bool QZLeadingCount(const std::string& text, size_t position, unsigned long long& count) {
  while (position < text.size() && QZSystem::QZIsBlankOrTab(text[position])) ++position;
  if (position >= text.size() || !QZSystem::QZIsDigit(text[position])) return false;
  count = 0;
  for (; position < text.size() && QZSystem::QZIsDigit(text[position]); ++position) {
    // A value just below 2^40 can still grow tenfold, to under 2^44, so count never overflows;
    // further digits are passed over.
    if (count < (1ull << 40)) count = count * 10 + static_cast<unsigned>(text[position] - '0');
  }
  return true;
}

}  // namespace QZChem
