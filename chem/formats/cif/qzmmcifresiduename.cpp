#include "chem/formats/cif/qzmmcifresiduename.h"

#include <algorithm>  // for std::all_of, std::replace_if
#include <cctype>     // for std::isspace

#include <gemmi/cifdoc.hpp>  // for gemmi::cif::char_table

#include "foundation/qzstringutil.h"  // for QZSystem::QZTrim

namespace QZChem {

namespace {

// gemmi's class 1: the bytes its writer leaves unquoted.
bool IsBare(char c) { return gemmi::cif::char_table(c) == 1; }

}  // namespace

std::string QZMMCIFResidueName(const std::string& name) {
  std::string plain = QZSystem::QZTrim(name);
  // The name the PDB gives an unknown ligand: a component id and the atom sites' residue name
  // cannot be empty.
  if (plain.empty()) return "UNL";
  return QZMMCIFBareText(plain);
}

std::string QZMMCIFBareText(const std::string& text) {
  std::string bare = text;
  std::replace_if(
      bare.begin(), bare.end(), [](char c) { return !IsBare(c); }, 'X');
  return bare;
}

char QZMMCIFBareCode(char code) {
  const bool none = code == '\0' || code == '.' || code == '?' ||
                    std::isspace(static_cast<unsigned char>(code));
  if (none) return ' ';
  return IsBare(code) ? code : 'X';
}

bool QZIsPlainMMCIFResidueName(const std::string& name) {
  const std::string plain = QZSystem::QZTrim(name);
  return std::all_of(plain.begin(), plain.end(), IsBare);
}

}  // namespace QZChem
