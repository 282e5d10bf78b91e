// Colour limiting warning and the hexadecimal text forms.
#include "foundation/qzcolor.h"

#include "foundation/qzerrorhandler.h"  // for QZErrorHandler

namespace QZSystem {

namespace {

// The value of a hexadecimal digit in either case, or -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the two digits at offset into component (0 when they are not two hexadecimal digits; no
// sign, blank or single digit is taken, unlike a general integer reader).
bool ReadHexPair(const std::string& text, size_t offset, uint8_t& component) {
  const int high = HexDigit(text[offset]);
  const int low = HexDigit(text[offset + 1]);
  const bool ok = high >= 0 && low >= 0;
  component = ok ? static_cast<uint8_t>(high * 16 + low) : 0;
  return ok;
}

void AppendHexByte(std::string& text, uint8_t byte) {
  static const char kDigits[] = "0123456789abcdef";
  text.push_back(kDigits[byte >> 4]);
  text.push_back(kDigits[byte & 15]);
}

}  // namespace

void QZColor::WarnLimited() {
  QZErrorHandler::Warning(
      "%s() accepts color values between 0 and 255. Values have been limited to this range.",
      "QZColor");
}

QZColor::QZColor(const std::string& text) { SetText(text); }

bool QZColor::SetText(const std::string& text) {
  if (text.empty()) {
    QZErrorHandler::Error("QZColor::SetText(const std::string &text) - Empty paramater");
    return false;
  }
  if (text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
    QZErrorHandler::Error("QZColor::SetText(const std::string &text) - Invalid paramater '%s'",
                          text.c_str());
    return false;
  }
  bool ok = ReadHexPair(text, 1, red);
  ok = ReadHexPair(text, 3, green) && ok;
  ok = ReadHexPair(text, 5, blue) && ok;
  alpha = 255;
  if (text.size() == 9) ok = ReadHexPair(text, 7, alpha) && ok;
  if (!ok) {
    red = green = blue = 255;
    QZErrorHandler::Error("QZColor::SetText(const std::string &text) - Invalid paramater '%s'",
                          text.c_str());
  }
  return ok;
}

std::string QZColor::ToHexText(QZHexAlpha withAlpha) const {
  std::string text(1, '#');
  AppendHexByte(text, red);
  AppendHexByte(text, green);
  AppendHexByte(text, blue);
  if (withAlpha == QZHexAlpha::Include) AppendHexByte(text, alpha);
  return text;
}

}  // namespace QZSystem
