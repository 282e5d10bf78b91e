/*
 * Turns a molecule title into a CIF block name by successive replacements, and substitutes a fixed
 * word for a name that cannot be written.
 */
#include "chem/formats/cif/qzcifblockname.h"

#include <algorithm>  // for std::all_of

#include "chem/model/qzmolbase.h"  // for QZChem::QZMolBase

namespace QZChem {

namespace {

// Every occurrence, left to right, scanning on behind each inserted text.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // An empty from would match at the same place without end, so callers must pass some text.
  std::string result;
  result.reserve(text.size());
  size_t start = 0;
  for (size_t found = text.find(from); found != std::string::npos;
       found = text.find(from, start)) {
    result.append(text, start, found - start);
    result += to;
    start = found + from.size();
  }
  result.append(text, start, std::string::npos);
  return result;
}

}  // namespace

std::string QZMMCIFBlockName(const QZMolBase& mol) {
  // The arrow goes first because removing blanks would destroy its pattern: "a > b (c)" becomes
  // "a__DU__b (c)", then "a__DU__b(c)", and finally "a__DU__b_c".
  std::string name = ReplaceAll(mol.GetTitle(), " > ", "__DU__");
  name = ReplaceAll(name, " ", "");
  name = ReplaceAll(name, "(", "_");
  return ReplaceAll(name, ")", "");
}

std::string QZWritableCIFBlockName(const std::string& name) {
  if (name.empty()) return "molecule";
  const bool printable =
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '!' && c <= '~'; });
  return printable ? name : "model";
}

}  // namespace QZChem
