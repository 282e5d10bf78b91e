// The golden feature lists themselves (names in registration order, the permutation entries the
// document gives) and every SMARTS row of them read by our SMARTS parser without a warning.
#include <gtest/gtest.h>

#include <cstdint>  // for int32_t, uint32_t
#include <set>      // for std::set
#include <string>   // for std::string
#include <vector>   // for std::vector

#include "chem/model/qzqmol.h"                                // for QZChem::QZQueryMolecule
#include "chem/smiles/qzsmartsparse.h"                        // for QZChem::QZParseSmarts
#include "tests/chem/search/screencreators/qzscreengolden.h"  // for QZScreenGolden::Rows
#include "tests/foundation/qzerrortesting.h"                  // for QZErrorTesting::RecordingHandler

namespace qzscreengoldenlists_test {

namespace {

struct GoldenList {
  const char* creator;
  uint32_t names;  // rows the committed list holds
  std::vector<std::pair<uint32_t, int32_t>> anchors;  // registration index, physical bit
};

const GoldenList kGoldenLists[] = {
    {"molecule", 768, {{0, 300}, {1, 233}, {2, 118}, {3, 245}, {764, 716}, {765, 720}, {766, 726}, {767, 727}}},
    {"mdl", 893, {{0, 289}, {1, 28}, {2, 221}, {3, 378}, {892, 730}}},
    {"smarts", 876, {{0, 441}, {1, 19}, {2, 194}, {3, 345}}},
};

TEST(ScreenGoldenLists, NamesInRegistrationOrderWithTheirAnchors) {
  for (const GoldenList& list : kGoldenLists) {
    SCOPED_TRACE(list.creator);
    const auto rows = QZScreenGolden::Rows(list.creator);
    ASSERT_EQ(rows.size(), list.names);
    std::set<std::string> names;
    for (uint32_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].index, i);
      EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
    }
    for (const auto& [index, bit] : list.anchors) EXPECT_EQ(rows[index].bit, bit) << index;
    EXPECT_EQ(rows[0].name, "carbon fragment 8");
    EXPECT_EQ(rows[0].slot, 0);
  }
}

TEST(ScreenGoldenLists, EverySmartsParsesWithoutWarnings) {
  for (const GoldenList& list : kGoldenLists) {
    std::set<std::string> seen;
    for (const QZScreenGolden::Row& row : QZScreenGolden::Rows(list.creator)) {
      if (row.smarts.empty() || !seen.insert(row.smarts).second) continue;
      SCOPED_TRACE(std::string(list.creator) + " " + std::to_string(row.index) + " " + row.smarts);
      QZErrorTesting::RecordingHandler handler;
      const QZErrorTesting::ScopedHandler scope(handler);
      QZChem::QZQueryMolecule query;
      EXPECT_TRUE(QZChem::QZParseSmarts(query, row.smarts.c_str(), 3));
      EXPECT_GT(query.NumAtoms(), 0u);
      EXPECT_TRUE(handler.Messages().empty()) << handler.Messages()[0].text;
    }
  }
}

}  // namespace

}  // namespace qzscreengoldenlists_test
