// Keys and values in the forms that read back after maeparser has written them.
#include "maestro/qzmaestrowritabletext.h"

#include <cmath>   // for std::isfinite, std::isnan
#include <string>  // for std::string, std::to_string

#include "maestro/qzmaestroerrors.h"        // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter
#include "maestro/qzmaestrotypeddata.h"     // for QZMaestro::ParseMaestroInteger, ParseMaestroReal

namespace QZMaestro {
namespace {

// maeparser ends a property name at white space and rejects names holding its ":::" separator or
// the '[' and '{' that open blocks.
bool IsKeyBreaking(unsigned char c) {
  return c <= ' ' || c == 0x7f || c == ':' || c == '[' || c == '{';
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value of an upper-case hex digit, or -1: only the escaper's own digits are read back.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The reader takes the owner as the letters and digits between the first two underscores.
bool HasPlainOwner(const std::string& key) {
  const size_t end = key.find('_', 2);
  for (size_t i = 2; i < end; ++i)
    if (!IsAsciiAlnum(key[i])) return false;
  return true;
}

[[noreturn]] void Refuse(const std::string& key, int64_t atom, const std::string& value,
                         const char* problem) {
  const std::string where = atom >= 0 ? " of atom " + std::to_string(atom) : std::string();
  throw MaestroConvertError("Cannot write " + key + where + " = " + value + ": " + problem);
}

}  // namespace

std::string MaestroEscapedKey(const std::string& key) {
  std::string result;
  result.reserve(key.size());
  for (const char c : key) {
    const auto byte = static_cast<unsigned char>(c);
    if (!IsKeyBreaking(byte)) {
      result += c;
      continue;
    }
    result += '%';
    result += kHexDigits[byte >> 4];
    result += kHexDigits[byte & 0xf];
  }
  return result;
}

std::string MaestroUnescapedKey(const std::string& key) {
  std::string result;
  result.reserve(key.size());
  for (size_t i = 0; i < key.size(); ++i) {
    if (key[i] == '%' && i + 2 < key.size() && HexValue(key[i + 1]) >= 0 &&
        HexValue(key[i + 2]) >= 0) {
      const auto byte =
          static_cast<unsigned char>(HexValue(key[i + 1]) * 16 + HexValue(key[i + 2]));
      if (IsKeyBreaking(byte)) {
        result += static_cast<char>(byte);
        i += 2;
        continue;
      }
    }
    result += key[i];
  }
  return result;
}

bool IsWritableMaestroKey(const std::string& escaped) {
  return QZMaestroTagConverter::IsFullMaestroKey(escaped) && HasPlainOwner(escaped);
}

std::string MaestroWritableKey(const std::string& key) {
  std::string result = MaestroEscapedKey(key);
  if (!IsWritableMaestroKey(result))
    throw MaestroConvertError("Property key '" + key +
                              "' is not of the form (b|i|r|s)_<owner>_<name>");
  return result;
}

const std::string& MaestroWritableString(const std::string& key, int64_t atom,
                                         const std::string& text) {
  const bool in_table = atom >= 0;
  const char* problem = nullptr;
  if (in_table && text == "<>")
    problem = "it would read as a missing value";
  else if (in_table && !text.empty() && text.back() == '\\')
    problem = "a table value cannot end in a backslash";
  if (problem) Refuse(key, atom, "'" + text + "'", problem);
  return text;
}

int32_t MaestroWritableInteger(const std::string& key, int64_t atom, const std::string& text) {
  int32_t value = 0;
  if (!ParseMaestroInteger(text, value))
    Refuse(key, atom, "'" + text + "'", "not a 32-bit integer");
  return value;
}

double MaestroWritableReal(const std::string& key, int64_t atom, const std::string& text) {
  double value = 0.0;
  if (!ParseMaestroReal(text, value) || !std::isfinite(value))
    Refuse(key, atom, "'" + text + "'", "not a finite real number");
  return value;
}

double MaestroFiniteReal(const std::string& key, int64_t atom, double value) {
  if (!std::isfinite(value))
    Refuse(key, atom, std::isnan(value) ? "nan" : "inf", "not a finite real number");
  return value;
}

}  // namespace QZMaestro
