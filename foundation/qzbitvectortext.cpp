// QZBitVector's compact text form: writing it and reading it (or a plain hexadecimal number) back.
#include "foundation/qzbitvector.h"

#include <new>          // for std::bad_alloc
#include <string>       // for std::string
#include <string_view>  // for std::string_view

#include "foundation/qzerrorhandler.h"  // for QZErrorHandler

namespace QZSystem {

namespace {

// The letter after the digits, indexed by the number of bits in the last digit (0 for a full one).
constexpr char EndLetters[] = "JIHG";

// What the last character of a text says about the digits before it.
struct TextLayout {
  bool hasLetter;      // the last character is a layout letter, not a digit position
  bool firstDigitLow;  // the first digit holds bits 0 to 3; otherwise the last one does
  uint32_t padding;    // bits of the last digit that lie past the end
};

TextLayout LayoutOf(char last) {
  // G, H, I, J and K, L, M, N take 1, 2, 3 and 0 bits off the last digit.
  constexpr uint32_t paddings[] = {1, 2, 3, 0};
  if (last >= 'G' && last <= 'J') return {true, true, paddings[last - 'G']};
  if (last >= 'K' && last <= 'N') return {true, false, paddings[last - 'K']};
  return {false, false, 0};
}

// The digit's value, or -1 for a character that is skipped.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

bool QZBitVector::ToCompactText(std::string& text, uint32_t lineWidth) const {
  constexpr char digitsOf[] = "0123456789ABCDEF";
  const uint64_t digits = (size_ + 3) / 4;
  const uint64_t characters = digits + 1;
  const uint64_t lineBreaks = lineWidth == 0 ? 0 : (characters - 1) / lineWidth;
  std::string written;
  try {
    written.reserve(characters + lineBreaks);
  } catch (const std::bad_alloc&) {
    QZErrorHandler::Error("QZBitVector: no memory for the text of %llu bits",
                          static_cast<unsigned long long>(size_));
    return false;
  }
  uint32_t onLine = 0;
  const auto put = [&](char c) {
    if (lineWidth != 0 && onLine == lineWidth) {
      written += '\n';
      onLine = 0;
    }
    written += c;
    ++onLine;
  };
  // Bits past the size are zero, so a last partial digit needs no masking.
  const uint32_t* storage = Words();
  for (uint64_t k = 0; k < digits; ++k) put(digitsOf[(storage[k / 8] >> (4 * (k % 8))) & 0xF]);
  put(EndLetters[size_ % 4]);
  text.swap(written);
  return true;
}

bool QZBitVector::SetFromString(std::string_view text) {
  if (text.empty()) return true;
  const TextLayout layout = LayoutOf(text.back());
  const std::string_view positions = layout.hasLetter ? text.substr(0, text.size() - 1) : text;
  uint64_t digits = 0;
  for (char c : positions) digits += HexValue(c) >= 0;

  // Only a text without digits can end in a letter that takes bits off the last digit.
  if (4 * digits < layout.padding) {
    QZBitVector cleared;
    if (!cleared.Resize(4 * uint64_t{positions.size()})) return false;
    Swap(cleared);
    return false;
  }
  // The vector is read aside and swapped in, so a failed growth leaves this one as it was. Its size
  // comes from the digits present, not from the skipped characters; Resize refuses more than
  // MaxSize.
  QZBitVector read;
  if (!read.Resize(4 * digits)) return false;
  uint32_t* storage = read.Words();
  uint64_t offset = 0;
  const auto place = [&](char c) {
    const int value = HexValue(c);
    if (value < 0) return;
    storage[offset / 32] |= static_cast<uint32_t>(value) << (offset % 32);
    offset += 4;
  };
  if (layout.firstDigitLow) {
    for (char c : positions) place(c);
  } else {
    for (auto c = positions.rbegin(); c != positions.rend(); ++c) place(*c);
  }
  read.Resize(4 * digits - layout.padding);  // shrinking cannot fail
  Swap(read);
  return true;
}

bool QZBitVector::SetFromText(const char* text) {
  return SetFromString(text ? std::string_view(text) : std::string_view());
}

}  // namespace QZSystem
