// Test helpers for bond-order perception from 3D coordinates: molecules from element and
// coordinate rows with bonds and rings perceived as a reader of a coordinates-only file leaves
// them, and their bond orders read back by atom position.
#ifndef QZ_TESTS_CHEM_PERCEPTION_QZBONDORDERS3DTESTING_H
#define QZ_TESTS_CHEM_PERCEPTION_QZBONDORDERS3DTESTING_H

#include <cstdint>  // for uint32_t
#include <vector>   // for std::vector

#include "chem/model/qzbondbase.h"                        // for QZChem::QZBondBase
#include "chem/model/qzringperception.h"                  // for QZChem::QZPerceiveRings
#include "chem/perception/qzconnectivity.h"               // for QZChem::QZDetermineConnectivity
#include "tests/chem/perception/qzconnectivitytesting.h"  // for QZConnectivityTesting::Molecule

namespace QZBondOrders3DTesting {

// An atom of a structure file: element and coordinates in angstroms.
struct AtomRow {
  uint32_t element;
  float x, y, z;
};

// A bond between the atoms at two row positions with its expected order.
struct BondRow {
  uint32_t first, second, order;
};

// Atoms added in row order, bonds from connectivity perception, rings perceived.
struct Perceived : QZConnectivityTesting::Molecule {
  explicit Perceived(const std::vector<AtomRow>& rows) {
    for (const AtomRow& row : rows) Add(row.element, row.x, row.y, row.z);
    QZChem::QZDetermineConnectivity(mol, false);
    QZChem::QZPerceiveRings(mol);
  }

  // The bond between the atoms at two row positions; null when they are not bonded.
  QZChem::QZBondBase* BondAt(uint32_t first, uint32_t second) const {
    return mol.GetBond(atoms.at(first), atoms.at(second));
  }

  // The order of that bond, 0 when there is none.
  uint32_t Order(uint32_t first, uint32_t second) const {
    const QZChem::QZBondBase* bond = BondAt(first, second);
    return bond ? bond->GetOrder() : 0;
  }
};

}  // namespace QZBondOrders3DTesting

#endif
