// Bonds whose far atom is missing are kept too: the counter table counts an atom's bonds by order
// whatever their ends, while the graphs skip them.
#include "chem/search/screencreators/qzscreenmoleculereading.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

QZScreenMoleculeReading::QZScreenMoleculeReading(const QZMolBase& molecule)
    : molecule_(&molecule),
      maxAtomIdx_(molecule.GetMaxAtomIdx()),
      numAtoms_(molecule.NumAtoms()) {
  atoms_.reserve(numAtoms_);
  // Each bond is seen from both its atoms.
  atomBonds_.reserve(size_t{2} * molecule.NumBonds());
  for (QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    Atom row{*atom,           atom->GetIdx(), atom->GetAtomicNum(),
             atom->IsInRing(), atom->IsAromatic(), static_cast<uint32_t>(atomBonds_.size()),
             0};
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZAtomBase* neighbour = bond->GetNbr(*atom);
      atomBonds_.push_back({*bond, neighbour, neighbour ? neighbour->GetIdx() : UINT32_MAX,
                            bond->GetOrder(), bond->IsAromatic(), bond->IsInRing()});
    }
    row.endBond = static_cast<uint32_t>(atomBonds_.size());
    atoms_.push_back(row);
  }
}

}  // namespace QZChem
