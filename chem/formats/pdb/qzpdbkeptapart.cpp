#include "chem/formats/pdb/qzpdbkeptapart.h"

#include <cstdint>  // for uint32_t

#include "chem/formats/pdb/qzpdbresiduelinks.h"  // for QZChem::QZInPDBPolymerResidue, ...
#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/perception/qzconnectivity.h"      // for QZChem::QZFindDistanceBondsBesideGivenBonds
#include "foundation/qziterhandle.h"             // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// What the reader will take the named atoms' records to say of their bonds.
std::vector<QZGivenBonds> GivenAsRead(const QZMolBase& mol, const std::vector<bool>& named) {
  std::vector<QZGivenBonds> given(named.size(), QZGivenBonds::None);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (index >= named.size() || !named[index]) continue;
    given[index] = QZInPDBPolymerResidue(**atom) ? QZGivenBonds::Some : QZGivenBonds::All;
  }
  return given;
}

}  // namespace

void QZNamePDBAtomsKeptApart(const QZMolBase& mol, std::vector<bool>& named) {
  named.resize(mol.GetMaxAtomIdx(), false);
  // The reader keeps two alternate locations of one residue apart, so this asks the same.
  const auto joined = QZFindDistanceBondsBesideGivenBonds(mol, true, GivenAsRead(mol, named));
  // Naming an atom only takes pairs from the reader's distance rule, never adds one, so the pairs
  // found before any is named are all that can need it.
  std::vector<QZAtomBase*> wholly;
  const auto name = [&](QZAtomBase* atom) {
    if (named[atom->GetIdx()]) return;
    named[atom->GetIdx()] = true;
    if (!QZInPDBPolymerResidue(*atom)) wholly.push_back(atom);
  };
  for (const auto& [a, b] : joined) {
    if (QZIsPDBResidueClash(*a, *b)) continue;
    if (!QZInPDBPolymerResidue(*a)) {
      name(a);
    } else if (!QZInPDBPolymerResidue(*b)) {
      name(b);
    } else {
      name(a);
      name(b);
    }
  }
  while (!wholly.empty()) {
    QZAtomBase* atom = wholly.back();
    wholly.pop_back();
    for (QZSystem::QZIterHandle<QZAtomBase> nbr(atom->GetAtoms()); nbr; ++nbr) name(*nbr);
  }
}

}  // namespace QZChem
