// Test fixture for the group and atom-bond-set tests: a graph molecule that is a chain of carbon
// atoms, with its atoms and bonds in index order.
#ifndef QZ_TESTS_CHEM_MODEL_QZCHAINTESTING_H
#define QZ_TESTS_CHEM_MODEL_QZCHAINTESTING_H

#include <cstdint>
#include <memory>
#include <vector>

#include "chem/model/qzgraphmolecule.h"
#include "tests/chem/model/qzmoltesting.h"

namespace QZChainTesting {

// Atom i is bonded to atom i + 1 by bond i. The pointers stay valid until the molecule's Sweep.
struct Chain {
  std::unique_ptr<QZChem::QZMolBase> molecule;
  std::vector<QZChem::QZAtomBase*> atoms;
  std::vector<QZChem::QZBondBase*> bonds;

  explicit Chain(uint32_t length) : molecule(new QZChem::QZGraphMolecule) {
    std::vector<QZMolTesting::BondSpec> links;
    for (uint32_t i = 0; i + 1 < length; ++i) links.push_back({i, i + 1, 1});
    atoms = QZMolTesting::Build(*molecule, std::vector<uint32_t>(length, 6), links);
    bonds = QZMolTesting::Bonds(*molecule);
  }
};

}  // namespace QZChainTesting

#endif
