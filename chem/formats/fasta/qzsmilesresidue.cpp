#include "chem/formats/fasta/qzsmilesresidue.h"

#include <vector>  // for std::vector

#include "chem/formats/fasta/qzfastaresidueatoms.h"  // for QZChem::QZAddResidueAtoms
#include "chem/match/qzsubsearch.h"                  // for QZChem::QZSubSearch
#include "chem/model/qzatombase.h"                   // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"                   // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                    // for QZChem::QZMolBase
#include "chem/model/qzqmolbase.h"                   // for QZChem::QZQMolBase
#include "chem/perception/residue/qzresidue.h"       // for QZChem::QZGetAtomResidue, ...
#include "foundation/qzerrorhandler.h"               // for QZSystem::QZErrorHandler
#include "foundation/qziterhandle.h"                 // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

using QZSystem::QZErrorHandler;
using QZSystem::QZIterHandle;

// The atom of residueMol that bonds to a residue of the chain, and the chain atom it bonds to.
struct Attachment {
  QZAtomBase* residueAtom;
  QZAtomBase* target;
};

// The first atom of residue number k, in atom order, at which the search matches: the amine
// nitrogen of an amino acid for k = 1, its carbonyl carbon otherwise.
QZAtomBase* FindTarget(const QZMolBase& mol, int k) {
  static const QZSubSearch kAmineNitrogen("[$(NCC=O)]");
  static const QZSubSearch kCarbonylCarbon("[$(C(=O)CN)]");
  // A copy of its own per use: the search keeps its scratch state while matching, and readers may
  // run on several threads.
  const QZSubSearch search(k == 1 ? kAmineNitrogen : kCarbonylCarbon);
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    if (!QZAtomHasResidueData(**atom) || QZGetAtomResidue(**atom).ResidueNumber != k) continue;
    if (search.AtomMatch(**atom)) return *atom;
  }
  QZErrorHandler::Warning("Unable to find attachment on residue %i with SMARTS: %s", k,
                          search.GetPattern().GetTitle());
  return nullptr;
}

QZAtomBase* OnlyNeighbour(const QZAtomBase& marker) {
  QZIterHandle<QZBondBase> bond(marker.GetBonds());
  if (!bond) return nullptr;
  QZAtomBase* neighbour = bond->GetNbr(&marker);
  return ++bond ? nullptr : neighbour;
}

void MakeNeutralNitrogen(QZAtomBase& atom) {
  if (!atom.IsNitrogen()) return;
  atom.SetFormalCharge(0);
  atom.SetImplicitHCount(1);
}

}  // namespace

bool QZAttachSmilesResidue(QZMolBase& mol, QZMolBase& residueMol, QZResidue& residue,
                           int& serial) {
  std::vector<QZAtomBase*> markers;
  for (QZIterHandle<QZAtomBase> atom(residueMol.GetAtoms()); atom; ++atom) {
    if (atom->GetAtomicNum() == 0) markers.push_back(*atom);
  }
  std::vector<Attachment> attachments;
  for (QZAtomBase* marker : markers) {
    QZAtomBase* neighbour = OnlyNeighbour(*marker);
    if (!neighbour) {
      QZErrorHandler::Warning(
          "More than one atom attached to RGroup atom in SMILES, unable to determine how to "
          "attach it");
      return false;
    }
    // Markers are deleted before the residue is copied, so a marker cannot be the atom that bonds.
    if (neighbour->GetAtomicNum() == 0) {
      QZErrorHandler::Warning(
          "RGroup atom in SMILES attached to another RGroup atom, unable to determine how to "
          "attach it");
      return false;
    }
    QZAtomBase* target = FindTarget(mol, static_cast<int>(marker->GetMapIdx()));
    if (!target) return false;
    attachments.push_back({neighbour, target});
    residueMol.DeleteAtom(marker);
  }
  std::vector<QZAtomBase*> atomMap;
  QZAddResidueAtoms(mol, residueMol, atomMap, residue, serial);
  for (const Attachment& attachment : attachments) {
    QZAtomBase* copy = atomMap[attachment.residueAtom->GetIdx()];
    mol.NewBond(copy, attachment.target, 1);
    MakeNeutralNitrogen(*copy);
    MakeNeutralNitrogen(*attachment.target);
  }
  return true;
}

}  // namespace QZChem
