// Formal charges from valences: the few elements whose charge depends on their bonds are decided
// here, bare ions by their element table; trivalent carbons left negative in pairs are joined by a
// double bond afterwards. Also the charge queries of writers.
#include "chem/perception/qzformalcharges.h"

#include <cmath>    // for std::isnan
#include <cstdint>  // for int64_t, uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"         // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"    // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"         // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"          // for QZChem::QZMolBase
#include "chem/perception/qzioncharges.h"  // for QZChem::QZGetBareIonCharge, QZTruncateCharge
#include "foundation/qziterhandle.h"       // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

using namespace QZAtomicNum;

bool HasNeighbour(const QZAtomBase& atom, bool (*accepts)(uint32_t atomicNum)) {
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (accepts(nbr->GetAtomicNum())) return true;
  }
  return false;
}

bool IsNitrogenOxygenOrSulfur(uint32_t atomicNum) {
  return atomicNum == Nitrogen || atomicNum == Oxygen || atomicNum == Sulfur;
}

bool IsNotIron(uint32_t atomicNum) { return atomicNum != Iron; }

// A trivalent carbon is a carbanion unless a nitrogen, oxygen or sulfur neighbour stabilises a
// carbenium ion; with degree 1 (cyanide, isocyanide, carbon monoxide) it stays negative.
int TrivalentCarbonCharge(const QZAtomBase& carbon) {
  if (!HasNeighbour(carbon, IsNitrogenOxygenOrSulfur)) return -1;
  return carbon.GetDegree() == 1 ? -1 : 1;
}

// Sulfur bonded only to iron is an iron-sulfur cluster atom: no sulfonium charge.
int SulfurCharge(const QZAtomBase& sulfur, uint32_t valence) {
  switch (valence) {
    case 1:
    case 5:
      return -1;
    case 3:
      return HasNeighbour(sulfur, IsNotIron) ? 1 : 0;
    case 4:
      return sulfur.GetDegree() == 4 ? 2 : 0;
    default:
      return 0;
  }
}

// The charge the atom's valence calls for, 0 for none.
int ChargeForValence(QZAtomBase& atom, uint32_t valence, std::vector<QZAtomBase*>& carbons) {
  if (valence == 0) return QZGetBareIonCharge(atom);
  switch (atom.GetAtomicNum()) {
    case Hydrogen:
      return valence != 1 ? 1 : 0;
    case Beryllium:
      return valence == 3 ? -1 : 0;
    case Boron:
      return valence == 4 ? -1 : 0;
    case Carbon:
      if (valence != 3) return 0;
      carbons.push_back(&atom);
      return TrivalentCarbonCharge(atom);
    case Nitrogen:
    case Phosphorus:
      return valence == 2 ? -1 : valence == 4 ? 1 : 0;
    case Oxygen:
      return valence == 1 ? -1 : valence == 3 ? 1 : 0;
    case Chlorine:
      return valence == 4 ? 3 : 0;
    case Aluminium:
      return valence == 4 ? -1 : 0;
    case Sulfur:
      return SulfurCharge(atom, valence);
    default:
      return 0;
  }
}

// Two negative trivalent carbons side by side are the ends of a double bond that the bond orders
// missed. Pairing clears both charges, so testing the charge alone keeps every carbon to one
// partner: a carbon between two such neighbours takes one double bond, and the far neighbour
// stays negative.
void PairNegativeCarbons(const std::vector<QZAtomBase*>& carbons) {
  for (QZAtomBase* carbon : carbons) {
    if (carbon->GetFormalCharge() != -1) continue;
    for (QZIterHandle<QZBondBase> bond(carbon->GetBonds()); bond; ++bond) {
      QZAtomBase* nbr = bond->GetNbr(carbon);
      if (!nbr || nbr->GetAtomicNum() != Carbon || nbr->GetFormalCharge() != -1) continue;
      bond->SetOrder(2);
      carbon->SetFormalCharge(0);
      nbr->SetFormalCharge(0);
      break;
    }
  }
}

void AssignCharges(QZMolBase& mol, bool besideMetals) {
  std::vector<QZAtomBase*> carbons;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (besideMetals && QZBindsMetal(**atom)) continue;
    QZFormalChargeFromValence(**atom, carbons);
  }
  if (carbons.size() >= 2) PairNegativeCarbons(carbons);
}

}  // namespace

void QZFormalChargeFromValence(QZAtomBase& atom, std::vector<QZAtomBase*>& carbons) {
  if (atom.GetFormalCharge() != 0) return;
  const int charge = ChargeForValence(atom, atom.GetValence(), carbons);
  if (charge != 0) atom.SetFormalCharge(charge);
}

bool QZBindsMetal(const QZAtomBase& atom) {
  if (atom.IsMetal()) return false;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->IsMetal()) return true;
  }
  return false;
}

void QZAssignFormalChargesFromValence(QZMolBase& mol) { AssignCharges(mol, false); }

void QZAssignFormalChargesBesideMetals(QZMolBase& mol) { AssignCharges(mol, true); }

bool QZHasPartialCharges(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const double charge = atom->GetPartialCharge();
    if (charge != 0.0 && !std::isnan(charge)) return true;
  }
  return false;
}

int QZGetNetCharge(const QZMolBase& mol) {
  if (!QZHasPartialCharges(mol)) {
    // Summed wide so that absurd charges from a file saturate instead of overflowing.
    int64_t sum = 0;
    for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
      sum += atom->GetFormalCharge();
    }
    return QZTruncateCharge(static_cast<double>(sum));
  }
  double sum = 0.0;
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const double charge = atom->GetPartialCharge();
    if (!std::isnan(charge)) sum += charge;
  }
  // Half away from zero: -1.5 gives -2, 1.5 gives 2.
  return QZTruncateCharge(sum >= 0.0 ? sum + 0.5 : sum - 0.5);
}

}  // namespace QZChem
