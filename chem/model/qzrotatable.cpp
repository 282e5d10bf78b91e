// The non-terminal atom and rotatable bond tests.
#include "chem/model/qzrotatable.h"

#include "chem/model/qzatombase.h"      // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"      // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"    // for QZSystem::QZIterHandle

namespace QZChem {

bool QZIsNonTerminalAtom(const QZAtomBase& atom, bool countHydrogens) {
  unsigned int neighbours = 0;
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    // The carbon of C-C#N has two neighbours yet fails here, so the single bond to it is no rotor.
    if (bond->GetOrder() == 3) return false;
    if (countHydrogens) {
      ++neighbours;
    } else {
      const QZAtomBase* neighbour = bond->GetNbr(&atom);
      if (neighbour && !neighbour->IsHydrogen()) ++neighbours;
    }
  }
  // Implicit hydrogens have no bond for the loop to meet: a methyl carbon with three reaches 1 + 3
  // = 4, but stays at 1 when hydrogens are not counted.
  if (countHydrogens) neighbours += atom.GetImplicitHCount();
  return neighbours > 1;
}

bool QZIsRotatableBond(const QZBondBase& bond, bool countHydrogens) {
  // The ring flag is read as it stands, so rings must be perceived before this call.
  if (bond.IsInRing() || bond.GetOrder() != 1) return false;
  const QZAtomBase* begin = bond.GetBgn();
  const QZAtomBase* end = bond.GetEnd();
  if (!begin || !end) return false;
  return QZIsNonTerminalAtom(*begin, countHydrogens) && QZIsNonTerminalAtom(*end, countHydrogens);
}

}  // namespace QZChem
