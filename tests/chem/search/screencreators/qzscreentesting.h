// Helpers of the screen tests: molecules and prepared queries from text, and the set bits of a
// screen as a list.
#ifndef QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENTESTING_H
#define QZ_TESTS_CHEM_SEARCH_SCREENCREATORS_QZSCREENTESTING_H

#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t
#include <memory>   // for std::unique_ptr
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzgraphmolecule.h"                    // for QZChem::QZGraphMolecule
#include "chem/model/qzqmol.h"                             // for QZChem::QZQueryMolecule
#include "chem/model/qzringperception.h"                   // for QZChem::QZPerceiveRings
#include "chem/search/screencreators/qzscreenqueryfixes.h"  // for QZChem::QZScreenSetFixedElementsAndOrders
#include "chem/smiles/qzsmartsparse.h"                     // for QZChem::QZParseSmarts
#include "chem/smiles/qzsmilesparse.h"                     // for QZChem::QZParseSmiles
#include "foundation/qzbitvector.h"                        // for QZSystem::QZBitVector

namespace QZScreenTesting {

// With rings perceived.
inline QZChem::QZGraphMolecule Molecule(const char* smiles) {
  QZChem::QZGraphMolecule mol;
  EXPECT_TRUE(QZChem::QZParseSmiles(mol, std::string(smiles), false, false)) << smiles;
  QZChem::QZPerceiveRings(mol);
  return mol;
}

inline std::unique_ptr<QZChem::QZQueryMolecule> Query(const char* smarts) {
  auto query = std::make_unique<QZChem::QZQueryMolecule>();
  EXPECT_TRUE(QZChem::QZParseSmarts(*query, smarts, 3)) << smarts;
  return query;
}

// Query atoms and bonds whose expression fixes an element or order get it, as the screens' query
// preparation gives them, so that element patterns can match the query graph; rings perceived.
inline std::unique_ptr<QZChem::QZQueryMolecule> PreparedQuery(const char* smarts) {
  auto query = Query(smarts);
  QZChem::QZScreenSetFixedElementsAndOrders(*query);
  QZChem::QZPerceiveRings(*query);
  return query;
}

inline std::vector<uint32_t> SetBitsOf(const QZSystem::QZBitVector& bits) {
  std::vector<uint32_t> set;
  for (uint32_t bit = bits.FirstBit(); bit != QZSystem::QZBitVector::NoBit; bit = bits.NextBit(bit)) {
    set.push_back(bit);
  }
  return set;
}

}  // namespace QZScreenTesting

#endif
