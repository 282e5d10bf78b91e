#include "chem/formats/cif/qzmmcifdistinctatomnames.h"

#include <algorithm>      // for std::find
#include <cctype>         // for std::toupper
#include <string>         // for std::string
#include <string_view>    // for std::string_view
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/formats/cif/qzcifatomnames.h"       // for QZChem::QZTrimmedAtomName, ...
#include "chem/formats/cif/qzmmcifresiduename.h"   // for QZChem::QZMMCIFBareCode
#include "chem/model/qzatombase.h"                 // for QZChem::QZAtomBase
#include "chem/model/qzmoltags.h"                  // for QZChem::QZFixedTag::Residue
#include "chem/perception/residue/qzresidueentry.h"  // for QZChem::QZFindResidueEntry

namespace QZChem {

namespace {

// An alternate location and a trimmed name: the atom sites one name may have within a residue.
struct ResidueAtomSite {
  char alternateLocation;
  std::string_view name;

  bool operator==(const ResidueAtomSite& other) const {
    return alternateLocation == other.alternateLocation && name == other.name;
  }
  std::string Key() const { return alternateLocation + std::string(name); }
};

// The atom's alternate location, read from its residue entry in place rather than from a copy of
// its whole record (QZGetAtomResidue), which would reach its residue's shared fields too.
char AlternateLocationOf(const QZAtomBase& atom) {
  const QZResidueEntry* entry = QZFindResidueEntry(atom, QZFixedTag::Residue);
  return entry ? entry->AlternateLocation() : QZResidue().AlternateLocation;
}

// A residue of more atoms than this finds repeated sites with a set, a smaller one by looking back.
constexpr size_t kLookBackAtoms = 64;

void NameResidueAtoms(const std::vector<QZAtomBase*>& atoms) {
  // Views of the names as they are before any is changed.
  std::vector<ResidueAtomSite> sites;
  sites.reserve(atoms.size());
  for (const QZAtomBase* atom : atoms) {
    // As the rows show the site, so that two sites written alike get names of their own.
    sites.push_back({QZMMCIFBareCode(AlternateLocationOf(*atom)), QZTrimmedAtomName(*atom)});
  }
  // The atoms without a name or with the site of an earlier atom, in order.
  std::vector<QZAtomBase*> unnamed;
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < atoms.size(); ++i) {
    const bool repeated =
        atoms.size() > kLookBackAtoms
            ? !seen.insert(sites[i].Key()).second
            : std::find(sites.begin(), sites.begin() + i, sites[i]) != sites.begin() + i;
    if (sites[i].name.empty() || repeated) unnamed.push_back(atoms[i]);
  }
  // Most residues have none, and need no set of the names taken.
  if (unnamed.empty()) return;
  std::unordered_set<std::string> taken;
  for (const ResidueAtomSite& site : sites) taken.emplace(site.name);
  uint32_t number = 0;
  for (QZAtomBase* atom : unnamed) {
    // Upper case, as PDB atom names are.
    std::string symbol = QZCIFTypeSymbol(atom->GetAtomicNum());
    for (char& c : symbol) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string name;
    do {
      name = symbol + std::to_string(++number);
    } while (!taken.insert(name).second);
    atom->SetName(QZMakePDBAtomName(*atom, name));
  }
}

}  // namespace

void QZMakeAtomNamesDistinct(const QZEditableAtomsByResidue& residues) {
  for (const auto& residue : residues) NameResidueAtoms(residue.second);
}

}  // namespace QZChem
