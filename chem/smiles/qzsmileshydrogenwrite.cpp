// Which explicit hydrogens the writer folds into their neighbour's hydrogen count, and which
// stay atoms because they carry an isotope, a charge, a map index or stereo.
#include <cstdint>  // for uint32_t

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"           // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"     // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// A stereocentre can carry its stereo on distinct hydrogens only: at most one plain (implicit
// ones included), one of each isotope 1, 2 and 3, and at least one isotopic hydrogen.
bool HasDistinctIsotopicHydrogens(const QZAtomBase& centre) {
  uint32_t counts[4] = {centre.GetImplicitHCount(), 0, 0, 0};
  for (QZIterHandle<QZAtomBase> nbr(centre.GetAtoms()); nbr; ++nbr) {
    if (!nbr->IsHydrogen()) continue;
    const uint32_t isotope = nbr->GetIsotope();
    if (isotope > 3) return false;
    ++counts[isotope];
  }
  for (uint32_t count : counts) {
    if (count > 1) return false;
  }
  return counts[1] + counts[2] + counts[3] > 0;
}

bool NeededForAtomStereo(const QZAtomBase& nbr) {
  return !nbr.IsHydrogen() && nbr.GetTotalHCount() > 0 && nbr.GetHvyDegree() <= 2 &&
         nbr.HasStereoSpecified(QZStereo::Tetrahedral) && HasDistinctIsotopicHydrogens(nbr);
}

// The '/' or '\' of a stereo double bond needs a written single bond at nbr.
bool NeededForBondStereo(const QZAtomBase& nbr) {
  if (nbr.IsHydrogen() || nbr.GetTotalHCount() == 0) return false;
  bool stereoDouble = false;
  for (QZIterHandle<QZBondBase> bond(nbr.GetBonds()); bond; ++bond) {
    const uint32_t order = bond->GetOrder();
    if (order == 2 && bond->HasStereoSpecified(QZStereo::CisTrans)) stereoDouble = true;
    if (order == 1) {
      const QZAtomBase* other = bond->GetNbr(&nbr);
      if (!other || !other->IsHydrogen()) return false;
    }
  }
  return stereoDouble;
}

}  // namespace

void QZSmilesTraversal::ReleaseNeighbour(bool keepIsotopicHydrogens, bool atomStereoException,
                                         bool bondStereoException) {
  const bool keepMapped = (flavor & QZOFlavor::SMILES::WriteAtomMaps) != 0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    QZSmilesAtomRecord& record = atoms[atom->GetIdx()];
    record.hydrogenCount += atom->GetImplicitHCount();
    if (record.hydrogenCount != 0 || !atom->IsHydrogen()) continue;
    if ((keepMapped && atom->GetMapIdx() != 0) || atom->GetFormalCharge() != 0) continue;
    if (keepIsotopicHydrogens && atom->GetIsotope() != 0) continue;
    if (atom->GetExplicitDegree() != 1) continue;
    QZIterHandle<QZBondBase> bond(atom->GetBonds());
    if (!bond || bond->GetOrder() != 1) continue;
    QZAtomBase* nbr = bond->GetNbr(*atom);
    if (!nbr || nbr == *atom) continue;
    QZSmilesAtomRecord& nbrRecord = atoms[nbr->GetIdx()];
    if (atomStereoException && NeededForAtomStereo(*nbr)) continue;
    if (bondStereoException && NeededForBondStereo(*nbr)) continue;
    record.state = QZSmilesAtomState::SuppressedHydrogen;
    ++nbrRecord.hydrogenCount;
    bonds[bond->GetIdx()].fromAtom = QZSmilesBondRecord::SuppressedHydrogenBond;
  }
}

}  // namespace QZChem
