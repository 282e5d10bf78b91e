/*
 * Converts between the names and symbols CIF uses and the padded names kept on the atoms; padding
 * depends on the element, so an atom needs its atomic number before its name is set or compared.
 */
#include "chem/formats/cif/qzcifatomnames.h"

#include <cstring>  // for std::strlen

#include "chem/model/qzatombase.h"  // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"  // for QZChem::QZGetElementSymbol

namespace QZChem {

// A name made only of blanks gives an empty view.
std::string_view QZTrimmedAtomName(const QZAtomBase& atom) {
  std::string_view name(atom.GetName());
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!name.empty() && blank(name.front())) name.remove_prefix(1);
  while (!name.empty() && blank(name.back())) name.remove_suffix(1);
  return name;
}

// For example "CA" becomes " CA " on a carbon but "CA  " on a calcium, which keeps the two apart.
std::string QZMakePDBAtomName(const QZAtomBase& atom, const std::string& name) {
  std::string result = name;
  const char* symbol = QZGetElementSymbol(atom.GetAtomicNum());
  if (symbol && std::strlen(symbol) == 1) {
    // "HB12" on a hydrogen already fills the field; a leading blank would make it five characters.
    if (result.size() > 3) return result;
    result.insert(result.begin(), ' ');
  }
  if (result.size() < 4) result.append(4 - result.size(), ' ');
  return result;
}

void QZSetAtomNameFromCIF(QZAtomBase& atom, const std::string& name) {
  atom.SetName(QZMakePDBAtomName(atom, name));
}

bool QZAtomNameMatchesCIF(const QZAtomBase& atom, const std::string& name) {
  return QZMakePDBAtomName(atom, name) == atom.GetName();
}

std::string QZCIFTypeSymbol(uint32_t atomicNumber) {
  const char* symbol = QZGetElementSymbol(atomicNumber);
  return *symbol ? symbol : "X";
}

}  // namespace QZChem
