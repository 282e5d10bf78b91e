// The writer's walk order: the input atom order for non-canonical SMILES, and the depth-first
// numbering of atoms and bonds that fixes ring closures, branches and the chain continuation.
#include <algorithm>  // for std::stable_sort
#include <cstdint>    // for int32_t, uint32_t
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "chem/smiles/qzsmilestraversal.h"  // for QZChem::QZSmilesTraversal
#include "foundation/qziterhandle.h"        // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

namespace {

// Aromatic bonds rank between double and single bonds.
int32_t BondCode(const QZBondBase& bond) {
  return bond.IsAromatic() ? 3 : 2 * static_cast<int32_t>(bond.GetOrder());
}

int32_t OrderedNeighbourCount(const QZSmilesTraversal& t, const QZAtomBase& atom) {
  int32_t count = 0;
  for (QZIterHandle<QZAtomBase> nbr(atom.GetAtoms()); nbr; ++nbr) {
    if (t.atoms[nbr->GetIdx()].state == QZSmilesAtomState::Ordered) ++count;
  }
  return count;
}

// True when the bond to a should be crossed before the bond to b: visited neighbours first (ring
// closures), then the higher bond code, ring bonds, for two ring bonds the neighbour with more
// Ordered neighbours, and last the smaller class index.
bool CrossBefore(const QZSmilesTraversal& t, const QZBondBase& bondA, const QZAtomBase& a,
                 const QZBondBase& bondB, const QZAtomBase& b) {
  const bool visitedA = t.atoms[a.GetIdx()].state != QZSmilesAtomState::Pending;
  const bool visitedB = t.atoms[b.GetIdx()].state != QZSmilesAtomState::Pending;
  if (visitedA != visitedB) return visitedA;
  const int32_t codeA = BondCode(bondA);
  const int32_t codeB = BondCode(bondB);
  if (codeA != codeB) return codeA > codeB;
  const bool ringA = bondA.IsInRing();
  const bool ringB = bondB.IsInRing();
  if (ringA != ringB) return ringA;
  if (ringA) {
    const int32_t orderedA = OrderedNeighbourCount(t, a);
    const int32_t orderedB = OrderedNeighbourCount(t, b);
    if (orderedA != orderedB) return orderedA > orderedB;
  }
  return t.atoms[a.GetIdx()].classIndex < t.atoms[b.GetIdx()].classIndex;
}

}  // namespace

void QZSmilesTraversal::InputOrder() {
  order.clear();
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const QZSmilesAtomState state = atoms[atom->GetIdx()].state;
    if (state == QZSmilesAtomState::Pending || state == QZSmilesAtomState::RGroupAttachment) {
      order.push_back(*atom);
    }
  }
  if (mol.IsRxn()) {
    std::stable_sort(order.begin(), order.end(), [](const QZAtomBase* a, const QZAtomBase* b) {
      return QZSmilesRxnRoleRank(a->GetRxnRole()) < QZSmilesRxnRoleRank(b->GetRxnRole());
    });
  }
  for (size_t i = 0; i < order.size(); ++i) {
    atoms[order[i]->GetIdx()].classIndex = static_cast<int32_t>(i);
  }
  visitCounter = 1;
  bondCounter = 1;
  for (QZAtomBase* atom : order) {
    if (atoms[atom->GetIdx()].state == QZSmilesAtomState::Pending) {
      NumberTraversal(*atom, atom->GetIdx());
    }
  }
}

// Depth-first on an explicit stack of atoms, so that a chain of any length numbers without deep
// recursion. An atom stays on the stack until none of its bonds is left untraversed; taking the
// walk on from the only remaining bond and coming back to an atom with nothing left give the same
// numbers, so every new atom is simply pushed.
void QZSmilesTraversal::NumberTraversal(QZAtomBase& start, uint32_t startIdx) {
  atoms[startIdx].state = QZSmilesAtomState::Ordered;
  atoms[startIdx].visitNumber = visitCounter++;
  std::vector<QZAtomBase*> stack{&start};
  while (!stack.empty()) {
    QZAtomBase* atom = stack.back();
    QZBondBase* best = nullptr;
    QZAtomBase* bestNbr = nullptr;
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      if (bonds[bond->GetIdx()].fromAtom != QZSmilesBondRecord::Untraversed) continue;
      QZAtomBase* nbr = bond->GetNbr(atom);
      if (!nbr || nbr == atom) continue;  // SMILES has no text for a bond to the atom itself
      if (!best || CrossBefore(*this, **bond, *nbr, *best, *bestNbr)) {
        best = *bond;
        bestNbr = nbr;
      }
    }
    if (!best) {
      stack.pop_back();
      continue;
    }
    QZSmilesBondRecord& record = bonds[best->GetIdx()];
    record.bondNumber = bondCounter++;
    record.fromAtom = static_cast<int32_t>(atom->GetIdx());
    QZSmilesAtomRecord& nbrRecord = atoms[bestNbr->GetIdx()];
    if (nbrRecord.state != QZSmilesAtomState::Pending) continue;  // a ring closure
    nbrRecord.state = QZSmilesAtomState::Ordered;
    nbrRecord.visitNumber = visitCounter++;
    stack.push_back(bestNbr);
  }
}

}  // namespace QZChem
