// Implicit hydrogen counts and formal charges that follow the charges a file states: a charged
// atom counts its valence electrons like its isoelectronic element, and only a valence that no
// neutral state explains becomes a charge.
#include "chem/perception/qzstatedcharges.h"

#include <cstdint>  // for int64_t, uint32_t

#include "chem/model/qzatombase.h"        // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"   // for QZChem::QZAtomicNum
#include "chem/model/qzmolbase.h"         // for QZChem::QZMolBase
#include "chem/perception/qzimplicith.h"  // for QZChem::QZAssignImplicitHCountsWith, ...
#include "foundation/qziterhandle.h"      // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

using namespace QZAtomicNum;

// The elements whose valence follows the octet rule closely enough to derive hydrogens from it;
// 0 for the others.
int64_t ValenceElectrons(uint32_t atomicNum) {
  switch (atomicNum) {
    case Boron:
      return 3;
    case Carbon:
      return 4;
    case Nitrogen:
    case Phosphorus:
      return 5;
    case Oxygen:
    case Sulfur:
    case Selenium:
    case Tellurium:
      return 6;
    default:
      return 0;
  }
}

// Below the second period a neutral atom also takes two or four bonds more (an expanded octet):
// the P of a phosphate (5), the S of a sulfoxide (4) and of a sulfone (6).
bool IsHypervalentNeutralValence(uint32_t atomicNum, int64_t valence, int64_t lowest) {
  switch (atomicNum) {
    case Phosphorus:
    case Sulfur:
    case Selenium:
    case Tellurium:
      return valence > lowest && valence <= 6 && (valence - lowest) % 2 == 0;
    default:
      return false;
  }
}

}  // namespace

int QZGetChargedStateValence(uint32_t atomicNum, int formalCharge) {
  const int64_t valenceElectrons = ValenceElectrons(atomicNum);
  if (valenceElectrons == 0) return -1;
  // Wide, so that absurd charges from a file cannot overflow.
  const int64_t electrons = valenceElectrons - formalCharge;
  if (electrons < 0 || electrons > 8) return -1;
  return static_cast<int>(electrons <= 4 ? electrons : 8 - electrons);
}

unsigned QZGetChargedStateImplicitHCount(const QZAtomBase& atom) {
  const int valence = QZGetChargedStateValence(atom.GetAtomicNum(), atom.GetFormalCharge());
  const int64_t count = int64_t{valence} - atom.GetExplicitValence();
  return count > 0 ? static_cast<unsigned>(count) : 0;
}

int QZGetOvervalenceCharge(const QZAtomBase& atom) {
  if (atom.GetFormalCharge() != 0) return 0;
  const uint32_t atomicNum = atom.GetAtomicNum();
  const int64_t lowest = QZGetChargedStateValence(atomicNum, 0);
  const int64_t valence = atom.GetValence();
  if (lowest < 0 || valence <= lowest) return 0;
  if (IsHypervalentNeutralValence(atomicNum, valence, lowest)) return 0;
  for (const int charge : {1, -1}) {
    if (QZGetChargedStateValence(atomicNum, charge) == valence) return charge;
  }
  return 0;
}

bool QZAssignChargedStateImplicitHCounts(QZMolBase& mol) {
  return QZAssignImplicitHCountsWith(mol, QZGetChargedStateImplicitHCount);
}

bool QZAssignNearNeutralImplicitHCounts(QZMolBase& mol) {
  return QZAssignImplicitHCountsWith(mol, [](const QZAtomBase& atom) {
    return atom.GetFormalCharge() != 0 ? QZGetChargedStateImplicitHCount(atom)
                                       : QZGetDefaultImplicitHCount(atom);
  });
}

void QZChargeOvervalentAtoms(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const int charge = QZGetOvervalenceCharge(**atom);
    if (charge != 0) atom->SetFormalCharge(charge);
  }
}

}  // namespace QZChem
