// Hydrogen isotope counts read the neighbours through live bonds only.
#include "chem/smiles/qzsmileshydrogens.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmoltags.h"     // for QZChem::QZStereo
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// At most one hydrogen of each kind and at least one.
bool HasDistinctHydrogens(const QZAtomBase& atom) {
  uint32_t plain = 0, mass1 = 0, mass2 = 0, mass3 = 0;
  QZCountHydrogenIsotopes(atom, plain, mass1, mass2, mass3);
  // Without the sum test an atom with no hydrogens would pass, as four zeros meet every limit.
  return plain <= 1 && mass1 <= 1 && mass2 <= 1 && mass3 <= 1 && plain + mass1 + mass2 + mass3 > 0;
}

}  // namespace

bool QZCountHydrogenIsotopes(const QZAtomBase& atom, uint32_t& plain, uint32_t& mass1,
                             uint32_t& mass2, uint32_t& mass3) {
  // All four outputs are overwritten, so counts never add up across calls.
  plain = atom.GetImplicitHCount();
  mass1 = mass2 = mass3 = 0;
  for (QZIterHandle<QZAtomBase> neighbour(atom.GetAtoms()); neighbour; ++neighbour) {
    if (!neighbour->IsHydrogen()) continue;
    switch (neighbour->GetIsotope()) {
      case 0:
        ++plain;
        break;
      case 1:
        ++mass1;
        break;
      case 2:
        ++mass2;
        break;
      case 3:
        ++mass3;
        break;
      // Other isotopes are counted nowhere, so such a hydrogen alone leaves the result false.
      default:
        break;
    }
  }
  // plain only grows in the loop: one implicit and one explicit hydrogen give 2 against 1, hence
  // true.
  return mass1 + mass2 + mass3 > 0 || plain != atom.GetImplicitHCount();
}

bool QZHydrogenCarriesBondStereo(const QZAtomBase& atom) {
  if (atom.IsHydrogen() || atom.GetTotalHCount() == 0) return false;
  const QZAtomBase* partner = nullptr;
  bool singleToHydrogen = false;
  for (QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    const QZAtomBase* neighbour = bond->GetNbr(&atom);
    if (!neighbour) continue;
    // The first stereo double bond fixes the partner; a later one changes nothing.
    if (bond->GetOrder() == 2 && bond->HasStereoSpecified(QZStereo::CisTrans) && !partner) {
      partner = neighbour;
    } else if (bond->GetOrder() == 1 && neighbour->IsHydrogen()) {
      singleToHydrogen = true;
    }
  }
  if (!partner || !singleToHydrogen) return false;
  // Either end suffices. One plain and one mass 2 hydrogen pass; two plain ones fail, and the
  // partner's own hydrogens then decide.
  return HasDistinctHydrogens(atom) || HasDistinctHydrogens(*partner);
}

}  // namespace QZChem
