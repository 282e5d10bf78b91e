// The atom bond-order queries: one walk over the atom's live bonds that finds the first bond or
// counts the bonds meeting a test.
#include "chem/perception/qzatombondqueries.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"  // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using BondHandle = QZSystem::QZIterHandle<QZBondBase>;

using namespace QZAtomicNum;

// The first of the atom's bonds that accepts, or null.
template <class Test>
QZBondBase* FirstBond(const QZAtomBase& atom, Test accepts) {
  // The handle yields a bond pointer, so the test takes a second dereference. Returning at the
  // first match leaves the later bonds untested.
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (accepts(**bond)) return *bond;
  }
  return nullptr;
}

// Unlike FirstBond, this cannot stop early, so the yes-or-no queries below use FirstBond instead.
template <class Test>
uint32_t CountBonds(const QZAtomBase& atom, Test accepts) {
  uint32_t count = 0;
  for (BondHandle bond(atom.GetBonds()); bond; ++bond) {
    if (accepts(**bond)) ++count;
  }
  return count;
}

// The order is captured by value because the parameter is gone by the time the returned test runs.
auto HasOrder(uint32_t order) {
  return [order](const QZBondBase& bond) { return bond.GetOrder() == order; };
}

// The returned test keeps a reference to atom, so it must not outlive it; both callers use it up
// within one expression. The atom is needed to tell which end of the bond is the far one.
auto IsDoubleBondToOxygen(const QZAtomBase& atom) {
  return [&atom](const QZBondBase& bond) {
    const QZAtomBase* far = bond.GetNbr(&atom);
    return bond.GetOrder() == 2 && far && far->GetAtomicNum() == Oxygen;
  };
}

// Passes a null bond through as a null atom, so the neighbour queries can hand over a FirstBond
// result unchecked.
QZAtomBase* FarAtom(const QZAtomBase& atom, const QZBondBase* bond) {
  return bond ? bond->GetNbr(&atom) : nullptr;
}

}  // namespace

uint32_t QZAtomCountDoubleBonds(const QZAtomBase& atom) {
  return CountBonds(atom, HasOrder(2));
}

uint32_t QZAtomCountDoubleBondsToOxygen(const QZAtomBase& atom) {
  return CountBonds(atom, IsDoubleBondToOxygen(atom));
}

// The bond order is not tested, so both oxygens of a carboxylate count and give 2. In the neutral
// acid the hydroxyl oxygen has degree 2 with its hydrogen, which leaves 1.
uint32_t QZAtomCountTerminalOxygens(const QZAtomBase& atom) {
  return CountBonds(atom, [&atom](const QZBondBase& bond) {
    const QZAtomBase* far = bond.GetNbr(&atom);
    return far && far->GetAtomicNum() == Oxygen && far->GetDegree() == 1;
  });
}

QZAtomBase* QZGetDoubleBondNbr(const QZAtomBase& atom) {
  return FarAtom(atom, FirstBond(atom, HasOrder(2)));
}

QZAtomBase* QZGetTripleBondNbr(const QZAtomBase& atom) {
  return FarAtom(atom, FirstBond(atom, HasOrder(3)));
}

// Atoms are compared by address, and a bond without a far atom is passed over rather than ending
// the walk.
QZAtomBase* QZGetOtherNbrAtom(const QZAtomBase& atom, const QZAtomBase* excluded) {
  return FarAtom(atom, FirstBond(atom, [&atom, excluded](const QZBondBase& bond) {
    const QZAtomBase* far = bond.GetNbr(&atom);
    return far && far != excluded;
  }));
}

QZBondBase* QZGetFirstBond(const QZAtomBase& atom) {
  return FirstBond(atom, [](const QZBondBase&) { return true; });
}

// No far atom that passes the test is null, so excluding null excludes nothing.
QZAtomBase* QZGetFirstNbrAtom(const QZAtomBase& atom) {
  return QZGetOtherNbrAtom(atom, nullptr);
}

bool QZAtomHasDoubleBond(const QZAtomBase& atom) {
  return FirstBond(atom, HasOrder(2)) != nullptr;
}

bool QZAtomHasDoubleBondToOxygen(const QZAtomBase& atom) {
  return FirstBond(atom, IsDoubleBondToOxygen(atom)) != nullptr;
}

bool QZAtomHasMultipleBond(const QZAtomBase& atom) {
  return FirstBond(atom, [](const QZBondBase& bond) { return bond.GetOrder() > 1; }) != nullptr;
}

bool QZAtomHasTripleBond(const QZAtomBase& atom) {
  return FirstBond(atom, HasOrder(3)) != nullptr;
}

// Implicit hydrogens have no bond object for the walk to find, so their count is asked separately.
// It comes first because it can spare the walk.
bool QZAtomHasSingleBondOrImplicitH(const QZAtomBase& atom) {
  return atom.GetImplicitHCount() != 0 || FirstBond(atom, HasOrder(1)) != nullptr;
}

}  // namespace QZChem
