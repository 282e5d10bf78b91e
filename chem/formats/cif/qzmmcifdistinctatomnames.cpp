#include "chem/formats/cif/qzmmcifdistinctatomnames.h"

#include <cctype>         // for std::toupper
#include <map>            // for std::map
#include <string>         // for std::string
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/formats/cif/qzcifatomnames.h"       // for QZChem::QZMakePDBAtomName, QZCIFTypeSymbol
#include "chem/formats/cif/qzmmcifresidueatoms.h"  // for QZChem::QZResidueOrder
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                  // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"               // for QZSystem::QZIterHandle
#include "foundation/qzstringutil.h"               // for QZSystem::QZTrim

namespace QZChem {

namespace {

// An alternate location and a trimmed name: the atom sites one name may have within a residue.
std::string SiteKey(const QZAtomBase& atom, const std::string& name) {
  return QZGetAtomResidue(atom).AlternateLocation + name;
}

void NameResidueAtoms(const std::vector<QZAtomBase*>& atoms) {
  std::unordered_set<std::string> names;
  std::unordered_set<std::string> sites;
  std::vector<QZAtomBase*> unnamed;
  for (QZAtomBase* atom : atoms) {
    const std::string name = QZSystem::QZTrim(atom->GetName());
    if (name.empty() || !sites.insert(SiteKey(*atom, name)).second) unnamed.push_back(atom);
    names.insert(name);
  }
  uint32_t number = 0;
  for (QZAtomBase* atom : unnamed) {
    // Upper case, as PDB atom names are.
    std::string symbol = QZCIFTypeSymbol(atom->GetAtomicNum());
    for (char& c : symbol) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string name;
    do {
      name = symbol + std::to_string(++number);
    } while (!names.insert(name).second);
    atom->SetName(QZMakePDBAtomName(*atom, name));
  }
}

}  // namespace

void QZMakeAtomNamesDistinct(QZMolBase& mol) {
  std::map<QZResidue, std::vector<QZAtomBase*>, QZResidueOrder> residues;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (QZAtomHasResidueData(**atom)) residues[QZGetAtomResidue(**atom)].push_back(*atom);
  }
  for (const auto& residue : residues) NameResidueAtoms(residue.second);
}

}  // namespace QZChem
