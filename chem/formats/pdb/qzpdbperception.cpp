#include "chem/formats/pdb/qzpdbperception.h"

#include <vector>  // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"        // for QZChem::QZIFlavor::PDB
#include "chem/formats/pdb/qzpdbstatedcharges.h"  // for QZChem::QZPDBStatesCharges, ...
#include "chem/formats/qzreadperception.h"        // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"           // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/perception/qzbondflags.h"          // for QZChem::QZLinkBondFlag
#include "chem/perception/qzconnectivity.h"       // for QZChem::QZDetermineConnectivityBesideGivenBonds
#include "chem/perception/qzformalcharges.h"      // for QZChem::QZBindsMetal, ...
#include "chem/perception/qzimplicith.h"          // for QZChem::QZAssignImplicitHCounts
#include "chem/perception/qzstatedcharges.h"      // for QZChem::QZGetOvervalenceCharge, ...
#include "chem/perception/residue/qzresidue.h"    // for QZChem::QZGetAtomResidue
#include "foundation/qziterhandle.h"              // for QZSystem::QZIterHandle
#include "foundation/qztags.h"                    // for QZSystem::QZGetTag

namespace QZChem {

namespace {

// Whether the file gives its hydrogen atoms all: it has some, and no carbon lacks one. Files of
// polar hydrogens only (on N, O and S), or of the hydrogens of stereo centres only, leave the
// others to be counted.
bool GivesEveryHydrogen(const QZMolBase& mol) {
  bool hydrogens = false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->IsHydrogen()) {
      hydrogens = true;
    } else if (atom->GetAtomicNum() == QZAtomicNum::Carbon &&
               QZGetChargedStateImplicitHCount(**atom) != 0) {
      return false;
    }
  }
  return hydrogens;
}

// Whether a bond of the atom came from a CONECT record: LINK bonds carry their flag.
bool HasConectBond(const QZAtomBase& atom) {
  static const uint32_t linkTag = QZSystem::QZGetTag(QZLinkBondFlag);
  for (QZSystem::QZIterHandle<QZBondBase> bond(atom.GetBonds()); bond; ++bond) {
    if (!bond->GetBoolData(linkTag)) return true;
  }
  return false;
}

// What the records say of each atom's bonds: a heterogen atom named in CONECT records has them
// all listed (the convention; our writer also lists every bond of a molecule drawn in 2D). Atoms
// of polymer residues, and those of modified residues that LINK records join to the chain, get
// theirs from distances beside the bonds listed.
std::vector<QZGivenBonds> BondsTheRecordsGive(const QZMolBase& mol) {
  std::vector<QZGivenBonds> given(mol.GetMaxAtomIdx(), QZGivenBonds::None);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetDegree() == 0) continue;
    const bool hetero = QZAtomHasResidueData(**atom) && QZGetAtomResidue(**atom).HetAtom;
    given[atom->GetIdx()] =
        hetero && HasConectBond(**atom) ? QZGivenBonds::All : QZGivenBonds::Some;
  }
  return given;
}

// The formal charge of each atom, by atom index.
std::vector<int> FormalCharges(const QZMolBase& mol) {
  std::vector<int> charges(mol.GetMaxAtomIdx(), 0);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    charges[atom->GetIdx()] = atom->GetFormalCharge();
  }
  return charges;
}

void RestoreFormalCharges(QZMolBase& mol, const std::vector<int>& charges) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetFormalCharge() != charges[atom->GetIdx()]) {
      atom->SetFormalCharge(charges[atom->GetIdx()]);
    }
  }
}

// The charge of each uncharged atom whose valence its neutral element cannot have, except atoms
// bound to a metal.
void ChargeOvervalentBesideMetals(QZMolBase& mol) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (QZBindsMetal(**atom)) continue;
    const int charge = QZGetOvervalenceCharge(**atom);
    if (charge != 0) atom->SetFormalCharge(charge);
  }
}

}  // namespace

void QZPerceiveAfterPDBRead(const qzmolistream&, QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::PDB;
  const QZPerceptionFlavorBits steps{PerceiveConnectivity,      PerceiveRings,
                                     PerceiveBondOrders,        PerceiveImplicitHydrogens,
                                     PerceiveFormalCharges,     PerceiveSecondaryStructure};
  // A file that states charges states them for every charged atom: the blank columns of the
  // others mean neutral, and perceiving charges from valences would replace what the file says.
  // Only the steps after the bonds ask, and a read without them passes over no atom for it.
  const bool statesCharges =
      (flavor & (PerceiveBondOrders | PerceiveImplicitHydrogens | PerceiveFormalCharges)) &&
      QZPDBStatesCharges(mol);
  if (flavor & PerceiveConnectivity) {
    QZDetermineConnectivityBesideGivenBonds(mol, true, BondsTheRecordsGive(mol));
  }
  // Bond orders from the geometry alone may charge an atom of their own (one end of an
  // amidinium); the stated charges are put back, and the double bonds moved to agree with them,
  // before the hydrogens are counted from both.
  const std::vector<int> stated = statesCharges ? FormalCharges(mol) : std::vector<int>();
  QZPerceiveAsFlavorAsks(mol, flavor & (PerceiveRings | PerceiveBondOrders), steps);
  if (statesCharges && (flavor & PerceiveBondOrders)) {
    RestoreFormalCharges(mol, stated);
    QZPlaceDoubleBondsByStatedCharges(mol);
  }
  // A file that gives every hydrogen atom gets none added. Otherwise the near-neutral model
  // protonates amines and leaves acids bare for the charge perception to follow; a file that
  // states its charges has said which atoms carry one, and its atoms get the hydrogens of their
  // stated charge (an N-terminal amine the file leaves uncharged is NH2). Only atoms that the
  // hydrogens given then make overvalent are charged.
  const bool countHydrogens = (flavor & PerceiveImplicitHydrogens) && !GivesEveryHydrogen(mol);
  if (countHydrogens && statesCharges) {
    QZAssignChargedStateImplicitHCounts(mol);
  } else if (countHydrogens) {
    QZAssignImplicitHCounts(mol);
  }
  if (flavor & PerceiveFormalCharges) {
    if (statesCharges) {
      ChargeOvervalentBesideMetals(mol);
    } else {
      QZAssignFormalChargesBesideMetals(mol);
    }
  }
  QZPerceiveAsFlavorAsks(mol, flavor & PerceiveSecondaryStructure, steps);
}

}  // namespace QZChem
