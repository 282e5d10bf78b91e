#include "chem/formats/pdb/qzpdbperception.h"

#include <string>         // for std::string, std::to_string
#include <unordered_set>  // for std::unordered_set
#include <vector>         // for std::vector

#include "chem/formats/pdb/qzpdbflavors.h"        // for QZChem::QZIFlavor::PDB
#include "chem/formats/pdb/qzpdbresiduelinks.h"   // for QZChem::QZInPDBPolymerResidue, ...
#include "chem/formats/pdb/qzpdbstatedcharges.h"  // for QZChem::QZPDBStatesCharges, ...
#include "chem/formats/qzreadperception.h"        // for QZChem::QZPerceiveAsFlavorAsks
#include "chem/model/qzatombase.h"                // for QZChem::QZAtomBase
#include "chem/model/qzatomicnumbers.h"           // for QZChem::QZAtomicNum
#include "chem/model/qzbondbase.h"                // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                 // for QZChem::QZMolBase
#include "chem/perception/qzbondflags.h"          // for QZChem::QZLinkBondFlag
#include "chem/perception/qzconnectivity.h"       // for QZChem::QZDetermineConnectivityBesideGivenBonds
#include "chem/perception/qzformalcharges.h"      // for QZChem::QZAssignFormalChargesBesideMetals
#include "chem/perception/qzimplicith.h"          // for QZChem::QZAssignImplicitHCounts
#include "chem/perception/qzstatedcharges.h"      // for QZChem::QZGetChargedStateImplicitHCount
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

// The atoms that a CONECT record names without a partner, by atom index (empty when none is),
// with the reader's marks taken off the molecule.
std::vector<bool> TakeAtomsListedWithoutBonds(QZMolBase& mol) {
  const uint32_t tag = QZSystem::QZGetTag(QZPDBConectWithoutPartnersFlag);
  if (!mol.DeleteData(tag)) return {};
  std::vector<bool> listed(mol.GetMaxAtomIdx(), false);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    listed[atom->GetIdx()] = atom->DeleteData(tag);
  }
  return listed;
}

// What the records say of each atom's bonds: an atom outside the standard polymer residues (a
// heterogen, or a residue of another name) named in CONECT records has them all listed (the
// convention; our writer also lists every bond of a molecule drawn in 2D, and names an atom
// without bonds that distances would join to another). Atoms of polymer residues, and those of
// modified residues that LINK records join to the chain, get theirs from distances beside the
// bonds listed.
std::vector<QZGivenBonds> BondsTheRecordsGive(const QZMolBase& mol,
                                              const std::vector<bool>& listedWithoutBonds) {
  std::vector<QZGivenBonds> given(mol.GetMaxAtomIdx(), QZGivenBonds::None);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    const bool listed = index < listedWithoutBonds.size() && listedWithoutBonds[index];
    if (!listed && atom->GetDegree() == 0) continue;
    const bool named = listed || HasConectBond(**atom);
    given[index] =
        named && !QZInPDBPolymerResidue(**atom) ? QZGivenBonds::All : QZGivenBonds::Some;
  }
  return given;
}

// Whether the CONECT records give bond orders (a partner repeated) and list the bonds of every
// bonded atom: a molecule drawn by a chemistry program, often in 2D or without coordinates, whose
// orders are the file's. Bond orders from such a geometry would be guesses (a ring of atoms at
// one point reads as flat and aromatic).
bool GivesEveryBondOrder(const QZMolBase& mol, const std::vector<QZGivenBonds>& given) {
  bool orders = false;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetOrder() > 1) orders = true;
  }
  if (!orders) return false;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (atom->GetDegree() != 0 && given[atom->GetIdx()] != QZGivenBonds::All) return false;
  }
  return true;
}

