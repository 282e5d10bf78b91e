// The traversal record's set-up and clean-up, the reaction-role rank and the plain hydrogen counts.
#include "chem/smiles/qzsmilestraversal.h"

#include <array>  // for std::array

#include "chem/model/qzatombase.h"    // for QZChem::QZAtomBase
#include "chem/model/qzmolbase.h"     // for QZChem::QZMolBase
#include "foundation/qziterhandle.h"  // for QZSystem::QZIterHandle

namespace QZChem {

// Prepares the work arrays that ranking and writing share, and cleans up after them. They are
// sized by the largest index rather than the atom count, so an atom's or bond's index serves
// directly as subscript even where indices have gaps. Hydrogen counts are filled by a separate
// call, which must come before ranking.
QZSmilesTraversal::QZSmilesTraversal(const QZMolBase& molecule)
    : mol(molecule),
      atoms(molecule.GetMaxAtomIdx(), QZSmilesAtomRecord{}),
      bonds(molecule.GetMaxBondIdx(), QZSmilesBondRecord{-1, -1, -1}),
      atomCapacity(molecule.GetMaxAtomIdx()),
      bondCapacity(molecule.GetMaxBondIdx()),
      flavor(0),
      visitCounter(0),
      bondCounter(0),
      ringDigitCount(0),
      hasAtomStereo(false),
      hasBondStereo(false) {
  order.reserve(molecule.NumAtoms());
  ringClosureSlots.fill(-1);
}

QZSmilesTraversal::~QZSmilesTraversal() { FreeRingSignatures(); }

void QZSmilesTraversal::FreeRingSignatures() {
  for (QZSmilesAtomRecord& record : atoms) {
    // Only a length above 2 says that the union holds a heap pointer; for 1 or 2 the same bytes
    // are signature values and must not be deleted. Resetting the length makes a second call, such
    // as the destructor's, do nothing.
    if (record.ringSignatureLength > 2) delete[] record.ringSignature.heap;
    record.ringSignature.heap = nullptr;
    record.ringSignatureLength = 0;
  }
}

void QZSmilesTraversal::InitAtomCounts() {
  for (QZSystem::QZIterHandle<QZAtomBase> atom(mol.GetAtoms()); atom; ++atom) {
    atoms[atom->GetIdx()].hydrogenCount = atom->GetImplicitHCount();
  }
}

int32_t QZSmilesRxnRoleRank(uint32_t role) {
  static constexpr std::array<int32_t, 5> ranks = {0, 1, 2, 4, 3};
  // Role 3 gives 4 and role 4 gives 3, which puts catalysts before products.
  return role < ranks.size() ? ranks[role] : 4;  // the product rank
}

}  // namespace QZChem
