#include "chem/formats/pdb/qzpdbhydrogens.h"

#include <vector>  // for std::vector

#include "chem/formats/pdb/qzpdbstatedcharges.h"  // for QZChem::QZPDBStatesCharges
#include "chem/formats/qzdrawnhydrogens.h"  // for QZChem::QZMakeDrawnMoleculeHydrogensExplicit
#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/perception/qzexplicithydrogens.h"  // for QZChem::QZMakeAtomHydrogensExplicit, ...
#include "chem/perception/qzimplicith.h"          // for QZChem::QZGetDefaultImplicitHCount
#include "chem/perception/qzstatedcharges.h"  // for QZChem::QZGetChargedStateImplicitHCount
#include "foundation/qziterhandle.h"          // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// Whether a reader would give the atom, which has no bonds, another count than its own: a file
// that states charges gives it its charged state's; one that states none gives an atom of a
// residue that no CONECT record names the near-neutral model's (four on a nitrogen, none on a
// boron), so both must agree with the atom's.
bool LoneAtomReadsOtherCount(const QZAtomBase& atom, bool statesCharges) {
  const unsigned implicit = atom.GetImplicitHCount();
  if (atom.GetExplicitDegree() != 0 || implicit == 0) return false;
  if (QZGetChargedStateImplicitHCount(atom) != implicit) return true;
  return !statesCharges && QZGetDefaultImplicitHCount(atom) != implicit;
}

bool MakeLoneAtomHydrogensExplicit(QZMolBase& mol) {
  const bool statesCharges = QZPDBStatesCharges(mol);
  // Collected first: making hydrogens explicit adds atoms to the list being walked.
  std::vector<QZAtomBase*> atoms;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (LoneAtomReadsOtherCount(**atom, statesCharges)) atoms.push_back(*atom);
  }
  for (QZAtomBase* atom : atoms) QZMakeAtomHydrogensExplicit(mol, *atom);
  if (!atoms.empty() && mol.GetDimension() == 3) QZPlaceHydrogens(mol);
  return !atoms.empty();
}

}  // namespace

bool QZPDBLosesImplicitHydrogens(const QZMolBase& mol) {
  bool hydrogenAtom = false;
  bool implicit = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) hydrogenAtom = true;
    if (atom->GetImplicitHCount() == 0) continue;
    // The reader counts the hydrogens of every atom again.
    if (atom->IsCarbon()) return false;
    implicit = true;
  }
  return hydrogenAtom && implicit;
}

bool QZPDBMakeHydrogensExplicit(QZMolBase& mol) {
  bool made = MakeLoneAtomHydrogensExplicit(mol);
  if (QZMakeDrawnMoleculeHydrogensExplicit(mol)) made = true;
  // Last: the hydrogen atoms made above may leave a molecule whose other counts a reader would
  // not give back (water beside ammonia).
  if (QZPDBLosesImplicitHydrogens(mol) && QZAddExplicitHydrogens(mol, false, true)) made = true;
  return made;
}

}  // namespace QZChem
