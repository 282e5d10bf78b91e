// The ranking sequences: canonical order for the writer, the plain and symmetry rankings for other
// callers, and the reordering of a molecule's atoms into rank order.
#include <vector>  // for std::vector

#include "chem/model/qzatombase.h"             // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"              // for QZChem::QZMolBase
#include "chem/model/qzmoltags.h"              // for QZChem::QZStereo
#include "chem/smiles/qzsmilesflavor.h"        // for QZChem::QZOFlavor::SMILES
#include "chem/smiles/qzsmilesrefiner.h"       // for QZChem::QZSmilesRefiner, ...
#include "chem/smiles/qzsmilesstereosearch.h"  // for QZChem::QZSmilesStereoOrderSearch
#include "chem/smiles/qzsmilestraversal.h"     // for QZChem::QZSmilesTraversal
#include "foundation/qziterhandle.h"           // for QZSystem::QZIterHandle

namespace QZChem {

namespace {

// The invariant pass does not propagate because its comparison reads no neighbour classes, so a
// split cannot change another atom's key. The two later passes do read them and repeat until
// nothing splits. The ring pass leaves cached signatures in the records, some of them heap arrays,
// hence the release at the end. traversal.order must already hold the atoms to rank.
void RankByConstitution(QZSmilesTraversal& traversal, QZSmilesOrder invariant) {
  QZSmilesRefiner refiner(traversal);
  refiner.StartOneClass();
  refiner.Refine(invariant, false);
  refiner.Refine(QZSmilesOrder::NeighbourClasses, true);
  refiner.Refine(QZSmilesOrder::Ring, true);
  traversal.FreeRingSignatures();
}

// True when the partition is final without the stereo-aware search.
bool RankForWriter(QZSmilesTraversal& traversal, QZSmilesRefiner& refiner) {
  const uint32_t flavor = traversal.flavor;
  refiner.StartOneClass();
  refiner.Refine((flavor & QZOFlavor::SMILES::WriteIsotopes) != 0
                     ? QZSmilesOrder::InvariantWithIsotopes
                     : QZSmilesOrder::Invariant,
                 false);
  refiner.Refine(QZSmilesOrder::NeighbourClasses, true);
  // With every atom alone in its class no later comparison can split anything, so the ring walks
  // are skipped.
  if (refiner.AllSingletons()) return true;
  refiner.Refine(QZSmilesOrder::Ring, true);
  const bool atomStereo = (flavor & QZOFlavor::SMILES::WriteAtomStereo) != 0;
  const bool bondStereo = (flavor & QZOFlavor::SMILES::WriteBondStereo) != 0;
  // True does not mean that ties are gone: without stereo to write, the caller breaks those left
  // over with Individualise.
  if ((!atomStereo && !bondStereo) || refiner.AllSingletons()) return true;
  bool resolved = true;
  if (bondStereo && traversal.hasBondStereo) {
    refiner.Refine(QZSmilesOrder::CisTrans, true);
    resolved = !refiner.CisTransAmbiguous();
  }
  if (atomStereo && traversal.hasAtomStereo) {
    // TetrahedralCode reads this per-index table while it is filled, which saves a stereo query at
    // every keying; clearing it afterwards sends later calls back to the atom itself.
    traversal.scratch.assign(traversal.atomCapacity, 0);
    for (const QZAtomBase* atom : traversal.order) {
      traversal.scratch[atom->GetIdx()] = atom->HasStereoSpecified(QZStereo::Tetrahedral) ? 1 : 0;
    }
    refiner.Refine(QZSmilesOrder::Tetrahedral, true);
    traversal.scratch.clear();
    if (refiner.MarkAmbiguousStereocentres() > 0) resolved = false;
  }
  return resolved;
}

}  // namespace

void QZSmilesTraversal::RankAtoms() { RankByConstitution(*this, QZSmilesOrder::Invariant); }

void QZSmilesTraversal::RankAtomsForSymmetry() {
  RankByConstitution(*this, QZSmilesOrder::InvariantWithIsotopes);
}

void QZSmilesTraversal::RefineSymmetryByStereo() {
  // No StartOneClass follows: the constructor picks up the classes left in the records, so a
  // ranking has to run first.
  QZSmilesRefiner refiner(*this);
  refiner.Refine(QZSmilesOrder::CisTrans, true);
  refiner.Refine(QZSmilesOrder::Tetrahedral, true);
}

void QZSmilesTraversal::RefineRanks() {
  QZSmilesRefiner refiner(*this);
  refiner.StartOneClass();
  refiner.Refine(QZSmilesOrder::CoarseInvariant, false);
  refiner.Refine(QZSmilesOrder::CoarseNeighbourClasses, true);
  refiner.Refine(QZSmilesOrder::CoarseRing, true);
  FreeRingSignatures();
}

void QZSmilesCanonicalOrder(QZSmilesTraversal& traversal, uint32_t flavor) {
  traversal.flavor = flavor;
  traversal.order.clear();
  for (QZSystem::QZIterHandle<QZAtomBase> atom(traversal.mol.GetAtoms()); atom; ++atom) {
    const QZSmilesAtomState state = traversal.atoms[atom->GetIdx()].state;
    if (state == QZSmilesAtomState::Pending || state == QZSmilesAtomState::RGroupAttachment) {
      traversal.order.push_back(*atom);
    }
  }
  QZSmilesRefiner refiner(traversal);
  const bool resolved = RankForWriter(traversal, refiner);
  traversal.FreeRingSignatures();
  const bool stereoPresent = traversal.hasAtomStereo || traversal.hasBondStereo;
  // The search runs only when stereo is present and unresolved. If it is not needed, or returns
  // false, Individualise splits the remaining ties until each atom has its own rank.
  if (!stereoPresent || resolved || !QZSmilesStereoOrderSearch(traversal)) {
    refiner.Individualise(QZSmilesOrder::NeighbourClasses);
  }
  traversal.visitCounter = 1;
  traversal.bondCounter = 1;
  for (QZAtomBase* atom : traversal.order) {
    // The state is tested when the atom's turn comes, so one that an earlier walk has moved out of
    // Pending starts no walk of its own. Attachment atoms are ranked but start none here.
    if (traversal.atoms[atom->GetIdx()].state == QZSmilesAtomState::Pending) {
      traversal.NumberTraversal(*atom, atom->GetIdx());
    }
  }
}

bool QZReorderAtomsSmilesOrder(QZMolBase& mol) {
  if (mol.NumAtoms() < 2) return true;
  QZSmilesTraversal traversal(mol);
  traversal.InitAtomCounts();
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    traversal.order.push_back(*atom);
  }
  traversal.RankAtoms();
  // This second refiner rebuilds the classes RankAtoms left in the records and splits them to
  // singletons, so OrderAtoms receives a total order.
  QZSmilesRefiner(traversal).Individualise(QZSmilesOrder::NeighbourClasses);
  return mol.OrderAtoms(traversal.order);
}

}  // namespace QZChem
