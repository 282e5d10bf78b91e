// Implicit hydrogen counts: each element fills its usual valence, with the near-neutral-pH
// exceptions (azide and isocyanide ends, protonated amines and amidine =N, bare acid oxygens)
// decided from the atom's bonds and its neighbours' bonds; an atom with hydrogen atoms of its own
// only gets those that its charged state still lacks.
#include "chem/perception/qzimplicith.h"

#include <cstdint>  // for int64_t, uint32_t

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"         // for QZChem::QZAtomicNum
#include "chem/model/qzmolbase.h"               // for QZChem::QZMolBase
#include "chem/perception/qzatombondqueries.h"  // for QZChem::QZGetDoubleBondNbr, ...
#include "chem/perception/qzstatedcharges.h"    // for QZChem::QZGetChargedStateImplicitHCount
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

using namespace QZAtomicNum;

bool IsElement(const QZAtomBase* atom, uint32_t atomicNum) {
  return atom && atom->GetAtomicNum() == atomicNum;
}

// R-N#C: the terminal carbon of an isocyanide keeps a lone pair instead of a fourth bond.
bool IsIsocyanideCarbon(const QZAtomBase& carbon) {
  if (carbon.GetExplicitDegree() != 1) return false;
  const QZAtomBase* nbr = QZGetTripleBondNbr(carbon);
  return IsElement(nbr, Nitrogen) && nbr->GetExplicitDegree() > 1;
}

// N=N(+)=N(-): the central nitrogen carries four bond orders.
bool IsAzideEnd(const QZAtomBase& nitrogen) {
  if (nitrogen.GetExplicitDegree() != 1) return false;
  const QZAtomBase* nbr = QZGetDoubleBondNbr(nitrogen);
  return IsElement(nbr, Nitrogen) && nbr->GetExplicitValence() == 4;
}

// The =N of an amidine or guanidine, whose carbon has two more neighbours: protonated.
bool IsAmidineImine(const QZAtomBase& nitrogen) {
  if (nitrogen.GetExplicitDegree() != 1) return false;
  const QZAtomBase* nbr = QZGetDoubleBondNbr(nitrogen);
  return IsElement(nbr, Carbon) && nbr->GetExplicitDegree() > 2;
}

// An aliphatic amine: every neighbour is a carbon without a double bond (amides and anilines are
// not protonated; hydrogen neighbours were ruled out before). An isolated nitrogen counts, so
// ammonia becomes ammonium.
bool IsAliphaticAmine(const QZAtomBase& nitrogen) {
  for (QZIterHandle<QZAtomBase> nbr(nitrogen.GetAtoms()); nbr; ++nbr) {
    if (nbr->GetAtomicNum() != Carbon || QZAtomHasDoubleBond(**nbr)) return false;
  }
  return true;
}

// The valence that the nitrogen's hydrogens complete.
int64_t NitrogenValence(const QZAtomBase& nitrogen) {
  if (IsAzideEnd(nitrogen)) return 2;
  if (QZAtomHasMultipleBond(nitrogen)) return IsAmidineImine(nitrogen) ? 4 : 3;
  return IsAliphaticAmine(nitrogen) ? 4 : 3;
}

// An acid oxygen next to C=O, P=O or S=O stays deprotonated.
bool IsAcidOxygen(const QZAtomBase& oxygen, int64_t explicitValence) {
  if (explicitValence != 1) return false;
  const QZAtomBase* nbr = QZGetFirstNbrAtom(oxygen);
  return nbr && QZAtomHasDoubleBondToOxygen(*nbr);
}

// The valence that the atom's hydrogens complete, or 0 for elements that get none.
int64_t TargetValence(const QZAtomBase& atom, int64_t explicitValence) {
  switch (atom.GetAtomicNum()) {
    case Carbon:
      return IsIsocyanideCarbon(atom) ? 3 : 4;
    case Nitrogen:
      return NitrogenValence(atom);
    case Oxygen:
      return IsAcidOxygen(atom, explicitValence) ? 0 : 2;
    case Phosphorus:
      return QZAtomHasMultipleBond(atom) ? 5 : 3;
    case Sulfur:
    case Selenium:
    case Tellurium:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

unsigned QZGetDefaultImplicitHCount(const QZAtomBase& atom) {
  // Hydrogen atoms in the file state the atom's protonation, so the pH model does not apply; but
  // files that give some hydrogens leave out others (the N after a chain break keeps its one
  // backbone H), and a missing one is a hydrogen, not a charge.
  if (atom.GetExplicitHCount() != 0) return QZGetChargedStateImplicitHCount(atom);
  const int64_t explicitValence = atom.GetExplicitValence();
  const int64_t count = TargetValence(atom, explicitValence) - explicitValence;
  return count > 0 ? static_cast<unsigned>(count) : 0;
}

bool QZAssignImplicitHCounts(QZMolBase& mol) {
  return QZAssignImplicitHCountsWith(mol, QZGetDefaultImplicitHCount);
}

bool QZAssignImplicitHCountsWith(QZMolBase& mol, unsigned (*count)(const QZAtomBase& atom)) {
  bool changed = false;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const unsigned hydrogens = count(**atom);
    if (hydrogens == atom->GetImplicitHCount()) continue;
    atom->SetImplicitHCount(hydrogens);
    changed = true;
  }
  return changed;
}

}  // namespace QZChem
