#include "chem/formats/pdb/qzpdbwrittennames.h"

#include <cctype>  // for std::toupper

#include "chem/formats/pdb/qzpdbcolumns.h"      // for QZChem::QZPDBLine
#include "chem/formats/pdb/qzpdbelement.h"      // for QZChem::QZDecidePDBElement
#include "chem/formats/pdb/qzpdbflavors.h"      // for QZChem::QZOFlavor::PDB
#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzelements.h"              // for QZChem::QZGetElementSymbol
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZGetAtomResidue
#include "foundation/qzerrorhandler.h"          // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// The residue name of atoms without a residue record.
constexpr char kPlainResidue[] = "UNL";

// What the reader's element rules decide for an atom line of this name, residue name and
// element text (the element columns only when the write has them): nothing else of the line
// takes part in the decision.
uint32_t ReadBackElement(const std::string& name, const std::string& residue,
                         const std::string& element, bool elementColumns) {
  std::string line(elementColumns ? 78 : 76, ' ');
  line.replace(12, 4, (name + "    ").substr(0, 4));
  line.replace(17, 3, (residue + "   ").substr(0, 3));
  if (elementColumns) line.replace(76, 2, element);
  return QZDecidePDBElement(QZPDBLine(line)).atomicNumber;
}

// The name as the PDB convention places it: one of fewer than four characters that starts with
// its one-letter element starts in column 14 (" CA " for the alpha carbon a MOL2 file names
// "CA"), so that its first two letters do not read as a two-letter element.
std::string AlignedName(const std::string& name, const std::string& element) {
  if (name.empty() || name.size() >= 4 || element[0] != ' ') return name;
  const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return first == element[1] ? " " + name : name;
}

}  // namespace

std::string QZPDBElementText(const QZAtomBase& atom) {
  const std::string symbol = QZGetElementSymbol(atom.GetAtomicNum());
  if (symbol.size() == 1) return " " + symbol;
  if (symbol.size() == 2) {
    return {static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[0]))),
            static_cast<char>(std::toupper(static_cast<unsigned char>(symbol[1])))};
  }
  return " X";
}

std::string QZDefaultPDBAtomName(const QZAtomBase& atom) {
  if (QZGetElementSymbol(atom.GetAtomicNum())[0] == '\0') return " UNK";
  return QZPDBElementText(atom) + "  ";
}

bool QZChoosePDBAtomNames(const QZMolBase& mol, uint32_t flavor, std::vector<std::string>& names) {
  using namespace QZOFlavor::PDB;
  const bool elementColumns = flavor & (ElementColumn | ChargeColumn);
  names.assign(mol.GetMaxAtomIdx(), std::string());
  uint32_t renamed = 0;
  std::string firstRenamed;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const bool hasResidue = QZAtomHasResidueData(**atom);
    const std::string residue = hasResidue ? QZGetAtomResidue(**atom).Name : kPlainResidue;
    const std::string element = QZPDBElementText(**atom);
    const uint32_t wanted = atom->GetAtomicNum();
    const std::string own = atom->GetName();
    const std::string fallback = QZDefaultPDBAtomName(**atom);
    // Atoms without a residue record are written with the default name.
    std::string name =
        hasResidue && !own.empty() ? AlignedName(own.substr(0, 4), element) : fallback;
    if (ReadBackElement(name, residue, element, elementColumns) != wanted) {
      if (ReadBackElement(fallback, residue, element, elementColumns) != wanted) {
        QZSystem::QZErrorHandler::Warning(
            "PDB writer: atom %u (atomic number %u) of residue \"%s\" has no name that reads "
            "back as its element; molecule \"%s\" not written",
            atom->GetIdx() + 1, wanted, residue.c_str(), mol.GetTitle());
        return false;
      }
      if (renamed++ == 0) firstRenamed = "\"" + name + "\" of residue \"" + residue + "\"";
      name = fallback;
    }
    names[atom->GetIdx()] = name;
  }
  if (renamed > 0) {
    QZSystem::QZErrorHandler::Warning(
        "PDB writer: %u atom names of molecule \"%s\" would read back as another element "
        "(first %s) and are written as the element alone",
        renamed, mol.GetTitle(), firstRenamed.c_str());
  }
  return true;
}

}  // namespace QZChem
