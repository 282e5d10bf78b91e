/*
 * Flattens a molecule into index-based tables, and saves and restores the choices made on them.
 * Neighbours, bonds and slots lie atom after atom in parallel arrays, so first_ plus a slot number
 * addresses all three. QZLayoutChoices relies on that fixed order of atoms and slots to store the
 * angles without indices.
 */
#include "chem/depict/qzlayoutwork.h"

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"    // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

using QZSystem::QZIterHandle;

// The tables are sized by the highest index, not the atom count, so indices without a live atom
// keep zeroed records and null pointers; order_ lists only the live ones.
QZLayoutWork::QZLayoutWork(QZMolBase& mol)
    : atoms(mol.GetMaxAtomIdx(), QZLayoutAtom{}),
      bonds(mol.GetMaxBondIdx(), QZLayoutBond{}),
      mol_(mol),
      atomByIdx_(mol.GetMaxAtomIdx(), nullptr),
      bondByIdx_(mol.GetMaxBondIdx(), nullptr),
      atomicNum_(mol.GetMaxAtomIdx(), 0),
      first_(mol.GetMaxAtomIdx(), 0) {
  order_.reserve(mol.NumAtoms());
  // Each bond is listed by both its ends, hence two entries per bond.
  nbrAtom_.reserve(2 * static_cast<size_t>(mol.NumBonds()));
  nbrBond_.reserve(2 * static_cast<size_t>(mol.NumBonds()));
  for (QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    const uint32_t idx = atom->GetIdx();
    order_.push_back(idx);
    atomByIdx_[idx] = atom.operator->();
    atomicNum_[idx] = atom->GetAtomicNum();
    first_[idx] = static_cast<uint32_t>(nbrAtom_.size());
    for (QZIterHandle<QZBondBase> bond(atom->GetBonds()); bond; ++bond) {
      nbrAtom_.push_back(bond->GetNbr(atom.operator->())->GetIdx());
      nbrBond_.push_back(bond->GetIdx());
      bondByIdx_[bond->GetIdx()] = bond.operator->();
    }
    QZLayoutAtom& record = atoms[idx];
    record.degree = static_cast<uint32_t>(nbrAtom_.size() - first_[idx]);
    record.preferredAngle = QZUnsetAngle;
  }
  // The slots are sliced only once the neighbour table is complete, so no pointer moves later.
  slots_.assign(nbrAtom_.size(), QZUnsetAngle);
  for (const uint32_t idx : order_) {
    if (atoms[idx].degree > 0) atoms[idx].angles = slots_.data() + first_[idx];
  }
  if (!order_.empty()) root = order_.front();
}

// Compares atom indices one by one, so the cost grows with the atom's degree; Bonded rests on the
// -1 answer.
int32_t QZLayoutWork::NeighbourSlot(uint32_t atom, uint32_t nbr) const {
  const uint32_t start = first_[atom];
  for (uint32_t k = 0; k < atoms[atom].degree; ++k) {
    if (nbrAtom_[start + k] == nbr) return static_cast<int32_t>(k);
  }
  return -1;
}

// Earlier contents are dropped, so one object holds one state. Coordinates, kinds and preferred
// angles are not kept.
void QZLayoutChoices::Keep(const QZLayoutWork& work) {
  flipped_.clear();
  lengths_.clear();
  slots_.clear();
  for (const QZLayoutBond& bond : work.bonds) {
    flipped_.push_back(bond.flipped);
    lengths_.push_back(bond.lengthFactor);
  }
  for (const uint32_t atom : work.AtomOrder()) {
    for (uint32_t k = 0; k < work.Degree(atom); ++k) slots_.push_back(work.Slot(atom, k));
  }
}

// Walks atoms and slots exactly as Keep did, since slots_ has no indices of its own. Before any
// Keep it changes nothing. Built coordinates stay as they are, so the caller must rebuild them or
// put them back.
void QZLayoutChoices::Restore(QZLayoutWork& work) const {
  for (size_t bond = 0; bond < flipped_.size(); ++bond) {
    work.bonds[bond].flipped = flipped_[bond];
    work.bonds[bond].lengthFactor = lengths_[bond];
  }
  size_t next = 0;
  for (const uint32_t atom : work.AtomOrder()) {
    for (uint32_t k = 0; k < work.Degree(atom) && next < slots_.size(); ++k) {
      work.Slot(atom, k) = slots_[next++];
    }
  }
}

// One turn suffices only from -2*pi up to below 4*pi: -1.0 becomes 5.28, but 13.0 would become
// 6.72, still above a full turn.
double QZWrapAngle(double angle) {
  if (angle >= QZTwoPi) return angle - QZTwoPi;
  if (angle < 0.0) return angle + QZTwoPi;
  return angle;
}

}  // namespace QZChem
