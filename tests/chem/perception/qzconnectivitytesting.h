// Test helpers for connectivity perception: 3D molecules built atom by atom with names and residue
// records, and their bonds read back as sorted atom-index pairs.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZCONNECTIVITYTESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZCONNECTIVITYTESTING_H

#include <algorithm>  // for std::sort, std::min, std::max
#include <cstdint>    // for uint32_t
#include <utility>    // for std::pair
#include <vector>     // for std::vector

#include "chem/model/qzatombase.h"              // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"              // for QZChem::QZBondBase
#include "chem/model/qzgraphmolecule.h"         // for QZChem::QZGraphMolecule
#include "chem/perception/residue/qzresidue.h"  // for QZChem::QZResidue, QZSetAtomResidue
#include "foundation/qziterhandle.h"            // for QZSystem::QZIterHandle

namespace QZConnectivityTesting {

using Pair = std::pair<uint32_t, uint32_t>;

// A 3D graph molecule (dimension set) to which atoms are added one by one.
struct Molecule {
  QZChem::QZGraphMolecule mol;
  std::vector<QZChem::QZAtomBase*> atoms;

  Molecule() { mol.SetDimension(3); }

  QZChem::QZAtomBase* Add(uint32_t element, float x, float y, float z, const char* name = "") {
    QZChem::QZAtomBase* atom = mol.NewAtom(element);
    const float xyz[3] = {x, y, z};
    mol.SetCoords(atom, xyz);
    atom->SetName(name);
    atoms.push_back(atom);
    return atom;
  }

  QZChem::QZAtomBase* Add(uint32_t element, float x, float y, float z, const char* name,
                          const QZChem::QZResidue& residue) {
    QZChem::QZAtomBase* atom = Add(element, x, y, z, name);
    QZChem::QZSetAtomResidue(*atom, residue);
    return atom;
  }

  QZChem::QZBondBase* Bond(uint32_t first, uint32_t second) {
    return mol.NewBond(atoms[first], atoms[second], 1);
  }

  QZChem::QZAtomBase* operator[](uint32_t index) const { return atoms[index]; }

  // Live bonds as (smaller, larger) atom-index pairs, sorted.
  std::vector<Pair> Bonds() const {
    std::vector<Pair> pairs;
    for (QZSystem::QZIterHandle<QZChem::QZBondBase> bond(mol.GetBonds()); bond; ++bond) {
      const uint32_t a = bond->GetBgn()->GetIdx(), b = bond->GetEnd()->GetIdx();
      pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
  }
};

inline QZChem::QZResidue Residue(const char* name, int number, const char* chain = "A") {
  QZChem::QZResidue residue;
  residue.Name = name;
  residue.ResidueNumber = number;
  residue.ChainId = chain;
  return residue;
}

}  // namespace QZConnectivityTesting

#endif
