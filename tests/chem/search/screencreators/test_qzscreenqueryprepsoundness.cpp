// A query may reach the screens carrying atomic numbers and bond orders that its expressions leave
// open (a stored query, one built from a molecule). After preparation the query-side counts must
// not read them as certain: every molecule the query matches reaches each count.
#include <gtest/gtest.h>

#include <cstdint>  // for uint32_t

#include "chem/match/qzsubsearch.h"                            // for QZChem::QZSubSearch
#include "chem/model/qzqatom.h"                                // for QZChem::QZQAtomBase
#include "chem/model/qzqbond.h"                                // for QZChem::QZQBondBase
#include "chem/search/screencreators/qzscreenpattern.h"        // for QZChem::QZMultiScreenPattern
#include "chem/search/screencreators/qzscreenside.h"           // for QZChem::QZScreenSide
#include "foundation/qziterhandle.h"                           // for QZSystem::QZIterHandle
#include "tests/chem/search/screencreators/qzscreentesting.h"  // for QZScreenTesting::Query

namespace qzscreenqueryprepsoundness_test {

namespace {

using namespace QZChem;

struct StoredValueCase {
  const char* query;
  uint32_t storedElement;  // written on every atom before preparation
  uint32_t storedOrder;    // written on every bond
  const char* molecule;    // matched by the query, without the stored feature
  const char* pattern;     // counted on both sides
};

const StoredValueCase StoredValueCases[] = {
    // The exocyclic bond is "~": a stored double order would demand ring exo =C.
    {"C1CCCCC1~C", 6, 2, "CC1CCCCC1", "*1~*~*~*~*~*~1=[#6]"},
    // Default ring bonds are single or aromatic: a stored double order would demand a C=C.
    {"C1CCCCC1", 6, 2, "C1CCCCC1", "[#6]=[#6]"},
    // An open element: a stored nitrogen would demand one.
    {"[#6,#7]1CCCCC1", 7, 1, "C1CCCCC1", "[#7]1~*~*~*~*~*~1"},
};

class StoredValues : public testing::TestWithParam<StoredValueCase> {};

TEST_P(StoredValues, AreNotReadAsCertainAfterPreparation) {
  const StoredValueCase& c = GetParam();
  auto query = QZScreenTesting::Query(c.query);
  for (QZSystem::QZIterHandle<QZQAtomBase> atom(query->GetQAtoms()); atom; ++atom) {
    atom->SetAtomicNum(c.storedElement);
  }
  for (QZSystem::QZIterHandle<QZQBondBase> bond(query->GetQBonds()); bond; ++bond) {
    bond->SetOrder(c.storedOrder);
  }
  const QZSubSearch search(*query);
  QZScreenSetFixedElementsAndOrders(*query);
  QZPerceiveRings(*query);
  QZGraphMolecule molecule = QZScreenTesting::Molecule(c.molecule);
  ASSERT_TRUE(search.SingleMatch(molecule)) << c.query << " / " << c.molecule;

  const QZMultiScreenPattern pattern(c.pattern, {});
  EXPECT_LE(pattern.CountInQuery(*query), pattern.CountInMolecule(molecule)) << c.pattern;
  EXPECT_LE(QZScreenSide::Query(*query).RingsWithHetero(6, 1),
            QZScreenSide::Molecule(molecule).RingsWithHetero(6, 1));
}

INSTANTIATE_TEST_SUITE_P(ScreenQueryPreparation, StoredValues, testing::ValuesIn(StoredValueCases));

}  // namespace

}  // namespace qzscreenqueryprepsoundness_test
