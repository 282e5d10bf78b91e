// Keys and values in the forms that read back after maeparser has written them.
#include "maestro/qzmaestrowritabletext.h"

#include <cmath>  // for std::isfinite

#include "maestro/qzmaestroerrors.h"        // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter
#include "maestro/qzmaestrotypeddata.h"     // for QZMaestro::ParseMaestroInteger, ParseMaestroReal

namespace QZMaestro {
namespace {

bool IsControlWhiteSpace(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// maeparser ends a property name at white space and rejects names holding its ":::" separator or
// the '[' and '{' that open blocks.
bool IsKeyBreaking(unsigned char c) {
  return c <= ' ' || c == 0x7f || c == ':' || c == '[' || c == '{';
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

// maeparser quotes a string only when it holds a blank, a quote mark or a backslash (or is empty).
bool IsWrittenQuoted(const std::string& text) {
  return text.empty() || text.find_first_of(" \"\\") != std::string::npos;
}

}  // namespace

std::string MaestroWritableKey(const std::string& key) {
  std::string result = key;
  for (char& c : result)
    if (IsKeyBreaking(static_cast<unsigned char>(c))) c = '_';
  if (!QZMaestroTagConverter::IsFullMaestroKey(result) || !HasPlainOwner(result))
    throw MaestroConvertError("Property key '" + key +
                              "' is not of the form (b|i|r|s)_<owner>_<name>");
  return result;
}

std::string MaestroWritableString(const std::string& what, const std::string& text,
                                  MaestroValuePlace place) {
  std::string result = text;
  for (char& c : result)
    if (IsControlWhiteSpace(c)) c = ' ';
  const char* problem = nullptr;
  if (!result.empty() && result[0] == '#' && !IsWrittenQuoted(result))
    problem = "it would read as a comment";
  else if (place == MaestroValuePlace::Table && result == "<>")
    problem = "it would read as a missing value";
  else if (place == MaestroValuePlace::Table && !result.empty() && result.back() == '\\')
    problem = "a table value cannot end in a backslash";
  if (problem)
    throw MaestroConvertError("Cannot write " + what + " = '" + text + "': " + problem);
  return result;
}

int32_t MaestroWritableInteger(const std::string& what, const std::string& text) {
  int32_t value = 0;
  if (!ParseMaestroInteger(text, value))
    throw MaestroConvertError("Cannot write " + what + " = '" + text + "': not a 32-bit integer");
  return value;
}

double MaestroWritableReal(const std::string& what, const std::string& text) {
  double value = 0.0;
  if (!ParseMaestroReal(text, value) || !std::isfinite(value))
    throw MaestroConvertError("Cannot write " + what + " = '" + text +
                              "': not a finite real number");
  return value;
}

double MaestroFiniteReal(const std::string& what, double value) {
  if (!std::isfinite(value))
    throw MaestroConvertError("Cannot write " + what + ": " + (std::isnan(value) ? "nan" : "inf") +
                              " is not a finite real number");
  return value;
}

}  // namespace QZMaestro