// Removes the distance bonds between two standard polymer residues other than the chain's own
// links and disulfides: such a pair of atoms (an arginine's NH2 1.6 A from a glutamate's OE1)
// is a clash of the model, not a bond. Bonds the records give, by index below given, stay.
void BreakClashesBetweenResidues(QZMolBase& mol, const std::vector<bool>& given) {
  std::vector<QZBondBase*> clashes;
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    if (bond->GetIdx() < given.size() && given[bond->GetIdx()]) continue;
    if (QZIsPDBResidueClash(*bond->GetBgn(), *bond->GetEnd())) clashes.push_back(*bond);
  }
  for (QZBondBase* bond : clashes) mol.DeleteBond(bond);
}

// The bonds the records gave, by bond index.
std::vector<bool> RecordBonds(const QZMolBase& mol) {
  std::vector<bool> given(mol.GetMaxBondIdx(), false);
  for (QZSystem::QZIterHandle<QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
    given[bond->GetIdx()] = true;
  }
  return given;
}

// The residue an atom line names: chain, number, insertion code, name, model and fragment.
std::string ResidueKey(const QZAtomBase& atom) {
  if (!QZAtomHasResidueData(atom)) return std::string();
  const QZResidue& residue = QZGetAtomResidue(atom);
  return residue.ChainId + '\t' + std::to_string(residue.ResidueNumber) + residue.InsertCode +
         residue.Name + '\t' + std::to_string(residue.ModelNumber) + '\t' +
         std::to_string(residue.FragmentNumber);
}

// Which atoms' charges the file states, by atom index (statesCharges: whether it states any).
// A file that states some charge states them for every charged atom, so its blank columns mean
// neutral. One that states none still draws the residues its CONECT records name with the charges
// of their definition (a ligand of an entry as its component gives it, a small molecule as the
// program that wrote it holds it, an atom of it without bonds too): their atoms are neutral where
// the columns are blank, as gemmi and RDKit read them. Standard polymer residues count only when
// the records name every atom of them (a molecule drawn in 2D, written with all its bonds); an
// entry names few (disulfides and the like) and leaves the polymer, and the ions, to the
// near-neutral model.
std::vector<bool> AtomsStatingCharges(const QZMolBase& mol, bool statesCharges) {
  std::vector<bool> stated(mol.GetMaxAtomIdx(), statesCharges);
  if (statesCharges) return stated;
  bool polymerListed = true;
  std::unordered_set<std::string> drawn;
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const bool named = HasConectBond(**atom);
    if (QZInPDBPolymerResidue(**atom) && !named) polymerListed = false;
    if (named) drawn.insert(ResidueKey(**atom));
  }
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    stated[atom->GetIdx()] = QZInPDBPolymerResidue(**atom)
                                 ? polymerListed && HasConectBond(**atom)
                                 : drawn.count(ResidueKey(**atom)) != 0;
  }
  return stated;
}

bool All(const std::vector<bool>& flags) {
  for (const bool flag : flags) {
    if (!flag) return false;
  }
  return true;
}

// The formal charge of each atom, by atom index.
std::vector<int> FormalCharges(const QZMolBase& mol) {
  std::vector<int> charges(mol.GetMaxAtomIdx(), 0);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    charges[atom->GetIdx()] = atom->GetFormalCharge();
  }
  return charges;
}

void RestoreStatedCharges(QZMolBase& mol, const std::vector<int>& charges,
                          const std::vector<bool>& stated) {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t index = atom->GetIdx();
    if (stated[index] && atom->GetFormalCharge() != charges[index]) {
      atom->SetFormalCharge(charges[index]);
    }
  }
}

// Each atom of stated charge gets the hydrogens of its charged state (an amine the file leaves
// uncharged is NH2, an acid oxygen keeps its hydrogen); the others those of the near-neutral
// model.
void CountHydrogens(QZMolBase& mol, const std::vector<bool>& stated) {
  if (All(stated)) {
    QZAssignChargedStateImplicitHCounts(mol);
    return;
  }
  QZAssignImplicitHCounts(mol);
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!stated[atom->GetIdx()]) continue;
    const unsigned count = QZGetChargedStateImplicitHCount(**atom);
    if (atom->GetImplicitHCount() != count) atom->SetImplicitHCount(count);
  }
}

