#include "chem/formats/pdb/qzpdbstatedcharges.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "chem/perception/qzformalcharges.h"  // for QZChem::QZBindsMetal
#include "chem/perception/qzstatedcharges.h"  // for QZChem::QZGetChargedStateValence, ...
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZIterHandle;

// The order the bond to a charged atom should have in place of the other end's: a negative atom
// holds the single bond, a positive one the double bond.
uint32_t OrderForCharge(int charge) { return charge < 0 ? 1 : 2; }

// Whether the atom's bonds, changed from order `from` to order `to` on one of them, stay within
// the valence of its charged state.
bool FitsAfterTrade(const QZAtomBase& atom, int charge, uint32_t from, uint32_t to) {
  const int most = QZGetChargedStateValence(atom.GetAtomicNum(), charge);
  const int after = static_cast<int>(atom.GetExplicitValence()) - static_cast<int>(from) +
                    static_cast<int>(to);
  return most >= 0 && after <= most;
}

// The bond from centre to an uncharged atom of the element, other than skip, whose order is the
// one the charged atom should have, and which keeps a neutral valence with the other order;
// null when there is none.
QZBondBase* PartnerToTrade(const QZAtomBase& centre, const QZBondBase& skip, uint32_t element,
                           uint32_t wanted, uint32_t held) {
  for (QZIterHandle<QZBondBase> bond(centre.GetBonds()); bond; ++bond) {
    if (*bond == &skip || bond->GetOrder() != wanted) continue;
    const QZAtomBase* end = bond->GetNbr(&centre);
    if (end && end->GetAtomicNum() == element && end->GetFormalCharge() == 0 &&
        FitsAfterTrade(*end, 0, wanted, held)) {
      return *bond;
    }
  }
  return nullptr;
}

// A charged atom whose perceived double bonds still exceed the valence of its charged state (a
// carbenium, valence 3, given a C=N by the geometry) has them made single, those to uncharged
// atoms, until it fits.
void LowerToChargedStateValence(QZAtomBase& charged) {
  const int most = QZGetChargedStateValence(charged.GetAtomicNum(), charged.GetFormalCharge());
  if (most < 0) return;
  for (QZIterHandle<QZBondBase> bond(charged.GetBonds()); bond; ++bond) {
    if (static_cast<int>(charged.GetExplicitValence()) <= most) return;
    const QZAtomBase* end = bond->GetNbr(&charged);
    if (bond->GetOrder() == 2 && !bond->IsAromatic() && end && end->GetFormalCharge() == 0) {
      bond->SetOrder(1);
    }
  }
}

void PlaceFor(QZAtomBase& charged) {
  const int charge = charged.GetFormalCharge();
  const uint32_t wanted = OrderForCharge(charge);
  const uint32_t held = wanted == 1 ? 2 : 1;
  for (QZIterHandle<QZBondBase> bond(charged.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() != held || !FitsAfterTrade(charged, charge, held, wanted)) continue;
    const QZAtomBase* centre = bond->GetNbr(&charged);
    if (!centre) continue;
    QZBondBase* partner = PartnerToTrade(*centre, **bond, charged.GetAtomicNum(), wanted, held);
    if (!partner) continue;
    bond->SetOrder(wanted);
    partner->SetOrder(held);
    return;
  }
}

}  // namespace

int QZPDBOvervalenceCharge(const QZAtomBase& atom) {
  if (QZBindsMetal(atom)) return 0;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (nbr->GetAtomicNum() == 0) return 0;
  }
  return QZGetOvervalenceCharge(atom);
}

bool QZPDBStatesCharges(const QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetFormalCharge() != 0) return true;
  }
  return false;
}

void QZPlaceDoubleBondsByStatedCharges(QZMolBase& mol) {
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetFormalCharge() == 0) continue;
    PlaceFor(**atom);
    LowerToChargedStateValence(**atom);
  }
}

}  // namespace QZChem
