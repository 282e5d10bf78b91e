// Base85 encoding and decoding with the RFC 1924 digits.
#include "dataflow/qzbase85.h"

#include <array>    // for std::array
#include <cstdint>  // for uint32_t, uint64_t

namespace QZDataFlow {

namespace {

constexpr char kDigits[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz!#$%&()*+-;<=>?@^_`{|}~";
constexpr int kBase = 85;
constexpr int kNoDigit = -1;

// Has one entry for every unsigned char value, so the decoder can index it with any character
// after the cast and needs no range check.
constexpr std::array<int, 256> DigitValues() {
  std::array<int, 256> values{};
  for (int& value : values) value = kNoDigit;
  // Stops at 85 so that the literal's closing zero byte gets no value and stays kNoDigit.
  for (int digit = 0; digit < kBase; ++digit)
    values[static_cast<unsigned char>(kDigits[digit])] = digit;
  return values;
}

constexpr std::array<int, 256> kDigitValues = DigitValues();

}  // namespace

std::string QZBase85Encode(const QZBytes& bytes) {
  std::string text;
  text.reserve((bytes.size() + 3) / 4 * 5);
  for (size_t start = 0; start < bytes.size(); start += 4) {
    const size_t count = bytes.size() - start < 4 ? bytes.size() - start : 4;
    uint32_t group = 0;
    // Bytes missing from a short last group count as zeros in the low positions.
    for (size_t i = 0; i < 4; ++i) group = group << 8 | (i < count ? bytes[start + i] : 0);
    char digits[5];
    // Remainders come out least significant first, so the array is filled from its end.
    for (int i = 4; i >= 0; --i) {
      digits[i] = kDigits[group % kBase];
      group /= kBase;
    }
    // The single byte 0xFF makes the group 0xFF000000, whose first two digits are both 81, giving
    // "{{". Decoding fills up with three digits of 84, which leaves the top byte at 0xFF.
    text.append(digits, count + 1);
  }
  return text;
}

std::optional<QZBytes> QZBase85Decode(std::string_view text) {
  QZBytes bytes;
  bytes.reserve(text.size() / 5 * 4 + 4);
  for (size_t start = 0; start < text.size(); start += 5) {
    const size_t count = text.size() - start < 5 ? text.size() - start : 5;
    // Five digits reach 85^5 - 1 = 4437053124, more than 32 bits hold, so the sum needs the wider
    // type for the range check below.
    uint64_t group = 0;
    for (size_t i = 0; i < 5; ++i) {
      // A short last group is filled up with the highest digit.
      const int digit =
          i < count ? kDigitValues[static_cast<unsigned char>(text[start + i])] : kBase - 1;
      if (digit == kNoDigit) return std::nullopt;
      group = group * kBase + static_cast<uint64_t>(digit);
    }
    if (group > UINT32_MAX) return std::nullopt;
    for (size_t i = 0; i + 1 < count; ++i)
      bytes.push_back(static_cast<unsigned char>(group >> (24 - 8 * i)));
  }
  return bytes;
}

}  // namespace QZDataFlow
