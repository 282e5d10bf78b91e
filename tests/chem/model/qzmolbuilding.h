// Test helpers for the graph-algorithm tests: molecules built from element and bond lists that hand
// back their bonds as well as their atoms, and the common shapes (chains and rings).
#ifndef QZ_TESTS_CHEM_MODEL_QZMOLBUILDING_H
#define QZ_TESTS_CHEM_MODEL_QZMOLBUILDING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzatombase.h"          // for QZChem::QZAtomBase
#include "chem/model/qzbondbase.h"          // for QZChem::QZBondBase
#include "chem/model/qzmolbase.h"           // for QZChem::QZMolBase
#include "tests/chem/model/qzmoltesting.h"  // for QZMolTesting::BondSpec

namespace QZTest {

using QZMolTesting::BondSpec;

// The atoms and bonds of a molecule built here, by the indices of the lists they came from.
struct Built {
  std::vector<QZChem::QZAtomBase*> atoms;
  std::vector<QZChem::QZBondBase*> bonds;
};

// Appends one atom per atomic number and one bond per BondSpec (indices into the appended atoms).
inline Built AddGraph(QZChem::QZMolBase& mol, const std::vector<uint32_t>& atomicNumbers,
                      const std::vector<BondSpec>& bonds) {
  Built built;
  for (uint32_t number : atomicNumbers) built.atoms.push_back(mol.NewAtom(number));
  for (const BondSpec& bond : bonds) {
    built.bonds.push_back(mol.NewBond(built.atoms[bond.begin], built.atoms[bond.end], bond.order));
  }
  return built;
}

// n carbons joined by single bonds; the ring closes the last atom back to the first.
inline Built AddChain(QZChem::QZMolBase& mol, uint32_t n) {
  std::vector<BondSpec> bonds;
  for (uint32_t i = 0; i + 1 < n; ++i) bonds.push_back({i, i + 1, 1});
  return AddGraph(mol, std::vector<uint32_t>(n, 6), bonds);
}

inline Built AddRing(QZChem::QZMolBase& mol, uint32_t n) {
  std::vector<BondSpec> bonds;
  for (uint32_t i = 0; i < n; ++i) bonds.push_back({i, (i + 1) % n, 1});
  return AddGraph(mol, std::vector<uint32_t>(n, 6), bonds);
}

}  // namespace QZTest

#endif
