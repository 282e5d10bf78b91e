// Bonds whose far atom is missing are kept too: the element counters count an atom's bonds by
// order whatever their ends, while the graphs skip them.
#include "chem/search/screencreators/qzscreenmoleculereading.h"

#include "chem/model/qzatombase.h"                            // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                            // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                             // for QZChem::QZMolBase
#include "chem/search/screencreators/qzscreenmoleculememo.h"  // for QZChem::QZScreenMoleculeMemo
#include "foundation/qziterhandle.h"                          // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

// Fills the three arrays in two passes: one over the atoms, appending each atom's bonds as it
// goes, and one over the molecule's own bond list. A bond between two atoms thus has a row from
// each side in atomBonds_ but one in bonds_.
QZScreenMoleculeReading::QZScreenMoleculeReading(const QZMolBase& molecule)
    : molecule_(&molecule),
      maxAtomIdx_(molecule.GetMaxAtomIdx()),
      numAtoms_(molecule.NumAtoms()) {
  atoms_.reserve(numAtoms_);
  // Each bond is seen from both its atoms.
  atomBonds_.reserve(size_t{2} * molecule.NumBonds());
  for (QZIterHandle<QZAtomBase> atom(molecule.GetAtoms()); atom; ++atom) {
    // The range opens at the current end of atomBonds_. If the first atom has two bonds and the
    // second three, their ranges are [0, 2) and [2, 5).
    Atom row{*atom,
             atom->GetIdx(),
             atom->GetAtomicNum(),
             atom->IsInRing(),
             atom->IsAromatic(),
             atom->IsHalogen(),
             atom->GetFormalCharge(),
             atom->GetTotalHCount(),
             atom->GetDegree(),
             atom->GetExplicitDegree(),
             atom->GetHvyValence(),
             static_cast<uint32_t>(atomBonds_.size()),
             0};
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      QZAtomBase* neighbour = bond->GetNbr(*atom);
      atomBonds_.push_back({*bond, neighbour, neighbour ? neighbour->GetIdx() : UINT32_MAX,
                            bond->GetOrder(), bond->IsAromatic(), bond->IsInRing()});
    }
    // Set before the push below, which stores a copy of row; an atom without bonds gets an empty
    // range.
    row.endBond = static_cast<uint32_t>(atomBonds_.size());
    atoms_.push_back(row);
  }
  bonds_.reserve(molecule.NumBonds());
  for (QZIterHandle<QZBondBase> bond(molecule.GetBonds()); bond; ++bond) {
    const QZAtomBase* begin = bond->GetBgn();
    const QZAtomBase* end = bond->GetEnd();
    const bool hasEnds = begin && end;
    // One missing end zeroes both elements, even that of the end that is set.
    bonds_.push_back({bond->GetOrder(), bond->IsAromatic(), bond->IsInRing(), hasEnds,
                      hasEnds ? begin->GetAtomicNum() : 0, hasEnds ? end->GetAtomicNum() : 0});
  }
}

// The result refers either to the memo's reading or to local, so it must not be used after its
// holder is gone.
const QZScreenMoleculeReading& QZScreenMoleculeReading::Of(
    const QZMolBase& molecule, std::optional<QZScreenMoleculeReading>& local) {
  if (const QZScreenMoleculeReading* kept = QZScreenMoleculeMemo::FindReading(molecule)) {
    return *kept;
  }
  // Emplacing destroys a reading local already held, and with it references to that one.
  return local.emplace(molecule);
}

// The atom must come from this reading, since its range indexes this atomBonds_. Orders 1, 2, 1
// asked for 1 give 2.
uint32_t QZScreenMoleculeReading::BondsOfOrder(const Atom& atom, uint32_t order) const {
  uint32_t count = 0;
  for (uint32_t k = atom.firstBond; k < atom.endBond; ++k) count += atomBonds_[k].order == order;
  return count;
}

}  // namespace QZChem
