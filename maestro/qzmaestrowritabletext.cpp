// Keys and values in the forms that read back after maeparser has written them.
#include "maestro/qzmaestrowritabletext.h"

#include <cmath>   // for std::isfinite, std::isnan
#include <string>  // for std::string, std::to_string

#include "maestro/qzmaestroerrors.h"        // for QZMaestro::MaestroConvertError
#include "maestro/qzmaestroquotedvalues.h"  // for QZMaestro::MaestroQuotedValues
#include "maestro/qzmaestrotagconverter.h"  // for QZMaestro::QZMaestroTagConverter
#include "maestro/qzmaestrotypeddata.h"     // for QZMaestro::ParseMaestroInteger, ParseMaestroReal

namespace QZMaestro {
namespace {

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

// maeparser quotes a string when it holds a blank, a quote mark or a backslash (or is empty), and
// the writer quotes the ones with tabs or line breaks.
bool IsWrittenQuoted(const std::string& text) {
  return text.empty() || text.find_first_of(" \"\\") != std::string::npos ||
         MaestroQuotedValues::NeedsQuotes(text);
}

[[noreturn]] void Refuse(const std::string& key, int64_t atom, const std::string& value,
                         const char* problem) {
  const std::string where = atom >= 0 ? " of atom " + std::to_string(atom) : std::string();
  throw MaestroConvertError("Cannot write " + key + where + " = " + value + ": " + problem);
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

const std::string& MaestroWritableString(const std::string& key, int64_t atom,
                                         const std::string& text) {
  const bool in_table = atom >= 0;
  const char* problem = nullptr;
  if (!text.empty() && text[0] == '#' && !IsWrittenQuoted(text))
    problem = "it would read as a comment";
  else if (in_table && text == "<>")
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