// Atoms of stated charge keep it; of those left uncharged, only the ones whose valence their
// neutral element cannot have are charged, except atoms bound to a metal or an unknown atom. The
// others get their charges from valences.
void AssignCharges(QZMolBase& mol, const std::vector<int>& charges,
                   const std::vector<bool>& stated) {
  if (!All(stated)) {
    QZAssignFormalChargesBesideMetals(mol);
    RestoreStatedCharges(mol, charges, stated);
  }
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!stated[atom->GetIdx()]) continue;
    const int charge = QZPDBOvervalenceCharge(**atom);
    if (charge != 0) atom->SetFormalCharge(charge);
  }
}

}  // namespace

void QZPerceiveAfterPDBRead(const qzmolistream&, QZMolBase& mol, uint32_t flavor) {
  using namespace QZIFlavor::PDB;
  const QZPerceptionFlavorBits steps{PerceiveConnectivity,      PerceiveRings,
                                     PerceiveBondOrders,        PerceiveImplicitHydrogens,
                                     PerceiveFormalCharges,     PerceiveSecondaryStructure};
  // Only the bond steps ask which bonds the records gave; a read without them walks no atom for it.
  const std::vector<bool> listedWithoutBonds = TakeAtomsListedWithoutBonds(mol);
  const std::vector<QZGivenBonds> given = flavor & (PerceiveConnectivity | PerceiveBondOrders)
                                              ? BondsTheRecordsGive(mol, listedWithoutBonds)
                                              : std::vector<QZGivenBonds>();
  // Perceiving charges from valences would replace what the file says of these atoms. Only the
  // steps after the bonds ask, and a read without them passes over no atom for it.
  const bool chemistry =
      flavor & (PerceiveBondOrders | PerceiveImplicitHydrogens | PerceiveFormalCharges);
  const bool statesCharges = chemistry && QZPDBStatesCharges(mol);
  const std::vector<bool> stated =
      chemistry ? AtomsStatingCharges(mol, statesCharges) : std::vector<bool>();
  // Bond orders come from a 3D geometry only: those of atoms drawn flat or at one point would be
  // guesses (three bonded nitrogens at the origin read as N=N=N), so the records' orders stay.
  if ((flavor & PerceiveBondOrders) &&
      (mol.GetDimension() != 3 || GivesEveryBondOrder(mol, given))) {
    flavor &= ~PerceiveBondOrders;
  }
  if (flavor & PerceiveConnectivity) {
    const std::vector<bool> recordBonds = RecordBonds(mol);
    QZDetermineConnectivityBesideGivenBonds(mol, true, given);
    BreakClashesBetweenResidues(mol, recordBonds);
  }
  // Bond orders from the geometry alone may charge an atom of their own (one end of an
  // amidinium); the stated charges are put back, and the double bonds moved to agree with the
  // charges the columns give, before the hydrogens are counted from both.
  const std::vector<int> charges = chemistry ? FormalCharges(mol) : std::vector<int>();
  QZPerceiveAsFlavorAsks(mol, flavor & (PerceiveRings | PerceiveBondOrders), steps);
  if (flavor & PerceiveBondOrders) {
    RestoreStatedCharges(mol, charges, stated);
    if (statesCharges) QZPlaceDoubleBondsByStatedCharges(mol);
  }
  // A file that gives every hydrogen atom gets none added.
  if ((flavor & PerceiveImplicitHydrogens) && !GivesEveryHydrogen(mol)) {
    CountHydrogens(mol, stated);
  }
  if (flavor & PerceiveFormalCharges) AssignCharges(mol, charges, stated);
  QZPerceiveAsFlavorAsks(mol, flavor & PerceiveSecondaryStructure, steps);
}

}  // namespace QZChem
