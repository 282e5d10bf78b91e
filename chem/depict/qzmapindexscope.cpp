/*
 * Lends each atom its own index as map index and keeps the old values by index, so that Original
 * can lead from a copied atom back to its source.
 */
#include "chem/depict/qzmapindexscope.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

QZMapIndexScope::QZMapIndexScope(QZMolBase& mol)
    : atoms_(mol.GetMaxAtomIdx(), nullptr), saved_(mol.GetMaxAtomIdx(), 0) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms_[atom->GetIdx()] = atom.operator->();
    saved_[atom->GetIdx()] = atom->GetMapIdx();
    atom->SetMapIdx(atom->GetIdx());
  }
}

QZMapIndexScope::~QZMapIndexScope() {
  for (size_t idx = 0; idx < atoms_.size(); ++idx) {
    // Indices that no atom held at construction stay null and are skipped. The atoms themselves
    // must outlive the scope.
    if (atoms_[idx]) atoms_[idx]->SetMapIdx(saved_[idx]);
  }
}

QZAtomBase* QZMapIndexScope::Original(const QZAtomBase* copied) const {
  const uint32_t idx = copied->GetMapIdx();
  return idx < atoms_.size() ? atoms_[idx] : nullptr;
}

}  // namespace QZChem
