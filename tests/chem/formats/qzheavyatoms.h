// Test helper: what a read-back must keep of a molecule's atoms when a writer may turn implicit
// hydrogens into atoms or back: every heavy atom's element, charge and hydrogens, and the number of
// hydrogen atoms.
#ifndef QZ_TESTS_CHEM_FORMATS_QZHEAVYATOMS_H
#define QZ_TESTS_CHEM_FORMATS_QZHEAVYATOMS_H

#include <algorithm>  // for std::sort
#include <string>     // for std::string, std::to_string
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZHeavyAtoms {

// Element, charge and hydrogens (atoms and counts) of every atom that is not a hydrogen, sorted.
inline std::vector<std::string> HeavyAtoms(const QZChem::QZMolBase& mol) {
  std::vector<std::string> atoms;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) continue;
    atoms.push_back(std::to_string(atom->GetAtomicNum()) + "/" +
                    std::to_string(atom->GetFormalCharge()) + "/H" +
                    std::to_string(atom->GetTotalHCount()));
  }
  std::sort(atoms.begin(), atoms.end());
  return atoms;
}

inline unsigned HydrogenAtoms(const QZChem::QZMolBase& mol) {
  unsigned count = 0;
  for (QZSystem::QZIterHandle<QZChem::QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    count += atom->IsHydrogen();
  }
  return count;
}

}  // namespace QZHeavyAtoms

#endif
