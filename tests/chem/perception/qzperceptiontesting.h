// Test helpers for perception: molecules from atom rows and bond rows with ring flags perceived,
// and bonds between aromatic-flagged atoms flagged aromatic as a reader of aromatic input leaves
// them.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZPERCEPTIONTESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZPERCEPTIONTESTING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"               // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"               // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"                // for QZChem::QZMolBase
#include "chem/model/qzringperception.h"         // for QZChem::QZPerceiveRings
#include "tests/chem/model/qzatomspectesting.h"  // for QZMolTesting::AddAtomsAndBonds

namespace QZPerceptionTesting {

using QZMolTesting::AtomSpec;
using QZMolTesting::BondSpec;

struct Structure {
  std::vector<AtomSpec> atoms;
  std::vector<BondSpec> bonds;
};

// A ring of the atoms in row order; bond i joins atom i to atom i + 1 (the last to the first) with
// orders[i].
inline Structure Ring(const std::vector<AtomSpec>& atoms, const std::vector<uint32_t>& orders) {
  Structure ring{atoms, {}};
  const uint32_t n = static_cast<uint32_t>(atoms.size());
  for (uint32_t i = 0; i < n; ++i) ring.bonds.push_back({i, (i + 1) % n, orders.at(i)});
  return ring;
}

// Adds the structure to mol, flags the bonds whose two ends are flagged aromatic and perceives
// rings; the new atoms in row order.
inline std::vector<QZChem::QZAtomBase*> AddStructure(QZChem::QZMolBase& mol,
                                                     const Structure& structure) {
  std::vector<QZChem::QZAtomBase*> atoms =
      QZMolTesting::AddAtomsAndBonds(mol, structure.atoms, structure.bonds);
  for (const BondSpec& spec : structure.bonds) {
    if (atoms[spec.begin]->IsAromatic() && atoms[spec.end]->IsAromatic()) {
      mol.GetBond(atoms[spec.begin], atoms[spec.end])->SetAromatic(true);
    }
  }
  QZChem::QZPerceiveRings(mol);
  return atoms;
}

}  // namespace QZPerceptionTesting

#endif
